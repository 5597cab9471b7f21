/*
 * Gathers ids, references and callbacks while one file is read, and settles them in Finish. A
 * reference may name an object that comes later in the file, so each request waits together with
 * the path that made it. Callbacks wait longer still, until the references have been assigned, so
 * they can use them.
 */
#include "platform/serialization/FileReadContext.h"

#include "platform/core/Guard.h"
#include "platform/serialization/AssetDatabase.h"

#include <algorithm>
#include <exception>

namespace engine {

FileReadContext::FileReadContext(std::string file, LoadReport& report, AssetDatabase* assets)
    : ReadContext(std::move(file)), report_(report), assets_(assets) {}

void FileReadContext::OnError(const std::string& path, const std::string& message) {
    report_.Add(GetFile(), path, message);
}

bool FileReadContext::DefineId(std::int64_t id, const Object& object) {
    // The record points at text that is appended only once the id proves new: with 10 characters
    // in the buffer and a path of 6, it stores start 10 and length 6. Appending before this line
    // would make the start wrong.
    const auto [it, added] = defined_.try_emplace(id, Defined{object.GetId(), definedPaths_.size(), GetPath().size()});
    if (!added) {
        Error("duplicate id " + std::to_string(id) + " (first used at " +
              definedPaths_.substr(it->second.pathStart, it->second.pathLength) + ")");
        return false;
    }
    definedPaths_ += GetPath();
    ids_.Set(object, id);
    return true;
}

void FileReadContext::CheckMembers(const Json& json, std::initializer_list<std::string_view> known,
                                   std::string_view what) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (std::string_view k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        // Extends the current path by the member, so the error points at it and not at the whole
        // object.
        Scope s(*this, it.key());
        Error(std::string(what) + " has no member '" + it.key() + "' (" + list + ")");
    }
}

void FileReadContext::RequestReference(std::int64_t id, Assign assign) {
    pending_.push_back({id, GetPath(), std::move(assign)});
}

Object* FileReadContext::FindAsset(const std::string& assetId) {
    return assets_ ? assets_->Resolve(assetId, *this) : ReadContext::FindAsset(assetId);
}

void FileReadContext::AfterRead(std::function<void()> callback) {
    after_.push_back({GetPath(), std::move(callback)});
}

void FileReadContext::Finish() {
    for (const Pending& p : pending_) {
        const auto it = defined_.find(p.id);
        Object* target = it == defined_.end() ? nullptr : ObjectTable::Find(it->second.object);
        if (!target) {
            ErrorAt(p.path, "dangling reference: no object or component has id " + std::to_string(p.id));
            continue;
        }
        // An empty answer means the target was accepted; other text completes the sentence that
        // begins with the id.
        if (const std::string why = p.assign(*target); !why.empty())
            ErrorAt(p.path, "id " + std::to_string(p.id) + " " + why);
    }
    pending_.clear();
    // The list is moved out first, so a callback that calls AfterRead does not grow the vector
    // being looped over.
    const auto after = std::move(after_);
    after_.clear();
    for (const After& a : after) {
        // Designer data must not be able to stop a load through game code.
        if (const auto reason = Attempt(a.callback)) ErrorAt(a.path, "OnAfterDeserialize failed: " + *reason);
    }
}

} // namespace engine
