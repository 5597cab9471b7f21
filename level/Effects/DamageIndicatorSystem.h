#pragma once
// Arrows around the screen centre that point toward where the player was last hit from. The ring holds one arrow per
// device tier step (tier + 1: one, two or three), used in turn; each arrow fades within 1 s. Once per frame every
// slot's helper transform turns toward its hit source and the arrow takes minus the helper's local yaw as its roll,
// so a hit from ahead points up, from the right points right.

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Quorvane {

class DamageIndicatorSystem : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IDamageIndicator {
public:
    /// The indicator objects: each has the arrow image as its first child and a DamageIndicatorFade. At least
    /// indicatorCounts of them.
    std::vector<engine::Handle<engine::GameObject>> indicators;
    /// Ring size: device tier + 1.
    std::int32_t indicatorCounts = 1;
    /// The ring slot the next hit takes.
    std::int32_t activeindicatorCount = 0;
    /// One helper per indicator, a child of the player (its local yaw is the hit's bearing).
    std::vector<engine::Handle<engine::Transform>> directionHelper;
    /// The arrows' rect transforms (each indicator's first child).
    std::vector<engine::Handle<engine::RectTransform>> indicatorRot;
    /// Where each slot's hit came from (world, metres).
    std::vector<engine::Vector3> pos;

    /// Registers as the level's damage indicator.
    void OnEnable() override;
    /// Takes the registration back.
    void OnDisable() override;
    /// Sizes the ring from the device tier and finds the arrows' rect transforms.
    void Start() override;
    /// Turns the helpers toward their sources and the shown arrows with them.
    void Update() override;

    /// Shows the next slot's arrow toward `_pos`; `parentPos` is not used.
    void ShowIndicator(const engine::Transform& parentPos, const engine::Vector3& _pos) override;

    static void RegisterType();
};

} // namespace Quorvane
