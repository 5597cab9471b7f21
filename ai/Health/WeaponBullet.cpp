#include "ai/Health/WeaponBullet.h"

#include "platform/core/TypeRegistry.h"

void WeaponBullet::RegisterType() {
    // A class of the global namespace: its simple name is its qualified name. The count is run-time state, not a
    // stored field.
    engine::TypeRegistry::Register<WeaponBullet, engine::Behaviour>("WeaponBullet");
}
