/*
 * Moves weapon progress between the shared catalogue asset and the weapon list file. Awake claims
 * Instance and overlays the stored values on the catalogue's weapons; the setters then change
 * those weapons in memory, and OnDisable saves them through Instance. Decoding is all or nothing,
 * so one malformed entry makes the whole value unusable. The catalogue asset also carries
 * storedStatesApplied and storedEntries, which tell later managers that the file was already
 * applied and let a write keep entries of weapons the catalogue does not hold.
 */
#include "gamedata/managers/InventoryListManager.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/files/DataReadContext.h"
#include "gamedata/files/DataWriteContext.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace Quorvane {

namespace {

/// The values stored for one weapon; a member missing from the file keeps the catalogue's value.
struct StoredWeapon {
    std::string assetId;
    std::optional<WeaponState> state;
    std::optional<PurchaseType> purchaseType;
    std::optional<float> amount;
    std::optional<float> successAmount;
    engine::Json entry; // as stored, for writing back entries of weapons the catalogue does not hold
};

DataFile WeaponListFile() {
    return DataFile(std::string(InventoryListManager::weaponListFile), FileWrapping::Base64, JsonLayout::Indented);
}

/// Reads member `name` of `entry` into `out` when present; false when it has the wrong shape.
template <class T>
bool ReadMember(const engine::Json& entry, const char* name, std::optional<T>& out, DataReadContext& ctx) {
    const auto it = entry.find(name);
    if (it == entry.end()) return true;
    engine::SerializationContext::Scope scope(ctx, name);
    T value{};
    // The codec reports a bad value through the context, not through a return value, so the error
    // count is compared before and after. On failure out stays unset.
    const std::size_t before = ctx.ShapeErrors();
    engine::FieldCodec<T>::Read(value, *it, ctx);
    if (ctx.ShapeErrors() != before) return false;
    out = value;
    return true;
}

std::optional<StoredWeapon> DecodeEntry(const engine::Json& entry, DataReadContext& ctx) {
    // For anything but an object, id is only the end iterator; the order of the tests below keeps
    // it from being dereferenced.
    const auto id = entry.is_object() ? entry.find("$asset") : entry.end();
    if (!entry.is_object() || id == entry.end() || !id->is_string()) {
        ctx.Error("expected {\"$asset\": \"weapon asset id\", ...}, got " + engine::detail::Describe(entry));
        return std::nullopt;
    }
    StoredWeapon stored;
    stored.assetId = id->get<std::string>();
    // The whole JSON entry is kept next to the decoded values, so members this code does not read
    // survive when the entry is written back for a weapon outside the catalogue.
    stored.entry = entry;
    // The chain stops at the first member with a wrong shape. An absent member passes and leaves
    // its optional empty, which Apply later takes as no change.
    if (!ReadMember(entry, "WeaponState", stored.state, ctx) ||
        !ReadMember(entry, "PurchaseType", stored.purchaseType, ctx) ||
        !ReadMember(entry, "Amount", stored.amount, ctx) ||
        !ReadMember(entry, "SuccessAmount", stored.successAmount, ctx))
        return std::nullopt;
    // The enumerations are stored as plain integers, so a value no state has is caught here.
    if (stored.state && (*stored.state < WeaponState::Lock || *stored.state > WeaponState::Try)) {
        engine::SerializationContext::Scope scope(ctx, "WeaponState");
        ctx.Error(std::to_string(static_cast<std::int32_t>(*stored.state)) + " is not a WeaponState (0 to 2)");
        return std::nullopt;
    }
    // None is -1, so the lower bound is not zero: -1 and 2 pass, while -2 and 3 are refused.
    if (stored.purchaseType &&
        (*stored.purchaseType < PurchaseType::None || *stored.purchaseType > PurchaseType::Rewarded_Video)) {
        engine::SerializationContext::Scope scope(ctx, "PurchaseType");
        ctx.Error(std::to_string(static_cast<std::int32_t>(*stored.purchaseType)) + " is not a PurchaseType (-1 to 2)");
        return std::nullopt;
    }
    return stored;
}

/// The stored entries of the file's value; nothing when it has the wrong shape. Null entries (weapons that were
/// empty references) are skipped.
std::optional<std::vector<StoredWeapon>> DecodeWeaponList(const engine::Json& json) {
    DataReadContext ctx{std::string(InventoryListManager::weaponListFile)};
    if (!json.is_object()) {
        ctx.Error("expected {\"weapons\": [...]}, got " + engine::detail::Describe(json));
        return std::nullopt;
    }
    std::vector<StoredWeapon> out;
    const auto weapons = json.find("weapons");
    // An object without the member is valid and holds no weapons: {} gives an empty list, not a
    // failure.
    if (weapons == json.end()) return out;
    engine::SerializationContext::Scope scope(ctx, "weapons");
    if (!weapons->is_array()) {
        ctx.Error("expected an array, got " + engine::detail::Describe(*weapons));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < weapons->size(); ++i) {
        if ((*weapons)[i].is_null()) continue;
        engine::SerializationContext::Scope element(ctx, i);
        auto stored = DecodeEntry((*weapons)[i], ctx);
        // One bad entry rejects the full list, so a partly decoded list is never applied to the
        // catalogue.
        if (!stored) return std::nullopt;
        out.push_back(std::move(*stored));
    }
    return out;
}

// A file that yields no usable value reads as an empty list, so callers need no separate failure
// path.
std::vector<StoredWeapon> ReadStoredWeapons() {
    return WeaponListFile().Read<std::vector<StoredWeapon>>(DecodeWeaponList).value_or(std::vector<StoredWeapon>{});
}

/// The stored entries a write keeps for the weapons the catalogue lacks: the catalogue's copy once its states were
/// applied (the file was read then, or written since), else the file's.
std::vector<engine::Json> StoredEntries(const InventoryList* catalogue) {
    if (catalogue && catalogue->storedStatesApplied) return catalogue->storedEntries;
    std::vector<engine::Json> entries;
    // The loop variable is a non-const reference into the temporary list, which lives until the
    // loop ends, so the JSON can be moved out instead of copied.
    for (StoredWeapon& stored : ReadStoredWeapons())
        entries.push_back(std::move(stored.entry));
    return entries;
}

// The member names must match those DecodeEntry reads; a renamed one would be taken as absent on
// the next load and the catalogue's value would stay.
engine::Json EncodeWeapon(const Weapon& weapon, const std::string& assetId, DataWriteContext& ctx) {
    engine::Json entry = engine::Json::object();
    entry["$asset"] = assetId;
    entry["WeaponState"] = engine::FieldCodec<WeaponState>::Write(weapon.WeaponState, ctx);
    entry["PurchaseType"] = engine::FieldCodec<PurchaseType>::Write(weapon.PurchaseType, ctx);
    entry["Amount"] = engine::FieldCodec<float>::Write(weapon.Amount, ctx);
    entry["SuccessAmount"] = engine::FieldCodec<float>::Write(weapon.SuccessAmount, ctx);
    return entry;
}

void Apply(const StoredWeapon& stored, Weapon& weapon) {
    if (stored.state) weapon.WeaponState = *stored.state;
    if (stored.purchaseType) weapon.PurchaseType = *stored.purchaseType;
    if (stored.amount) weapon.Amount = *stored.amount;
    if (stored.successAmount) weapon.SuccessAmount = *stored.successAmount;
}

} // namespace

