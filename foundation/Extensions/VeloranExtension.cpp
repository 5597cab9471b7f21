/*
 * Implements the toolkit's static helpers for layer masks, random identifiers, transforms,
 * hierarchies and type searches. They keep no state between calls and work on what they are given.
 * The two mask functions share one bit builder, and the two freeze functions share one helper that
 * replaces a single vector component.
 */
#include "foundation/Extensions/VeloranExtension.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>

namespace VeloranFPSRuntime::CoreModules {

namespace {

// Shifting a 32-bit value by 32 or more is undefined in C++, so the layer is cut to 0 to 31 first:
// 33 gives bit 1, and -1 gives bit 31.
constexpr std::uint32_t LayerBit(std::int32_t layer) {
    return 1u << (static_cast<std::uint32_t>(layer) & 31u);
}

/// The lower-case hyphenated text of a random (version 4) GUID: 36 characters.
std::string NewGuidText() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        // Each random word fills four bytes, lowest first, so four draws fill all sixteen.
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // The high half of the byte is replaced and the low half stays random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0Fu) | 0x40u); // version 4
    // The top two bits become 10, so this byte's first digit is 8, 9, a or b: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3Fu) | 0x80u); // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0Fu]);
    }
    return text;
}

engine::Vector3 WithComponent(engine::Vector3 v, VeloranExtension::Axis axis, float value) {
    v[static_cast<int>(axis)] = value;
    return v;
}

} // namespace

void VeloranExtension::CrossFadeInFixedTime(engine::Animator* animator, const ValueTypes::AnimatorState& state) {
    if (animator) animator->CrossFadeInFixedTime(state.nameHash, state.fixedTime, state.layer);
}

std::int32_t VeloranExtension::ExcludeLayer(std::int32_t mask, std::int32_t layer) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) & ~LayerBit(layer));
}

bool VeloranExtension::HasLayer(std::int32_t mask, std::int32_t layer) {
    return (static_cast<std::uint32_t>(mask) & LayerBit(layer)) != 0;
}

std::string VeloranExtension::GenerateID(int length) {
    if (length <= 0) return {};
    const auto wanted = static_cast<std::size_t>(length);
    std::string text;
    while (text.size() < wanted)
        text += NewGuidText();
    // The cut comes before the hyphens are removed, so they count towards the length: 10 keeps
    // eight digits, a hyphen and one digit, and returns 9 characters.
    text.resize(wanted);
    std::erase(text, '-');
    return text;
}

void VeloranExtension::LookAt(engine::Transform& transform, const engine::Transform& target, float smooth) {
    const engine::Vector3 direction = target.GetPosition() - transform.GetPosition();
    // A zero vector has no direction to build a rotation from.
    if (direction.SqrMagnitude() <= 0.0f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    // The fraction applies to the angle still left, so the turn slows as it nears the target: with
    // smooth 5 and a frame of 0.02 s, each call covers 0.1 of the remainder.
    transform.SetRotation(engine::Quaternion::Slerp(transform.GetRotation(), look, engine::Time::DeltaTime() * smooth));
}

void VeloranExtension::FreezeRotation(engine::Transform& transform, Axis axis, float value) {
    transform.SetLocalEulerAngles(WithComponent(transform.GetLocalEulerAngles(), axis, value));
}

void VeloranExtension::FreezePosition(engine::Transform& transform, Axis axis, float value) {
    transform.SetLocalPosition(WithComponent(transform.GetLocalPosition(), axis, value));
}

void VeloranExtension::SetKinematic(engine::Transform& transform, bool value) {
    const std::vector<engine::Rigidbody*> bodies =
        transform.GetGameObject().GetComponentsInChildren<engine::Rigidbody>();
    // Starting at 1 is what spares the first body; with one body or none, nothing changes.
    for (std::size_t i = 1; i < bodies.size(); ++i)
        bodies[i]->isKinematic = value;
}

void VeloranExtension::SetLayerRecursively(engine::Transform& transform, int layer) {
    transform.GetGameObject().SetLayer(layer);
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        SetLayerRecursively(*transform.GetChild(i), layer);
}

void VeloranExtension::SetLayer(std::span<engine::GameObject* const> objects, int layer) {
    for (engine::GameObject* object : objects)
        if (object) object->SetLayer(layer);
}

std::string VeloranExtension::GetPath(const engine::Transform& transform) {
    // Names are gathered from the object up to the root, by pointer to avoid copies, then joined
    // in reverse: "gun" under "arm" under "player" gives "player/arm/gun".
    std::vector<const std::string*> names;
    for (const engine::Transform* t = &transform; t; t = t->GetParent())
        names.push_back(&t->GetGameObject().GetName());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += **it;
    }
    return path;
}

std::vector<const engine::TypeInfo*> VeloranExtension::FindSubclassesOf(const engine::TypeInfo* type,
                                                                        bool directDescendants) {
    std::vector<const engine::TypeInfo*> found;
    if (!type) return found;
    for (const engine::TypeInfo* candidate : engine::TypeRegistry::All()) {
        if (candidate == type) continue;
        // With B derived from A and C from B, a search for A finds only B when direct, and both B
        // and C otherwise.
        const bool matches = directDescendants ? candidate->base == type : candidate->IsA(*type);
        if (matches) found.push_back(candidate);
    }
    return found;
}

} // namespace VeloranFPSRuntime::CoreModules
