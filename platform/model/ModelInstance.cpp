/*
 * Builds a model's objects under the component's own object on waking or on request, at most once
 * while the first root's child remains.
 */
#include "platform/model/ModelInstance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/model/ModelLibrary.h"

namespace engine {

void ModelInstance::Awake() {
    Build();
}

bool ModelInstance::Build() {
    // The empty check also guards the front() call below.
    if (!model || model->roots.empty()) return false;
    Transform& t = GetTransform();
    const std::string& first = model->nodes[static_cast<std::size_t>(model->roots.front())].name;
    // Looks at direct children only, and by name alone.
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        if (t.GetChild(i)->GetGameObject().GetName() == first) return true;
    model->Instantiate(t);
    return true;
}

void ModelInstance::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ModelInstance, Behaviour, engine);
    TESS_FIELD(t, model);
}

} // namespace engine
