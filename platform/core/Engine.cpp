/*
 * Drives each frame from a time step to the quit notice, and carries game objects and components
 * from creation to release. Step sets the clocks, then runs hooks, component step lists, routines
 * and destroys in a fixed order. Activation and deactivation fill and empty the step lists, and
 * activation queues the Start calls that must run before a component is stepped. Callbacks may
 * create, disable or destroy objects, so loops around them use ids that are looked up again,
 * snapshots, or slots that are nulled and compacted later. State flags change before the callback
 * they guard, so a nested call does not repeat it.
 */
#include "platform/core/Engine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Invoker.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// The engines alive, oldest first; the current one is the last. Engines may end in any order.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

/// Runs one notification; an exception never escapes into the frame.
template <class F> void SafeCall(Component& c, const char* what, F&& f) {
    Guarded([&] { return Log::Format("{0} of '{1}'", what, c.GetGameObject().GetName()); }, std::forward<F>(f));
}

// Must agree with kStepFlagByIndex and with the order of the names in RunStep; a flag that is none
// of the first three counts as the GUI step.
constexpr int StepIndex(unsigned flag) {
    return flag == kStepUpdate ? 0 : flag == kStepFixedUpdate ? 1 : flag == kStepLateUpdate ? 2 : 3;
}
constexpr unsigned kStepFlagByIndex[4] = {kStepUpdate, kStepFixedUpdate, kStepLateUpdate, kStepGui};
} // namespace

Engine* Engine::Current() {
    const auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

EngineContext& EngineContext::Current() {
    if (Engine* e = Engine::Current()) return e->GetContext();
    // Never destroyed: what it holds may still be used while the process's statics are torn down.
    static EngineContext* const process = new EngineContext;
    return *process;
}

Engine::Engine(EngineConfig config) : config_(config) {
    // Signed up before the members below are made, so that code run by their constructors already
    // finds this engine through Current().
    LiveEngines().push_back(this);
    scheduler_ = std::make_unique<Scheduler>(time_);
    invoker_ = std::make_unique<Invoker>(time_);
    scenes_ = std::make_unique<SceneManager>();
    start_ = last_ = std::chrono::steady_clock::now();
    Random::InitState(config.seed);
}

Engine::~Engine() {
    shuttingDown_ = true;
    // The objects' OnDestroy and the services' destructors reach their engine through Current(): while it ends,
    // this engine is the current one, whichever engine was made after it.
    auto& live = LiveEngines();
    std::erase(live, this);
    live.push_back(this);
    // Destroy roots one by one: every object gets its OnDisable and OnDestroy, as at a scene change.
    while (!objects_.empty()) {
        // The last stored object may be a child, so climb to its root: taking whole trees keeps
        // parents ahead of children in the callbacks. Objects created by a callback are caught by
        // a later round.
        GameObject* root = objects_.back().get();
        while (root->GetTransform().GetParent())
            root = &root->GetTransform().GetParent()->GetGameObject();
        DestroyGameObjectNow(*root);
    }
    // Popped one at a time from the back because a service may use those made before it; clearing
    // the vector would not promise that order.
    while (!services_.empty())
        services_.pop_back();
    // Reset here rather than left to member destruction, so that Current() still gives this engine
    // while they go.
    scenes_.reset();
    invoker_.reset();
    scheduler_.reset();
    std::erase(live, this);
}

Engine::HookId Engine::AddHook(FrameHook slot, std::function<void()> hook) {
    const FrameHookSlot& s = FrameHookSlotOf(slot);
    return InsertHook(s.stage, s.order, std::move(hook), s.name);
}

Engine::HookId Engine::AddHook(FrameStage stage, std::function<void()> hook, int order) {
    return InsertHook(stage, order, std::move(hook), {});
}

Engine::HookId Engine::InsertHook(FrameStage stage, int order, std::function<void()> hook, std::string_view name) {
    auto& list = hooks_[static_cast<int>(stage)];
    const HookId id = nextHook_++;
    // Hooks of equal order keep the order they were added in: with orders 0, 10, 10 in the list,
    // another 10 goes last and a 5 goes right after the 0.
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const std::shared_ptr<Hook>& h) { return o < h->order; });
    list.insert(pos, std::make_shared<Hook>(Hook{id, order, std::move(hook), name}));
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_)
        std::erase_if(list, [id](const std::shared_ptr<Hook>& h) {
            if (h->id != id) return false;
            h->removed = true; // a stage running over a snapshot skips it from now on
            return true;
        });
}

