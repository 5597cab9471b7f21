/*
 * Finds asset files by suffix, indexes them by the id inside, and builds each asset when it is
 * first asked for. The constructor scans the folder and fills entries_; after that, Load,
 * LoadPrefab, LoadFile and Resolve all go through Build, which moves an entry from Indexed through
 * Building to Built or Failed. Building an asset may resolve references to others and so enter
 * Build again for another entry or the same one. Problems gather in one report per file, while
 * idOfObject_ leads from a built object back to its asset id.
 */
#include "platform/serialization/AssetDatabase.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/ObjectTreeReader.h"

#include <algorithm>

namespace engine {

namespace {
using Scope = SerializationContext::Scope;

// The generation fills the upper 32 bits and the index the lower: generation 2, index 5 gives
// 0x0000000200000005. An object that reuses an index under a new generation therefore does not
// match an old entry.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size check must come first, since the unsigned subtraction would wrap round for a name
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr std::string_view kPrefabSuffix = ".prefab.json";
constexpr std::string_view kDataSuffix = ".asset.json";
} // namespace

AssetDatabase::AssetDatabase(std::filesystem::path assetsDir) : folder_(std::move(assetsDir)) {
    Scan();
}

AssetDatabase::~AssetDatabase() = default;

// ---------------------------------------------------------------- index

void AssetDatabase::Scan() {
    // Passing an error_code selects the filesystem overloads that report errors through it instead
    // of throwing.
    std::error_code ec;
    // A missing folder leaves a database without entries, in which every id is unknown; the
    // problem is kept under the folder's own name.
    if (!std::filesystem::is_directory(folder_, ec)) {
        LoadReport& report = reports_[folder_.generic_string()];
        report.Add(folder_.generic_string(), "", "is not a folder");
        report.Log();
        return;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end()); // the first of two files with the same id wins, on every machine
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        if (EndsWith(name, kPrefabSuffix))
            Index(path, Kind::Prefab);
        else if (EndsWith(name, kDataSuffix))
            Index(path, Kind::Data);
    }
}

// An entry is made only once the document has passed each check, so a file that fails one cannot
// be found by id or by file name. That includes the second file with an id already in use: the
// first keeps the entry.
void AssetDatabase::Index(const std::filesystem::path& path, Kind kind) {
    const std::string file = path.generic_string();
    LoadReport& report = reports_[file];
    std::optional<Json> doc = JsonFile::Read(path, file, report);
    if (doc && !doc->is_object()) {
        report.Add(file, "", "expected an object, got " + detail::Describe(*doc));
    } else if (doc) {
        const auto it = doc->find("assetId");
        if (it == doc->end()) {
            report.Add(file, "", "has no \"assetId\"");
        } else if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            report.Add(file, "/assetId", "expected a non-empty string, got " + detail::Describe(*it));
        } else if (const std::string id = it->get<std::string>(); entries_.count(id)) {
            report.Add(file, "/assetId", "asset id '" + id + "' is already used by " + entries_[id].file);
        } else {
            Entry& e = entries_[id];
            e.kind = kind;
            e.id = id;
            e.file = file;
            e.path = path;
            e.document = std::move(doc);
            idOfFile_[file] = id;
        }
    }
    report.Log();
}

// ---------------------------------------------------------------- build

