#pragma once
// Smooth noise of the camera under an attack-sustain-decay envelope (an explosion).

#include "player/CameraShake/Attenuator.h"
#include "player/CameraShake/Envelope.h"
#include "player/CameraShake/ICameraShake.h"

#include "platform/math/Vector2.h"

#include <memory>
#include <optional>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {

class PerlinShake final : public ICameraShake {
public:
    struct NoiseMode {
        float frequency = 0.0f; ///< noise cycles per second
        float amplitude = 0.0f; ///< weight among the modes
        NoiseMode() = default;
        NoiseMode(float frequency, float amplitude) : frequency(frequency), amplitude(amplitude) {}
        static void RegisterType();
    };

    struct Settings {
        Displacement strength{{0, 0, 0}, {2, 2, 0.8f}};
        std::vector<NoiseMode> noiseModes{NoiseMode(12.0f, 1.0f)};
        /// The envelope; none means the default envelope.
        std::shared_ptr<Envelope::EnvelopeSettings> envelope;
        /// Falloff for shakes with a source; none (no falloff) until set.
        std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation;

        Settings() = default;
        Settings(const Displacement& strength, std::vector<NoiseMode> noiseModes,
                 std::shared_ptr<Envelope::EnvelopeSettings> envelope,
                 std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation);

        const NoiseMode& GetNoiseMode(int index) const { return noiseModes.at(static_cast<std::size_t>(index)); }
        int GetNoiseModesCount() const { return static_cast<int>(noiseModes.size()); }

        static void RegisterType();
    };

    /// Rises towards `maxAmplitude` (0..1); with `manualStrengthControl` the envelope holds until steered through
    /// AmplitudeController, else it falls back after the sustain and the shake finishes.
    PerlinShake(const Settings& settings, float maxAmplitude = 1.0f,
                std::optional<engine::Vector3> sourcePosition = std::nullopt, bool manualStrengthControl = false);

    void Initialize(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation) override;
    void Update(float deltaTime, const engine::Vector3& cameraPosition,
                const engine::Quaternion& cameraRotation) override;
    bool IsFinished() const override { return isFinished; }
    Displacement GetCurrentDisplacement() const override { return currentDisplacement; }

    /// The envelope, for callers that steer the strength by hand.
    IAmplitudeController& AmplitudeController() { return envelope; }
    const Envelope& GetEnvelope() const { return envelope; }

private:
    Displacement Noise(const engine::Vector2& seed, float frequency) const;

    Settings settings;
    Envelope envelope;
    Displacement currentDisplacement;
    std::vector<engine::Vector2> seeds;
    float time = 0.0f;
    std::optional<engine::Vector3> sourcePosition;
    float norm = 0.0f;
    bool isFinished = false;
};

} // namespace VeloranFPSRuntime::SystemModules
