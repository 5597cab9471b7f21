/*
 * Produces a smooth wandering offset by mixing several noise modes and scaling the mix by an
 * envelope. Initialize draws one seed per mode and sums the weights; each Update advances the time
 * and the envelope, samples the modes and applies strength and distance. Without Initialize there
 * are no seeds and the offset stays zero. The shake ends when its envelope does, whether by itself
 * or through the amplitude controller.
 */
#include "player/CameraShake/PerlinShake.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

#include <utility>

namespace VeloranFPSRuntime::SystemModules {

namespace {
// Returned by value, so later edits to the shared envelope settings do not reach a running shake.
Envelope::EnvelopeSettings EnvelopeOf(const PerlinShake::Settings& settings) {
    return settings.envelope ? *settings.envelope : Envelope::EnvelopeSettings{};
}
} // namespace

PerlinShake::Settings::Settings(const Displacement& strength, std::vector<NoiseMode> noiseModes,
                                std::shared_ptr<Envelope::EnvelopeSettings> envelope,
                                std::shared_ptr<Attenuator::StrengthAttenuationSettings> attenuation)
    : strength(strength), noiseModes(std::move(noiseModes)), envelope(std::move(envelope)),
      attenuation(std::move(attenuation)) {}

PerlinShake::PerlinShake(const Settings& settings, float maxAmplitude, std::optional<engine::Vector3> sourcePosition,
                         bool manualStrengthControl)
    : settings(settings), envelope(EnvelopeOf(settings), maxAmplitude,
                                   manualStrengthControl ? EnvelopeControlMode::Manual : EnvelopeControlMode::Auto),
      sourcePosition(sourcePosition) {}

void PerlinShake::Initialize(const engine::Vector3&, const engine::Quaternion&) {
    // Seeds pair with modes by index and the norm is a running sum, so both start afresh if
    // Initialize is called again.
    seeds.clear();
    norm = 0.0f;
    for (const NoiseMode& mode : settings.noiseModes) {
        // A random start within radius 20 makes modes and repeated shakes read different stretches
        // of the noise.
        seeds.push_back(engine::Random::InsideUnitCircle() * 20.0f);
        norm += mode.amplitude;
    }
}

Displacement PerlinShake::Noise(const engine::Vector2& seed, float frequency) const {
    using engine::Mathf::PerlinNoise;
    // Time shifts the sampling point along x, along y or along both, so the three components
    // differ while sharing one seed.
    const float u = time * frequency;
    const engine::Vector3 position{PerlinNoise(seed.x + u, seed.y), PerlinNoise(seed.x, seed.y + u),
                                   PerlinNoise(seed.x + u, seed.y + u)};
    const engine::Vector3 angles{PerlinNoise(-seed.x - u, -seed.y), PerlinNoise(-seed.x, -seed.y - u),
                                 PerlinNoise(-seed.x - u, -seed.y - u)};
    // A sample of 0.9 becomes 0.4 and one of 0.1 becomes -0.4, so the camera is pushed to both
    // sides of rest instead of leaning one way.
    const engine::Vector3 half{0.5f, 0.5f, 0.5f};
    return {position - half, angles - half};
}

void PerlinShake::Update(float deltaTime, const engine::Vector3& cameraPosition, const engine::Quaternion&) {
    // The displacement keeps its last value here: zero after a full fall, but possibly not after
    // FinishImmediately.
    if (envelope.IsFinished()) {
        isFinished = true;
        return;
    }
    time += deltaTime;
    // Advanced before the intensity is read below, so the offset matches this frame's amplitude.
    envelope.Update(deltaTime);
    Displacement sum;
    // Modes whose amplitudes sum to zero carry no weight: the shake stays at rest instead of dividing by zero.
    if (norm != 0.0f)
        for (std::size_t i = 0; i < settings.noiseModes.size() && i < seeds.size(); ++i)
            sum += (settings.noiseModes[i].amplitude / norm) * Noise(seeds[i], settings.noiseModes[i].frequency);
    currentDisplacement = envelope.GetIntensity() * Displacement::Scale(sum, settings.strength);
    // Weighed again in each update, so the shake grows or fades as the camera moves relative to
    // the source.
    if (sourcePosition)
        currentDisplacement =
            currentDisplacement * Attenuator::Strength(settings.attenuation.get(), *sourcePosition, cameraPosition);
}

void PerlinShake::NoiseMode::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NoiseMode, ::engine::NoBase, VeloranFPSRuntime::SystemModules::PerlinShake);
    TESS_FIELD(t, frequency);
    TESS_FIELD(t, amplitude);
}

void PerlinShake::Settings::RegisterType() {
    // The nested type is plainly called Settings, as in the other shakes, so it is registered
    // under a distinct name.
    auto t = ::engine::TypeRegistry::Register<Settings, ::engine::NoBase>(
        "PerlinShakeSettings", "VeloranFPSRuntime.SystemModules.PerlinShake.Settings");
    TESS_FIELD(t, strength);
    TESS_FIELD(t, noiseModes);
    TESS_FIELD(t, envelope);
    TESS_FIELD(t, attenuation);
}

} // namespace VeloranFPSRuntime::SystemModules
