#pragma once
// A character's step, jump and landing sounds, chosen by the surface below: on a terrain the dominant layer's
// texture (through TerrainManager), elsewhere the collider's physic material, looked up in a FootstepSoundMapping.
// Steps come from animation events (PlayFootstepSound, only from clips weighing more than half), from a timer whose
// rate follows the character's squared horizontal speed (Interval; no intervals: no steps), or from the feet
// (Procedural: a foot sounds when it comes within reach of a mapped surface).

#include "player/Controller/Controller.h"
#include "player/Footsteps/FootstepSoundMapping.h"
#include "player/Footsteps/TerrainManager.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {

class FootstepSoundSystem : public engine::Behaviour {
public:
    enum class ProcessingType : std::int32_t { AnimationEvent = 0, Interval = 1, Procedural = 2 };
    enum class FetchType : std::int32_t { Sequential = 0, Random = 1 };

    /// A step rate for a band of squared horizontal speeds (m²/s², both ends included).
    struct Interval {
        float rate = 0.0f;        ///< seconds between steps
        engine::Vector2 velocity; ///< (lowest, highest) squared speed
        Interval() = default;
        Interval(float r, engine::Vector2 v) : rate(r), velocity(v) {}
        static const Interval none;
        static void RegisterType();
    };

    /// Weight an animation event's clip must exceed to sound a step.
    static constexpr float ANIMATION_WEIGHT_RATIO = 0.5f;

    ProcessingType processingType = ProcessingType::AnimationEvent;
    FetchType fetchType = FetchType::Random;
    engine::AssetRef<FootstepSoundMapping> mapping;
    std::vector<Interval> intervals;
    engine::Handle<engine::Transform> leftFoot;
    engine::Handle<engine::Transform> rightFoot;
    /// How far below a point the surface is searched, metres.
    float range = 0.1f;
    /// How far above the point the search starts, metres.
    float heightOffset = 0.1f;
    std::uint32_t cullingLayer = 1u;

    /// Finds the audio source and the terrain manager; makes the routine handle.
    void Awake() override;
    /// Listens to the controller's jumps and landings.
    void Start() override;
    /// Starts the interval or procedural routine.
    void OnEnable() override;
    void OnDisable() override;

    /// Called by name from animation events.
    void PlayFootstepSound(const engine::AnimationEvent* evt);
    void OnJumpSoundCallback();
    void OnLandSoundCallback();

    /// The clips of the surface under `position`, or none.
    FootstepSoundStorage* TryGetSoundsRelativeSurface(const engine::Vector3& position) const;
    /// A clip of the fetch type from `storage`; none without storage or clip.
    FootstepSoundStorage::Clip TryGetStepClip(FootstepSoundStorage* storage) const;
    FootstepSoundStorage::Clip TryGetJumpClip(FootstepSoundStorage* storage) const;
    FootstepSoundStorage::Clip TryGetLandClip(FootstepSoundStorage* storage) const;

    engine::Routine IntervalStepProcessing();
    engine::Routine ProceduralStepProcessing();

    FootstepSoundMapping* GetMapping() const { return mapping.Get(); }
    void SetMapping(FootstepSoundMapping* value) { mapping = engine::AssetRef<FootstepSoundMapping>(value); }
    ProcessingType GetProcessingType() const { return processingType; }
    void SetProcessingType(ProcessingType value) { processingType = value; }
    FetchType GetFetchType() const { return fetchType; }
    void SetFetchType(FetchType value) { fetchType = value; }
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }
    TerrainManager* GetTerrainManager() const { return terrainManager.Get(); }

    static void RegisterType();

private:
    void PlayOnce(const FootstepSoundStorage::Clip& clip);
    /// Looks up the surface at this object's position and plays a step clip there.
    void PlayStep(const engine::Vector3& position);

    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<TerrainManager> terrainManager;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> processnigCoroutine;
};

} // namespace VeloranFPSRuntime::SystemModules
