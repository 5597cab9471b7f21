#pragma once
// A list of every first-person weapon item, kept for the designers; nothing reads it.

#include "weapons/Inventory/EquippableItem.h"

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <vector>

class WeaponSelctor : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<VeloranFPSRuntime::InventoryModules::EquippableItem>> allWeapons;

    static void RegisterType();
};
