/*
 * Each readout goes from its identifier to the item and from there to one field, which it writes
 * into the UI component on its own object. The item is looked up anew on each call, so a changed
 * identifier or item shows without any notification. When the identifier, its item or the UI
 * component is missing, the last content stays.
 */
#include "weapons/Hud/WeaponReadouts.h"

#include "platform/core/Reflection.h"
#include "platform/render/material/Texture2D.h"

namespace VeloranFPSRuntime::UIModules {

using InventoryModules::EquippableItem;
using InventoryModules::EquippableObjectIdentifier;

namespace {

const EquippableItem* ItemOf(const engine::Handle<EquippableObjectIdentifier>& identifier) {
    const EquippableObjectIdentifier* id = identifier.Get();
    return id ? id->GetItem() : nullptr;
}

engine::Sprite SpriteOf(const std::shared_ptr<engine::Texture2D>& texture) {
    // A missing texture also gives the empty sprite, so an item without a picture clears the
    // image, whereas a missing item leaves it.
    if (!texture || texture->name.empty()) return {};
    return {texture->name,
            {0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())}};
}

} // namespace

void WeaponImageReceiver::LateUpdate() {
    const EquippableItem* item = ItemOf(weaponIdentifier);
    engine::Image* image = UI();
    if (!item || !image) return;
    engine::Sprite sprite = SpriteOf(item->itemImage);
    // Compared first so that an unchanged picture is not set again every frame.
    if (!(sprite == image->GetSprite())) image->SetSprite(std::move(sprite));
}

void WeaponNameReceiver::Update() {
    const EquippableItem* item = ItemOf(weaponIdentifier);
    if (engine::Text* text = UI(); item && text) text->SetText(item->itemName);
}

void WeaponTypeReceiver::LateUpdate() {
    const EquippableItem* item = ItemOf(weaponIdentifier);
    if (engine::Text* text = UI(); item && text) text->SetText(item->itemType);
}

void WeaponImageReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponImageReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, weaponIdentifier);
}

void WeaponNameReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponNameReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, weaponIdentifier);
}

void WeaponTypeReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponTypeReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, weaponIdentifier);
}

} // namespace VeloranFPSRuntime::UIModules
