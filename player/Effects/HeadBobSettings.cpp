/*
 * Supplies the default wave, the lookup by state and the type registration of the shared bob
 * settings. A bob effect asks TryGetMultiplier for the current state first, and samples the curves
 * only if an entry exists. Registering the settings also registers their two nested types, so
 * callers need a single call.
 */
#include "player/Effects/HeadBobSettings.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime {

const HeadBobSettings::Multiplier HeadBobSettings::Multiplier::none{0.0f, 0.0f};

engine::AnimationCurve HeadBobSettings::DefaultWave() {
    engine::AnimationCurve wave{{0.0f, 0.0f, 3.633036f, 3.633036f},
                                {0.5f, 1.0f, 0.006286651f, 0.006286651f},
                                {1.0f, 0.0f, -3.619263f, -3.619263f},
                                {1.5f, -1.0f, 0.0f, 0.0f},
                                {2.0f, 0.0f, 3.835659f, 3.835659f}};
    // The accumulators grow without bound, so the wave repeats beyond its last key.
    wave.preWrapMode = engine::WrapMode::Loop;
    // With both ends looping over the two-unit span, a position of 2.5 reads the same as 0.5,
    // which is the peak of 1. The setting for positions before the first key matters when a
    // negative frequency makes the scroll run backwards.
    wave.postWrapMode = engine::WrapMode::Loop;
    return wave;
}

// Copies the entry out, so the caller can't alter the asset through it. On a miss the output is
// left untouched, so the result has to be checked before the multiplier is used.
bool HeadBobSettings::TryGetMultiplier(ControllerState state, Multiplier& multiplier) const {
    const Multiplier* found = multipliers.TryGetValue(state);
    if (!found) return false;
    multiplier = *found;
    return true;
}

void HeadBobSettings::Multiplier::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Multiplier, ::engine::NoBase, VeloranFPSRuntime::HeadBobSettings);
    TESS_FIELD(t, amplitude);
    TESS_FIELD(t, frequency);
}

void HeadBobSettings::Multipliers::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Multipliers, ::engine::NoBase, VeloranFPSRuntime::HeadBobSettings);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void HeadBobSettings::RegisterType() {
    // The nested types go first, ahead of the asset whose multipliers field is built from them.
    Multiplier::RegisterType();
    Multipliers::RegisterType();
    auto t = TESS_REGISTER_TYPE(HeadBobSettings, engine::DataAsset, VeloranFPSRuntime);
    TESS_FIELD(t, speed);
    TESS_FIELD(t, multipliers);
    TESS_FIELD(t, xPositionAmplitude);
    TESS_FIELD(t, yPositionAmplitude);
    TESS_FIELD(t, zPositionAmplitude);
    TESS_FIELD(t, xPositionFrequency);
    TESS_FIELD(t, yPositionFrequency);
    TESS_FIELD(t, zPositionFrequency);
    TESS_FIELD(t, xPositionCurve);
    TESS_FIELD(t, yPositionCurve);
    TESS_FIELD(t, zPositionCurve);
    TESS_FIELD(t, positionBobEnabled);
    TESS_FIELD(t, xRotationAmplitude);
    TESS_FIELD(t, yRotationAmplitude);
    TESS_FIELD(t, zRotationAmplitude);
    TESS_FIELD(t, xRotationFrequency);
    TESS_FIELD(t, yRotationFrequency);
    TESS_FIELD(t, zRotationFrequency);
    TESS_FIELD(t, xRotationCurve);
    TESS_FIELD(t, yRotationCurve);
    TESS_FIELD(t, zRotationCurve);
    TESS_FIELD(t, rotationBobEnabled);
}

} // namespace VeloranFPSRuntime
