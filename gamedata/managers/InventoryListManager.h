#pragma once
// The weapon catalogue of a scene and its lock states. The first live instance of a scene is the one everybody
// uses (Instance); a later one destroys its own object.
//
// The weapon list file "/Inventory.dat" is Base64 of indented JSON:
//   {"weapons": [{"$asset": "<weapon asset id>", "WeaponState": integer, "PurchaseType": integer,
//                 "Amount": number, "SuccessAmount": number}, ...]}
// one entry per catalogue weapon, in catalogue order, followed by the stored entries of weapons that this
// catalogue does not hold (kept, so that a catalogue without them does not erase their progress). Each weapon is
// named by its asset id, so the file stays valid when the catalogue's order changes. The file is written whenever
// the manager is disabled (also at the end of its scene); the stored states are applied to the catalogue when
// its first manager of the process is created, so purchases and unlocks survive a restart.

#include "gamedata/records/GameDataEnums.h"
#include "gamedata/records/InventoryList.h"
#include "gamedata/records/Weapon.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

class InventoryListManager : public engine::Behaviour {
public:
    /// The live instance: the first manager created in the scene; empty once it is destroyed.
    static inline engine::Handle<InventoryListManager> Instance;
    /// The weapon list file, relative to the data folder.
    static constexpr std::string_view weaponListFile = "/Inventory.dat";

    /// The weapon list file's name, set when the manager is created.
    std::string InventoryDataFilePath;
    /// The catalogue asset (designer data); weak, owned by the asset database.
    engine::AssetRef<InventoryList> inventoryList;
    /// Set when this manager first created the weapon list file; read by nothing.
    bool checkWeaponFile = false;

    /// Takes Instance (or destroys this object when another instance lives) and applies the stored weapon states.
    void Awake() override;
    /// Writes the weapon list file through Instance.
    void OnDisable() override;

    /// The catalogue entry at `index`; nullptr when the entry refers to no weapon. Throws std::out_of_range for an
    /// index outside the catalogue.
    Weapon* GetWeapon(std::int32_t index);
    /// True when the weapon's Amount equals its SuccessAmount exactly.
    bool CheckWeaponLockStatus(const Weapon& weapon) const;
    /// Writes / reads the entry's WeaponState. An index outside the catalogue throws std::out_of_range; an entry
    /// that refers to no weapon is reported as an error, ignored by the setter and read as Lock.
    void SetWeaponLockState(std::int32_t index, WeaponState state);
    WeaponState GetWeaponLockState(std::int32_t index);
    /// Writes / reads the entry's SuccessAmount (errors as SetWeaponLockState; an empty entry reads as 0).
    void SetWeaponSuccessAmount(std::int32_t index, float amount);
    float GetWeaponSucccessAmount(std::int32_t index);
    /// Writes / reads the entry's Amount (errors as SetWeaponLockState; an empty entry reads as 0).
    void SetWeaponAmount(std::int32_t index, float amount);
    float GetWeaponAmount(std::int32_t index);
    /// Writes / reads the entry's PurchaseType (errors as SetWeaponLockState; an empty entry reads as None).
    void SetWeaponPurchaseType(std::int32_t index, PurchaseType type);
    PurchaseType GetWeaponPurchaseType(std::int32_t index);

    /// The number of catalogue entries (0 without a catalogue).
    std::int32_t GetListCount() const;
    /// The catalogue's own list (not a copy); an empty list of this manager's when no catalogue is set.
    std::vector<engine::AssetRef<Weapon>>& GetList();

    /// Creates the file when needed, then writes the catalogue's weapons, unless no entry refers to a weapon.
    /// Every failure is caught and logged as an error. True when the file was written.
    bool SetWeaponList();
    /// When the weapon list file does not exist: sets checkWeaponFile, creates the file empty and writes the
    /// catalogue of Instance into it.
    void checkandCreateFile();
    /// Reads the weapon list file: applies each stored entry to the catalogue weapon with its asset id (entries of
    /// other weapons are left alone) and returns a new catalogue with the catalogue asset's list.
    std::unique_ptr<InventoryList> GetWeaponsListJSON();

    /// Registers the component and its designer field.
    static void RegisterType();

private:
    /// The weapon at a checked index; nullptr (with an error naming `operation`) for an empty entry.
    Weapon* Entry(std::int32_t index, std::string_view operation);
    bool WriteCatalogue();
    void ApplyStoredStates();

    std::vector<engine::AssetRef<Weapon>> noCatalogue_;
};

} // namespace Quorvane
