/*
 * Registers the sprite as a record without a base, holding a texture name and pixel rectangle.
 */
#include "platform/ui/graphics/Sprite.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UITypes.h"

namespace engine {

void Sprite::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Sprite, NoBase, Engine::UI);
    TESS_FIELD(t, texture);
    TESS_FIELD(t, rect);
}

} // namespace engine
