#pragma once
// An attack-sustain-decay envelope of a shake's amplitude (0..1); the shake's strength is its intensity, the
// amplitude raised to the settings' degree.

#include "player/CameraShake/Attenuator.h"
#include "player/CameraShake/ICameraShake.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules {

enum class EnvelopeControlMode : std::int32_t { Auto = 0, Manual = 1 };
enum class EnvelopeState : std::int32_t { Sustain = 0, Increase = 1, Decrease = 2 };

class Envelope final : public IAmplitudeController {
public:
    struct EnvelopeSettings {
        float attack = 10.0f; ///< amplitude units per second while rising
        float sustain = 0.0f; ///< seconds held at the target (Auto mode)
        float decay = 1.0f;   ///< amplitude units per second while falling
        Degree degree = Degree::Cubic;

        EnvelopeSettings() = default;
        EnvelopeSettings(float attack, float sustain, float decay, Degree degree)
            : attack(attack), sustain(sustain), decay(decay), degree(degree) {}

        static void RegisterType();
    };

    /// Starts towards `initialTargetAmplitude`. In Auto mode it falls back to 0 after the sustain and finishes.
    Envelope(const EnvelopeSettings& settings, float initialTargetAmplitude, EnvelopeControlMode controlMode);

    /// Advances the amplitude by `deltaTime` seconds; nothing once finished.
    void Update(float deltaTime);
    bool IsFinished() const;

    void SetTargetAmplitude(float value) override;
    void Finish() override;
    void FinishImmediately() override;

    float GetIntensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    float GetAmplitude() const { return amplitude; }
    float GetTargetAmplitude() const { return targetAmplitude; }
    EnvelopeState GetState() const { return state; }

private:
    void SetTarget(float value);

    EnvelopeSettings settings;
    EnvelopeControlMode controlMode;
    float amplitude = 0.0f;
    float intensity = 0.0f;
    float targetAmplitude = 0.0f;
    double sustainEndTime = 0.0;
    bool finishWhenAmplitudeZero = false;
    bool finishImmediately = false;
    EnvelopeState state = EnvelopeState::Sustain;
};

} // namespace VeloranFPSRuntime::SystemModules
