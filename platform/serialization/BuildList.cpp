/*
 * Reads the ordered scene list from a JSON file and compares it with the scene files on disk.
 * Problems are gathered in the returned list's own report: a document that cannot be read or has
 * the wrong shape gives no scenes, while a bad entry does not keep the later ones from being read.
 */
#include "platform/serialization/BuildList.h"

#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/JsonFile.h"

#include <algorithm>

namespace engine {

std::filesystem::path BuildList::SceneFile(const std::filesystem::path& assetsDir, const std::string& name) {
    return assetsDir / "scenes" / (name + ".scene.json");
}

BuildList BuildList::Read(const std::filesystem::path& assetsDir, const std::filesystem::path& listFile) {
    BuildList list;
    const std::string file = listFile.generic_string();
    const std::optional<Json> doc = JsonFile::Read(listFile, file, list.report);
    if (!doc) return list;
    FileReadContext ctx(file, list.report, nullptr);
    if (!doc->is_object()) {
        detail::ExpectedError(ctx, R"(an object with "scenes")", *doc);
        return list;
    }
    ctx.CheckMembers(*doc, {"scenes"}, "the build list");
    const auto scenes = doc->find("scenes");
    if (scenes == doc->end()) {
        ctx.Error("the build list needs \"scenes\"");
        return list;
    }
    SerializationContext::Scope s(ctx, "scenes");
    if (!scenes->is_array()) {
        detail::ExpectedError(ctx, "an array of scene names", *scenes);
        return list;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        SerializationContext::Scope si(ctx, i);
        const Json& name = (*scenes)[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            detail::ExpectedError(ctx, "a scene name", name);
            continue;
        }
        const std::string& n = name.get_ref<const std::string&>();
        // A repeated entry takes no position, so those behind it move up: ["A", "A", "B"] gives A
        // index 0 and B index 1.
        if (std::find(list.scenes.begin(), list.scenes.end(), n) != list.scenes.end()) {
            ctx.Error("scene '" + n + "' is listed twice");
            continue;
        }
        // With an error code the check does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(SceneFile(assetsDir, n), ec))
            ctx.Error("scene '" + n + "' has no file " + SceneFile(assetsDir, n).generic_string());
        // A scene without a file is reported but still listed, which keeps the indices behind it
        // in place.
        list.scenes.push_back(n);
    }
    return list;
}

} // namespace engine
