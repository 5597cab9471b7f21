#pragma once
// Ready-made objects with a primitive shape.

#include "platform/render/mesh/Mesh.h"

namespace engine {

class GameObject;

/// Makes an active object named after the shape ("Cube", ...) at the scene root, with a MeshFilter holding the shared
/// primitive mesh and a MeshRenderer with a new Standard material of its own. It has no collider: the physics layer's
/// own helper adds the matching one, so that this layer need not know about physics.
GameObject* CreatePrimitiveObject(PrimitiveType type);

} // namespace engine