Object* AssetDatabase::Build(Entry& entry) {
    // Entries are added only during the scan, and map nodes do not move, so entry and its report
    // stay valid while nested builds run.
    switch (entry.state) {
    case State::Built:
        if (entry.kind == Kind::Data) return entry.asset.get();
        if (GameObject* root = entry.root.Get()) return root;
        entry.state = State::Indexed; // the template went with its engine: build it again
        break;
    case State::Building: // asked for from inside its own build (assets that refer to each other)
        // If A refers to B and B back to A, building B gets A's unfinished object here. This ends
        // the recursion, but fields of A may still be unread at that point.
        return entry.kind == Kind::Data ? static_cast<Object*>(entry.asset.get()) : entry.root.Get();
    case State::Failed:
        // Failure is final: the build is not tried again, and each later request gets null at
        // once.
        return nullptr;
    case State::Indexed:
        break;
    }
    LoadReport& report = reports_[entry.file];
    report.Truncate(entry.scanErrors);
    const std::size_t before = report.Count();
    // Empty when a prefab is built again, because the first build released the parsed document.
    // The file may have changed since the scan, hence the second check for an object below.
    if (!entry.document) entry.document = JsonFile::Read(entry.path, entry.file, report);
    if (entry.document && entry.document->is_object()) {
        if (entry.kind == Kind::Data)
            BuildData(entry, report);
        else
            BuildPrefab(entry, report);
    } else {
        entry.state = State::Failed;
    }
    // Released whether or not the build worked. A nested request for this same entry returns from
    // the switch above, so it cannot release the document while it is being read.
    entry.document.reset();
    report.Log(before);
    if (entry.state != State::Built) return nullptr;
    return entry.kind == Kind::Data ? static_cast<Object*>(entry.asset.get()) : entry.root.Get();
}

void AssetDatabase::BuildData(Entry& entry, LoadReport& report) {
    FileReadContext ctx(entry.file, report, this);
    const Json& doc = *entry.document;
    ctx.CheckMembers(doc, {"type", "assetId", "fields"}, "a data asset");
    // Set first so that each early return below leaves the entry failed.
    entry.state = State::Failed;
    const auto typeName = doc.find("type");
    if (typeName == doc.end()) return ctx.Error("a data asset needs a \"type\"");
    std::unique_ptr<Object> made;
    const TypeInfo* type = nullptr;
    {
        Scope s(ctx, "type");
        if (!typeName->is_string()) return detail::ExpectedError(ctx, "a type name", *typeName);
        const auto& name = typeName->get_ref<const std::string&>();
        type = TypeRegistry::Find(std::string_view(name));
        if (!type) return ctx.Error("unknown type '" + name + "'");
        if (type->createObject) made = type->createObject();
        // The cast of a null pointer is null, so this one test covers both a type that cannot be
        // created and one that is not a data asset. On failure, made destroys whatever was
        // created.
        if (!dynamic_cast<DataAsset*>(made.get()))
            return ctx.Error(type->fromObject && !type->isComponent && !type->createObject
                                 ? "'" + name + "' cannot be made: it is abstract"
                                 : "'" + name + "' is not a data asset type (a class derived from DataAsset)");
    }
    // The static_cast relies on the dynamic_cast above having succeeded. Ownership passes from
    // made to the entry.
    entry.asset.reset(static_cast<DataAsset*>(made.release()));
    DataAsset& asset = *entry.asset;
    asset.assetId_ = entry.id;
    asset.SetName(entry.id);
    idOfObject_[Key(asset.GetId())] = entry.id;
    // Must follow the creation of the asset and precede the reading of its fields: a reference
    // back to this id then gets the instance instead of null.
    entry.state = State::Building;
    // An asset without "fields" is valid and keeps its defaults. Errors inside the fields are
    // reported but do not stop the entry from becoming Built.
    if (const auto fields = doc.find("fields"); fields != doc.end()) {
        Scope s(ctx, "fields");
        detail::ReadRecord(*type, type->fromObject(asset), *fields, ctx);
    }
    ctx.Finish();
    entry.state = State::Built;
}

void AssetDatabase::BuildPrefab(Entry& entry, LoadReport& report) {
    entry.state = State::Failed;
    if (!Engine::Current()) {
        report.Add(entry.file, "", "a prefab can only be built while an engine runs");
        return;
    }
    FileReadContext ctx(entry.file, report, this);
    const Json& doc = *entry.document;
    ctx.CheckMembers(doc, {"assetId", "root"}, "a prefab");
    const auto root = doc.find("root");
    if (root == doc.end()) return ctx.Error("a prefab needs a \"root\" object");
    {
        Scope s(ctx, "root");
        ObjectTreeReader reader(ctx, true);
        // Recording the root from within the read marks the entry as Building for the rest of it,
        // so a reference back to this prefab finds the root.
        reader.Read(*root, nullptr, [&](GameObject& go) {
            entry.root = &go;
            idOfObject_[Key(go.GetId())] = entry.id;
            entry.state = State::Building;
        });
    }
    ctx.Finish();
    // Replaces the ids of an earlier template, whose objects are gone.
    entry.ids = ctx.Ids();
    // The handle is empty when the read produced no root, and also when the root has not survived
    // until here.
    entry.state = entry.root ? State::Built : State::Failed;
}

