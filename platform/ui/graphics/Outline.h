#pragma once
// An outline drawn around the graphic on the same object (usually a Text): copies of it in `effectColor`, offset
// by effectDistance in the four diagonal directions, drawn behind it.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class Outline : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Colour of the outline.
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    /// Offset of the copies, in canvas units (x right, y up).
    Vector2 effectDistance{1.0f, -1.0f};
    /// Multiplies the outline's alpha by the graphic's, so fading the graphic fades its outline.
    bool useGraphicAlpha = true;
};

} // namespace engine
