#pragma once
// The engine: owns the objects, the clocks, the routine scheduler and the scenes, and runs the frame.
//
// One frame, in order:
//   1. FrameBegin hooks (input)
//   2. pending Start calls
//   3. fixed steps (0 or more, from an accumulator of scaled time): FixedUpdate, the PhysicsStep hooks
//      (simulation, then contact and trigger notifications), then routines waiting for the fixed step
//   4. pending Start calls of components enabled during the fixed steps
//   5. Update
//   6. routines (next frame, timed, conditions, wait objects), then timed calls (Invoke)
//   7. Animation hooks (sampling, then the IK pass)
//   8. LateUpdate
//   9. Render hooks, then the GUI pass (GuiBegin hooks, OnGUI, GuiEnd hooks)
//  10. routines waiting for the end of the frame
//  11. deferred and delayed destroys, then a requested scene change
//  12. FrameEnd hooks
// Within a stage, facility hooks run in the order kFrameHooks gives them (FrameOrder.h).

#include "platform/core/EngineContext.h"
#include "platform/core/FrameOrder.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class Invoker;

struct EngineConfig {
    /// A fixed frame time instead of the wall clock, so runs repeat exactly.
    bool deterministic = true;
    float frameTime = 1.0f / 60.0f;
    std::uint64_t seed = 0;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that game code runs in (the most recently made one that still lives).
    static Engine* Current();

    /// Runs one frame: the fixed frame time in deterministic mode, else the time since the last frame.
    void Frame();
    /// Runs one frame of exactly `unscaledSeconds`; the fixed steps follow from the accumulator.
    void Step(float unscaledSeconds);
    void RunFrames(int count);
    /// Runs frames until `condition` holds after a frame; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    /// A frame too short for any fixed step.
    void StepWithoutFixedStep();
    /// A frame long enough for exactly `steps` fixed steps.
    void StepWithFixedSteps(int steps);

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    SceneManager& GetSceneManager() { return *scenes_; }
    Invoker& GetInvoker() { return *invoker_; }
    const EngineConfig& GetConfig() const { return config_; }
    /// This engine's settings and counters (see EngineContext); each engine starts from the defaults.
    EngineContext& GetContext() { return *context_; }

    /// The engine's instance of a facility service (physics world, navigation, audio, ...), made on first use
    /// with `T(Engine&)`. Services outlive every object and are destroyed in reverse order of creation.
    template <class T> T& GetService() {
        for (auto& s : services_)
            if (s.type == typeid(T)) return *static_cast<T*>(s.instance.get());
        auto instance = std::make_shared<T>(*this);
        T& ref = *instance;
        services_.push_back({typeid(T), std::move(instance)});
        return ref;
    }
    /// The service when it exists already, else nullptr.
    template <class T> T* FindService() const {
        for (const auto& s : services_)
            if (s.type == typeid(T)) return static_cast<T*>(s.instance.get());
        return nullptr;
    }

    using HookId = std::uint64_t;
    /// Adds a facility's step in its place of the frame (its stage and order in kFrameHooks).
    HookId AddHook(FrameHook slot, std::function<void()> hook);
    /// Adds a step to a stage of the frame at a bare order (tests, tools); lower `order` runs first. Facilities
    /// use the FrameHook form.
    HookId AddHook(FrameStage stage, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);

    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    /// Sends OnApplicationQuit to every component (once).
    void NotifyQuit();
    bool IsQuitting() const { return quitting_; }
    /// True while the frame's OnGUI step runs (a GUI made during it opens its pass at once).
    bool IsInGuiStep() const { return inGuiStep_; }

    // --- used by GameObject, Component and Object ---
    GameObject* CreateGameObject(std::string name, Scene* scene);
    void RequestDestroy(Object* object, float delay);
    /// Runs every destroy that is due now; the frame does this at its end.
    void ProcessDestroys();
    void DestroyImmediately(Object* object);
    void OnComponentAdded(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    /// While a batch is open, new components wait for their Awake and OnEnable until it closes,
    /// so that a scene or a copy is complete before any of it runs. Batches nest.
    void BeginBatch();
    void EndBatch();
    std::size_t GameObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& GetGameObjects() const { return objects_; }

private:
    friend class GameObject;
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
        std::string_view name; ///< the table's name of a facility hook; empty for a bare one
        bool removed = false;
    };
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    struct PendingDestroy {
        ObjectId id;
        double due;
    };

    HookId InsertHook(FrameStage stage, int order, std::function<void()> hook, std::string_view name);
    void RunHooks(FrameStage stage);
    void RunPendingStarts();
    void RunStep(unsigned flag, void (Component::*method)());
    void AddToStep(Component& c);
    void RemoveFromStep(Component& c);
    void CompactSteps();
    void FixedSteps();
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ReleaseGameObject(GameObject& go);

    std::unique_ptr<EngineContext> context_ = std::make_unique<EngineContext>(); // first made, last gone
    EngineConfig config_;
    TimeState time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Invoker> invoker_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<ServiceEntry> services_;
    // Hooks are shared so that a stage can run over a snapshot (reusing its buffer) while hooks are added or removed.
    std::vector<std::shared_ptr<Hook>> hooks_[static_cast<int>(FrameStage::Count)];
    std::vector<std::shared_ptr<Hook>> hookScratch_[static_cast<int>(FrameStage::Count)];
    HookId nextHook_ = 1;
    std::vector<Component*> steps_[4];
    bool stepsDirty_[4] = {};
    std::vector<ObjectId> pendingStart_;
    std::vector<PendingDestroy> destroys_;
    std::vector<ObjectId> batch_;
    int batchDepth_ = 0;
    bool quitRequested_ = false;
    bool inGuiStep_ = false;
    bool quitting_ = false;
    bool shuttingDown_ = false;
    std::chrono::steady_clock::time_point start_, last_;
};

} // namespace engine
