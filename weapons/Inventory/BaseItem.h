#pragma once
// The named base of every item asset: inventory items, and the bullet records of the guns.

#include "platform/serialization/DataAsset.h"

#include <string>
#include <utility>

namespace VeloranFPSRuntime::InventoryModules {

/// Anything with an item name.
class IBaseItem {
public:
    virtual ~IBaseItem() = default;
    virtual const std::string& GetItemName() const = 0;
};

class BaseItem : public engine::DataAsset, public IBaseItem {
public:
    /// Designer-set: the name items are found by (FindItem).
    std::string itemName;

    const std::string& GetItemName() const override { return itemName; }
    void SetItemName(std::string value) { itemName = std::move(value); }

    /// Registers the abstract asset type and its field.
    static void RegisterType();

protected:
    BaseItem() = default;
};

} // namespace VeloranFPSRuntime::InventoryModules
