/*
 * Turns JSON text or files into animation clips, animator controllers and avatars, and lets
 * serialized fields refer to controllers and avatars by path. Each parse makes one Reader, which
 * collects errors while the Read functions walk the JSON and fill the asset; a single error is
 * enough for the result to carry no asset. A controller's clips are read before its layers,
 * because states look them up by name. The Shared functions put a weak-pointer cache in front of
 * loading and log the errors. The model clip source and the assets folder are process-wide,
 * guarded by mutexes, and affect the loads made after they are set.
 */
#include "platform/animation/AnimationAssetLoader.h"

#include "platform/animation/AnimationFieldCodecs.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/JsonText.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using JsonValue = nlohmann::json;

// Shortens a value for an error message: a dump of more than 60 bytes keeps its first 57 and gets
// three dots, so the result is never longer than 60.
std::string Describe(const JsonValue& j) {
    std::string s = j.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// Key and Index build the JSON paths shown in errors by appending one step to the parent's path.
// The root is the empty string, so Index(Key("", "clips"), 2) gives "/clips/2".
std::string Key(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "/" + std::to_string(i);
}

/// Reads values out of one file's JSON, collecting every problem with its JSON path.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    // Handed out as a mutable reference for two uses: readers compare its size before and after a
    // step to see whether that step failed, and the Parse functions move the list into their
    // result at the end.
    std::vector<std::string>& Errors() { return errors_; }

    // Recording an error does not stop the reading, so one pass can report many problems. The
    // root's empty path is shown as "/", as in "a.json: /: not valid JSON: ...".
    void Error(const std::string& path, const std::string& message) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    /// True when `j` is an object whose members are all in `allowed`; each unknown member is an error.
    bool Object(const JsonValue& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
        // A value that is no object gives false, and callers must then not read members from it.
        if (!j.is_object()) {
            Error(path, "expected an object, got " + Describe(j));
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view a : allowed)
                known = known || it.key() == a;
            if (!known) Error(Key(path, it.key()), "unknown member");
        }
        // Still true after unknown members: their errors are recorded, and the caller goes on to
        // read the members it knows, so their problems show up in the same pass.
        return true;
    }

    /// The member's array, or nullptr (an error when present but no array, or missing and required).
    const JsonValue* Array(const JsonValue& obj, std::string_view key, const std::string& path, bool required) {
        // Member reports a missing required array itself, so a null pointer here needs no second
        // error.
        const JsonValue* v = Member(obj, key, path, required);
        if (v && !v->is_array()) {
            Error(Key(path, key), "expected an array, got " + Describe(*v));
            return nullptr;
        }
        return v;
    }

    // Like Float, Int and Bool, this leaves `out` as it was when the member is absent or has the
    // wrong type. A default already set in the target therefore survives, and callers need no
    // separate check for optional members.
    void String(const JsonValue& obj, std::string_view key, const std::string& path, std::string& out,
                bool required = false) {
        if (const JsonValue* v = Member(obj, key, path, required)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Error(Key(path, key), "expected a string, got " + Describe(*v));
        }
    }

    void Float(const JsonValue& obj, std::string_view key, const std::string& path, float& out, bool required = false) {
        if (const JsonValue* v = Member(obj, key, path, required)) Number(*v, Key(path, key), out);
    }

    // Returns false and leaves `out` unchanged after an error. Callers that build a key from
    // several numbers use the result to drop the whole key.
    bool Number(const JsonValue& v, const std::string& path, float& out) {
        if (!v.is_number()) {
            Error(path, "expected a number, got " + Describe(v));
            return false;
        }
        const double d = v.get<double>();
        // The limit lies just below the largest float (about 3.4e38), so the cast below cannot
        // overflow to infinity.
        if (!std::isfinite(d) || std::abs(d) > 3.0e38) {
            Error(path, "the number " + Describe(v) + " is out of range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    void Bool(const JsonValue& obj, std::string_view key, const std::string& path, bool& out) {
        if (const JsonValue* v = Member(obj, key, path, false)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Error(Key(path, key), "expected true or false, got " + Describe(*v));
        }
    }

    // Takes numbers written as integers: 2.0 parses as a floating-point value and is an error even
    // though it is whole.
    void Int(const JsonValue& obj, std::string_view key, const std::string& path, int& out) {
        if (const JsonValue* v = Member(obj, key, path, false)) {
            if (v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX)
                out = static_cast<int>(v->get<long long>());
            else
                Error(Key(path, key), "expected a 32-bit integer, got " + Describe(*v));
        }
    }

    /// Reads a list of strings.
    void Strings(const JsonValue& obj, std::string_view key, const std::string& path, std::vector<std::string>& out) {
        // Good entries are appended and bad ones skipped after an error, so after a failure
        // positions in `out` need not match those in the JSON array.
        const JsonValue* a = Array(obj, key, path, false);
        if (!a) return;
        for (std::size_t i = 0; i < a->size(); ++i) {
            if ((*a)[i].is_string())
                out.push_back((*a)[i].get<std::string>());
            else
                Error(Index(Key(path, key), i), "expected a string, got " + Describe((*a)[i]));
        }
    }

    /// One of `names` (case-sensitive), as its index; -1 after an error.
    int Choice(const JsonValue& obj, std::string_view key, const std::string& path,
               std::initializer_list<std::string_view> names, bool required) {
        // Callers cast the returned index straight to an enum, so the order of `names` must follow
        // the enum's values; inserting a name in the middle shifts those after it. An absent
        // optional member also gives -1, but without an error.
        std::string text;
        const JsonValue* v = Member(obj, key, path, required);
        if (!v) return -1;
        if (v->is_string()) {
            text = v->get<std::string>();
            int i = 0;
            for (std::string_view n : names) {
                if (n == text) return i;
                ++i;
            }
        }
        std::string list;
        for (std::string_view n : names)
            list += (list.empty() ? "" : ", ") + std::string(n);
        Error(Key(path, key), "expected one of " + list + ", got " + Describe(*v));
        return -1;
    }

private:
    // The pointer refers into `obj`, so it is valid only while the parsed document lives and is
    // unchanged. An explicit null counts as present: "speed": null is reported as a wrong type,
    // not treated as absent.
    const JsonValue* Member(const JsonValue& obj, std::string_view key, const std::string& path, bool required) {
        const auto it = obj.find(std::string(key));
        if (it == obj.end()) {
            if (required) Error(Key(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    std::string file_;
    std::vector<std::string> errors_;
};

// A syntax error has no JSON path to point at, so it is reported at the root with the parser's own
// message.
std::optional<JsonValue> ParseJson(std::string_view text, Reader& r) {
    JsonTextError error;
    std::optional<JsonValue> json = ParseJsonText<JsonValue>(text, error);
    if (!json) r.Error("", "not valid JSON: " + error.message);
    return json;
}

// Opens in binary mode so that the parser gets the bytes exactly as stored. An empty file gives an
// empty string rather than nullopt; nullopt means it could not be opened.
std::optional<std::string> ReadFile(const std::string& path, Reader& r) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.Error("", "cannot be read");
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------- clips

/// Reads [t, v1, ..., vN] keys: times rising, within the clip.
template <std::size_t N>
bool VectorKeys(Reader& r, const JsonValue& keys, const std::string& path, float length,
                std::vector<std::pair<float, std::array<float, N>>>& out) {
    // Unlike an absent member, an empty key array is an error: a channel that should not be
    // animated must be left out of the bone.
    if (!keys.is_array() || keys.empty()) {
        r.Error(path, "expected a non-empty array of keys, got " + Describe(keys));
        return false;
    }
    // The reader may already hold errors from elsewhere, so success is judged by whether the count
    // grew during this call. On failure `out` can hold just some of the keys, and callers discard
    // it.
    const std::size_t before = r.Errors().size();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string kp = Index(path, i);
        const JsonValue& k = keys[i];
        // Each key holds the time followed by N values, so position keys (N = 3) have four
        // elements and quaternion keys (N = 4) have five.
        if (!k.is_array() || k.size() != N + 1) {
            r.Error(kp, "expected [time, " + std::to_string(N) + " values], got " + Describe(k));
            continue;
        }
        std::pair<float, std::array<float, N>> key{};
        // Number is called before `&& ok` in the loop below, so every component is checked and
        // reported even after an earlier one failed.
        bool ok = r.Number(k[0], Index(kp, 0), key.first);
        for (std::size_t c = 0; c < N; ++c)
            ok = r.Number(k[c + 1], Index(kp, c + 1), key.second[c]) && ok;
        if (!ok) continue;
        // Both ends are allowed: in a 1 s clip a key at 1.0 is fine and one at 1.2 is an error.
        // The next test compares with the last accepted key, so times 0, 0.5, 0.5 fail at the
        // third, and a rejected key does not affect those after it.
        if (key.first < 0.0f || key.first > length)
            r.Error(Index(kp, 0),
                    "time " + Describe(k[0]) + " lies outside the clip (0 to " + Describe(length) + " s)");
        else if (!out.empty() && key.first <= out.back().first)
            r.Error(Index(kp, 0), "time " + Describe(k[0]) + " does not come after the key before it");
        else
            out.push_back(key);
    }
    return r.Errors().size() == before;
}

std::vector<std::pair<float, Vector3>> ToVector3Keys(const std::vector<std::pair<float, std::array<float, 3>>>& keys) {
    std::vector<std::pair<float, Vector3>> out;
    for (const auto& [t, v] : keys)
        out.push_back({t, Vector3(v[0], v[1], v[2])});
    return out;
}

// Fills one bone's track. Each channel is optional and is set only if all of its keys were good; a
// bad channel does not keep the others from being checked.
void ReadBone(Reader& r, const JsonValue& j, const std::string& path, AnimationClip& clip) {
    if (!r.Object(j, path, {"path", "position", "rotation", "euler", "scale"})) return;
    std::string bonePath;
    r.String(j, "path", path, bonePath, true);
    // Tested before Track is asked for the path, so that a second entry for the same bone cannot
    // overwrite keys the first one set.
    if (clip.FindTrack(bonePath) >= 0) {
        r.Error(Key(path, "path"), "bone path '" + bonePath + "' already has a track");
        return;
    }
    BoneTrack& track = clip.Track(bonePath);
    if (j.contains("position")) {
        std::vector<std::pair<float, std::array<float, 3>>> keys;
        if (VectorKeys<3>(r, j["position"], Key(path, "position"), clip.length, keys))
            track.SetPositionKeys(ToVector3Keys(keys));
    }
    // With both present the error is recorded and only the rotation keys are read, since the
    // branches below exclude each other.
    if (j.contains("rotation") && j.contains("euler"))
        r.Error(Key(path, "euler"), "a bone has either rotation (quaternion) or euler keys, not both");
    if (j.contains("rotation")) {
        std::vector<std::pair<float, std::array<float, 4>>> keys;
        if (VectorKeys<4>(r, j["rotation"], Key(path, "rotation"), clip.length, keys)) {
            std::vector<std::pair<float, Quaternion>> q;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const auto& v = keys[i].second;
                const Quaternion raw(v[0], v[1], v[2], v[3]);
                // Such a key has no direction to normalize. The dot product is the squared length,
                // so the bound rejects lengths under 0.001: (0, 0, 0, 0.0005) gives 2.5e-7 and
                // fails. The index `i` matches the JSON array because VectorKeys succeeds only
                // when it dropped no key.
                if (Quaternion::Dot(raw, raw) < 1e-6f)
                    r.Error(Index(Key(path, "rotation"), i), "a rotation key must not be (0, 0, 0, 0)");
                q.push_back({keys[i].first, raw});
            }
            track.SetRotationKeys(q);
        }
    } else if (j.contains("euler")) {
        std::vector<std::pair<float, std::array<float, 3>>> keys;
        if (VectorKeys<3>(r, j["euler"], Key(path, "euler"), clip.length, keys))
            track.SetEulerKeys(ToVector3Keys(keys));
    }
    if (j.contains("scale")) {
        std::vector<std::pair<float, std::array<float, 3>>> keys;
        if (VectorKeys<3>(r, j["scale"], Key(path, "scale"), clip.length, keys))
            track.SetScaleKeys(ToVector3Keys(keys));
    }
}

/// [t, v] keys get the slopes of their neighbouring segments (straight lines); [t, v, in, out] keep their own.
void ReadCurve(Reader& r, const JsonValue& j, const std::string& path, AnimationClip& clip) {
    if (!r.Object(j, path, {"attribute", "keys"})) return;
    std::string attribute;
    r.String(j, "attribute", path, attribute, true);
    const JsonValue* keys = r.Array(j, "keys", path, true);
    if (!keys) return;
    std::vector<Keyframe> frames;
    // Runs parallel to `frames`, with one flag for each accepted key; a rejected key must be added
    // to neither, or the flags would shift.
    std::vector<bool> explicitTangents;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const JsonValue& k = (*keys)[i];
        const std::string kp = Index(Key(path, "keys"), i);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            r.Error(kp, "expected [time, value] or [time, value, inTangent, outTangent], got " + Describe(k));
            continue;
        }
        // A two-element key leaves both tangents at zero here, and the second loop replaces them
        // where there is a neighbour.
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        bool ok = true;
        for (std::size_t c = 0; c < k.size(); ++c)
            ok = r.Number(k[c], Index(kp, c), v[c]) && ok;
        if (!ok) continue;
        // Times must rise strictly: besides the order of the curve, the slopes below divide by the
        // difference between neighbouring times, which would be zero for equal ones.
        if (!frames.empty() && v[0] <= frames.back().time) {
            r.Error(Index(kp, 0), "time " + Describe(k[0]) + " does not come after the key before it");
            continue;
        }
        frames.emplace_back(v[0], v[1], v[2], v[3]);
        explicitTangents.push_back(k.size() == 4);
    }
    // Slopes need the next key as well, so this runs once all keys are in. For [0, 0], [2, 4], [3,
    // 4] the first key goes out at 4 / 2 = 2, the second comes in at 2 and goes out at 0. The
    // first key's in tangent, the last one's out tangent and both of a lone key stay zero.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (explicitTangents[i]) continue;
        if (i > 0)
            frames[i].inTangent = (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
        if (i + 1 < frames.size())
            frames[i].outTangent = (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
    }
    AnimationCurve curve;
    curve.SetKeys(frames);
    clip.AddFloatTrack(attribute, std::move(curve));
}

// The event is added even if some of its members were wrong; that does no harm, because ReadClip
// then returns no clip at all.
void ReadEvent(Reader& r, const JsonValue& j, const std::string& path, AnimationClip& clip) {
    if (!r.Object(
            j, path,
            {"time", "functionName", "floatParameter", "intParameter", "stringParameter", "objectReferenceParameter"}))
        return;
    AnimationClipEvent e;
    r.Float(j, "time", path, e.time, true);
    r.String(j, "functionName", path, e.functionName, true);
    r.Float(j, "floatParameter", path, e.floatParameter);
    r.Int(j, "intParameter", path, e.intParameter);
    r.String(j, "stringParameter", path, e.stringParameter);
    r.String(j, "objectReferenceParameter", path, e.objectReferenceParameter);
    // The reference is resolved to an object now, so a name that cannot be resolved shows up as a
    // load error with its path. The text is kept beside the object.
    if (!e.objectReferenceParameter.empty()) {
        std::string error;
        if (auto found = AnimationEventObjects::Resolve(e.objectReferenceParameter, error))
            e.objectParameter = std::move(*found);
        else
            r.Error(Key(path, "objectReferenceParameter"), error);
    }
    clip.AddEvent(std::move(e));
}

// Used both for a clip file of its own and for a clip written inside a controller. In the second
// case `r` is the controller's reader, so the clip's source is the controller file.
std::shared_ptr<AnimationClip> ReadClip(Reader& r, const JsonValue& j, const std::string& path) {
    // Errors of earlier clips in the same controller must not make this one fail, so only errors
    // added from here on count.
    const std::size_t before = r.Errors().size();
    if (!r.Object(j, path, {"name", "length", "frameRate", "loop", "bones", "curves", "events"})) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->source = r.File();
    r.String(j, "name", path, clip->name, true);
    r.Float(j, "length", path, clip->length, true);
    r.Float(j, "frameRate", path, clip->frameRate);
    r.Bool(j, "loop", path, clip->loop);
    // The key times of the bones are checked against the length, so a clip without a positive one
    // stops here instead of reporting each key as out of range.
    if (!(clip->length > 0.0f)) {
        r.Error(Key(path, "length"), "must be a positive number of seconds, not " + Describe(clip->length));
        return nullptr;
    }
    if (const JsonValue* bones = r.Array(j, "bones", path, false))
        for (std::size_t i = 0; i < bones->size(); ++i)
            ReadBone(r, (*bones)[i], Index(Key(path, "bones"), i), *clip);
    if (const JsonValue* curves = r.Array(j, "curves", path, false))
        for (std::size_t i = 0; i < curves->size(); ++i)
            ReadCurve(r, (*curves)[i], Index(Key(path, "curves"), i), *clip);
    if (const JsonValue* events = r.Array(j, "events", path, false))
        for (std::size_t i = 0; i < events->size(); ++i)
            ReadEvent(r, (*events)[i], Index(Key(path, "events"), i), *clip);
    // Runs once all tracks, curves and events are in, so it sees the whole clip. These problems
    // are reported at the clip's own path.
    for (const std::string& problem : clip->Validate())
        r.Error(path, problem);
    return r.Errors().size() == before ? clip : nullptr;
}

// ---------------------------------------------------------------- controllers

using ClipsByName = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

// The mutex guards both functions. They are used as a pair, and model clips are read only when
// both are set.
struct ModelClips {
    std::mutex mutex;
    AnimationAssetLoader::ClipSource source;
    std::function<bool(const std::string&)> accepts;
};

// A function-local static is built on first use and its construction is thread-safe, so the source
// can be set at any point, even during the start-up of other static objects.
ModelClips& ModelClipState() {
    static ModelClips state;
    return state;
}

/// The clips of a "file" or "file#clip" entry that names a model, or nullopt when no source takes the file.
std::optional<std::vector<std::shared_ptr<const AnimationClip>>>
ReadModelClips(Reader& r, const std::string& entry, const std::string& directory, const std::string& path) {
    ModelClips& m = ModelClipState();
    AnimationAssetLoader::ClipSource source;
    {
        // The lock covers the check and the copy but not the reading: a slow model load then
        // blocks no one, and the source may itself cause further clip loads. `accepts` does run
        // under the lock, so it must not call SetModelClipSource, which would deadlock.
        const std::lock_guard lock(m.mutex);
        // "hero.glb#Run" gives "hero.glb". Without a '#', rfind returns npos and substr keeps the
        // whole entry. This name is passed on as written, not yet joined to the directory.
        const std::string file = entry.substr(0, entry.rfind('#'));
        if (!m.source || !m.accepts || !m.accepts(file)) return std::nullopt;
        source = m.source;
    }
    std::string error;
    // The source gets the full entry including any "#clip" part, joined to the controller's
    // directory. It can return clips and an error together; the clips are still added, so later
    // name lookups do not fail as well.
    auto clips = source((std::filesystem::path(directory) / entry).generic_string(), error);
    if (!error.empty()) r.Error(path, error);
    return clips;
}

// A null clip is one that failed to load and is skipped. When two clips share a name the first
// keeps it, since states refer to clips by name alone.
void AddClip(Reader& r, const std::string& path, std::shared_ptr<const AnimationClip> clip, ClipsByName& clips) {
    if (!clip) return;
    if (clips.count(clip->name))
        r.Error(path, "clip name '" + clip->name + "' is used twice");
    else
        clips[clip->name] = std::move(clip);
}

// An entry is a model file, a clip file or an inline clip object. Strings are offered to the model
// source first and are read as clip JSON only if it declines them.
void ReadClips(Reader& r, const JsonValue& j, const std::string& directory, ClipsByName& clips) {
    const JsonValue* list = r.Array(j, "clips", "", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = Index("/clips", i);
        const JsonValue& entry = (*list)[i];
        std::shared_ptr<const AnimationClip> clip;
        if (entry.is_string()) {
            if (auto fromModel = ReadModelClips(r, entry.get<std::string>(), directory, path)) {
                for (auto& c : *fromModel)
                    AddClip(r, path, std::move(c), clips);
                // A model can yield several clips, all added above, so the single-clip path at the
                // end of the loop is skipped.
                continue;
            }
            const std::string file = (std::filesystem::path(directory) / entry.get<std::string>()).generic_string();
            // LoadClip uses a reader of its own, so its messages already name the clip file. They
            // are wrapped in the controller's path, giving "hero.json: /clips/0: run.json:
            // /length: missing".
            auto loaded = AnimationAssetLoader::LoadClip(file);
            for (const std::string& e : loaded.errors)
                r.Error(path, e);
            clip = loaded.asset;
        } else if (entry.is_object()) {
            clip = ReadClip(r, entry, path);
        } else {
            r.Error(path, "expected a clip file name or a clip object, got " + Describe(entry));
        }
        AddClip(r, path, std::move(clip), clips);
    }
}

// Returns null when the clip is not found. A missing or non-string member leaves the name empty
// and was already reported by String, so it is not reported again as an unknown clip.
std::shared_ptr<const AnimationClip> FindClip(Reader& r, const ClipsByName& clips, const JsonValue& obj,
                                              const std::string& path) {
    std::string name;
    r.String(obj, "clip", path, name, true);
    const auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    if (!name.empty()) r.Error(Key(path, "clip"), "no clip named '" + name + "' in /clips");
    return nullptr;
}

void ReadParameter(Reader& r, const JsonValue& j, const std::string& path, AnimatorController& c) {
    if (!r.Object(j, path, {"name", "type", "default"})) return;
    AnimatorControllerParameter p;
    r.String(j, "name", path, p.name, true);
    // Read before the default, because the type decides which JSON type the default must have.
    // Without a valid type the parameter is dropped.
    const int type = r.Choice(j, "type", path, {"Float", "Int", "Bool", "Trigger"}, true);
    if (type < 0) return;
    p.type = static_cast<AnimatorControllerParameterType>(type);
    if (j.contains("default")) {
        switch (p.type) {
        case AnimatorControllerParameterType::Float:
            r.Float(j, "default", path, p.defaultFloat);
            break;
        case AnimatorControllerParameterType::Int:
            r.Int(j, "default", path, p.defaultInt);
            break;
        case AnimatorControllerParameterType::Bool:
        // A trigger's default is a boolean and shares the field with Bool.
        case AnimatorControllerParameterType::Trigger:
            r.Bool(j, "default", path, p.defaultBool);
            break;
        }
    }
    c.parameters.push_back(std::move(p));
}

/// A 1D child is placed by a threshold, a 2D one by a position [x, y].
void ReadBlendTreeChild(Reader& r, const JsonValue& j, const std::string& path, const ClipsByName& clips, bool twoD,
                        AnimatorState& s) {
    // The allowed members depend on the tree's type, so a threshold in a 2D tree, or a position in
    // a 1D one, is reported as an unknown member.
    if (!r.Object(j, path, {"clip", twoD ? "position" : "threshold"})) return;
    BlendTreeChild child;
    child.clip = FindClip(r, clips, j, path);
    if (!twoD) {
        r.Float(j, "threshold", path, child.threshold, true);
    } else if (const JsonValue* position = r.Array(j, "position", path, true)) {
        if (position->size() != 2) {
            r.Error(Key(path, "position"), "expected [x, y], got " + Describe(*position));
            return;
        }
        const bool ok = r.Number((*position)[0], Index(Key(path, "position"), 0), child.position.x) &&
                        r.Number((*position)[1], Index(Key(path, "position"), 1), child.position.y);
        if (!ok) return;
    }
    // A child without a clip is left out, so every child in the tree has one.
    if (child.clip) s.blendTree.children.push_back(std::move(child));
}

void ReadBlendTree(Reader& r, const JsonValue& tree, const std::string& path, const ClipsByName& clips,
                   AnimatorState& s) {
    // The type comes first because it decides which parameters and child members are legal. An
    // absent or unknown type keeps the state's default type, and the rest is checked against that.
    if (tree.contains("type")) {
        const int t = r.Choice(tree, "type", path, {"1D", "FreeformDirectional2D", "FreeformCartesian2D"}, false);
        if (t >= 0) s.blendTree.type = static_cast<BlendTreeType>(t);
    }
    // Every type but Simple1D is treated as 2D, so a further 1D kind would need a change here too.
    const bool twoD = s.blendTree.type != BlendTreeType::Simple1D;
    r.String(tree, "parameter", path, s.blendTree.parameter, true);
    if (twoD)
        r.String(tree, "parameterY", path, s.blendTree.parameterY, true);
    else if (tree.contains("parameterY"))
        r.Error(Key(path, "parameterY"), "only a 2D blend tree reads a second parameter");
    if (const JsonValue* children = r.Array(tree, "children", path, true))
        for (std::size_t i = 0; i < children->size(); ++i)
            ReadBlendTreeChild(r, (*children)[i], Index(Key(path, "children"), i), clips, twoD, s);
}

/// Hands the errors of a behaviour's fields to the reader, under the entry's path.
class BehaviourFieldsContext : public ReadContext {
public:
    // Holds a reference to the reader and must not outlive it; ReadBehaviours makes one for each
    // entry on its stack.
    BehaviourFieldsContext(Reader& r, std::string path) : ReadContext(r.File()), r_(r), path_(std::move(path)) {}

protected:
    // The two paths are joined without a separator: "/layers/0/behaviours/1/fields" followed by
    // "/speed" points at that one field.
    void OnError(const std::string& path, const std::string& message) override { r_.Error(path_ + path, message); }

private:
    Reader& r_;
    std::string path_;
};

/// `behaviours`: type names, or {"type": name, "fields": {...}} entries whose fields are read through the type
/// registry once here, so that every animator copies them.
void ReadBehaviours(Reader& r, const JsonValue& j, const std::string& path, std::vector<StateBehaviourEntry>& out) {
    const JsonValue* a = r.Array(j, "behaviours", path, false);
    if (!a) return;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const JsonValue& e = (*a)[i];
        const std::string ep = Index(Key(path, "behaviours"), i);
        if (e.is_string()) {
            // A bare name is stored as it stands, without settings and without checking here that
            // the type exists.
            out.emplace_back(e.get<std::string>());
            continue;
        }
        if (!e.is_object()) {
            r.Error(ep, "expected a type name or an object, got " + Describe(e));
            continue;
        }
        if (!r.Object(e, ep, {"type", "fields"})) continue;
        StateBehaviourEntry entry{std::string()};
        r.String(e, "type", ep, entry.type, true);
        // A missing or empty type leaves nothing to read the fields with, so the entry is dropped.
        if (entry.type.empty()) continue;
        if (e.contains("fields")) {
            BehaviourFieldsContext ctx(r, Key(ep, "fields"));
            // The fields are dumped to text and parsed again to turn the JsonValue of this
            // document into the Json that Read takes.
            auto settings = StateMachineBehaviour::Read(entry.type, Json::parse(e["fields"].dump()), ctx);
            // Without settings the entry is dropped rather than kept with its defaults, which
            // would hide that its fields were not applied.
            if (!settings) continue;
            entry.settings = std::move(settings);
        }
        out.push_back(std::move(entry));
    }
}

// The state is added to the layer even after errors in its members, so reading can go on;
// ParseController builds nothing from a list with errors.
void ReadState(Reader& r, const JsonValue& j, const std::string& path, const ClipsByName& clips,
               AnimatorControllerLayer& layer) {
    if (!r.Object(j, path, {"name", "clip", "blendTree", "speed", "speedParameter", "tag", "behaviours"})) return;
    AnimatorState s;
    r.String(j, "name", path, s.name, true);
    r.Float(j, "speed", path, s.speed);
    r.String(j, "speedParameter", path, s.speedParameter);
    r.String(j, "tag", path, s.tag);
    ReadBehaviours(r, j, path, s.behaviours);
    // With both present only the clip is read below. With neither, the state is accepted here and
    // simply has no clip or tree.
    if (j.contains("clip") && j.contains("blendTree"))
        r.Error(Key(path, "blendTree"), "a state plays either a clip or a blend tree, not both");
    if (j.contains("clip")) {
        s.clip = FindClip(r, clips, j, path);
    } else if (j.contains("blendTree")) {
        const JsonValue& tree = j["blendTree"];
        const std::string tp = Key(path, "blendTree");
        // Set before the tree is checked, so the state counts as having a blend tree even if the
        // tree itself turns out malformed.
        s.hasBlendTree = true;
        if (r.Object(tree, tp, {"type", "parameter", "parameterY", "children"})) ReadBlendTree(r, tree, tp, clips, s);
    }
    layer.states.push_back(std::move(s));
}

// The states in `from` and `to` are kept as names and not looked up here, so a transition may be
// read whatever states the layer has.
void ReadTransition(Reader& r, const JsonValue& j, const std::string& path, AnimatorControllerLayer& layer) {
    if (!r.Object(j, path,
                  {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                   "canTransitionToSelf"}))
        return;
    AnimatorStateTransition t;
    r.String(j, "from", path, t.from, true);
    r.String(j, "to", path, t.to, true);
    r.Bool(j, "hasExitTime", path, t.hasExitTime);
    r.Float(j, "exitTime", path, t.exitTime);
    r.Float(j, "duration", path, t.duration);
    r.Bool(j, "fixedDuration", path, t.hasFixedDuration);
    r.Bool(j, "canTransitionToSelf", path, t.canTransitionToSelf);
    if (const JsonValue* conditions = r.Array(j, "conditions", path, false)) {
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            const std::string cp = Index(Key(path, "conditions"), i);
            const JsonValue& cj = (*conditions)[i];
            if (!r.Object(cj, cp, {"parameter", "mode", "threshold"})) continue;
            AnimatorCondition c;
            r.String(cj, "parameter", cp, c.parameter, true);
            const int mode = r.Choice(cj, "mode", cp, {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}, true);
            r.Float(cj, "threshold", cp, c.threshold);
            // A condition whose mode is unknown is left out. The transition would then fire more
            // easily, but the recorded error keeps the controller from being built.
            if (mode >= 0) {
                c.mode = static_cast<AnimatorConditionMode>(mode);
                t.conditions.push_back(std::move(c));
            }
        }
    }
    layer.transitions.push_back(std::move(t));
}