void InventoryListManager::Awake() {
    // A duplicate leaves before it touches the catalogue. The comparison with this lets the
    // manager that already holds Instance pass.
    if (InventoryListManager* live = Instance.Get(); live && live != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    InventoryDataFilePath = std::string(weaponListFile);
    // The flag lives on the catalogue asset, not on the manager, so a manager created later with
    // the same asset does not put file values over changes made in memory.
    if (InventoryList* catalogue = inventoryList.Get(); catalogue && !catalogue->storedStatesApplied)
        ApplyStoredStates();
}

void InventoryListManager::OnDisable() {
    // Saves the live instance's catalogue even when the object being disabled is a duplicate. With
    // no live instance nothing is written.
    if (InventoryListManager* live = Instance.Get()) live->SetWeaponList();
}

Weapon* InventoryListManager::GetWeapon(std::int32_t index) {
    // Without a catalogue the list is empty, so any index throws.
    const std::vector<engine::AssetRef<Weapon>>& list = GetList();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range("InventoryListManager: weapon index " + std::to_string(index) +
                                " is outside the catalogue of " + std::to_string(list.size()) + " entries");
    return list[static_cast<std::size_t>(index)].Get();
}

// Shared by the indexed getters and setters below. An index out of range leaves as GetWeapon's
// exception; only an empty reference comes back as nullptr, which callers must test.
Weapon* InventoryListManager::Entry(std::int32_t index, std::string_view operation) {
    Weapon* weapon = GetWeapon(index);
    if (!weapon)
        engine::Log::Error("InventoryListManager: catalogue entry {0} refers to no weapon; {1} has nothing to act on",
                           index, operation);
    return weapon;
}

bool InventoryListManager::CheckWeaponLockStatus(const Weapon& weapon) const {
    // This is equality, not a threshold: with a SuccessAmount of 5, an Amount of 5 gives true,
    // while 3 and 6 both give false.
    return weapon.Amount == weapon.SuccessAmount;
}

void InventoryListManager::SetWeaponLockState(std::int32_t index, WeaponState state) {
    // Changes only the weapon in memory, as the other setters do; the file follows when the
    // catalogue is next written.
    if (Weapon* weapon = Entry(index, "SetWeaponLockState")) weapon->WeaponState = state;
}

WeaponState InventoryListManager::GetWeaponLockState(std::int32_t index) {
    const Weapon* weapon = Entry(index, "GetWeaponLockState");
    return weapon ? weapon->WeaponState : WeaponState::Lock;
}

void InventoryListManager::SetWeaponSuccessAmount(std::int32_t index, float amount) {
    if (Weapon* weapon = Entry(index, "SetWeaponSuccessAmount")) weapon->SuccessAmount = amount;
}

float InventoryListManager::GetWeaponSucccessAmount(std::int32_t index) {
    const Weapon* weapon = Entry(index, "GetWeaponSucccessAmount");
    return weapon ? weapon->SuccessAmount : 0.0f;
}

void InventoryListManager::SetWeaponAmount(std::int32_t index, float amount) {
    if (Weapon* weapon = Entry(index, "SetWeaponAmount")) weapon->Amount = amount;
}

float InventoryListManager::GetWeaponAmount(std::int32_t index) {
    const Weapon* weapon = Entry(index, "GetWeaponAmount");
    return weapon ? weapon->Amount : 0.0f;
}

void InventoryListManager::SetWeaponPurchaseType(std::int32_t index, PurchaseType type) {
    if (Weapon* weapon = Entry(index, "SetWeaponPurchaseType")) weapon->PurchaseType = type;
}

PurchaseType InventoryListManager::GetWeaponPurchaseType(std::int32_t index) {
    const Weapon* weapon = Entry(index, "GetWeaponPurchaseType");
    return weapon ? weapon->PurchaseType : PurchaseType::None;
}

std::int32_t InventoryListManager::GetListCount() const {
    const InventoryList* catalogue = inventoryList.Get();
    return catalogue ? static_cast<std::int32_t>(catalogue->weapons.size()) : 0;
}

std::vector<engine::AssetRef<Weapon>>& InventoryListManager::GetList() {
    if (InventoryList* catalogue = inventoryList.Get()) return catalogue->weapons;
    noCatalogue_.clear(); // a caller may have filled it; without a catalogue there is nothing
    return noCatalogue_;
}

bool InventoryListManager::SetWeaponList() {
    // OnDisable calls this without a handler of its own, so standard exceptions from file or JSON
    // work are turned into a log entry and a false result here.
    try {
        checkandCreateFile();
        return WriteCatalogue();
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what());
    }
    return false;
}

