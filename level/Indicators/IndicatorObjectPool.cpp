/*
 * Lends out indicator copies with no record of loans: an inactive object counts as free, so a
 * caller takes one by activating it and returns it by deactivating it. MakeOne is the single place
 * where the list grows.
 */
#include "level/Indicators/IndicatorObjectPool.h"

#include "level/Indicators/Indicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void IndicatorObjectPool::Start() {
    // Counting from the list's size includes copies GetPooledObject made earlier: with
    // pooledAmount 3 and one copy present, two more are made.
    for (std::int32_t i = static_cast<std::int32_t>(pooledObjects_.size()); i < pooledAmount; ++i)
        if (!MakeOne()) return;
}

Indicator* IndicatorObjectPool::GetPooledObject() {
    for (const engine::Handle<Indicator>& pooled : pooledObjects_)
        if (Indicator* indicator = pooled.Get(); indicator && !indicator->Active()) return indicator;
    return MakeOne();
}

Indicator* IndicatorObjectPool::MakeOne() {
    const engine::GameObject* templ = pooledObject.Get();
    if (!templ) return nullptr;
    engine::GameObject* made = engine::GameObject::Instantiate(*templ, &GetTransform());
    if (!made) return nullptr;
    made->SetActive(false);
    Indicator* indicator = made->GetComponent<Indicator>();
    if (!indicator) {
        // A copy without the component never enters the list, so it is destroyed rather than left
        // under the pool.
        engine::Object::Destroy(made);
        return nullptr;
    }
    pooledObjects_.emplace_back(indicator);
    return indicator;
}

void IndicatorObjectPool::RegisterType() {
    auto t = TESS_REGISTER_TYPE(IndicatorObjectPool, engine::Behaviour, Quorvane);
    TESS_FIELD(t, pooledObject);
    TESS_FIELD(t, pooledAmount);
}

} // namespace Quorvane