// Reads one layer and adds it as a whole. Members that are absent, such as weight or blending,
// keep the defaults of AnimatorControllerLayer.
void ReadLayer(Reader& r, const JsonValue& j, const std::string& path, const ClipsByName& clips,
               AnimatorController& c) {
    if (!r.Object(
            j, path,
            {"name", "weight", "blending", "mask", "iKPass", "behaviours", "defaultState", "states", "transitions"}))
        return;
    AnimatorControllerLayer layer;
    r.String(j, "name", path, layer.name, true);
    r.Float(j, "weight", path, layer.defaultWeight);
    if (j.contains("blending")) {
        const int b = r.Choice(j, "blending", path, {"Override", "Additive"}, false);
        if (b >= 0) layer.blending = static_cast<AnimatorLayerBlendingMode>(b);
    }
    r.Strings(j, "mask", path, layer.mask);
    r.Bool(j, "iKPass", path, layer.iKPass);
    ReadBehaviours(r, j, path, layer.behaviours);
    r.String(j, "defaultState", path, layer.defaultState);
    if (const JsonValue* states = r.Array(j, "states", path, true))
        for (std::size_t i = 0; i < states->size(); ++i)
            ReadState(r, (*states)[i], Index(Key(path, "states"), i), clips, layer);
    if (const JsonValue* transitions = r.Array(j, "transitions", path, false))
        for (std::size_t i = 0; i < transitions->size(); ++i)
            ReadTransition(r, (*transitions)[i], Index(Key(path, "transitions"), i), layer);
    c.layers.push_back(std::move(layer));
}

