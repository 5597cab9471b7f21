/*
 * Owns the live shakes and turns them into one camera offset per frame, and builds a few preset
 * shakes. A shake enters through RegisterShake, which initialises it, and Update then advances it,
 * adds its displacement to the sum and erases it in the first pass that finds it finished. The sum
 * overwrites the object's own local pose, so a resting placement has to sit on a parent; with no
 * shakes the object returns to its local origin.
 */
#include "player/CameraShake/CameraShaker.h"

#include "player/CameraShake/BounceShake.h"
#include "player/CameraShake/PerlinShake.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void CameraShaker::RegisterShake(std::unique_ptr<ICameraShake> shake) {
    if (!shake) return;
    const engine::Transform& transform = GetTransform();
    // Initialised before it joins the list, so Update meets only shakes that have their starting
    // pose.
    shake->Initialize(transform.GetPosition(), transform.GetRotation());
    activeShakes.push_back(std::move(shake));
}

void CameraShaker::Shake(std::unique_ptr<ICameraShake> shake) {
    if (CameraShaker* shaker = GetRuntimeInstance()) shaker->RegisterShake(std::move(shake));
}

void CameraShaker::Update() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.GetPosition();
    const engine::Quaternion rotation = transform.GetRotation();
    const float dt = engine::Time::DeltaTime();
    Displacement sum;
    // Backwards, so a finished shake is removed in the same pass.
    for (std::size_t i = activeShakes.size(); i-- > 0;) {
        ICameraShake& shake = *activeShakes[i];
        // Checked before the update, so a shake that finishes during this pass still adds its last
        // displacement and goes in the next one. The reference is dead after the erase, hence the
        // continue.
        if (shake.IsFinished()) {
            activeShakes.erase(activeShakes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        shake.Update(dt, position, rotation);
        sum += shake.GetCurrentDisplacement();
    }
    transform.SetLocalPosition(sum.position * strengthMultiplier);
    // Angles are summed as plain numbers and converted once, so the order of the shakes has no
    // effect on the rotation beyond float rounding.
    transform.SetLocalRotation(engine::Quaternion::Euler(sum.eulerAngles * strengthMultiplier));
}

namespace {
/// The envelope of an explosion preset: default settings falling over `duration` seconds.
std::shared_ptr<Envelope::EnvelopeSettings> ExplosionEnvelope(float duration) {
    auto envelope = std::make_shared<Envelope::EnvelopeSettings>();
    // The amplitude falls from 1 to 0 at this rate: a duration of 4 gives 0.25 per second. The
    // rise at the default attack of 10 comes before it and takes about 0.1 s more.
    envelope->decay = duration <= 0.0f ? 1.0f : 1.0f / duration;
    return envelope;
}
} // namespace

void CameraShakePresets::ShortShake2D(float positionStrength, float rotationStrength, float frequency, int numBounces) {
    const BounceShake::Settings settings(positionStrength, rotationStrength, frequency, numBounces);
    // The shake keeps its own copy of the settings, so the local may go out of scope.
    shaker->RegisterShake(std::make_unique<BounceShake>(settings));
}

void CameraShakePresets::ShortShake3D(float strength, float frequency, int numBounces) {
    BounceShake::Settings settings;
    // Zero position multipliers leave a pure rotation, so the default positionStrength has no
    // effect here.
    settings.axesMultiplier = Displacement({0, 0, 0}, {1, 1, 0.4f});
    settings.rotationStrength = strength;
    settings.frequency = frequency;
    settings.numBounces = numBounces;
    shaker->RegisterShake(std::make_unique<BounceShake>(settings));
}

void CameraShakePresets::Explosion2D(float positionStrength, float rotationStrength, float duration) {
    // The mode weights 1 and 0.3 are divided by their sum 1.3, giving shares of about 0.77 and
    // 0.23.
    const PerlinShake::Settings settings(
        Displacement({positionStrength, positionStrength, 0}, {0, 0, rotationStrength}),
        {PerlinShake::NoiseMode(8, 1), PerlinShake::NoiseMode(20, 0.3f)}, ExplosionEnvelope(duration), nullptr);
    shaker->RegisterShake(std::make_unique<PerlinShake>(settings, 1.0f));
}

void CameraShakePresets::Explosion3D(float strength, float duration) {
    const PerlinShake::Settings settings(Displacement({0, 0, 0}, {strength, strength, 0.5f * strength}),
                                         {PerlinShake::NoiseMode(6, 1), PerlinShake::NoiseMode(20, 0.2f)},
                                         ExplosionEnvelope(duration), nullptr);
    shaker->RegisterShake(std::make_unique<PerlinShake>(settings, 1.0f));
}

void CameraShaker::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CameraShaker, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, strengthMultiplier);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
