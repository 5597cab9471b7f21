#pragma once
// Scenes: sets of root objects built from a scene source, loaded by name or build index.

#include "platform/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& GetName() const { return name_; }
    /// Position in the build list; -1 for the scene that keeps objects across loads.
    int GetBuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    /// Root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots_.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    void AddRoot(GameObject& go, int index = -1);
    void RemoveRoot(GameObject& go);
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

/// Where a scene's objects come from: code, or a scene file (see the serialization facility).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Called once per frame while an asynchronous load runs, and in a loop by a synchronous load, until it returns
    /// true. `progress` (0 to 1) tells how far the preparation went. Heavy reading and parsing belongs here.
    virtual bool Prepare(float& progress) {
        progress = 1.0f;
        return true;
    }
    /// Makes the scene's objects. Runs inside a creation batch: Awake and OnEnable follow once it returns.
    virtual void Build(Scene& scene) = 0;
    /// Drops what Prepare kept once the scene is built or the load is abandoned.
    virtual void Release() {}
};

/// A scene built by a function.
class FunctionSceneSource final : public SceneSource {
public:
    explicit FunctionSceneSource(std::function<void(Scene&)> build) : build_(std::move(build)) {}
    void Build(Scene& scene) override { build_(scene); }

private:
    std::function<void(Scene&)> build_;
};

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    /// 0 to 0.9 while loading; it stays at 0.9 while activation is held; 1 once the scene is active.
    float GetProgress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// While false, the loaded scene waits at 0.9 and is not activated.
    bool allowSceneActivation = true;
    /// Called once, when the operation is done.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Adds a scene to the build list; its build index is its position in the list.
    int AddScene(std::string name, std::shared_ptr<SceneSource> source);
    int SceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    /// Build index of a scene name, or -1.
    int GetBuildIndex(const std::string& name) const;
    const std::string& GetSceneNameByBuildIndex(int index) const;

    /// The scene that new objects go to.
    Scene& GetActiveScene() { return *active_; }
    /// The scene of objects kept across loads.
    Scene& GetPersistentScene() { return *persistent_; }

    /// Replaces the active scene at the end of this frame. False (with an error) for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    /// Loads over the next frames; the returned operation reports progress. nullptr for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Builds a scene at once (outside any frame: the first scene of the run, tests).
    bool LoadSceneNow(const std::string& name);
    void ReloadActiveScene() { LoadScene(active_->GetName()); }

    /// Called after a scene became active.
    std::function<void(Scene&)> sceneLoaded;

    /// Runs by the engine at the end of each frame: advances asynchronous loads, performs a requested change.
    void EndOfFrame();

private:
    struct Entry {
        std::string name;
        std::shared_ptr<SceneSource> source;
    };
    struct Pending {
        int index = -1;
        std::shared_ptr<AsyncOperation> op; // null for a synchronous load
        bool prepared = false;
    };
    void Activate(int index);

    std::vector<Entry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
};

} // namespace engine