// Loads an asset at most once while someone uses it. The statics exist separately for each pair of
// T and Load, so controllers and avatars have their own cache and mutex.
template <class T, class Load> std::shared_ptr<const T> Shared(const std::string& path, Load load) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const T>> cache;
    // Different spellings share an entry: "anim/./hero.json" and "anim/hero.json" give the same
    // key. This works on the text alone and does not follow symbolic links. The key also becomes
    // the asset's source, which UnresolveField relies on.
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    // Held during the load as well, so two threads asking for one file at once read it a single
    // time. The price is that other loads of the same kind wait, and `load` must not call back
    // into the same Shared, as the mutex is not recursive.
    std::lock_guard lock(mutex);
    // The cache holds weak pointers and keeps nothing alive: once the last user lets go, the next
    // call reads the file again. A failed load stores an empty pointer, so it is tried, and
    // logged, again at each call.
    if (auto alive = cache[key].lock()) return alive;
    AnimationAssetResult<T> loaded = load(key);
    for (const std::string& e : loaded.errors)
        Log::Error("{0}", e);
    cache[key] = loaded.asset;
    return loaded.asset;
}

} // namespace

AnimationAssetResult<AnimationClip> AnimationAssetLoader::ParseClip(std::string_view text,
                                                                    const std::string& fileName) {
    Reader r(fileName);
    AnimationAssetResult<AnimationClip> result;
    if (const auto j = ParseJson(text, r)) result.asset = ReadClip(r, *j, "");
    result.errors = std::move(r.Errors());
    // Keeps the rule the Parse functions share: an asset is returned only when the error list is
    // empty. The errors must be moved into the result before this test.
    if (!result.errors.empty()) result.asset.reset();
    return result;
}

