/*
 * Gives a scene its navigation mesh: on waking, it builds one from geometry or reads a baked blob
 * and hands it to the NavigationWorld service, and on destruction it withdraws it. data_ links the
 * two ends, as it shows whether the active mesh is still this source's own. Build and
 * LoadBakedFile only return a mesh and activate nothing.
 */
#include "platform/navigation/NavMeshSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/SceneGeometry.h"

#include <fstream>
#include <iterator>

namespace engine {

void NavMeshSource::Awake() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // BuildsFromScene wins over a named bakedFile.
    data_ = bakedFile.empty() || NavMeshBake::BuildsFromScene()
                ? Build()
                : LoadBakedFile(NavMeshBake::Resolve(bakedFile).string());
    // A failed build or load leaves the mesh already active in place.
    if (data_) engine->GetService<NavigationWorld>().SetNavMesh(data_);
}

void NavMeshSource::OnDestroy() {
    Engine* engine = Engine::Current();
    NavigationWorld* world = engine ? engine->FindService<NavigationWorld>() : nullptr;
    // Another source may have set its mesh since; the comparison keeps this one from clearing it.
    if (world && data_ && world->GetNavMesh() == data_) world->SetNavMesh(nullptr);
    data_.reset();
}

std::shared_ptr<NavMeshData> NavMeshSource::Build() const {
    const Engine* engine = Engine::Current();
    NavMeshGeometry all = engine ? CollectSceneGeometry(*engine) : NavMeshGeometry{};
    // Without an engine, these triangles are the whole input.
    all.Append(geometry);
    const Scene* scene = GetGameObject().GetScene();
    const std::string source = "NavMeshSource on '" + GetGameObject().GetName() + "'" +
                               (scene ? " in scene '" + scene->GetName() + "'" : std::string());
    return NavMeshBuilder::Build(all, settings, source);
}

std::shared_ptr<NavMeshData> NavMeshSource::LoadBakedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("{0}: the baked navigation mesh cannot be opened", path);
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("{0}: the baked navigation mesh cannot be read", path);
        return nullptr;
    }
    return NavMeshData::FromBlob(bytes, path);
}

void NavMeshSource::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NavMeshSource, Behaviour, engine);
    TESS_FIELD(t, settings);
    TESS_FIELD(t, bakedFile);
}

} // namespace engine
