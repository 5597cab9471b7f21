/*
 * Turns a world position into a surface record, the record into a clip, and the clip into a
 * one-shot on the audio source. Steps, jumps and landings share that path and differ in what
 * triggers them and which clip list they draw from. Awake has to come before OnEnable, because it
 * makes the routine handle without which OnEnable starts nothing. Picking a clip moves an index
 * inside the mapping's record, so the sounds of one character affect what others sharing the
 * mapping hear next.
 */
#include "player/Footsteps/FootstepSoundSystem.h"

#include "foundation/Constants/TNC.h"
#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::SystemModules {

using engine::Vector3;

// Both ends are minus infinity, so no finite squared speed falls inside this band.
const FootstepSoundSystem::Interval FootstepSoundSystem::Interval::none{
    -std::numeric_limits<float>::infinity(),
    {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}};

void FootstepSoundSystem::Awake() {
    audioSource = GetGameObject().GetComponent<engine::AudioSource>();
    terrainManager = TerrainManager::GetRuntimeInstance();
    processnigCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*this);
}

void FootstepSoundSystem::Start() {
    // The lookup goes up the hierarchy, so this component may sit on a child of the character.
    // Without a controller, jumps and landings are not hooked up.
    auto* controller = GetComponentInParent<ControllerModules::Controller>();
    if (!controller) return;
    controller->OnJumpCallback.Add(*this, &FootstepSoundSystem::OnJumpSoundCallback);
    controller->OnGroundedCallback.Add(*this, &FootstepSoundSystem::OnLandSoundCallback);
}

void FootstepSoundSystem::OnEnable() {
    if (!processnigCoroutine) return;
    // The type is read only here, so a change made while enabled takes effect at the next enable.
    // AnimationEvent needs no routine.
    if (processingType == ProcessingType::Interval)
        processnigCoroutine->Start([this] { return IntervalStepProcessing(); }, true);
    else if (processingType == ProcessingType::Procedural)
        processnigCoroutine->Start([this] { return ProceduralStepProcessing(); }, true);
}

void FootstepSoundSystem::OnDisable() {
    if (processnigCoroutine) processnigCoroutine->Stop();
}

FootstepSoundStorage* FootstepSoundSystem::TryGetSoundsRelativeSurface(const Vector3& position) const {
    FootstepSoundMapping* map = mapping.Get();
    // The segment starts above the point so that a foot sunk slightly into the ground still meets
    // the surface. With both distances at 0.1, a point at height 2 is searched from 2.1 down to
    // 1.9. Triggers are ignored.
    const auto hit =
        engine::Physics::Linecast(position + Vector3::Up() * heightOffset, position + Vector3::Down() * range,
                                  cullingLayer, engine::QueryTriggerInteraction::Ignore);
    if (!map || !hit) return nullptr;
    const engine::Collider* collider = hit->collider.Get();
    if (!collider) return nullptr;
    const TerrainManager* terrains = terrainManager.Get();
    // A collider takes this branch only with the Terrain tag and a built detector list. Lacking
    // either, it is looked up by its shared material further down.
    if (collider->GetGameObject().CompareTag(CoreModules::TNC::Terrain) && terrains &&
        terrains->HasTerrainTextureDetectors()) {
        // On terrain only the painted layer counts: the collider's material is not consulted.
        for (const TerrainTextureDetector& d : terrains->GetTerrainTextureDetectors()) {
            // Detectors are matched by the identity of the transform. Empty entries have no
            // terrain and are passed over.
            const engine::Terrain* t = d.GetTerrain();
            if (!t || &t->GetTransform() != hit->transform.Get()) continue;
            if (auto texture = d.GetActiveTexture(hit->point))
                if (FootstepSoundStorage* s = map->Find(engine::SurfaceKey::OfTexture(texture))) return s;
        }
        return nullptr;
    }
    if (!collider->sharedMaterial) return nullptr;
    return map->Find(engine::SurfaceKey::OfMaterial(collider->sharedMaterial));
}

FootstepSoundStorage::Clip FootstepSoundSystem::TryGetStepClip(FootstepSoundStorage* storage) const {
    if (!storage) return nullptr;
    // Either pick changes the storage's index although this method is const, so call it once per
    // sound actually played.
    return fetchType == FetchType::Random ? storage->GetRandomStepClip() : storage->GetNextStepClip();
}

FootstepSoundStorage::Clip FootstepSoundSystem::TryGetJumpClip(FootstepSoundStorage* storage) const {
    if (!storage) return nullptr;
    return fetchType == FetchType::Random ? storage->GetRandomJumpClip() : storage->GetNextJumpClip();
}

FootstepSoundStorage::Clip FootstepSoundSystem::TryGetLandClip(FootstepSoundStorage* storage) const {
    if (!storage) return nullptr;
    return fetchType == FetchType::Random ? storage->GetRandomLandClip() : storage->GetNextLandClip();
}

