/*
 * Keeps the process-wide tables of registered types and enums, and uses them to turn C++ values
 * into JSON and back. Registration runs through Claim, which makes its checks before it stores
 * anything, and then FindBaseOffsets, so a base has to be registered before what derives from it.
 * The record functions walk a type's chain of bases and hand each field the address of its owner's
 * part of the instance, found by PartOf. Reads report failures through the context at the current
 * JSON path and return an empty result, which tells the caller to leave the old value alone.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>

namespace engine {

namespace {
// Entries point at each other (base, field owners) and both indexes point at entries, so an entry
// must not move once made. A deque keeps its elements in place when it grows at the end, which a
// vector would not.
struct Store {
    std::deque<TypeInfo> types; // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Holds simple and qualified names side by side. The transparent comparator lets Find look up
    // a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, EnumInfo> enums; // nodes are stable
};
// A function-local static is built on first use, so registrations that run during static
// initialisation find it ready whatever the order of the translation units.
Store& S() {
    static Store s;
    return s;
}

// Limit on the length of a chain, the type itself included. It lets callers keep the levels in a
// fixed array on the stack.
constexpr std::size_t kMaxLevels = 16;

/// The type and its bases, base first; returns how many.
std::size_t Chain(const TypeInfo& type, const TypeInfo* (&out)[kMaxLevels]) {
    std::size_t n = 0;
    for (const TypeInfo* t = &type; t && n < kMaxLevels; t = t->base)
        out[n++] = t;
    // The walk goes from the type towards its root. Reversing it puts base fields first, which
    // sets the order of members in written files.
    std::reverse(out, out + n);
    return n;
}

std::string Demangle(const char* name) {
    int status = 0;
    // With a null buffer the function allocates the text with malloc, so it has to be released
    // with free, not delete. On failure the raw name is used, and free accepts the null pointer.
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}
} // namespace

// ---------------------------------------------------------------- entries

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough because Claim keeps a single entry for each C++ type.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The pointers refer into the fields vectors of this type and its bases, so registering another
// field on one of them can invalidate the result.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields)
        out.push_back(&f);
    return out;
}

// Searches from this type towards the root, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

// A base part need not start at the same address as the whole instance, so a plain cast of the
// void pointer would be wrong. Objects go up to Object and down again through the stored casts.
// Plain records add the offset measured at registration: an offset of 16 means the part starts 16
// bytes into the instance.
void* TypeInfo::PartOf(void* instance, const TypeInfo& level) const {
    if (&level == this) return instance;
    if (!IsA(level)) return nullptr;
    if (toObject) return level.fromObject ? level.fromObject(*toObject(instance)) : nullptr;
    for (const auto& [b, offset] : baseOffsets)
        if (b == &level) return static_cast<char*>(instance) + offset;
    return nullptr;
}

// The simple name belongs to the type that registered it first. If A.Door and then B.Door register
// with the simple name "Door", the first is written as "Door" and the second as "B.Door".
const std::string& TypeInfo::FileName() const {
    return TypeRegistry::Find(std::string_view(name)) == this ? name : qualifiedName;
}

// When two enumerators share a value, the one registered first gives the name.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

namespace {
/// "'engine.BoxCollider' (engine::BoxCollider)", for registration errors.
std::string DescribeRegistration(std::string_view qualifiedName, std::type_index type) {
    return "'" + std::string(qualifiedName) + "' (" + Demangle(type.name()) + ")";
}

/// The type other than `self` that holds `name` in a way that clashes: any use for a qualified name, use as a
/// qualified name for a simple one (two types may share a simple name). Null when there is none.
const TypeInfo* Clash(const Store& s, const std::string& name, bool qualified, std::type_index self) {
    const auto it = s.byName.find(name);
    if (it == s.byName.end() || it->second->type == self) return nullptr;
    const TypeInfo& holder = *it->second;
    // Sharing a simple name is fine, but a qualified name must lead to one type. A holder whose
    // simple and qualified names are both "Door" still lets another type use "Door" as its simple
    // name, while a request for "Door" as a qualified name clashes.
    if (qualified || (holder.qualifiedName == name && holder.name != name)) return &holder;
    return nullptr;
}
} // namespace

// Either returns the entry already made for the same names and base, with `fresh` null so that
// Register does not fill the hooks again, or creates one. The checks that throw come before the
// first change to the store, so a refused registration leaves no half-made entry.
TypeInfo& TypeRegistry::Claim(std::type_index type, std::string name, std::string qualifiedName,
                              const std::type_index* baseType, TypeInfo*& fresh) {
    Store& s = S();
    fresh = nullptr;
    if (qualifiedName.empty()) qualifiedName = name;
    if (name.empty()) throw RegistrationError("A type (" + Demangle(type.name()) + ") is registered without a name.");
    const TypeInfo* base = nullptr;
    if (baseType) {
        // The entry keeps a pointer to its base's entry, which therefore has to exist by now.
        base = Find(*baseType);
        if (!base)
            throw RegistrationError("Type " + DescribeRegistration(qualifiedName, type) + " is registered with base " +
                                    Demangle(baseType->name()) +
                                    ", which is not registered yet: register the base first.");
    }
    if (const auto it = s.byType.find(type); it != s.byType.end()) {
        TypeInfo& existing = *it->second;
        if (existing.name == name && existing.qualifiedName == qualifiedName && existing.base == base) return existing;
        throw RegistrationError("Type " + DescribeRegistration(existing.qualifiedName, type) +
                                " is registered again, as '" + qualifiedName + "'" +
                                (base ? " with base '" + base->qualifiedName + "'" : std::string(" without a base")) +
                                ": a type registers once, under one name.");
    }
    // Both names are tested before either is stored, the qualified one under the stricter rule.
    for (const auto& [n, qualified] : {std::pair{&qualifiedName, true}, std::pair{&name, false}})
        if (const TypeInfo* holder = Clash(s, *n, qualified, type))
            throw RegistrationError("Type " + DescribeRegistration(qualifiedName, type) + " cannot take the name '" +
                                    *n + "': type " + DescribeRegistration(holder->qualifiedName, holder->type) +
                                    " holds it.");
    TypeInfo& info = s.types.emplace_back();
    info.name = std::move(name);
    info.qualifiedName = std::move(qualifiedName);
    info.base = base;
    info.type = type;
    s.byType.emplace(type, &info);
    // The emplace calls do not overwrite. A simple name that another type took stays with that
    // type, and when both names are equal the second call does nothing. The moved-from parameters
    // are no longer usable here, hence info.name and info.qualifiedName.
    s.byName.emplace(info.name, &info);
    s.byName.emplace(info.qualifiedName, &info);
    fresh = &info;
    return info;
}

void TypeRegistry::FindBaseOffsets(TypeInfo& info) {
    // A record's base parts may sit anywhere inside it (multiple inheritance); without language reflection the
    // only type-erased upcast is the one a catch clause performs, so it is done once here on a sample instance.
    if (!info.base || info.fromObject || !info.createRecord || !info.throwPointer) return;
    // The offsets depend only on the type, so one throwaway instance serves for all later ones.
    // This runs the record's default constructor and destructor during registration.
    void* sample = info.createRecord();
    // Goes through the whole chain and not just the direct base, because PartOf looks each level
    // up by itself.
    for (const TypeInfo* b = info.base; b; b = b->base) {
        // A catch clause for a base pointer receives the thrown pointer already adjusted to the
        // base part. The result is null when the thrown type does not convert, or when the base is
        // an Object type and has no catchPointer.
        void* part = b->catchPointer ? b->catchPointer(info.throwPointer, sample) : nullptr;
        if (!part) {
            Log::Error("Type '{0}' is registered with base '{1}' but is not derived from it.", info.qualifiedName,
                       b->qualifiedName);
            // Bases from here upwards get no offset. PartOf then returns null for them, and the
            // record functions skip their fields or report them as unknown.
            break;
        }
        info.baseOffsets.emplace_back(b, static_cast<char*>(part) - static_cast<char*>(sample));
    }
    info.destroyRecord(sample);
}

void TypeRegistry::SetEnum(std::type_index type, std::string name, std::string_view enumerators,
                           const std::vector<std::int64_t>& values) {
    EnumInfo info{std::move(name), {}};
    std::size_t begin = 0;
    // Pairs each value with the next comma-separated name. For "Open, Lock" and two values, the
    // first comma is at 4, which gives "Open" and moves begin to 5. No comma follows, so end
    // becomes 10, " Lock" is trimmed to "Lock", and begin ends at 11.
    for (const std::int64_t value : values) {
        std::size_t end = enumerators.find(',', begin);
        if (end == std::string_view::npos) end = enumerators.size();
        info.values.emplace_back(detail::RegisteredName(enumerators.substr(begin, end - begin)), value);
        begin = end + 1;
    }
    // After the last name is used, begin is one past the length, 11 for the 10 characters of
    // "Open, Lock". A smaller begin means names were left over: with a single value it stops at 5.
    if (begin <= enumerators.size() || info.values.size() != values.size())
        throw RegistrationError("Enum '" + info.name + "' is registered with " + std::to_string(values.size()) +
                                " values but the names '" + std::string(enumerators) + "'.");
    // Assigning into an existing node replaces the names in place, so an EnumInfo pointer handed
    // out earlier stays valid and shows the new ones. Pointers to the old name strings do not
    // survive.
    S().enums[type] = std::move(info);
}

// A null result is a normal case: WriteEnum and ReadEnum then work with plain numbers.
const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    Store& s = S();
    auto it = s.enums.find(type);
    return it == s.enums.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Store& s = S();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

// For a simple name that several types share, this finds the one registered first. The others are
// reached by their qualified names.
const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Store& s = S();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo& t : S().types)
        out.push_back(&t);
    return out;
}

namespace detail {

// Whitespace goes first, so that "< >" also counts as an empty argument list. Spaces between words
// vanish too: "Box<unsigned int>" becomes "Box<unsignedint>".
std::string RegisteredName(std::string_view classText) {
    std::string out;
    for (const char c : classText)
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    for (std::size_t at = out.find("<>"); at != std::string::npos; at = out.find("<>"))
        out.erase(at, 2);
    return out;
}

std::string QualifiedName(std::string_view scopeText, std::string_view classText) {
    std::string scope = RegisteredName(scopeText);
    for (std::size_t at = scope.find("::"); at != std::string::npos; at = scope.find("::", at + 1))
        scope.replace(at, 2, ".");
    return scope.empty() ? RegisteredName(classText) : scope + "." + RegisteredName(classText);
}

// The result is a view into `text`, so it must not outlive the characters behind it.
std::string_view LastPart(std::string_view text) {
    const std::size_t at = text.rfind("::");
    return at == std::string_view::npos ? text : text.substr(at + 2);
}

} // namespace detail

// ---------------------------------------------------------------- contexts

SerializationContext::Scope::Scope(SerializationContext& ctx, std::string_view key)
    : ctx_(ctx), length_(ctx.path_.size()) {
    // length_ was taken before anything is appended, and the destructor cuts the path back to it.
    // Scopes on one context therefore have to end in the reverse of the order they began, as
    // nested locals do.
    std::string& p = ctx.path_;
    p += '/';
    // Without the escapes a slash inside a key would read as another step. The key "a/b~c" is
    // added as "/a~1b~0c".
    for (char c : key) { // JSON pointer escapes
        if (c == '~')
            p += "~0";
        else if (c == '/')
            p += "~1";
        else
            p += c;
    }
}

SerializationContext::Scope::Scope(SerializationContext& ctx, std::size_t index)
    : ctx_(ctx), length_(ctx.path_.size()) {
    // A 64-bit index has at most 20 digits, so the conversion cannot run out of room. to_chars
    // writes no terminator, which is why the end pointer bounds the append.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, index);
    ctx.path_ += '/';
    ctx.path_.append(buf, r.ptr);
}

// The default for files without objects drops `assign` uncalled, so the field keeps its value and
// the error shows where the reference stood.
void ReadContext::RequestReference(std::int64_t id, Assign assign) {
    (void)id;
    (void)assign;
    Error("a reference by id needs objects in the same file, and this file has none");
}

Object* ReadContext::FindAsset(const std::string& assetId) {
    Error("asset '" + assetId + "' cannot be resolved here: there is no asset database");
    return nullptr;
}

// With no references to wait for, the callback can run at once. A context that resolves references
// later has to hold it back until they are set.
void ReadContext::AfterRead(std::function<void()> callback) {
    callback();
}

// This default and the one of AssetIdOf both find nothing, so with a plain WriteContext a non-null
// reference ends in WriteReference's error.
std::optional<std::int64_t> WriteContext::IdOf(const Object& object) {
    (void)object;
    return std::nullopt;
}

std::string WriteContext::AssetIdOf(const Object& object) {
    (void)object;
    return {};
}

// ---------------------------------------------------------------- codec halves

namespace detail {

std::string Describe(const Json& value) {
    std::string text = value.dump();
    // Keeps 37 characters and three dots, so the quoted value is at most 40 characters long.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

void ExpectedError(ReadContext& ctx, std::string_view expected, const Json& got) {
    ctx.Error("expected " + std::string(expected) + ", got " + Describe(got));
}

namespace {
// long double spans both the negative signed limits and the large unsigned ones, so one function
// serves both integer readers.
void RangeError(ReadContext& ctx, const Json& j, long double lo, long double hi) {
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.0Lf", lo);
    std::snprintf(b, sizeof b, "%.0Lf", hi);
    ctx.Error(Describe(j) + " is out of range (" + a + " to " + b + ")");
}

/// A float value with an integral value small enough to be exact, as an integer.
std::optional<std::int64_t> IntegralFloat(const Json& j) {
    const double d = j.get<double>();
    // Beyond this bound a double can no longer tell neighbouring integers apart. 3.0 passes as 3,
    // while 3.5 and 1e300 are refused. Testing before the cast matters, as converting a double
    // that does not fit the integer type is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}
} // namespace

// Accepts an integral float such as 3.0 as well as an integer. The range is inclusive, and `hi`
// must not be negative because it is compared as unsigned below.
std::optional<std::int64_t> ReadSigned(const Json& j, ReadContext& ctx, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number()) {
        ExpectedError(ctx, "an integer", j);
        return std::nullopt;
    }
    std::int64_t v = 0;
    if (j.is_number_float()) {
        const auto i = IntegralFloat(j);
        if (!i) {
            ExpectedError(ctx, "an integer", j);
            return std::nullopt;
        }
        v = *i;
    } else if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        // Compared before the cast, since a number above the signed maximum would turn negative:
        // 18446744073709551615 would become -1 and could pass the later check.
        if (u > static_cast<std::uint64_t>(hi)) {
            RangeError(ctx, j, lo, hi);
            return std::nullopt;
        }
        v = static_cast<std::int64_t>(u);
    } else {
        v = j.get<std::int64_t>();
    }
    // Catches what the unsigned branch did not test. With a range of -128 to 127, 200 already
    // failed above, while 200.0 and -200 fail here.
    if (v < lo || v > hi) {
        RangeError(ctx, j, lo, hi);
        return std::nullopt;
    }
    return v;
}

std::optional<std::uint64_t> ReadUnsigned(const Json& j, ReadContext& ctx, std::uint64_t hi) {
    if (!j.is_number()) {
        ExpectedError(ctx, "an integer", j);
        return std::nullopt;
    }
    std::uint64_t v = 0;
    if (j.is_number_float()) {
        const auto i = IntegralFloat(j);
        if (!i) {
            ExpectedError(ctx, "an integer", j);
            return std::nullopt;
        }
        // -1.0 is an integer, so it gets the range message. Casting it first would make a huge
        // positive number.
        if (*i < 0) {
            RangeError(ctx, j, 0, static_cast<long double>(hi));
            return std::nullopt;
        }
        v = static_cast<std::uint64_t>(*i);
    } else if (j.is_number_unsigned()) {
        v = j.get<std::uint64_t>();
    } else {
        RangeError(ctx, j, 0, static_cast<long double>(hi)); // a negative integer
        return std::nullopt;
    }
    if (v > hi) {
        RangeError(ctx, j, 0, static_cast<long double>(hi));
        return std::nullopt;
    }
    return v;
}

std::optional<double> ReadReal(const Json& j, ReadContext& ctx, bool single) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Tested while still a double, because narrowing a value outside float's range is
        // undefined. Infinities arrive as strings below and do not pass through this test.
        if (single && std::fabs(d) > std::numeric_limits<float>::max()) {
            ctx.Error(Describe(j) + " is out of range for a 32-bit float");
            return std::nullopt;
        }
        return d;
    }
    if (j.is_string()) { // JSON has no literal for these; curves use infinite tangents for steps
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    }
    ExpectedError(ctx, "a number", j);
    return std::nullopt;
}

Json WriteReal(double value, bool single) {
    // The JSON library would write a non-finite number as null, which ReadReal does not accept, so
    // these become the strings it knows.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (!single) return value;
    // The shortest decimal that reads back as the same float, so 0.1f is written as 0.1 and not 0.100000001.
    char buf[32];
    // The cast picks the float overload, which looks for the shortest text for a float and not for
    // a double. The byte held back leaves room for the terminator strtod needs.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(value));
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// On failure `out` may already hold the elements before the bad one. Callers read into a local
// array and use it only when this returns true, so that a value is not left half changed.
bool ReadFloats(const Json& j, ReadContext& ctx, float* out, std::size_t count) {
    if (!j.is_array() || j.size() != count) {
        ExpectedError(ctx, "an array of " + std::to_string(count) + " numbers", j);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        SerializationContext::Scope s(ctx, i);
        const auto v = ReadReal(j[i], ctx, true);
        if (!v) return false;
        out[i] = static_cast<float>(*v);
    }
    return true;
}

Json WriteFloats(const float* values, std::size_t count) {
    Json out = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(WriteReal(values[i], true));
    return out;
}

Json WriteEuler(const Quaternion& q) {
    // Rounded to a thousandth of a degree so that the float noise of the quaternion round trip does not show.
    const Vector3 e = q.EulerAngles();
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        double d = std::round(static_cast<double>(e[i]) * 1000.0) / 1000.0;
        // Rounding can reach a full turn: 359.9996 becomes 360.0 and is written as 0. The check
        // therefore has to follow the rounding.
        if (d >= 360.0) d -= 360.0;
        out.push_back(d + 0.0); // no "-0"
    }
    return out;
}

std::optional<Quaternion> ReadEuler(const Json& j, ReadContext& ctx) {
    float e[3];
    if (!ReadFloats(j, ctx, e, 3)) return std::nullopt;
    return Quaternion::Euler(e[0], e[1], e[2]);
}

namespace {
// Indexed by the numeric value of WrapMode when writing, and cast back from the index when
// reading, so the order here must match the enum.
constexpr const char* kWrapNames[] = {"Clamp", "Loop", "PingPong"};

void ReadWrapMode(WrapMode& mode, const Json& j, ReadContext& ctx) {
    if (j.is_string())
        for (int i = 0; i < 3; ++i)
            if (j.get_ref<const std::string&>() == kWrapNames[i]) {
                mode = static_cast<WrapMode>(i);
                return;
            }
    ExpectedError(ctx, "a wrap mode (Clamp, Loop or PingPong)", j);
}
} // namespace

Json WriteCurve(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.GetKeys()) {
        // ReadCurve takes the four numbers by position, so both places must keep this order. An
        // infinite tangent is written as a string by WriteReal.
        const float v[4] = {k.time, k.value, k.inTangent, k.outTangent};
        keys.push_back(WriteFloats(v, 4));
    }
    Json out = Json::object();
    out["keys"] = std::move(keys);
    out["preWrapMode"] = kWrapNames[static_cast<int>(curve.preWrapMode)];
    out["postWrapMode"] = kWrapNames[static_cast<int>(curve.postWrapMode)];
    return out;
}

// Members may come in any order, and those that are absent leave their part of the curve as it
// was.
void ReadCurve(AnimationCurve& curve, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) return ExpectedError(ctx, "an object with \"keys\"", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        SerializationContext::Scope s(ctx, it.key());
        if (it.key() == "preWrapMode") {
            ReadWrapMode(curve.preWrapMode, it.value(), ctx);
        } else if (it.key() == "postWrapMode") {
            ReadWrapMode(curve.postWrapMode, it.value(), ctx);
        } else if (it.key() == "keys") {
            if (!it.value().is_array()) {
                ExpectedError(ctx, "an array of keys", it.value());
                continue;
            }
            std::vector<Keyframe> keys;
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                SerializationContext::Scope ks(ctx, i);
                float v[4];
                if (!ReadFloats(it.value()[i], ctx, v, 4)) continue;
                // Times are compared exactly and the first key with a time wins. For times 0, 1
                // and 1 the third key is reported and two keys remain.
                const bool taken =
                    std::any_of(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time == v[0]; });
                if (taken) {
                    ctx.Error("another key already has time " + Describe(it.value()[i][0]));
                    continue;
                }
                keys.emplace_back(v[0], v[1], v[2], v[3]);
            }
            // The keys that could be read replace the old ones as a whole, even when others were
            // reported and dropped.
            curve.SetKeys(keys);
        } else {
            ctx.Error("a curve has no member '" + it.key() + "' (keys, preWrapMode, postWrapMode)");
        }
    }
}

// Falls back to the number when the enum is not registered or the value has no name.
Json WriteEnum(const EnumInfo* info, std::int64_t value) {
    if (info)
        if (const std::string* name = info->NameOf(value)) return *name;
    return value;
}

namespace {
std::string EnumNames(const EnumInfo& info) {
    std::string out;
    for (const auto& [n, v] : info.values)
        out += (out.empty() ? "" : ", ") + n + " = " + std::to_string(v);
    return out;
}
} // namespace

std::optional<std::int64_t> ReadEnum(const EnumInfo* info, const Json& j, ReadContext& ctx, std::int64_t lo,
                                     std::int64_t hi) {
    // A name gives its registered value directly, without the range test, since that value came
    // from the enum itself. If no names are registered, a string falls through and is reported as
    // not being a number.
    if (j.is_string() && info) {
        for (const auto& [n, v] : info->values)
            if (n == j.get_ref<const std::string&>()) return v;
        ctx.Error(Describe(j) + " is not a value of " + info->name + " (" + EnumNames(*info) + ")");
        return std::nullopt;
    }
    if (!j.is_number()) {
        ExpectedError(ctx, info ? "a name or number of " + info->name : std::string("a number"), j);
        return std::nullopt;
    }
    const auto v = ReadSigned(j, ctx, lo, hi);
    // Once names are registered a number has to match one of them. Without names only the range
    // decides.
    if (v && info && !info->NameOf(*v)) {
        ctx.Error(Describe(j) + " is not a value of " + info->name + " (" + EnumNames(*info) + ")");
        return std::nullopt;
    }
    return v;
}

std::optional<std::int64_t> ReadIntegerKey(const std::string& key, ReadContext& ctx, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    const auto r = std::from_chars(key.data(), key.data() + key.size(), v);
    // The whole key has to be used up: "12a" stops at the "a" and is refused, and so are an empty
    // key and one with a leading space.
    if (r.ec != std::errc() || r.ptr != key.data() + key.size()) {
        ctx.Error("key '" + key + "' is not an integer");
        return std::nullopt;
    }
    if (v < lo || v > hi) {
        ctx.Error("key '" + key + "' is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        return std::nullopt;
    }
    return v;
}

void WriteRecord(const TypeInfo& type, void* instance, Json& out, WriteContext& ctx) {
    // Runs before any field is read out, because the callback may change the values about to be
    // written.
    if (type.callbacks)
        if (ISerializationCallbacks* cb = type.callbacks(instance)) cb->OnBeforeSerialize();
    const TypeInfo* levels[kMaxLevels];
    const std::size_t n = Chain(type, levels);
    for (std::size_t i = 0; i < n; ++i) {
        void* part = type.PartOf(instance, *levels[i]);
        if (!part) continue;
        for (const FieldInfo& f : levels[i]->fields) {
            SerializationContext::Scope s(ctx, f.name);
            // If a derived type repeats a base field's name, the derived value is written later
            // and replaces the base's. FindField picks the same field on reading.
            out[f.name] = f.write(part, ctx);
        }
    }
}

void ReadRecord(const TypeInfo& type, void* instance, const Json& j, ReadContext& ctx, std::string_view skip) {
    if (!j.is_object()) return ExpectedError(ctx, "an object", j);
    // Driven by the members of the file and not by the type's fields, so a field the file leaves
    // out keeps its current value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!skip.empty() && it.key() == skip) continue;
        SerializationContext::Scope s(ctx, it.key());
        const FieldInfo* f = type.FindField(it.key());
        void* part = f ? type.PartOf(instance, *f->owner) : nullptr;
        if (!part) {
            ctx.Error(type.name + " has no field '" + it.key() + "'");
            continue;
        }
        f->read(part, it.value(), ctx);
    }
    // Queued after the fields, so the callbacks of nested records are handed over first. The
    // lambda holds a raw pointer: the instance must stay alive at the same address until the
    // context runs it.
    if (type.callbacks)
        if (ISerializationCallbacks* cb = type.callbacks(instance)) ctx.AfterRead([cb] { cb->OnAfterDeserialize(); });
}

// Both pointers must be instances of exactly `type`. Only registered fields are copied; other
// members of the target stay as they are.
void CopyRecord(const TypeInfo& type, void* to, const void* from) {
    const TypeInfo* levels[kMaxLevels];
    const std::size_t n = Chain(type, levels);
    for (std::size_t i = 0; i < n; ++i) {
        void* t = type.PartOf(to, *levels[i]);
        // PartOf takes a mutable pointer but only works out an address, so dropping const here
        // changes nothing in the source.
        const void* f = type.PartOf(const_cast<void*>(from), *levels[i]);
        if (t && f)
            for (const FieldInfo& field : levels[i]->fields)
                field.copy(t, f);
    }
}

// Fields whose type cannot hold references have an empty remap and are passed over.
void RemapRecord(const TypeInfo& type, void* instance, const CloneMap& map) {
    const TypeInfo* levels[kMaxLevels];
    const std::size_t n = Chain(type, levels);
    for (std::size_t i = 0; i < n; ++i)
        if (void* part = type.PartOf(instance, *levels[i]))
            for (const FieldInfo& f : levels[i]->fields)
                if (f.remap) f.remap(part, map);
}

const TypeInfo* ReadConcreteType(const Json& j, ReadContext& ctx, const TypeInfo* declared, bool polymorphic,
                                 std::string_view declaredName) {
    if (!declared) {
        ctx.Error("type " + std::string(declaredName) + " is not registered");
        return nullptr;
    }
    if (!j.is_object()) {
        ExpectedError(ctx, "null or an object", j);
        return nullptr;
    }
    // Without "$type" the declared type itself is meant.
    const TypeInfo* type = declared;
    const auto it = j.find("$type");
    if (it != j.end()) {
        // Ends with this block, so a missing "$type" below is reported at the object's own path.
        SerializationContext::Scope s(ctx, "$type");
        if (!it->is_string()) {
            ExpectedError(ctx, "a type name", *it);
            return nullptr;
        }
        const auto& name = it->get_ref<const std::string&>();
        type = TypeRegistry::Find(std::string_view(name));
        if (!type) {
            ctx.Error("unknown type '" + name + "'");
            return nullptr;
        }
        if (!type->IsA(*declared)) {
            ctx.Error("'" + name + "' is not derived from " + declared->name);
            return nullptr;
        }
        // Without virtual functions the real type of a value cannot be recovered from a base
        // pointer, so a derived one would later be treated as the base.
        if (type != declared && !polymorphic) {
            ctx.Error("only " + declared->name + " itself fits here: it has no virtual functions, so no derived type");
            return nullptr;
        }
    }
    // Also empty for types that derive from Object or have no default constructor, so those cannot
    // be owned values here.
    if (!type->createRecord) {
        ctx.Error(it == j.end() ? "missing \"$type\": " + declared->name + " cannot be made itself"
                                : "'" + type->name + "' cannot be made (abstract, or not a plain record)");
        return nullptr;
    }
    return type;
}

std::string TypeName(std::type_index type) {
    if (const TypeInfo* t = TypeRegistry::Find(type)) return t->name;
    // The registry is asked first. These two names are given by hand so that messages stay
    // readable when the classes are not registered.
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    return Demangle(type.name());
}

std::string ObjectTypeName(const Object& object) {
    return TypeName(typeid(object));
}

namespace {
/// "Rifle on 'Player'", "GameObject 'Player'".
std::string DescribeObject(const Object& o) {
    if (const auto* c = dynamic_cast<const Component*>(&o))
        return ObjectTypeName(o) + " on '" + c->GetGameObject().GetName() + "'";
    return ObjectTypeName(o) + " '" + o.GetName() + "'";
}
} // namespace

// The target itself has priority over its components. Among those, the first fit in component
// order wins, so with two matching components the second is not reachable through the object's id.
Object* FitReference(Object& target, bool (*fits)(Object&), bool searchComponents) {
    if (fits(target)) return &target;
    if (searchComponents)
        if (auto* go = dynamic_cast<GameObject*>(&target))
            for (std::size_t i = 0; i < go->ComponentCount(); ++i)
                if (fits(*go->GetComponentAt(i))) return go->GetComponentAt(i);
    return nullptr;
}

void ReadReference(const Json& j, ReadContext& ctx, bool allowRef, const ReadContext::Assign& assign,
                   const std::function<void()>& clear) {
    if (j.is_null()) {
        clear();
        return;
    }
    // Exactly one member is allowed: {"$ref": 5, "x": 1} falls through to the error at the end, as
    // does a "$ref" where `allowRef` is false.
    if (j.is_object() && j.size() == 1) {
        if (const auto ref = j.find("$ref"); allowRef && ref != j.end()) {
            SerializationContext::Scope s(ctx, "$ref");
            // The range is that of the id type, so only a non-integer or a number too large for it
            // is refused. ReadSigned has then reported it, and the return below avoids a second
            // error.
            if (const auto id = ReadSigned(*ref, ctx, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max()))
                ctx.RequestReference(*id, assign);
            return;
        }
        if (const auto asset = j.find("$asset"); asset != j.end()) {
            SerializationContext::Scope s(ctx, "$asset");
            if (!asset->is_string()) return ExpectedError(ctx, "an asset id", *asset);
            const auto& id = asset->get_ref<const std::string&>();
            // A null target was already reported by FindAsset. Otherwise `assign` runs now, and a
            // text it returns completes the sentence, as in "asset 'x' is of type A, expected B".
            if (Object* target = ctx.FindAsset(id))
                if (const std::string why = assign(*target); !why.empty()) ctx.Error("asset '" + id + "' " + why);
            return;
        }
    }
    ExpectedError(
        ctx, allowRef ? R"(null, {"$ref": id} or {"$asset": "asset id"})" : R"(null or {"$asset": "asset id"})", j);
}

Json WriteReference(const Object* target, WriteContext& ctx, bool allowRef) {
    if (!target) return nullptr;
    // An id in the same file is preferred to an asset id, so an object that has both is written as
    // "$ref".
    if (allowRef)
        if (const auto id = ctx.IdOf(*target)) return Json{{"$ref", *id}};
    if (std::string asset = ctx.AssetIdOf(*target); !asset.empty()) return Json{{"$asset", std::move(asset)}};
    // The error is reported and null is written in its place, so the output stays well formed but
    // the reference is lost.
    ctx.Error("refers to " + DescribeObject(*target) + ", which is neither in this file nor an asset");
    return nullptr;
}

} // namespace detail
} // namespace engine
