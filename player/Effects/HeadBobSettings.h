/*
 * Holds tuning data only: the running wave positions live in each effect, so several effects can
 * share one asset without disturbing each other's phase. For each axis an effect advances its
 * position by frequency, samples the curve there and scales the result by amplitude, with the
 * state's multiplier applied to both. Edits to a shared asset reach its users at their next step.
 */
#pragma once
// The head-bob shape shared by head-bob effects (a data asset): per-axis amplitudes, frequencies and wave curves
// for position and rotation, and per-state multipliers of amplitude and frequency keyed on the exact controller
// state (combined states need their own entries).

#include "player/Controller/ControllerTypes.h"

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableDictionary.h"

#include "platform/math/AnimationCurve.h"
#include "platform/serialization/DataAsset.h"

namespace VeloranFPSRuntime {

class HeadBobSettings : public engine::DataAsset {
public:
    using ControllerState = SystemModules::ControllerModules::ControllerState;

    /// Amplitude and frequency multipliers of one state.
    struct Multiplier {
        // Scales all six axis amplitudes; at 0 the hinge settles to its zero pose while the player
        // moves.
        float amplitude = 0.0f;
        // Scales how fast the waves advance; at 0 they hold their current point.
        float frequency = 0.0f;
        // Only declared here, because Multiplier is still incomplete inside its own body; the
        // definition is in the .cpp.
        static const Multiplier none;
        float GetAmplitude() const { return amplitude; }
        void SetAmplitude(float value) { amplitude = value; }
        float GetFrequency() const { return frequency; }
        void SetFrequency(float value) { frequency = value; }
        static void RegisterType();
    };

    // Gives the dictionary base its storage: the two arrays are ordinary members that can be
    // registered as fields, and the overrides let the base reach them. The setters take their
    // argument by value and move it in, so a temporary need not be copied.
    class Multipliers
        : public CoreModules::Serialization::Collections::SerializableDictionary<ControllerState, Multiplier> {
    public:
        using FlatKeys = CoreModules::Serialization::Collections::FlatArray<ControllerState>;
        using FlatValues = CoreModules::Serialization::Collections::FlatArray<Multiplier>;
        FlatKeys keys;
        FlatValues values;
        const FlatKeys& GetKeys() const override { return keys; }
        const FlatValues& GetValues() const override { return values; }
        void SetKeys(FlatKeys k) override { keys = std::move(k); }
        void SetValues(FlatValues v) override { values = std::move(v); }
        static void RegisterType();
    };

    /// The default wave of the six curves: 0 -> 1 -> 0 -> -1 -> 0 over two units, repeating.
    static engine::AnimationCurve DefaultWave();

    // Multiplied by the frame time and clamped to 0..1, so at 10 a frame of 0.1 s or longer lands
    // on the target at once.
    float speed = 10.0f; ///< rate at which the hinge follows the bob target
    // A moving player in a state without an entry gets no bob, because the effect returns before
    // touching the hinge.
    Multipliers multipliers;
    // Peak offsets before scaling: y at 0.1 with a state amplitude of 1.5 swings 0.15 either way.
    float xPositionAmplitude = 0.05f, yPositionAmplitude = 0.1f, zPositionAmplitude = 0.1f; ///< metres
    // The default wave spans two units, so 4 means two full cycles a second and 2 means one: the
    // view bobs up and down twice for each sideways swing.
    float xPositionFrequency = 2.0f, yPositionFrequency = 4.0f, zPositionFrequency = 4.0f;  ///< curve units / s
    // A replacement curve should loop as well, since the positions it is sampled at keep growing.
    engine::AnimationCurve xPositionCurve = DefaultWave(), yPositionCurve = DefaultWave(),
                           zPositionCurve = DefaultWave();
    // Both halves start switched off, so a fresh asset moves nothing until one of them is enabled.
    bool positionBobEnabled = false;
    float xRotationAmplitude = 0.05f, yRotationAmplitude = 0.1f, zRotationAmplitude = 0.1f; ///< degrees
    float xRotationFrequency = 2.0f, yRotationFrequency = 4.0f, zRotationFrequency = 4.0f;
    // Sampled at the effect's rotation scrolls, which advance apart from the position ones.
    engine::AnimationCurve xRotationCurve = DefaultWave(), yRotationCurve = DefaultWave(),
                           zRotationCurve = DefaultWave();
    bool rotationBobEnabled = false;

    /// The entry of exactly `state`, or nothing.
    bool TryGetMultiplier(ControllerState state, Multiplier& multiplier) const;

    // The setters store values unchecked. A negative speed clamps to 0 in the effect, which holds
    // the hinge where it is.
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float GetPositionAmplitudeX() const { return xPositionAmplitude; }
    void SetPositionAmplitudeX(float value) { xPositionAmplitude = value; }
    float GetPositionAmplitudeY() const { return yPositionAmplitude; }
    void SetPositionAmplitudeY(float value) { yPositionAmplitude = value; }
    float GetPositionAmplitudez() const { return zPositionAmplitude; }
    void SetPositionAmplitudez(float value) { zPositionAmplitude = value; }
    float GetPositionFrequencyX() const { return xPositionFrequency; }
    void SetPositionFrequencyX(float value) { xPositionFrequency = value; }
    float GetPositionFrequencyY() const { return yPositionFrequency; }
    void SetPositionFrequencyY(float value) { yPositionFrequency = value; }
    float GetPositionFrequencyZ() const { return zPositionFrequency; }
    void SetPositionFrequencyZ(float value) { zPositionFrequency = value; }
    bool PositionBobEnabled() const { return positionBobEnabled; }
    void PositionBobEnabled(bool value) { positionBobEnabled = value; }
    // The rotation frequencies have no accessors and are reached through their public fields.
    float GetRotationAmplitudeX() const { return xRotationAmplitude; }
    void SetRotationAmplitudeX(float value) { xRotationAmplitude = value; }
    float GetRotationAmplitudeY() const { return yRotationAmplitude; }
    void SetRotationAmplitudeY(float value) { yRotationAmplitude = value; }
    float GetRotationAmplitudeZ() const { return zRotationAmplitude; }
    void SetRotationAmplitudeZ(float value) { zRotationAmplitude = value; }
    bool RotationBobEnabled() const { return rotationBobEnabled; }
    void RotationBobEnabled(bool value) { rotationBobEnabled = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime
