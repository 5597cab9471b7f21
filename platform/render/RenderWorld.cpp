/*
 * Ties the render component lists to the engine's frame. The constructor adds four hooks, and in
 * each of them a Step method walks a snapshot of one list and moves its components on. Current and
 * Find look the world up as a service of the current engine; they differ in whether a missing one
 * is created or reported as null.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/render/indicators/OffScreenIndicator.h"
#include "platform/render/lines/TrailRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/timeline/PlayableDirector.h"

#include <stdexcept>

namespace engine {

namespace {

/// Handles to the list's components as it is now: a step may switch components on or off (a timeline activates
/// objects), which changes the list under the loop, and a handle reads empty for one destroyed meanwhile.
template <class T> std::vector<Handle<T>> Snapshot(const std::vector<T*>& list) {
    return std::vector<Handle<T>>(list.begin(), list.end());
}

} // namespace

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
    hooks_.push_back(engine_.AddHook(FrameHook::Timelines, [this] { StepDirectors(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::Particles, [this] { StepParticles(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::Trails, [this] { StepTrails(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::TargetIndicators, [this] { StepIndicators(); }));
}

// The hooks capture this, so they have to go before the object does; the engine must therefore
// outlive the world.
RenderWorld::~RenderWorld() {
    for (std::uint64_t id : hooks_)
        engine_.RemoveHook(id);
}

RenderWorld& RenderWorld::Current() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("RenderWorld::Current: there is no engine");
    return e->GetService<RenderWorld>();
}

RenderWorld* RenderWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<RenderWorld>() : nullptr;
}

void RenderWorld::StepDirectors() {
    const TimeState& t = engine_.GetTime();
    // An earlier director may have switched off a later one in the snapshot, so each is checked
    // again right before it advances. One switched on during the loop is not reached by this step.
    for (const Handle<PlayableDirector>& d : Snapshot(All<PlayableDirector>()))
        if (PlayableDirector* director = d.Get(); director && director->IsActiveAndEnabled())
            director->Advance(t.deltaTime, t.unscaledDeltaTime);
}

void RenderWorld::StepParticles() {
    const float dt = engine_.GetTime().deltaTime;
    for (const Handle<ParticleSystem>& p : Snapshot(All<ParticleSystem>()))
        if (ParticleSystem* system = p.Get(); system && system->IsActiveAndEnabled()) system->Advance(dt);
}

void RenderWorld::StepTrails() {
    // Sample takes the time itself, not a delta as the particles do.
    const double now = engine_.GetTime().time;
    for (const Handle<TrailRenderer>& tr : Snapshot(All<TrailRenderer>()))
        if (TrailRenderer* trail = tr.Get(); trail && trail->IsActiveAndEnabled()) trail->Sample(now);
}

void RenderWorld::StepIndicators() {
    for (const Handle<OffScreenIndicator>& i : Snapshot(All<OffScreenIndicator>()))
        if (OffScreenIndicator* indicator = i.Get(); indicator && indicator->IsActiveAndEnabled()) indicator->Refresh();
}

} // namespace engine