void Engine::RunHooks(FrameStage stage) {
    // A hook may add or remove hooks: run over a snapshot, in a buffer kept from frame to frame.
    const int k = static_cast<int>(stage);
    std::vector<std::shared_ptr<Hook>> snapshot;
    // Taking the buffer out lets a nested run of the same stage fill one of its own instead of
    // overwriting this snapshot.
    snapshot.swap(hookScratch_[k]);
    snapshot.assign(hooks_[k].begin(), hooks_[k].end());
    for (const auto& h : snapshot) {
        if (h->removed) continue;
        Guarded(
            [&] {
                return h->name.empty() ? Log::Format("A hook in {0}", FrameStageName(stage))
                                       : Log::Format("The hook '{0}' in {1}", h->name, FrameStageName(stage));
            },
            h->fn);
    }
    // Clearing lets go of removed hooks now, while swapping the buffer back keeps its capacity.
    snapshot.clear();
    hookScratch_[k].swap(snapshot);
}

// ---------------------------------------------------------------- frame

void Engine::Frame() {
    if (config_.deterministic) {
        Step(config_.frameTime);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first measured frame counts from the engine's construction.
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    Step(std::max(dt, 0.0f));
}

void Engine::Step(float unscaledSeconds) {
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    // Deterministic runs take real time from the summed steps, so that it repeats as well.
    t.realtime = config_.deterministic
                     ? t.unscaledTime
                     : std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The cap applies to scaled time: a large scale makes long frames, never an unbounded one.
    const float scaled = std::min(unscaledSeconds * t.timeScale, t.maximumDeltaTime);
    // With a cap of 0.1, a step of 0.5 at scale 1 gives 0.1 here, while unscaledTime still gains
    // the full 0.5.
    t.deltaTime = scaled;
    t.time += scaled;

    RunHooks(FrameStage::FrameBegin);
    RunPendingStarts();
    FixedSteps();
    // Without this second pass, components enabled in the fixed steps would miss this frame's
    // Update, since RunStep skips what has not started.
    RunPendingStarts();
    scheduler_->BeginUpdatePass();
    RunStep(kStepUpdate, &Component::Update);
    scheduler_->RunFrameWaits();
    invoker_->Run();
    RunHooks(FrameStage::Animation);
    RunStep(kStepLateUpdate, &Component::LateUpdate);
    RunHooks(FrameStage::Render);
    RunHooks(FrameStage::GuiBegin);
    inGuiStep_ = true;
    RunStep(kStepGui, &Component::OnGUI);
    inGuiStep_ = false;
    RunHooks(FrameStage::GuiEnd);
    scheduler_->RunEndOfFrameWaits();
    ProcessDestroys();
    scenes_->EndOfFrame();
    RunHooks(FrameStage::FrameEnd);
    if (quitRequested_) NotifyQuit();
}

void Engine::FixedSteps() {
    TimeState& t = time_;
    // The total time has already moved by the whole frame, whereas fixedTime advances step by
    // step. With a fixed step of 0.02, an accumulator of 0.05 gives two steps and leaves 0.01 for
    // later frames.
    t.fixedAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // A tiny tolerance keeps a frame of exactly n fixed steps from losing its last one to rounding.
    int steps = 0;
    while (t.fixedDeltaTime > 0.0f && t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        // The count is compared before it is raised, so the full limit of steps runs and only a
        // further one drops the backlog.
        if (steps++ == Time::kMaxFixedStepsPerFrame) {
            t.fixedAccumulator = 0.0; // what is left is dropped: a frame always ends
            break;
        }
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        // Code run in a fixed step reads the fixed length as its deltaTime; the frame's own value
        // is put back after the loop.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedStepCount++;
        t.fixedTime += t.fixedDeltaTime;
        RunStep(kStepFixedUpdate, &Component::FixedUpdate);
        RunHooks(FrameStage::PhysicsStep);
        scheduler_->RunFixedWaits();
        t.inFixedTimeStep = false;
    }
    // The tolerance can let the last step take slightly more than was there, leaving a tiny
    // negative rest.
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
    t.deltaTime = frameDelta;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitting_; ++i)
        Frame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // With maxFrames at zero or below, the condition is not even tested. Unlike RunFrames, this
    // loop does not stop on quitting.
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        if (condition()) return true;
    }
    return false;
}

