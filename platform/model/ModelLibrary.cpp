/*
 * Loads model files once and shares them through a process-wide cache, guarded by a mutex and
 * keyed by normalised path. Requests from code, from the mesh and animation loaders and from
 * serialized fields all end in Get, which reads a file on a cache miss; they differ in where
 * errors go: the result, the log, an error string or the read context. InstallLoaders must run
 * before mesh or clip references can reach this cache through those loaders.
 */
#include "platform/model/ModelLibrary.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/mesh/Mesh.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct LibraryState {
    std::mutex mutex;
    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<const Model>> models; // by the path given, normalised
};

// A function-local static is constructed on first use, so callers during static initialisation
// also find it ready.
LibraryState& State() {
    static LibraryState state;
    return state;
}

// Purely textual, without touching the disk: "models/./a.glb" and "models/a.glb" share a key, but
// a relative and an absolute path to one file do not.
std::string KeyOf(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

/// "file#name" split at the last '#'; name empty without one.
std::pair<std::string, std::string> SplitName(const std::string& reference) {
    const std::size_t hash = reference.rfind('#');
    if (hash == std::string::npos) return {reference, {}};
    return {reference.substr(0, hash), reference.substr(hash + 1)};
}

// The comparison is case-sensitive, so ".GLB" is not accepted.
bool IsModelFile(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".glb" || ext == ".gltf";
}

/// The model of `path`, read on first request; failures are not kept, so a fixed file reads next time.
ModelReadResult Get(const std::string& path) {
    LibraryState& s = State();
    const std::string key = KeyOf(path);
    {
        // The lock ends with this block, so a slow file read does not hold up requests for cached
        // models.
        const std::lock_guard lock(s.mutex);
        if (auto it = s.models.find(key); it != s.models.end()) return {it->second, {}};
    }
    std::filesystem::path file(key);
    if (file.is_relative() && !s.folder.empty()) file = s.folder / file;
    // Messages and mesh names name the file as the game names it: its path under the assets folder.
    ModelReadResult result = ModelReader::ReadFile(file.string(), key);
    if (result.Ok()) {
        const std::lock_guard lock(s.mutex);
        // Two threads that miss together may both read the file; the later store replaces the
        // earlier one, and each caller keeps the model it read.
        s.models[key] = result.model;
    }
    return result;
}

// An empty name yields the whole clip list, a given name a list of one. On failure the list is
// empty and error says why.
std::vector<std::shared_ptr<const AnimationClip>> ModelClips(const std::string& reference, std::string& error) {
    const auto [file, name] = SplitName(reference);
    const ModelReadResult r = Get(file);
    if (!r.Ok()) {
        error = r.ErrorText();
        return {};
    }
    if (name.empty()) return r.model->clips;
    if (auto clip = r.model->FindClip(name)) return {clip};
    error = "the model '" + file + "' has no clip named '" + name + "'";
    return {};
}

} // namespace

void ModelLibrary::SetAssetsFolder(std::filesystem::path folder) {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
    // Relative keys are resolved against the folder, so entries cached under the previous one
    // would name the wrong files.
    s.models.clear();
}

std::filesystem::path ModelLibrary::GetAssetsFolder() {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.folder;
}

ModelReadResult ModelLibrary::TryLoad(const std::string& path) {
    return Get(path);
}

std::shared_ptr<const Model> ModelLibrary::Load(const std::string& path) {
    ModelReadResult r = Get(path);
    for (const std::string& e : r.errors)
        Log::Error("{0}", e);
    return r.model;
}

// Drops only the cache's references: models held elsewhere stay alive, and the next request reads
// the file anew.
void ModelLibrary::Clear() {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    s.models.clear();
}

void ModelLibrary::InstallLoaders() {
    Mesh::SetLoader([](const std::string& reference) -> std::shared_ptr<Mesh> {
        const auto [file, name] = SplitName(reference);
        // Other file types get null without a logged error.
        if (!IsModelFile(file)) return nullptr;
        const auto model = Load(file);
        if (!model || model->meshes.empty()) return nullptr;
        // A bare file reference means its first mesh.
        if (name.empty()) return model->meshes.front().mesh;
        auto mesh = model->FindMesh(name);
        if (!mesh) Log::Error("{0}: has no mesh named '{1}'", file, name);
        return mesh;
    });
    AnimationAssetLoader::SetModelClipSource(
        [](const std::string& reference, std::string& error) -> std::vector<std::shared_ptr<const AnimationClip>> {
            // The controller gives its folder joined with the entry; a relative folder is relative to the working
            // directory, which Get would read under the assets folder: make it absolute first.
            const auto [file, name] = SplitName(reference);
            // With working directory /game, "anim/../models/a.glb" becomes "/game/models/a.glb",
            // which Get leaves as it is. The name is split off first so that it takes no part in
            // path normalisation.
            const std::string absolute = std::filesystem::absolute(file).lexically_normal().generic_string();
            return ModelClips(name.empty() ? absolute : absolute + "#" + name, error);
        },
        &IsModelFile);
}

Json FieldCodec<std::shared_ptr<const Model>>::Write(const std::shared_ptr<const Model>& v, WriteContext&) {
    if (!v) return nullptr;
    return v->source;
}

// Only null or a successful load changes v; a wrong type or failed load reports to ctx and leaves
// the previous model in place.
void FieldCodec<std::shared_ptr<const Model>>::Read(std::shared_ptr<const Model>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) {
        detail::ExpectedError(ctx, "the path of a model file (.glb or .gltf), or null", j);
        return;
    }
    // Uses TryLoad, not Load, so that errors go to ctx without also being logged by Load.
    const ModelReadResult r = ModelLibrary::TryLoad(j.get<std::string>());
    if (r.Ok()) {
        v = r.model;
        return;
    }
    for (const std::string& e : r.errors)
        ctx.Error("model '" + j.get<std::string>() + "' does not load: " + e);
}

} // namespace engine
