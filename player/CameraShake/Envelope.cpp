/*
 * Moves an amplitude towards a target at fixed rates and derives from it the intensity that scales
 * a shake. SetTarget chooses rising or falling, and Update carries that out, then holds. In Auto
 * mode the hold times out and the target drops to 0; in Manual mode the caller sets the targets
 * and ends it through Finish or FinishImmediately.
 */
#include "player/CameraShake/Envelope.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace VeloranFPSRuntime::SystemModules {

Envelope::Envelope(const EnvelopeSettings& settings, float initialTargetAmplitude, EnvelopeControlMode controlMode)
    : settings(settings), controlMode(controlMode) {
    SetTarget(initialTargetAmplitude);
}

void Envelope::SetTarget(float value) {
    targetAmplitude = engine::Mathf::Clamp01(value);
    state = targetAmplitude > amplitude ? EnvelopeState::Increase : EnvelopeState::Decrease;
}

bool Envelope::IsFinished() const {
    if (finishImmediately) return true;
    // The target is tested too because a new envelope starts at amplitude 0; without it an Auto
    // envelope would be finished before it rose.
    return (finishWhenAmplitudeZero || controlMode == EnvelopeControlMode::Auto) && amplitude <= 0.0f &&
           targetAmplitude <= 0.0f;
}

void Envelope::Update(float deltaTime) {
    if (IsFinished()) return;
    if (state == EnvelopeState::Decrease) {
        if (settings.decay > 0.0f) amplitude -= settings.decay * deltaTime;
        // A rate of 0 or less means no ramp: the amplitude jumps to the target in one update.
        if (amplitude < targetAmplitude || settings.decay <= 0.0f) {
            amplitude = targetAmplitude;
            state = EnvelopeState::Sustain;
        }
    } else if (state == EnvelopeState::Increase) {
        if (settings.attack > 0.0f) amplitude += settings.attack * deltaTime;
        if (amplitude > targetAmplitude || settings.attack <= 0.0f) {
            amplitude = targetAmplitude;
            state = EnvelopeState::Sustain;
            if (controlMode == EnvelopeControlMode::Auto)
                sustainEndTime = engine::Time::ScaledTime() + settings.sustain;
        }
    } else if (controlMode == EnvelopeControlMode::Auto && engine::Time::ScaledTime() > sustainEndTime) {
        // Only switches the state to Decrease; the amplitude starts to fall in the next update.
        SetTarget(0.0f);
    }
    amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    // With a cubic degree, amplitude 0.5 gives intensity 0.125, so a steady fall in amplitude
    // fades quickly at first and gently near the end.
    intensity = Power::Evaluate(amplitude, settings.degree);
}

void Envelope::SetTargetAmplitude(float value) {
    // Ignored after Finish, so a late call cannot lift the amplitude again and keep the shake
    // alive.
    if (controlMode == EnvelopeControlMode::Manual && !finishWhenAmplitudeZero) SetTarget(value);
}

void Envelope::Finish() {
    // Lets a Manual envelope finish at zero as well, which it otherwise does not do.
    finishWhenAmplitudeZero = true;
    SetTarget(0.0f);
}

void Envelope::FinishImmediately() {
    // Leaves amplitude and intensity at their last values; Update does nothing from here on.
    finishImmediately = true;
}

void Envelope::EnvelopeSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EnvelopeSettings, ::engine::NoBase, VeloranFPSRuntime::SystemModules::Envelope);
    TESS_FIELD(t, attack);
    TESS_FIELD(t, sustain);
    TESS_FIELD(t, decay);
    TESS_FIELD(t, degree);
}

} // namespace VeloranFPSRuntime::SystemModules