void FootstepSoundSystem::PlayOnce(const FootstepSoundStorage::Clip& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void FootstepSoundSystem::PlayStep(const Vector3& position) {
    if (FootstepSoundStorage* storage = TryGetSoundsRelativeSurface(position)) PlayOnce(TryGetStepClip(storage));
}

void FootstepSoundSystem::PlayFootstepSound(const engine::AnimationEvent* evt) {
    // The weight must be strictly greater: in a 0.7 to 0.3 blend only the heavier clip sounds,
    // while at exactly 0.5 each neither does. The negated test also rejects a NaN weight.
    if (!evt || !(evt->animatorClipInfo.weight > ANIMATION_WEIGHT_RATIO)) return;
    PlayStep(GetTransform().GetPosition());
}

void FootstepSoundSystem::OnJumpSoundCallback() {
    // A missing surface needs no check here: null storage gives an empty clip, which PlayOnce
    // drops.
    PlayOnce(TryGetJumpClip(TryGetSoundsRelativeSurface(GetTransform().GetPosition())));
}

void FootstepSoundSystem::OnLandSoundCallback() {
    PlayOnce(TryGetLandClip(TryGetSoundsRelativeSurface(GetTransform().GetPosition())));
}

engine::Routine FootstepSoundSystem::IntervalStepProcessing() {
    co_await engine::NextFrame();
    const engine::Handle<ControllerModules::Controller> controller =
        GetGameObject().GetComponent<ControllerModules::Controller>();
    // Any positive start value makes the first moving pass sound a step at once. It is overwritten
    // before the wait, so it never serves as a delay.
    float rate = 0.01f;
    while (const ControllerModules::Controller* c = controller.Get()) {
        Vector3 v = c->GetVelocity();
        v.y = 0.0f;
        // Vertical speed is left out, so falling does not count as walking. The bands hold squared
        // speeds: 3 m/s gives 9, which fits a band of (4, 16).
        const float s = v.SqrMagnitude();
        // Standing still, or no rates at all: no steps.
        if (s == 0.0f || intervals.empty()) {
            // The rate is kept while standing, so if it was positive, moving off again sounds a
            // step on the first moving pass.
            co_await engine::NextFrame();
            continue;
        }
        // A positive rate here means that the wait for this step has passed, so the step sounds
        // where the character is now, before the next delay is chosen.
        if (rate > 0.0f) PlayStep(GetTransform().GetPosition());
        rate = 0.0f;
        // The first matching band wins: with (1, 9) before (9, 25), a value of 9 takes the former.
        // A band with rate 0 is skipped and the search goes on.
        for (const Interval& interval : intervals)
            if (CoreModules::Mathematics::Math::InRange(s, interval.velocity) && interval.rate != 0.0f) {
                rate = interval.rate;
                break;
            }
        // Outside all bands the speed is checked again each frame with the rate at 0. On entering
        // a band, the first step therefore comes after one full delay, not at once.
        if (rate != 0.0f)
            co_await engine::WaitForSeconds(rate);
        else
            co_await engine::NextFrame();
    }
}

engine::Routine FootstepSoundSystem::ProceduralStepProcessing() {
    co_await engine::NextFrame();
    // A foot sounds once as it comes within reach of a mapped surface, not again while it stays there.
    bool leftDown = false, rightDown = false;
    while (true) {
        const auto foot = [this](const engine::Transform* t, bool& down) {
            if (!t) return;
            FootstepSoundStorage* storage = TryGetSoundsRelativeSurface(t->GetPosition());
            if (storage && !down) PlayOnce(TryGetStepClip(storage));
            // The flag clears only when the search finds no mapped surface, so stepping from one
            // mapped surface straight onto another stays silent. With the default distances, a
            // foot 0.15 above flat ground is out of reach and will sound on its next contact.
            down = storage != nullptr;
        };
        foot(leftFoot.Get(), leftDown);
        foot(rightFoot.Get(), rightDown);
        co_await engine::NextFrame();
    }
}

void FootstepSoundSystem::Interval::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Interval, ::engine::NoBase, VeloranFPSRuntime::SystemModules::FootstepSoundSystem);
    TESS_FIELD(t, rate);
    TESS_FIELD(t, velocity);
}

void FootstepSoundSystem::RegisterType() {
    TESS_REGISTER_ENUM(ProcessingType, AnimationEvent, Interval, Procedural);
    TESS_REGISTER_ENUM(FetchType, Sequential, Random);
    // The enums and Interval are registered ahead of the owner, whose fields use them.
    Interval::RegisterType();
    auto t = TESS_REGISTER_TYPE(FootstepSoundSystem, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, processingType);
    TESS_FIELD(t, fetchType);
    TESS_FIELD(t, mapping);
    TESS_FIELD(t, intervals);
    TESS_FIELD(t, leftFoot);
    TESS_FIELD(t, rightFoot);
    TESS_FIELD(t, range);
    TESS_FIELD(t, heightOffset);
    TESS_FIELD(t, cullingLayer);
    // Animation events find this method by its name, so renaming it breaks them.
    TESS_METHOD(t, PlayFootstepSound);
}

} // namespace VeloranFPSRuntime::SystemModules