void InventoryListManager::checkandCreateFile() {
    const DataFile file = WeaponListFile();
    // An existing file is left as it is, so calling this before a read or a write does not disturb
    // stored progress.
    if (file.Exists()) return;
    checkWeaponFile = true;
    if (!file.CreateEmptyIfMissing()) return;
    // The live instance's catalogue seeds the new file; this manager's own is used only when no
    // instance is live.
    InventoryListManager* live = Instance.Get();
    (live ? live : this)->WriteCatalogue();
}

bool InventoryListManager::WriteCatalogue() {
    const std::vector<engine::AssetRef<Weapon>>& list = GetList();
    // Also true for an empty list, so a manager without a catalogue, or with only empty
    // references, returns before it can replace the stored entries.
    if (std::none_of(list.begin(), list.end(), [](const auto& weapon) { return static_cast<bool>(weapon); }))
        return false;
    DataWriteContext ctx{std::string(weaponListFile)};
    engine::Json entries = engine::Json::array();
    // Ids already placed in the output, used below to keep stored entries from repeating them.
    std::vector<std::string> written;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Weapon* weapon = list[i].Get();
        if (!weapon) continue;
        // Entries are matched by asset id on reading, so a weapon without one could not be found
        // again.
        if (weapon->GetAssetId().empty()) {
            engine::Log::Warning("{0}: catalogue entry {1} is a weapon without an asset id; its state is not stored",
                                 weaponListFile, i);
            continue;
        }
        entries.push_back(EncodeWeapon(*weapon, weapon->GetAssetId(), ctx));
        written.push_back(weapon->GetAssetId());
    }
    InventoryList* catalogue = inventoryList.Get();
    // Catalogue weapons went in first, so their current values win over stored ones. With A and B
    // in the catalogue and B and C stored, the file receives A, B and C, where only C comes from
    // the stored entries.
    for (const engine::Json& stored : StoredEntries(catalogue)) {
        const std::string id = stored.value("$asset", std::string());
        if (std::find(written.begin(), written.end(), id) == written.end()) {
            entries.push_back(stored);
            // Recording the id here also drops a second stored entry with the same id.
            written.push_back(id);
        }
    }
    engine::Json value = engine::Json::object();
    value["weapons"] = entries;
    if (!WeaponListFile().Write(value)) return false;
    // Updated only after a successful write, so the copy in memory keeps matching what was last
    // stored and the next write can use it without reading the file.
    if (catalogue) catalogue->storedEntries.assign(entries.begin(), entries.end());
    return true;
}