void Engine::StepWithoutFixedStep() {
    // Aims for half the room left before the next fixed step: with a fixed step of 0.02 and 0.012
    // accumulated, the frame adds 0.004. Dividing by the scale cancels the multiplication in Step.
    const double room = time_.fixedDeltaTime - time_.fixedAccumulator;
    const float scale = time_.timeScale > 0.0f ? time_.timeScale : 1.0f;
    Step(static_cast<float>(std::max(room, 0.0) * 0.5 / scale));
}

void Engine::StepWithFixedSteps(int steps) {
    // For 2 steps of 0.02 with 0.012 accumulated, 0.028 is needed; a thousandth of a step is added
    // against rounding, which leaves about 0.00002 over. Step's cap on scaled time and its limit
    // on fixed steps still apply.
    const double needed = steps * static_cast<double>(time_.fixedDeltaTime) - time_.fixedAccumulator;
    const float scale = time_.timeScale > 0.0f ? time_.timeScale : 1.0f;
    Step(static_cast<float>((std::max(needed, 0.0) + time_.fixedDeltaTime * 1e-3) / scale));
}

void Engine::NotifyQuit() {
    if (quitting_) return;
    quitting_ = true;
    quitRequested_ = true;
    // Ids are gathered before any call because a handler may destroy or create components, which
    // would upset a walk over the live lists.
    std::vector<ObjectId> ids;
    for (const auto& go : objects_)
        for (const auto& c : go->components_)
            if (c->awake_) ids.push_back(c->GetId());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(ObjectTable::Find(id)))
            SafeCall(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- steps

void Engine::AddToStep(Component& c) {
    for (int k = 0; k < 4; ++k) {
        if ((c.stepFlags_ & kStepFlagByIndex[k]) && c.stepSlot_[k] < 0) {
            // The slot stored in the component lets RemoveFromStep find its entry without a
            // search; a negative slot means it is not in that list.
            c.stepSlot_[k] = static_cast<int>(steps_[k].size());
            steps_[k].push_back(&c);
        }
    }
}

void Engine::RemoveFromStep(Component& c) {
    for (int k = 0; k < 4; ++k) {
        if (c.stepSlot_[k] >= 0) {
            // Nulled instead of erased, so that indices stay valid for a pass that may be running
            // over this list.
            steps_[k][c.stepSlot_[k]] = nullptr;
            c.stepSlot_[k] = -1;
            stepsDirty_[k] = true;
        }
    }
}

void Engine::CompactSteps() {
    for (int k = 0; k < 4; ++k) {
        if (!stepsDirty_[k]) continue;
        auto& list = steps_[k];
        std::size_t w = 0;
        // Closes the gaps without changing the order: A, null, B becomes A, B, and B's slot goes
        // from 2 to 1.
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (list[r]) {
                list[r]->stepSlot_[k] = static_cast<int>(w);
                list[w++] = list[r];
            }
        }
        list.resize(w);
        stepsDirty_[k] = false;
    }
}

