/*
 * Keeps the root lists of scenes and replaces the active scene with one from the build list.
 * LoadScene and LoadSceneAsync only check the request and queue it; EndOfFrame works on the front
 * request, at most one per call. LoadSceneNow bypasses the queue. Each of these loads ends in
 * Activate, which destroys the old roots, installs a new Scene and has the source build into it,
 * leaving the persistent scene alone.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return roots_;
}

// An index outside the list appends: with roots {A, B}, index 1 gives {A, go, B}, while -1 or 2
// gives {A, B, go}. Nothing checks for duplicates, so `go` must not be listed already.
void Scene::AddRoot(GameObject& go, int index) {
    go.scene_ = this;
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(&go);
    else
        roots_.insert(roots_.begin() + index, &go);
}

// `scene_` is cleared only if it still points here, so an object already added to another scene
// keeps its new one.
void Scene::RemoveRoot(GameObject& go) {
    std::erase(roots_, &go);
    if (go.scene_ == this) go.scene_ = nullptr;
}

SceneManager::SceneManager() : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    active_->loaded_ = true;
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

int SceneManager::AddScene(std::string name, std::shared_ptr<SceneSource> source) {
    build_.push_back({std::move(name), std::move(source)});
    return static_cast<int>(build_.size()) - 1;
}

// With duplicate names the one added first wins.
int SceneManager::GetBuildIndex(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::GetSceneNameByBuildIndex(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(build_.size()) ? build_[index].name : none;
}

bool SceneManager::LoadScene(const std::string& name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not in the build list.", name);
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("Scene with build index {0} couldn't be loaded: the build list has {1} scenes.", buildIndex,
                   static_cast<int>(build_.size()));
        return false;
    }
    // A null operation marks a load that EndOfFrame prepares and activates in one call.
    pending_.push_back({buildIndex, nullptr, false});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not in the build list.", name);
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::Error("Scene with build index {0} couldn't be loaded: the build list has {1} scenes.", buildIndex,
                   static_cast<int>(build_.size()));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({buildIndex, op, false});
    return op;
}

// Blocks until prepared, then destroys the current scene's roots before returning. Queued loads
// stay queued and later replace this scene.
bool SceneManager::LoadSceneNow(const std::string& name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not in the build list.", name);
        return false;
    }
    float progress = 0.0f;
    while (!build_[index].source->Prepare(progress)) {
    }
    Activate(index);
    return true;
}

void SceneManager::EndOfFrame() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    SceneSource& source = *build_[p.index].source;
    if (!p.op) {
        float progress = 0.0f;
        while (!source.Prepare(progress)) {
        }
        // Copied because `p` must not be used after the erase.
        const int index = p.index;
        pending_.erase(pending_.begin());
        Activate(index);
        return;
    }
    if (!p.prepared) {
        float progress = 0.0f;
        p.prepared = source.Prepare(progress);
        // Preparation fills the first 0.9: a source progress of 0.5 shows as 0.45. The step to 1.0
        // comes after activation.
        p.op->progress_ = 0.9f * std::clamp(p.prepared ? 1.0f : progress, 0.0f, 1.0f);
        return; // activation comes at the earliest one frame after preparation ended
    }
    // A withheld request stays in front, so later ones, blocking loads included, wait behind it.
    if (!p.op->allowSceneActivation) return;
    const int index = p.index;
    // Keeps the operation alive once its queue entry is gone, even if the caller dropped theirs.
    auto op = p.op;
    pending_.erase(pending_.begin());
    Activate(index);
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) Guarded("The completed callback of a scene load", [&] { op->completed(*op); });
}

void SceneManager::Activate(int index) {
    Engine& e = *Engine::Current();
    // A copy, so the loop is unaffected when destroying an object changes `roots_`.
    const auto roots = active_->roots_;
    for (GameObject* go : roots)
        e.DestroyImmediately(go);
    auto next = std::make_unique<Scene>();
    next->name_ = build_[index].name;
    next->buildIndex_ = index;
    next->loaded_ = true;
    active_->loaded_ = false;
    // Installed before Build, so code running during the build already sees the new scene as
    // active.
    active_ = std::move(next);
    SceneSource& source = *build_[index].source;
    e.BeginBatch();
    Guarded([this] { return Log::Format("Building scene '{0}'", active_->name_); }, [&] { source.Build(*active_); });
    e.EndBatch();
    source.Release();
    if (sceneLoaded) Guarded("A sceneLoaded handler", [this] { sceneLoaded(*active_); });
}

} // namespace engine