// ---------------------------------------------------------------- requests

Object* AssetDatabase::Resolve(const std::string& assetId, ReadContext& asker) {
    const auto it = entries_.find(assetId);
    if (it == entries_.end()) {
        asker.Error("unknown asset id '" + assetId + "'");
        return nullptr;
    }
    Object* o = Build(it->second);
    // The details are in the asset's own report, so the asking file only gets a pointer to it.
    if (!o) asker.Error("asset '" + assetId + "' could not be loaded (see " + it->second.file + ")");
    return o;
}

Object* AssetDatabase::Request(const std::string& assetId, const std::string& asker) {
    const auto it = entries_.find(assetId);
    if (it == entries_.end()) {
        Log::Error("Asset '{0}' (asked for by {1}) is unknown in {2}.", assetId, asker, folder_.generic_string());
        return nullptr;
    }
    Object* o = Build(it->second);
    if (!o) Log::Error("Asset '{0}' (asked for by {1}) could not be loaded: see {2}.", assetId, asker, it->second.file);
    return o;
}

void AssetDatabase::LogMismatch(const std::string& assetId, const Object& asset, const std::string& wanted) const {
    Log::Error("Asset '{0}' is of type {1}, expected {2}.", assetId, detail::ObjectTypeName(asset), wanted);
}

GameObject* AssetDatabase::LoadPrefab(const std::string& assetId) {
    Object* o = Request(assetId, "code");
    auto* go = dynamic_cast<GameObject*>(o);
    // Tested only when an object came back, since Request has already logged the other failures.
    // The id of a data asset ends up here.
    if (o && !go) LogMismatch(assetId, *o, "prefab");
    return go;
}

bool AssetDatabase::LoadFile(const std::string& file) {
    const auto it = idOfFile_.find(file);
    // at() finds its entry because Index fills both maps together and nothing removes from them.
    return it != idOfFile_.end() && Build(entries_.at(it->second)) != nullptr;
}

// ---------------------------------------------------------------- queries

std::string AssetDatabase::AssetIdOf(const Object& object) const {
    const Object* o = &object;
    if (const auto* c = dynamic_cast<const Component*>(o)) // a root's components stand for their prefab
        o = &c->GetGameObject();
    // Only the root of a prefab is registered, so its child objects give an empty string.
    const auto it = idOfObject_.find(Key(o->GetId()));
    return it == idOfObject_.end() ? std::string() : it->second;
}

std::vector<std::string> AssetDatabase::AssetIds() const {
    std::vector<std::string> out;
    // Sorted by id, the map's order, and including assets that are not built or have failed.
    for (const auto& [id, e] : entries_)
        out.push_back(id);
    return out;
}

std::string AssetDatabase::FileOf(const std::string& assetId) const {
    const auto it = entries_.find(assetId);
    return it == entries_.end() ? std::string() : it->second.file;
}

const FileIds* AssetDatabase::IdsOf(const std::string& assetId) const {
    const auto it = entries_.find(assetId);
    // A built data asset gives a pointer to an empty set, as only prefabs fill ids. The pointer
    // lasts as long as the database, but a rebuild replaces what it points to.
    return it == entries_.end() || it->second.state != State::Built ? nullptr : &it->second.ids;
}

const LoadReport& AssetDatabase::ReportOf(const std::string& file) const {
    // One shared empty report, so that a reference can be returned for an unknown file without
    // adding it to the map.
    static const LoadReport none;
    const auto it = reports_.find(file);
    return it == reports_.end() ? none : it->second;
}

} // namespace engine
