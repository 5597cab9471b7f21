/*
 * Settles which id each object and component of a file is written with. AssignIds comes first,
 * since IdOf and WriteAsInstance look up what it stored. WriteAsInstance then replaces the ids of
 * some components, so it has to run before references to them are written.
 */
#include "platform/serialization/FileWriteContext.h"

#include "platform/core/GameObject.h"
#include "platform/serialization/AssetDatabase.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

FileWriteContext::FileWriteContext(std::string file, LoadReport& report, const AssetDatabase* assets)
    : WriteContext(std::move(file)), report_(report), assets_(assets) {}

void FileWriteContext::OnError(const std::string& path, const std::string& message) {
    report_.Add(GetFile(), path, message);
}

namespace {
// Goes depth first: the object, its components, then its children. New ids are handed out in this
// order.
void Collect(const GameObject& go, std::vector<const Object*>& out) {
    out.push_back(&go);
    for (std::size_t i = 1; i < go.ComponentCount(); ++i) // 0 is the transform: it goes by its object's id
        out.push_back(go.GetComponentAt(i));
    const Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        Collect(t.GetChild(i)->GetGameObject(), out);
}
} // namespace

void FileWriteContext::AssignIds(const std::vector<const GameObject*>& roots, const FileIds* previous) {
    previous_ = previous;
    std::vector<const Object*> all;
    for (const GameObject* root : roots)
        Collect(*root, all);
    std::unordered_set<std::int64_t> used;
    std::int64_t next = 1;
    std::vector<const Object*> fresh;
    for (const Object* o : all) {
        const auto id = previous ? previous->Find(*o) : std::nullopt;
        // The first object to claim a loaded id keeps it; another with the same id is treated as
        // new.
        if (id && used.insert(*id).second) {
            ids_.Set(*o, *id);
            next = std::max(next, *id + 1);
        } else {
            fresh.push_back(o);
        }
    }
    // New ids wait until the kept ones are known, so they cannot collide. With 3 and 7 kept, two
    // new objects get 8 and 9; gaps are not filled.
    for (const Object* o : fresh)
        ids_.Set(*o, next++);
}

std::optional<std::int64_t> FileWriteContext::IdOf(const Object& object) {
    const Object* target = &object;
    // Collect gives a Transform no id, so looking it up directly would find nothing.
    if (const auto* t = dynamic_cast<const Transform*>(target)) target = &t->GetGameObject();
    referenced_.insert(Key(*target));
    return ids_.Find(*target);
}

const FileIds::PrefabInstance* FileWriteContext::LoadedInstanceOf(const GameObject& root) const {
    return previous_ ? previous_->FindInstance(root) : nullptr;
}

bool FileWriteContext::IsWrittenAsInstance(const GameObject& root) const {
    return asInstance_.count(Key(root)) != 0;
}

void FileWriteContext::WriteAsInstance(const GameObject& root) {
    asInstance_.insert(Key(root));
    const auto id = ids_.Find(root);
    if (!id) return;
    // The reader resolves an object's id to its first component of the handle's type; a component that an
    // earlier one of the same or a derived type would shadow keeps its own id.
    std::vector<const TypeInfo*> earlier;
    for (std::size_t i = 1; i < root.ComponentCount(); ++i) {
        const Component& c = *root.GetComponentAt(i);
        const TypeInfo* type = TypeRegistry::TypeOf(c);
        if (!type) continue;
        // With a derived component before one of its base type, the derived one takes the root's
        // id and the base one keeps its own. In the opposite order both take the root's id,
        // because the base type is not a derived one.
        const bool shadowed =
            std::any_of(earlier.begin(), earlier.end(), [type](const TypeInfo* e) { return e->IsA(*type); });
        // Added even when this component is shadowed or keeps its loaded id, as it can still
        // shadow later ones.
        earlier.push_back(type);
        if (!shadowed && !LoadedIdOf(c)) ids_.Set(c, *id);
    }
}

std::string FileWriteContext::AssetIdOf(const Object& object) {
    return assets_ ? assets_->AssetIdOf(object) : std::string();
}

} // namespace engine
