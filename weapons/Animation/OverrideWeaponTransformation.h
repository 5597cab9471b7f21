#pragma once
// Poses a weapon hinge by the controller's state: after every update of the frame the hinge eases toward the pose
// of the preset whose state equals the controller's whole state value (walking while crouched is its own value),
// or back to rest with the component's own smoothing when none does.

#include "foundation/Collections/SerializableDictionary.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace VeloranFPSRuntime::WeaponModules {

class OverrideWeaponTransformation : public engine::Behaviour {
public:
    /// One pose with its easing rates (per second).
    struct Preset {
        engine::Vector3 position;
        float positionSmooth = 12.5f;
        /// Degrees.
        engine::Vector3 eulerAngles;
        float rotationSmooth = 12.5f;

        const engine::Vector3& GetPosition() const { return position; }
        void SetPosition(const engine::Vector3& value) { position = value; }
        float GetPositionSmooth() const { return positionSmooth; }
        void SetPositionSmooth(float value) { positionSmooth = value; }
        const engine::Vector3& GetEulerAngles() const { return eulerAngles; }
        void SetEulerAngles(const engine::Vector3& value) { eulerAngles = value; }
        float GetRotationSmooth() const { return rotationSmooth; }
        void SetRotationSmooth(float value) { rotationSmooth = value; }

        static void RegisterType();
    };

    /// ControllerState value to preset, stored as the arrays `keys` and `values`.
    class PresetDictionary
        : public CoreModules::Serialization::Collections::SerializableDictionary<std::int32_t, Preset> {
    public:
        CoreModules::Serialization::Collections::FlatArray<std::int32_t> keys;
        CoreModules::Serialization::Collections::FlatArray<Preset> values;
        const CoreModules::Serialization::Collections::FlatArray<std::int32_t>& GetKeys() const override {
            return keys;
        }
        const CoreModules::Serialization::Collections::FlatArray<Preset>& GetValues() const override { return values; }
        void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::int32_t> k) override {
            keys = std::move(k);
        }
        void SetValues(CoreModules::Serialization::Collections::FlatArray<Preset> v) override { values = std::move(v); }
        static void RegisterType();
    };

    // Designer-set.
    engine::Handle<engine::Transform> hinge;
    PresetDictionary presets;
    /// Rates toward rest when no preset matches.
    float positionSmooth = 0.0f;
    float rotationSmooth = 0.0f;

    /// Finds the controller on or above the object.
    void Awake() override;
    void LateUpdate() override;

    static void RegisterType();

private:
    engine::Handle<engine::Component> controller;
};

} // namespace VeloranFPSRuntime::WeaponModules
