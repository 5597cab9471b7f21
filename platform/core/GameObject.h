#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a Transform and a list of components.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Transform;
struct TypeInfo;

class GameObject : public Object {
public:
    ~GameObject() override;

    /// Makes an active object at the root of the active scene of the current engine.
    static GameObject* Create(std::string name = "GameObject");
    /// Makes an object that belongs to no scene: a template (prefab) that is never awake and never found.
    static GameObject* CreateTemplate(std::string name);

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const;
    /// True for a template and every object under one.
    bool IsTemplate() const;

    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0 to 31; other values are refused with an error.
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    bool GetActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    /// Runs Awake / OnEnable or OnDisable of the affected components at once, parents before children.
    void SetActive(bool active);

    /// Adds a component; its Awake and OnEnable run inside this call when the object is active.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), StepFlagsOf<T>());
        return raw;
    }
    /// Adds a component of a registered type; nullptr (with an error) when the type is unknown or no component.
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// The first component whose registered type (or a base of it) has this simple or qualified name.
    Component* GetComponent(std::string_view typeName) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return components_.size(); }
    /// The StepFlags of all its components together: whether anything here takes a kind of notification.
    unsigned GetComponentFlags() const { return componentFlags_; }
    Component* GetComponentAt(std::size_t i) const { return components_[i].get(); }

    // Look-ups over the loaded scenes (templates are never found).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Copies `original` with its children, components and field values; Awake and OnEnable of the copy run
    /// inside this call. The copy is placed under `parent` (none: the scene root), keeping `original`'s local pose.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// The same, at a world position and rotation.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    /// Keeps a root object (and its children) when another scene is loaded.
    static void DontDestroyOnLoad(GameObject& object);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, unsigned stepFlags);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

    // Walks that run notifications. A notification may destroy any object on the way (so objects are remembered by
    // id and looked up again) and may add components to the one being walked (so components go by index, and the
    // added ones are reached in the same walk).
    /// The ids of `objects`, in order.
    static std::vector<ObjectId> IdsOf(const std::vector<GameObject*>& objects);
    /// The object with `id`; nullptr once it has been freed.
    static GameObject* Living(ObjectId id) { return static_cast<GameObject*>(ObjectTable::Find(id)); }
    /// Calls `each(object)` for every object of `ids` still living when its turn comes.
    template <class F> static void ForEachLiving(const std::vector<ObjectId>& ids, F&& each) {
        for (const ObjectId id : ids)
            if (GameObject* go = Living(id)) each(*go);
    }
    /// Calls `each(component)` for every component, including those added during the walk.
    template <class F> void ForEachComponent(F&& each) {
        for (std::size_t i = 0; i < components_.size(); ++i)
            each(*components_[i]);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr; // set on roots; children report their root's
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    std::size_t storeIndex_ = 0;
    unsigned componentFlags_ = kStepNone;
};

} // namespace engine

#include "platform/core/Transform.h"

namespace engine {

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < transform_->GetChildCount(); ++i)
        if (T* t = transform_->GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_)
        for (T* t : GetComponents<T>())
            out.push_back(t);
    for (std::size_t i = 0; i < transform_->GetChildCount(); ++i)
        for (T* t : transform_->GetChild(i)->GetGameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->GetParent()) {
        const GameObject& go = t->GetGameObject();
        if (includeInactive || go.activeInHierarchy_)
            if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->GetParent()) {
        const GameObject& go = t->GetGameObject();
        if (includeInactive || go.activeInHierarchy_)
            for (T* c : go.GetComponents<T>())
                out.push_back(c);
    }
    return out;
}

template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (const auto& go : e->GetGameObjects()) {
        if (go->isTemplate_ || go->IsDestroyRequested() || !(includeInactive || go->activeInHierarchy_)) continue;
        if (T* t = go->GetComponent<T>())
            if (includeInactive || t->IsEnabledSelf()) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (const auto& go : e->GetGameObjects()) {
        if (go->isTemplate_ || go->IsDestroyRequested() || !(includeInactive || go->activeInHierarchy_)) continue;
        for (T* t : go->GetComponents<T>())
            if (includeInactive || t->IsEnabledSelf()) out.push_back(t);
    }
    return out;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