// The path serves as the file name in errors and as the clip's source. Nothing is cached here, so
// each call reads the file and makes a new clip.
AnimationAssetResult<AnimationClip> AnimationAssetLoader::LoadClip(const std::string& path) {
    Reader r(path);
    if (const auto text = ReadFile(path, r)) return ParseClip(*text, path);
    return {nullptr, std::move(r.Errors())};
}

AnimationAssetResult<AnimatorController> AnimationAssetLoader::ParseController(std::string_view text,
                                                                               const std::string& fileName,
                                                                               const std::string& directory) {
    // `directory` is the base for the file names in "clips"; the text itself may come from
    // anywhere.
    Reader r(fileName);
    AnimationAssetResult<AnimatorController> result;
    const auto j = ParseJson(text, r);
    if (j && r.Object(*j, "", {"name", "clips", "parameters", "layers"})) {
        AnimatorController c;
        c.source = fileName;
        r.String(*j, "name", "", c.name, true);
        // Needed only while parsing: states and blend trees take shared ownership of the clips
        // they use, and the map lets go of the others on return.
        ClipsByName clips;
        // Must come before the layers, whose states and blend trees look up their clips by name in
        // this map.
        ReadClips(r, *j, directory, clips);
        if (const JsonValue* parameters = r.Array(*j, "parameters", "", false))
            for (std::size_t i = 0; i < parameters->size(); ++i)
                ReadParameter(r, (*parameters)[i], Index("/parameters", i), c);
        if (const JsonValue* layers = r.Array(*j, "layers", "", true))
            for (std::size_t i = 0; i < layers->size(); ++i)
                ReadLayer(r, (*layers)[i], Index("/layers", i), clips, c);
        // After an error the controller can lack parameters, conditions or clips, and building it
        // would add misleading follow-up errors. Errors from Build itself are reported at the root
        // and also leave the result without an asset.
        if (r.Errors().empty()) {
            AnimatorControllerBuild built = AnimatorController::Build(std::move(c));
            for (const std::string& e : built.errors)
                r.Error("", e);
            result.asset = std::move(built.controller);
        }
    }
    result.errors = std::move(r.Errors());
    if (!result.errors.empty()) result.asset.reset();
    return result;
}