void Engine::RunStep(unsigned flag, void (Component::*method)()) {
    const int k = StepIndex(flag);
    auto& list = steps_[k];
    const std::size_t n = list.size(); // components enabled during the pass take part from the next one
    static const char* const names[4] = {"Update", "FixedUpdate", "LateUpdate", "OnGUI"};
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A null entry was removed since the last compaction; a component still waiting for its
        // Start is passed over.
        if (!c || !c->started_) continue;
        SafeCall(*c, names[k], [c, method] { (c->*method)(); });
    }
    CompactSteps();
}

void Engine::RunPendingStarts() {
    // A Start may enable further components, which queue up in the emptied list and are started in
    // the next round.
    while (!pendingStart_.empty()) {
        std::vector<ObjectId> ids;
        ids.swap(pendingStart_);
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(ObjectTable::Find(id));
            // A component disabled before its Start is dropped here; ActivateComponent queues it
            // again when it is next enabled. The started_ test also absorbs duplicate ids.
            if (!c || c->started_ || !c->enabledNotified_) continue;
            c->started_ = true;
            SafeCall(*c, "Start", [c] { c->Start(); });
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& c) {
    if (batchDepth_ > 0) {
        batch_.push_back(c.GetId());
        return;
    }
    if (c.gameObject_->IsActiveInHierarchy()) ActivateComponent(c);
}

void Engine::ActivateComponent(Component& c) {
    // Kept before Awake runs, because Awake may destroy the component and the reference could then
    // no longer be used to look it up.
    const ObjectId id = c.GetId();
    if (!c.awake_) {
        c.awake_ = true;
        SafeCall(c, "Awake", [&c] { c.Awake(); });
        if (!ObjectTable::Find(id)) return;
    }
    // Tested after Awake, which may have disabled the component or its object. A disabled
    // component on an active object therefore gets its Awake but no OnEnable.
    if (c.destroyed_ || !c.gameObject_->IsActiveInHierarchy() || !c.IsEnabledSelf() || c.enabledNotified_) return;
    c.enabledNotified_ = true;
    AddToStep(c);
    if (!c.started_) pendingStart_.push_back(c.GetId());
    SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::DeactivateComponent(Component& c) {
    // Only a component that was sent OnEnable is sent OnDisable, so the two stay paired.
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    RemoveFromStep(c);
    SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::BeginBatch() {
    ++batchDepth_;
}

void Engine::EndBatch() {
    // Only the outermost close goes on: from depth 2 the first call returns and the second
    // activates. The list is swapped out because callbacks may open batches of their own.
    if (--batchDepth_ > 0) return;
    std::vector<ObjectId> batch;
    batch.swap(batch_);
    for (ObjectId id : batch)
        if (auto* c = static_cast<Component*>(ObjectTable::Find(id)))
            if (c->gameObject_->IsActiveInHierarchy()) ActivateComponent(*c);
}

GameObject* Engine::CreateGameObject(std::string name, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // storeIndex_ must equal the object's position in objects_, since ReleaseGameObject finds it
    // that way.
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // Without a scene the object becomes a template that starts inactive and joins no scene's
    // roots.
    go->isTemplate_ = scene == nullptr;
    go->activeInHierarchy_ = scene != nullptr;
    if (scene) scene->AddRoot(*go);
    go->Attach(std::make_unique<Transform>(), kStepNone);
    return go;
}

// ---------------------------------------------------------------- destroy

void Engine::RequestDestroy(Object* object, float delay) {
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying a Transform is not allowed: destroy its GameObject '{0}' instead.",
                   static_cast<Transform*>(object)->GetGameObject().GetName());
        return;
    }
    const double due = time_.time + std::max(delay, 0.0f);
    // A request without delay marks the object at once, although it lives on until
    // ProcessDestroys; a delayed one leaves the mark alone.
    object->destroyRequested_ = object->destroyRequested_ || delay <= 0.0f;
    // One entry per object, and the earliest time wins: a request due at 5 followed by one due at
    // 2 leaves 2.
    for (PendingDestroy& p : destroys_) {
        if (p.id == object->GetId()) {
            p.due = std::min(p.due, due);
            return;
        }
    }
    destroys_.push_back({object->GetId(), due});
}

void Engine::ProcessDestroys() {
    // Rounds repeat until nothing is due, so an undelayed destroy requested from OnDestroy is
    // still carried out in this call. Ids that went with an earlier object of the round are no
    // longer found and are skipped.
    for (;;) {
        std::vector<ObjectId> due;
        std::erase_if(destroys_, [&](const PendingDestroy& p) {
            if (p.due > time_.time) return false;
            due.push_back(p.id);
            return true;
        });
        if (due.empty()) return;
        for (ObjectId id : due)
            if (Object* o = ObjectTable::Find(id)) DestroyNow(o);
    }
}

void Engine::DestroyImmediately(Object* object) {
    if (object) DestroyNow(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    // Adding the object before its children gives parents first, and the same list read backwards
    // gives children first.
    out.push_back(&go);
    Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        CollectSubtree(t.GetChild(i)->GetGameObject(), out);
}
} // namespace

void Engine::DestroyGameObjectNow(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    const std::vector<ObjectId> ids = GameObject::IdsOf(tree);

    // 1. OnDisable of everything that is enabled, parents first; routines end.
    GameObject::ForEachLiving(ids, [this](GameObject& go) {
        go.destroyRequested_ = true;
        // Read before the flag is cleared, and cleared before OnDisable runs, so that a callback
        // cannot get a component of this object enabled again.
        const bool wasActive = go.activeInHierarchy_;
        go.activeInHierarchy_ = false;
        go.ForEachComponent([this, wasActive](Component& c) {
            if (wasActive) DeactivateComponent(c);
            scheduler_->StopAllOwnedBy(c.GetId());
        });
    });
    // 2. OnDestroy of every component that was awake, parents first.
    GameObject::ForEachLiving(ids, [this](GameObject& go) {
        go.ForEachComponent([this](Component& c) {
            if (c.destroyed_) return;
            // Set before the callback, so that a nested destroy of the same component does not
            // send OnDestroy twice.
            c.destroyed_ = true;
            if (c.awake_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
            // Stopped a second time because callbacks since the first pass may have started new
            // routines.
            scheduler_->StopAllOwnedBy(c.GetId());
            invoker_->Cancel(c.GetId());
        });
    });
    // 3. Take the tree out of the hierarchy and free it, children first.
    GameObject* r = GameObject::Living(root.GetId());
    if (!r) return;
    Transform& rt = r->GetTransform();
    if (Transform* parent = rt.parent_) {
        std::erase(parent->children_, &rt);
        rt.parent_ = nullptr;
    } else if (r->scene_) {
        r->scene_->RemoveRoot(*r);
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (GameObject* go = GameObject::Living(*it)) ReleaseGameObject(*go);
}

void Engine::ReleaseGameObject(GameObject& go) {
    // The step lists hold raw pointers, so no slot may still name these components when they are
    // freed.
    for (const auto& c : go.components_)
        RemoveFromStep(*c);
    const std::size_t i = go.storeIndex_;
    auto owned = std::move(objects_[i]);
    // The last object fills the gap, so removal costs the same at any position: releasing index 1
    // of 5 moves index 4 to 1 and updates its storeIndex_. Order in objects_ is not kept.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
    // Freed only once objects_ is consistent again, in case a destructor reaches back into the
    // engine.
    owned.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject& go = *c.gameObject_;
    DeactivateComponent(c);
    scheduler_->StopAllOwnedBy(c.GetId());
    if (!c.destroyed_) {
        c.destroyed_ = true;
        if (c.awake_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    invoker_->Cancel(c.GetId());
    // OnDisable may have enabled the component again before destroyed_ was set, which would have
    // put it back in the step lists.
    RemoveFromStep(c);
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);
    // Rebuilt from the remaining components, since another one may share a flag with the one
    // removed.
    go.componentFlags_ = kStepNone;
    for (const auto& other : go.components_)
        go.componentFlags_ |= other->stepFlags_;
}

} // namespace engine
