// Frame costs of the scene core: per-frame steps, routine resumes, and copying and destroying a prefab.

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Each case silences the log, creates its own Engine and fills it with objects before the timed
// loop, so the setup is not measured. The frame cases then step that engine without the fixed
// step, while the prefab case steps no frame and only copies a template and clears the copy away.
// Spinner supplies a small per-frame update and a registered field; Waiter adds nothing to
// Behaviour and just hosts routines.
class Spinner : public Behaviour {
public:
    float speed = 90.0f;
    float angle = 0.0f;
    void Update() override { angle += speed * Time::DeltaTime(); }
    static void RegisterType() {
        auto t = TypeRegistry::Register<Spinner>("Spinner");
        TESS_FIELD(t, speed);
    }
};

class Waiter : public Behaviour {};

/// One frame with 10,000 components in the per-frame step.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        GameObject::Create("S")->AddComponent<Spinner>();
    // One frame runs untimed, so work done only on the first frame after creation stays out of the
    // result.
    engine.StepWithoutFixedStep();
    for (auto _ : state)
        engine.StepWithoutFixedStep();
    // The inverted rate gives seconds per component: a 50 us frame over 10,000 components reads as
    // 5 ns.
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The coroutine keeps the reference and never finishes by itself, so counter must outlive every
// resume.
Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

/// One frame in which 10,000 routines each resume once.
void BM_FrameWithResumingRoutines(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Waiter>();
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    for (int i = 0; i < n; ++i)
        host->StartRoutine(EveryFrame(counter));
    for (auto _ : state)
        engine.StepWithoutFixedStep();
    state.counters["per_resume"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithResumingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1e9 seconds is over 31 years, so the timer cannot come due during a run.
Routine Sleeper() {
    co_await WaitForSeconds(1e9f);
}

/// One frame while 10,000 routines wait on timers that are not due: the cost of waiting.
void BM_FrameWithSleepingRoutines(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i)
        host->StartRoutine(Sleeper());
    for (auto _ : state)
        engine.StepWithoutFixedStep();
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// Instantiate and destroy a prefab of 20 objects, each with a component, in one frame.
void BM_InstantiateAndDestroyPrefab(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Spinner::RegisterType();
    GameObject* root = GameObject::CreateTemplate("Prefab");
    root->AddComponent<Spinner>();
    Transform* parent = &root->GetTransform();
    for (int i = 1; i < 20; ++i) {
        GameObject* child = GameObject::CreateTemplate("Part");
        // Every fourth part hangs from the root and the others from the part before, which gives
        // the chains 1-3, 4-7, 8-11, 12-15 and 16-19: 19 parts plus the root.
        child->GetTransform().SetParent(i % 4 == 0 ? &root->GetTransform() : parent, false);
        child->AddComponent<Spinner>();
        parent = &child->GetTransform();
    }
    for (auto _ : state) {
        GameObject* copy = GameObject::Instantiate(*root, Vector3{1, 2, 3}, Quaternion::Identity());
        Object::Destroy(copy);
        // Processing the destroys inside the loop counts their cost and keeps copies from piling
        // up between iterations.
        engine.ProcessDestroys();
    }
}
BENCHMARK(BM_InstantiateAndDestroyPrefab)->Unit(benchmark::kMicrosecond);

} // namespace