// Clip files are looked up relative to the controller's own folder, so "run.json" in
// "anim/hero.json" means "anim/run.json".
AnimationAssetResult<AnimatorController> AnimationAssetLoader::LoadController(const std::string& path) {
    Reader r(path);
    if (const auto text = ReadFile(path, r))
        return ParseController(*text, path, std::filesystem::path(path).parent_path().generic_string());
    return {nullptr, std::move(r.Errors())};
}

AnimationAssetResult<Avatar> AnimationAssetLoader::ParseAvatar(std::string_view text, const std::string& fileName) {
    Reader r(fileName);
    AnimationAssetResult<Avatar> result;
    const auto j = ParseJson(text, r);
    if (j && r.Object(*j, "", {"name", "rootMotionBone", "bones"})) {
        auto avatar = std::make_shared<Avatar>();
        avatar->source = fileName;
        r.String(*j, "name", "", avatar->name, true);
        r.String(*j, "rootMotionBone", "", avatar->rootMotionBone);
        // The member names here are bone names, so they are checked one by one against the enum
        // instead of through Object's fixed list.
        const auto bones = j->find("bones");
        if (bones == j->end()) {
            r.Error("/bones", "missing");
        } else if (!bones->is_object()) {
            r.Error("/bones", "expected an object of bone name to path, got " + Describe(*bones));
        } else {
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                const auto bone = HumanBodyBoneFromName(it.key());
                if (!bone)
                    r.Error(Key("/bones", it.key()), "not a HumanBodyBones name");
                else if (!it->is_string() || it->get<std::string>().empty())
                    r.Error(Key("/bones", it.key()), "expected a bone path, got " + Describe(*it));
                else
                    avatar->SetBonePath(*bone, it->get<std::string>());
            }
        }
        // Set even when some bones were wrong; the check at the end takes it away again.
        result.asset = std::move(avatar);
    }
    result.errors = std::move(r.Errors());
    if (!result.errors.empty()) result.asset.reset();
    return result;
}