void InventoryListManager::ApplyStoredStates() {
    InventoryList* catalogue = inventoryList.Get();
    if (!catalogue) return;
    // Set even when the file yields no entries: an empty result still counts as applied, and
    // StoredEntries then relies on storedEntries, which is refilled below.
    catalogue->storedStatesApplied = true;
    const std::vector<StoredWeapon> stored = ReadStoredWeapons();
    // Keeps the entries of catalogue weapons too; WriteCatalogue leaves those out by id when it
    // merges.
    catalogue->storedEntries.clear();
    for (const StoredWeapon& entry : stored)
        catalogue->storedEntries.push_back(entry.entry);
    for (const engine::AssetRef<Weapon>& ref : catalogue->weapons) {
        Weapon* weapon = ref.Get();
        // A weapon without an id is skipped, as it would otherwise match a stored entry whose id
        // is empty.
        if (!weapon || weapon->GetAssetId().empty()) continue;
        // If an id is stored twice, the first entry is the one applied.
        const auto match = std::find_if(stored.begin(), stored.end(),
                                        [weapon](const StoredWeapon& s) { return s.assetId == weapon->GetAssetId(); });
        if (match != stored.end()) Apply(*match, *weapon);
    }
}

std::unique_ptr<InventoryList> InventoryListManager::GetWeaponsListJSON() {
    checkandCreateFile();
    auto catalogue = std::make_unique<InventoryList>();
    // Runs whatever storedStatesApplied says, so values changed in memory but not yet written are
    // replaced by those the file holds for the same weapon. Call SetWeaponList first to keep them.
    ApplyStoredStates();
    // Copies the references, not the weapons, so the returned catalogue is a separate list over
    // the same weapon assets.
    catalogue->weapons = GetList();
    // Marks the new catalogue as already loaded. StoredEntries then trusts its storedEntries, so
    // these have to be copied along, or a write through it would lose the entries of weapons it
    // does not hold.
    catalogue->storedStatesApplied = true;
    if (const InventoryList* own = inventoryList.Get()) catalogue->storedEntries = own->storedEntries;
    return catalogue;
}

void InventoryListManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InventoryListManager, engine::Behaviour, Quorvane);
    // Only the catalogue reference is registered as a field; the file name and checkWeaponFile are
    // set at run time.
    TESS_FIELD(t, inventoryList);
}

} // namespace Quorvane
