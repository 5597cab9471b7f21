/*
 * Builds scene objects, switches them on and off, looks them up and copies them, working through
 * the current Engine. Components join an object through Attach, which tells the engine about each
 * one. Activity is worked out down the Transform tree first, and the components of the changed
 * objects are notified afterwards. Copying also has two passes: CloneTree makes the objects and
 * components while recording original-to-copy pairs, then CopyFields fills in values and redirects
 * references. Scene and template membership are read from the root of a tree, so children take
 * both from their topmost ancestor.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <cassert>

namespace engine {

namespace {
Engine& RequireEngine() {
    Engine* e = Engine::Current();
    assert(e && "no engine is running");
    return *e;
}
} // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Engine& e = RequireEngine();
    return e.CreateGameObject(std::move(name), &e.GetSceneManager().GetActiveScene());
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return RequireEngine().CreateGameObject(std::move(name), nullptr);
}

// Only the root's flag counts, so an object moved under a template becomes part of it without its
// own isTemplate_ changing.
bool GameObject::IsTemplate() const {
    const Transform* t = transform_;
    while (t->GetParent())
        t = t->GetParent();
    return t->GetGameObject().isTemplate_;
}

Scene* GameObject::GetScene() const {
    const Transform* t = transform_;
    while (t->GetParent())
        t = t->GetParent();
    return t->GetGameObject().scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} of '{1}' is out of range: a layer is 0 to 31.", layer, GetName());
        return;
    }
    layer_ = layer;
}

// Takes ownership of the component. The back-pointer, flags and list entry are all set before the
// engine is told, because Awake and OnEnable may run inside that call and use the object.
void GameObject::Attach(std::unique_ptr<Component> component, unsigned stepFlags) {
    Component& c = *component;
    c.gameObject_ = this;
    c.stepFlags_ = stepFlags;
    componentFlags_ |= stepFlags;
    // The first component attached has to be the Transform: the cast is unchecked, and later
    // components leave the pointer alone.
    if (!transform_) transform_ = static_cast<Transform*>(&c);
    components_.push_back(std::move(component));
    if (Engine* e = Engine::Current()) e->OnComponentAdded(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.createComponent) {
        Log::Error("Cannot add '{0}' to '{1}': it is not a component type that can be made.", type.qualifiedName,
                   GetName());
        return nullptr;
    }
    auto c = type.createComponent();
    Component* raw = c.get();
    Attach(std::move(c), type.stepFlags);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Log::Error("Cannot add '{0}' to '{1}': no such component type.", typeName, GetName());
        return nullptr;
    }
    return AddComponent(*type);
}

// Matches in the order components were attached, and a component of a derived type satisfies a
// base type's name. An unknown name gives nullptr without logging.
Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        const TypeInfo* t = TypeRegistry::TypeOf(*c);
        if (t && t->IsA(*wanted)) return c.get();
    }
    return nullptr;
}

// Recomputes the flag for this object and its subtree, adding to `changed` only those whose value
// flipped, parents first. No notifications run here, so the child lists stay stable during the
// recursion. With an inactive parent, a child whose activeSelf_ is true still gets false.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_ && !IsTemplate();
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Transform* child : transform_->children_)
        child->GetGameObject().UpdateActiveInHierarchy(now, changed);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A template just stores the flag; its objects never count as active, so there is nobody to
    // notify.
    if (IsTemplate()) return;
    const Transform* parent = transform_->GetParent();
    // A root has no parent to hold it back, so its own flag alone decides.
    const bool parentActive = parent ? parent->GetGameObject().activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parentActive, changed);
    Engine& e = RequireEngine();
    ForEachLiving(IdsOf(changed), [&e](GameObject& go) {
        go.ForEachComponent([&e, &go](Component& c) {
            // The flag is read again for each component, since an earlier callback may have
            // switched the object back.
            if (go.activeInHierarchy_) {
                e.ActivateComponent(c);
            } else {
                e.DeactivateComponent(c);
                // Scheduled work owned by the component stops when its object goes inactive;
                // activating does not restart it.
                e.GetScheduler().StopAllOwnedBy(c.GetId());
            }
        });
    });
}

std::vector<ObjectId> GameObject::IdsOf(const std::vector<GameObject*>& objects) {
    std::vector<ObjectId> ids;
    ids.reserve(objects.size());
    for (const GameObject* go : objects)
        ids.push_back(go->GetId());
    return ids;
}

// Scans the engine's objects in order and returns the first match, so with duplicate names the
// earliest in that list wins. Inactive objects and those awaiting destruction are skipped.
GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (const auto& go : e->GetGameObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyRequested() && go->GetName() == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (const auto& go : e->GetGameObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyRequested() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (const auto& go : e->GetGameObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyRequested() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

// Works on the root of the given object's tree, so passing a child moves the whole tree. Templates
// and trees already in the persistent scene are left as they are.
void GameObject::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.GetTransform().GetRoot();
    GameObject& go = root.GetGameObject();
    if (go.IsTemplate()) return;
    Scene& persistent = RequireEngine().GetSceneManager().GetPersistentScene();
    if (go.scene_ == &persistent) return;
    if (go.scene_) go.scene_->RemoveRoot(go);
    persistent.AddRoot(go);
}

// ---------------------------------------------------------------- copies

namespace {
struct ClonePair {
    const Component* original;
    Component* copy;
};

// Copies structure only: objects, tags, layers, poses, active flags and empty components. Every
// original is entered in `map` with its copy, so that references can be redirected once the whole
// tree exists.
GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<ClonePair>& pairs) {
    GameObject* copy = GameObject::Create(original.GetName());
    map.Add(&original, copy);
    map.Add(&original.GetTransform(), &copy->GetTransform());
    copy->SetTag(original.GetTag());
    copy->SetLayer(original.GetLayer());
    Transform& t = copy->GetTransform();
    if (parent) t.SetParent(parent, false);
    t.SetLocalPosition(original.GetTransform().GetLocalPosition());
    t.SetLocalRotation(original.GetTransform().GetLocalRotation());
    t.SetLocalScale(original.GetTransform().GetLocalScale());
    copy->SetActive(original.GetActiveSelf());
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        // Create already gave the copy a Transform, whose pose was set above.
        if (c == &original.GetTransform()) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        if (!type || !type->createComponent) {
            Log::Error("Copy of '{0}' lacks a component: its type is not registered.", original.GetName());
            continue;
        }
        Component* cc = copy->AddComponent(*type);
        map.Add(c, cc);
        pairs.push_back({c, cc});
    }
    const Transform& ot = original.GetTransform();
    for (std::size_t i = 0; i < ot.GetChildCount(); ++i)
        CloneTree(ot.GetChild(i)->GetGameObject(), &t, map, pairs);
    return copy;
}

// Has to run after the whole tree is cloned: a field may refer to an object or component visited
// later, and remapping needs its copy in `map`.
void CopyFields(const std::vector<ClonePair>& pairs, const CloneMap& map) {
    for (const ClonePair& p : pairs) {
        // Never null here, because CloneTree records a pair only for components with a registered
        // type.
        const TypeInfo* type = TypeRegistry::TypeOf(*p.original);
        void* copy = type->fromObject(*p.copy);
        detail::CopyRecord(*type, copy, type->fromObject(const_cast<Component&>(*p.original)));
        detail::RemapRecord(*type, copy, map);
        // The enabled state is carried over separately through SetEnabled. The copy was made from
        // the same registered type, so the static cast holds.
        if (auto* b = dynamic_cast<const Behaviour*>(p.original))
            static_cast<Behaviour*>(p.copy)->SetEnabled(b->GetEnabled());
    }
}
} // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    Engine& e = RequireEngine();
    e.BeginBatch();
    CloneMap map;
    std::vector<ClonePair> pairs;
    // The parent is attached only after cloning. If it lay inside `original`, attaching sooner
    // would let the child walk reach the copy and clone it again.
    GameObject* copy = CloneTree(original, nullptr, map, pairs);
    // Only the top object is renamed: "Crate" becomes "Crate (Clone)", while its children keep
    // their names.
    copy->SetName(original.GetName() + " (Clone)");
    CopyFields(pairs, map);
    if (parent) copy->GetTransform().SetParent(parent, false);
    e.EndBatch();
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    Engine& e = RequireEngine();
    // This outer batch encloses the one in the inner Instantiate, so the pose is set before the
    // last EndBatch.
    e.BeginBatch();
    GameObject* copy = Instantiate(original, parent);
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    e.EndBatch();
    return copy;
}

} // namespace engine