AnimationAssetResult<Avatar> AnimationAssetLoader::LoadAvatar(const std::string& path) {
    Reader r(path);
    if (const auto text = ReadFile(path, r)) return ParseAvatar(*text, path);
    return {nullptr, std::move(r.Errors())};
}

// Gives null when the load fails; the reasons go to the log instead of the caller. The returned
// pointer is shared with every other holder of the same file, which is why the asset is const.
std::shared_ptr<const AnimatorController> AnimationAssetLoader::SharedController(const std::string& path) {
    return Shared<AnimatorController>(path, [](const std::string& p) { return LoadController(p); });
}

std::shared_ptr<const Avatar> AnimationAssetLoader::SharedAvatar(const std::string& path) {
    return Shared<Avatar>(path, [](const std::string& p) { return LoadAvatar(p); });
}

// ---------------------------------------------------------------- designer-set fields

namespace {

struct FieldFolder {
    std::mutex mutex;
    std::string folder;
};

FieldFolder& AssetsFolderState() {
    static FieldFolder state;
    return state;
}

/// A relative path read under the assets folder; others as they are.
std::string ResolveField(const std::string& path) {
    // With no folder set, or for an absolute path, the text is returned untouched. With the folder
    // "assets", "anim/hero.json" becomes "assets/anim/hero.json".
    FieldFolder& f = AssetsFolderState();
    const std::lock_guard lock(f.mutex);
    if (f.folder.empty() || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(f.folder) / path).generic_string();
}

/// The path a field writes: a source under the assets folder without the folder.
std::string UnresolveField(const std::string& source) {
    FieldFolder& f = AssetsFolderState();
    const std::lock_guard lock(f.mutex);
    if (f.folder.empty()) return source;
    // Sources come from Shared in normalized form, so the folder is normalized too: "./assets"
    // becomes the prefix "assets/", and "assets/anim/hero.json" is written as "anim/hero.json".
    // The slash keeps a sibling such as "assets2/x.json" from matching; a source outside the
    // folder is written in full.
    const std::string prefix = std::filesystem::path(f.folder).lexically_normal().generic_string() + "/";
    return source.rfind(prefix, 0) == 0 ? source.substr(prefix.size()) : source;
}

// A null pointer is written as JSON null, which ReadAsset turns back into a null pointer. An asset
// without a source cannot be found again from a path, so it is an error and null is written in its
// place.
template <class T> Json WriteAsset(const std::shared_ptr<const T>& v, WriteContext& ctx, const char* what) {
    if (!v) return nullptr;
    if (v->source.empty()) {
        ctx.Error(std::string("the ") + what + " was made in code and has no file to refer to");
        return nullptr;
    }
    return UnresolveField(v->source);
}

// Null clears the field, while a wrong type or a failed load reports an error and leaves the
// field's earlier asset in place. The message quotes the path as written in the field; the
// detailed reasons were logged by Shared.
template <class T, class Load>
void ReadAsset(std::shared_ptr<const T>& v, const Json& j, ReadContext& ctx, const char* what, Load load) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) {
        detail::ExpectedError(ctx, std::string("the path of ") + what + " file, or null", j);
        return;
    }
    if (auto loaded = load(ResolveField(j.get<std::string>())))
        v = std::move(loaded);
    else
        ctx.Error(std::string(what) + " file '" + j.get<std::string>() + "' does not load (see the log)");
}

} // namespace

