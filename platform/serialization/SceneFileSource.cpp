/*
 * Loads a scene in two steps: Prepare parses the file into document_, and Build makes objects from
 * it and resolves their references, both adding to one report. Build therefore has to run after
 * Prepare and before Release, which drops the document. Check sends a file through the same
 * reader, but destroys what was made and returns its own report.
 */
#include "platform/serialization/SceneFileSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/ObjectTreeReader.h"

namespace engine {

SceneFileSource::SceneFileSource(std::filesystem::path path, std::shared_ptr<AssetDatabase> assets)
    : path_(std::move(path)), file_(path_.generic_string()), assets_(std::move(assets)) {}

bool SceneFileSource::Prepare(float& progress) {
    // Cleared here and not in Build, so that parse errors are still in the report when Build logs
    // it.
    report_.Clear();
    document_ = JsonFile::Read(path_, file_, report_);
    progress = 1.0f;
    // True means the step is over, not that it worked; after a failed read document_ is empty and
    // Build makes no objects.
    return true;
}

void SceneFileSource::Build(Scene& scene) {
    (void)scene; // new objects go to the active scene, which is the one being built
    objectCount_ = 0;
    if (document_) {
        FileReadContext ctx(file_, report_, assets_.get());
        ObjectTreeReader reader(ctx, false, true);
        reader.ReadScene(*document_);
        // Comes after the whole scene is read, since a reference may point to an object further
        // down the file.
        ctx.Finish();
        // Copied out because the context ends with this block.
        ids_ = ctx.Ids();
        objectCount_ = reader.ObjectCount();
    }
    report_.Log();
}

LoadReport SceneFileSource::Check(const std::filesystem::path& path, AssetDatabase* assets) {
    LoadReport report;
    const std::string file = path.generic_string();
    Engine* engine = Engine::Current();
    if (!engine) {
        report.Add(file, "", "a scene can only be checked while an engine runs");
        return report;
    }
    const std::optional<Json> doc = JsonFile::Read(path, file, report);
    if (!doc) return report;
    FileReadContext ctx(file, report, assets);
    // Placed prefabs are copied into the active scene: the batch keeps them from waking before they are gone.
    engine->BeginBatch();
    ObjectTreeReader reader(ctx, true, true);
    const std::vector<GameObject*> roots = reader.ReadScene(*doc);
    ctx.Finish();
    for (GameObject* root : roots)
        engine->DestroyImmediately(root);
    engine->EndBatch();
    return report;
}

} // namespace engine
