#pragma once
// Shows a model file under its object: when it wakes, the model's hierarchy is built as children (meshes, skinned
// meshes with their bones, materials; each on the object's layer), so an Animator on the same object animates it by the
// model's node paths
// ("Hips/Spine"). Scenes and prefabs name the model by path: {"type": "ModelInstance", "fields": {"model":
// "models/soldier.glb"}}. A copy made by Instantiate carries the children it was copied with, so it builds nothing
// again: the hierarchy is built only when the object has no child named as the model's first root.

#include "platform/core/Behaviour.h"
#include "platform/model/Model.h"

#include <memory>

namespace engine {

class ModelInstance : public Behaviour {
public:
    /// The model shown; shared. Null builds nothing.
    std::shared_ptr<const Model> model;

    /// Builds the hierarchy (see the file comment).
    void Awake() override;
    /// Builds the hierarchy now when it is not there yet; true when it is there afterwards.
    bool Build();

    /// Registers ModelInstance for files; called by RegisterModelTypes.
    static void RegisterType();
};

} // namespace engine