Json FieldCodec<std::shared_ptr<const AnimatorController>>::Write(const std::shared_ptr<const AnimatorController>& v,
                                                                  WriteContext& ctx) {
    return WriteAsset(v, ctx, "controller");
}

// Goes through the cache, so fields naming the same file share one controller for as long as any
// of them holds it.
void FieldCodec<std::shared_ptr<const AnimatorController>>::Read(std::shared_ptr<const AnimatorController>& v,
                                                                 const Json& j, ReadContext& ctx) {
    ReadAsset(v, j, ctx, "a controller", &AnimationAssetLoader::SharedController);
}

Json FieldCodec<std::shared_ptr<const Avatar>>::Write(const std::shared_ptr<const Avatar>& v, WriteContext& ctx) {
    return WriteAsset(v, ctx, "avatar");
}

void FieldCodec<std::shared_ptr<const Avatar>>::Read(std::shared_ptr<const Avatar>& v, const Json& j,
                                                     ReadContext& ctx) {
    ReadAsset(v, j, ctx, "an avatar", &AnimationAssetLoader::SharedAvatar);
}

// Both functions are replaced under one lock, so a reader never pairs the new source with the old
// test. Controllers already loaded and still in use are not read again.
void AnimationAssetLoader::SetModelClipSource(ClipSource source, std::function<bool(const std::string& file)> accepts) {
    ModelClips& m = ModelClipState();
    const std::lock_guard lock(m.mutex);
    m.source = std::move(source);
    m.accepts = std::move(accepts);
}

// Applies to fields read or written from now on. Assets already loaded keep their source, so
// changing the folder between reading and writing can make a field write the longer path.
void AnimationAssetLoader::SetAssetsFolder(std::string folder) {
    FieldFolder& f = AssetsFolderState();
    const std::lock_guard lock(f.mutex);
    f.folder = std::move(folder);
}

} // namespace engine
