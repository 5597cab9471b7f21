/*
 * Turns the bytes of a glTF model, text or binary, into the engine's Model, or into a list of
 * errors and no model. ReadFile loads the bytes and hands them to ReadBytes, which checks declared
 * sizes, lets tinygltf parse, then runs a Converter over the parsed result. The Converter works in
 * a fixed order, since later steps index what earlier ones stored, and fetches vertex and key data
 * through Accessors, which checks byte ranges first. The stages share one Problems list: a step
 * may carry on after an error to collect more, but a single entry means no model is returned.
 */
#include "platform/model/ModelReader.h"

#include "platform/core/JsonText.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/material/ImageChecks.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

namespace engine {

// Joins the errors with line breaks between them and none at the end, so a result without errors
// gives an empty string.
std::string ModelReadResult::ErrorText() const {
    std::string s;
    for (const std::string& e : errors)
        s += (s.empty() ? "" : "\n") + e;
    return s;
}

namespace {

/// The most elements one accessor may hold (a guard against counts that would exhaust memory).
constexpr std::size_t kMaxElements = 1u << 24;

// The file's frame is right-handed; ours is left-handed. Mirroring X maps one onto the other: points and directions
// negate x, rotations keep x and negate y and z, matrices M become S M S with S = diag(-1, 1, 1). In both frames a
// front face's normal is Cross(b - a, c - a); the mirror turns that cross product inward, so each triangle's last two
// indices swap.
Vector3 Mirror(const Vector3& v) {
    // Only x changes sign: (1, 2, 3) becomes (-1, 2, 3). Applying it twice gives back the input,
    // so the same function maps in either direction. Scales must not go through here, because a
    // mirrored scale keeps its signs.
    return {-v.x, v.y, v.z};
}
Quaternion Mirror(const Quaternion& q) {
    // A turn of 30 degrees about Y becomes a turn of -30 degrees about Y, while a turn about X is
    // unchanged. The length of the quaternion stays the same, so a unit rotation remains one.
    return {q.x, -q.y, -q.z, q.w};
}
// Computes S M S without multiplying: an element changes sign when exactly one of its row and
// column is 0, and the corner element (0, 0) is negated twice and so stays. Elements are stored
// column by column, so the x translation is row 0 of column 3, m[12], and is negated just as
// Mirror does for a point.
Matrix4x4 Mirror(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if ((r == 0) != (c == 0)) out.m[c * 4 + r] = -out.m[c * 4 + r];
    return out;
}

/// What reading one file collects: the errors, each prefixed with the file.
class Problems {
public:
    explicit Problems(std::string file) : file_(std::move(file)) {}
    // Builds one line out of three parts, for example "a.glb: mesh[0].primitives[1]: has no
    // POSITION attribute". Adding an entry stops nothing by itself; the caller decides whether to
    // return, skip or go on looking for more errors.
    void Add(const std::string& where, const std::string& what) {
        errors_.push_back(file_ + ": " + where + ": " + what);
    }
    bool Any() const { return !errors_.empty(); }
    // ReadPrimitive compares this number before and after its work to tell its own errors from
    // those that were already in the list.
    std::size_t Count() const { return errors_.size(); }
    // Handed out as a mutable reference so that ReadBytes can move the list into its result; the
    // object is not used for reporting after that.
    std::vector<std::string>& Errors() { return errors_; }
    const std::string& File() const { return file_; }

private:
    // The label the caller gave for the model. Besides starting each error it becomes the model's
    // source and the part before "#" in mesh and texture names and in clip sources.
    std::string file_;
    std::vector<std::string> errors_;
};

// Names an entry the way the file's own arrays are indexed, from 0: Elem("mesh", 2) gives
// "mesh[2]".
std::string Elem(const char* kind, std::size_t index) {
    return std::string(kind) + "[" + std::to_string(index) + "]";
}

// Numbers per element. 0 marks an element type that is not read, which Accessors::Check turns into
// an error before the value is used in a size.
int ComponentCount(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    case TINYGLTF_TYPE_MAT4:
        return 16;
    default:
        return 0;
    }
}

// Bytes per number. Signed 32-bit integers and doubles give 0 and are refused by Accessors::Check,
// so the decoding code never meets them.
int ComponentSize(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

/// Reads accessors after checking that every byte they cover lies in a buffer.
class Accessors {
public:
    Accessors(const tinygltf::Model& gltf, Problems& problems) : gltf_(gltf), problems_(problems) {}

    /// The elements of accessor `index` as floats (`components` per element; normalised integers scaled to 0..1 or
    /// -1..1, other integers as they are). Errors name `user` (the element that uses the accessor).
    std::optional<std::vector<float>> Floats(int index, const std::vector<int>& types, const std::string& user,
                                             bool allowInts) {
        // Check has already reported the reason when data is null, so an empty result needs no
        // further error from here or from the caller.
        const View v = Check(index, types, user);
        if (!v.data) return std::nullopt;
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        // Integers are taken as floats only if the accessor marks them normalised or the caller
        // allows raw ones. Without this, a byte meant as a plain count would pass for a position
        // or a weight.
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !a.normalized && !allowInts) {
            problems_.Add(user, Elem("accessor", static_cast<std::size_t>(index)) +
                                    " holds integers that are not normalized; expected floats");
            return std::nullopt;
        }
        std::vector<float> out;
        out.reserve(a.count * static_cast<std::size_t>(v.components));
        // Element e starts at e times the stride, and its components follow one another closely.
        // With a stride of 32 and float components, the second component of element 2 lies at 2 *
        // 32 + 4 = byte 68. The output is packed, so callers index it as e * components + c.
        for (std::size_t e = 0; e < a.count; ++e)
            for (int c = 0; c < v.components; ++c)
                out.push_back(Component(v.data + e * v.stride + static_cast<std::size_t>(c) * v.componentSize,
                                        a.componentType, a.normalized));
        return out;
    }

    /// The elements of accessor `index` as unsigned integers (indices, joints).
    std::optional<std::vector<std::uint32_t>> Ints(int index, const std::vector<int>& types, const std::string& user) {
        const View v = Check(index, types, user);
        if (!v.data) return std::nullopt;
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        // Signed and float components are refused here, which leaves sizes 1, 2 and 4 for the loop
        // below and means that no value can be negative.
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            problems_.Add(user, Elem("accessor", static_cast<std::size_t>(index)) +
                                    " must hold unsigned integers, has component type " +
                                    std::to_string(a.componentType));
            return std::nullopt;
        }
        std::vector<std::uint32_t> out;
        out.reserve(a.count * static_cast<std::size_t>(v.components));
        for (std::size_t e = 0; e < a.count; ++e)
            for (int c = 0; c < v.components; ++c) {
                const std::uint8_t* p = v.data + e * v.stride + static_cast<std::size_t>(c) * v.componentSize;
                std::uint32_t value = 0;
                if (v.componentSize == 1) {
                    value = *p;
                } else if (v.componentSize == 2) {
                    std::uint16_t s = 0;
                    // The bytes are copied rather than read through a cast pointer, because an
                    // offset in the file need not suit the alignment of the wider type.
                    std::memcpy(&s, p, 2);
                    value = s;
                } else {
                    std::memcpy(&value, p, 4);
                }
                out.push_back(value);
            }
        return out;
    }

    /// The element count of an accessor already checked valid.
    std::size_t Count(int index) const { return gltf_.accessors[static_cast<std::size_t>(index)].count; }

private:
    // Where an accessor's elements lie. It points into the tinygltf buffer and owns nothing; a
    // null data pointer is the sign that Check refused the accessor.
    struct View {
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        std::size_t componentSize = 0;
        int components = 0;
    };

    // Decodes one number. Normalised unsigned values are divided by their largest value, so byte
    // 255 gives 1.0 and byte 51 gives 0.2.
    static float Component(const std::uint8_t* p, int type, bool normalized) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f = 0.0f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto b = static_cast<std::int8_t>(*p);
            // Signed bytes reach one step further down than up: -128 / 127 is about -1.008, so the
            // result is held at -1. Both -128 and -127 therefore read as -1.
            return normalized ? std::max(b / 127.0f, -1.0f) : b;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s = 0;
            std::memcpy(&s, p, 2);
            return normalized ? s / 65535.0f : s;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t s = 0;
            std::memcpy(&s, p, 2);
            return normalized ? std::max(s / 32767.0f, -1.0f) : s;
        }
        // ComponentSize lets only unsigned 32-bit integers get this far. They are converted as
        // they are, even if marked normalised, and values above 16777216 may be rounded because a
        // float has 24 bits of precision.
        default: {
            std::uint32_t u = 0;
            std::memcpy(&u, p, 4);
            return static_cast<float>(u);
        }
        }
    }

    // Follows the chain from accessor to buffer view to buffer, testing each index before it is
    // used, and returns an empty View with one error at the first test that fails. Errors about
    // the reference name the user; errors about the data name the accessor or view itself. The
    // order matters, since each test relies on the ones above it.
    View Check(int index, const std::vector<int>& types, const std::string& user) {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size()) {
            problems_.Add(user, "accessor index " + std::to_string(index) + " is out of range (the file has " +
                                    std::to_string(gltf_.accessors.size()) + " accessors)");
            return {};
        }
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        const std::string self = Elem("accessor", static_cast<std::size_t>(index));
        // A sparse accessor replaces some elements with values stored elsewhere. Reading only its
        // base data would give wrong numbers without any error, so it is refused.
        if (a.sparse.isSparse) {
            problems_.Add(self, "unsupported feature: sparse accessors");
            return {};
        }
        if (std::find(types.begin(), types.end(), a.type) == types.end()) {
            problems_.Add(user, self + " has the wrong element type (" + std::to_string(a.type) + ")");
            return {};
        }
        const int components = ComponentCount(a.type);
        const int componentSize = ComponentSize(a.componentType);
        if (components == 0 || componentSize == 0) {
            problems_.Add(self, "unknown component type " + std::to_string(a.componentType));
            return {};
        }
        // Refusing 0 does more than catch empty data: the size sum below subtracts 1 from the
        // count, ReadPrimitive divides by the vertex count, and ReadChannel takes the last key
        // time.
        if (a.count == 0 || a.count > kMaxElements) {
            problems_.Add(self, "count " + std::to_string(a.count) + " is outside 1.." + std::to_string(kMaxElements));
            return {};
        }
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size()) {
            problems_.Add(self, "bufferView index " + std::to_string(a.bufferView) + " is out of range (the file has " +
                                    std::to_string(gltf_.bufferViews.size()) + " buffer views)");
            return {};
        }
        const tinygltf::BufferView& bv = gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const std::string viewName = Elem("bufferView", static_cast<std::size_t>(a.bufferView));
        if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= gltf_.buffers.size()) {
            problems_.Add(viewName, "buffer index " + std::to_string(bv.buffer) + " is out of range (the file has " +
                                        std::to_string(gltf_.buffers.size()) + " buffers)");
            return {};
        }
        const std::vector<unsigned char>& buffer = gltf_.buffers[static_cast<std::size_t>(bv.buffer)].data;
        const std::size_t elementSize = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
        // A stride of 0 means the elements are packed, so the step becomes the element size, 12
        // bytes for three floats. A given stride must be at least that size, or elements would
        // overlap; for those three floats the accepted range is 12 to 264.
        const std::size_t stride = bv.byteStride ? bv.byteStride : elementSize;
        if (stride < elementSize || stride > 252 + elementSize) {
            problems_.Add(viewName, "byteStride " + std::to_string(bv.byteStride) + " does not fit elements of " +
                                        std::to_string(elementSize) + " bytes");
            return {};
        }
        // Sizes are at most a few gigabytes and counts at most kMaxElements, so none of these sums overflow.
        if (bv.byteOffset > buffer.size() || bv.byteLength > buffer.size() - bv.byteOffset) {
            problems_.Add(viewName, "bytes " + std::to_string(bv.byteOffset) + " + " + std::to_string(bv.byteLength) +
                                        " run past the end of " + Elem("buffer", static_cast<std::size_t>(bv.buffer)) +
                                        " (" + std::to_string(buffer.size()) + " bytes)");
            return {};
        }
        // The last element needs only its own bytes, not a full stride. Three elements of 12 bytes
        // at stride 32 need 2 * 32 + 12 = 76 bytes after the offset, so interleaved data may end
        // right after its last element.
        const std::size_t need = a.byteOffset + stride * (a.count - 1) + elementSize;
        if (a.byteOffset > bv.byteLength || need > bv.byteLength) {
            problems_.Add(self, std::to_string(a.count) + " elements from byte " + std::to_string(a.byteOffset) +
                                    " run past the end of " + viewName + " (" + std::to_string(bv.byteLength) +
                                    " bytes)");
            return {};
        }
        // The pointer is the buffer's start plus both offsets, the view's within the buffer and
        // the accessor's within the view. It stays valid only while the tinygltf model is alive
        // and its buffers are unchanged.
        return {buffer.data() + bv.byteOffset + a.byteOffset, stride, static_cast<std::size_t>(componentSize),
                components};
    }

    const tinygltf::Model& gltf_;
    Problems& problems_;
};

/// File reading for tinygltf: relative to the model's folder, or refused when it has none.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* baseDir) {
    // baseDir is the user pointer given to SetFsCallbacks, which is the folder string in
    // ReadBytes. An empty string means the bytes came without a folder, so no outside file may be
    // opened.
    if (static_cast<const std::string*>(baseDir)->empty()) {
        if (err) *err += "external file '" + path + "' is not read: the model was given as bytes without a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (err) *err += "missing file '" + path + "'";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool FileExists(const std::string& path, void* baseDir) {
    // The error code form is used so that a path that cannot be examined counts as absent instead
    // of throwing through tinygltf.
    std::error_code ec;
    return !static_cast<const std::string*>(baseDir)->empty() && std::filesystem::is_regular_file(path, ec);
}

// Returns the path unchanged: variables and "~" in a file's references are not expanded, so a
// model reads the same whatever the user's environment holds.
std::string ExpandFilePath(const std::string& path, void*) {
    return path;
}

// Reports failure whatever it is asked to write, so loading a model can never create or change a
// file through these callbacks.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written";
    return false;
}

/// Converts a checked tinygltf model into ours.
class Converter {
public:
    // Keeps references to the parsed model and the error list, so both must outlive the converter.
    // read_ shares them, which puts data errors in the same list.
    Converter(const tinygltf::Model& gltf, Problems& problems)
        : gltf_(gltf), problems_(problems), read_(gltf, problems) {}

    // Call it once for each converter, as bindposes_ and weights_ grow during the run. Materials
    // and skins must be ready before the meshes, which check material indices and attach bind
    // poses. Nodes come before skins and animations, which follow parents and build paths. Errors
    // from all steps meet in the last line, where one is enough to drop the model.
    std::shared_ptr<Model> Run() {
        auto model = std::make_shared<Model>();
        model->source = problems_.File();
        CheckExtensions();
        ReadMaterials(*model);
        ReadNodes(*model);
        ReadSkins(*model);
        ReadMeshes(*model);
        ReadAnimations(*model);
        return problems_.Any() ? nullptr : model;
    }

private:
    void CheckExtensions() {
        // A required extension means the file cannot be shown properly without it, so each one is
        // an error. Extensions the file merely uses are not looked at here.
        for (const std::string& e : gltf_.extensionsRequired)
            problems_.Add("extensionsRequired", "unsupported feature: required extension '" + e + "'");
    }

    std::shared_ptr<Texture2D> ReadTexture(int index, const std::string& user) {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.textures.size()) {
            problems_.Add(user, "texture index " + std::to_string(index) + " is out of range");
            return nullptr;
        }
        // Materials that name the same texture share one object. The key is the texture and not
        // its image, because two textures may show one image with different sampler settings, and
        // those settings are stored on the Texture2D.
        if (auto it = textures_.find(index); it != textures_.end()) return it->second;
        const tinygltf::Texture& t = gltf_.textures[static_cast<std::size_t>(index)];
        const std::string self = Elem("texture", static_cast<std::size_t>(index));
        if (t.source < 0 || static_cast<std::size_t>(t.source) >= gltf_.images.size()) {
            problems_.Add(self, "image index " + std::to_string(t.source) + " is out of range");
            return nullptr;
        }
        const tinygltf::Image& img = gltf_.images[static_cast<std::size_t>(t.source)];
        const std::string imageName = Elem("image", static_cast<std::size_t>(t.source));
        // Negative sizes become 0 before the conversion to an unsigned type; otherwise -1 would
        // turn into a huge width. The test that follows refuses 0, and it limits both sides before
        // they are multiplied for the byte count.
        const std::size_t w = img.width > 0 ? static_cast<std::size_t>(img.width) : 0;
        const std::size_t h = img.height > 0 ? static_cast<std::size_t>(img.height) : 0;
        if (w == 0 || h == 0 || w > Texture2D::kMaxSize || h > Texture2D::kMaxSize || img.bits != 8 ||
            img.component < 1 || img.component > 4 ||
            img.image.size() < w * h * static_cast<std::size_t>(img.component)) {
            problems_.Add(imageName, "was not decoded into 8-bit pixels (" + std::to_string(img.width) + " x " +
                                         std::to_string(img.height) + ", " + std::to_string(img.bits) + " bits)");
            return nullptr;
        }
        auto texture = std::make_shared<Texture2D>(static_cast<int>(w), static_cast<int>(h));
        texture->name = problems_.File() + "#" + (img.name.empty() ? imageName : img.name);
        std::vector<Color32> pixels(w * h);
        const auto n = static_cast<std::size_t>(img.component);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                // Image files run from the top row down; textures from the bottom row up.
                const unsigned char* p = img.image.data() + ((h - 1 - y) * w + x) * n;
                Color32& c = pixels[y * w + x];
                c.r = p[0];
                // With one or two components the first is a grey level and is repeated into green
                // and blue. Alpha comes from the last component when there are two or four, and is
                // 255, fully opaque, for one or three.
                c.g = n >= 3 ? p[1] : p[0];
                c.b = n >= 3 ? p[2] : p[0];
                c.a = n == 4 ? p[3] : (n == 2 ? p[1] : 255);
            }
        texture->SetPixels32(std::move(pixels));
        // A texture may have no sampler, so an index out of range is no error here. Settings that
        // match none of these cases keep the defaults of Texture2D.
        if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < gltf_.samplers.size()) {
            const tinygltf::Sampler& s = gltf_.samplers[static_cast<std::size_t>(t.sampler)];
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->filterMode = FilterMode::Point;
            if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) texture->wrapMode = TextureWrapMode::Clamp;
            if (s.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) texture->wrapMode = TextureWrapMode::Mirror;
        }
        texture->Apply();
        textures_[index] = texture;
        return texture;
    }

    // Adds exactly one material for each in the file, in order, so the file's material indices can
    // be used directly on model.materials. An unnamed one is called after its place, such as
    // "material[3]".
    void ReadMaterials(Model& model) {
        for (std::size_t i = 0; i < gltf_.materials.size(); ++i) {
            const tinygltf::Material& m = gltf_.materials[i];
            const std::string self = Elem("material", i);
            auto material = std::make_shared<Material>();
            material->name = m.name.empty() ? self : m.name;
            // A list of another length is passed over and the material keeps its own default
            // colour. The same goes for the emissive factor below, which has three numbers and
            // gets an alpha of 1.
            const auto& f = m.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4)
                material->SetColor(Color{static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                         static_cast<float>(f[3])});
            if (m.emissiveFactor.size() == 3)
                material->SetEmissionColor(Color{static_cast<float>(m.emissiveFactor[0]),
                                                 static_cast<float>(m.emissiveFactor[1]),
                                                 static_cast<float>(m.emissiveFactor[2]), 1.0f});
            // The cutoff is set only for "MASK", the one mode that compares alpha with a
            // threshold. Any other text except "BLEND" leaves the material in its default mode.
            if (m.alphaMode == "MASK") {
                material->SetRenderMode(MaterialRenderMode::Cutout);
                material->SetFloat(Material::kCutoff, static_cast<float>(m.alphaCutoff));
            } else if (m.alphaMode == "BLEND") {
                material->SetRenderMode(MaterialRenderMode::Transparent);
            }
            if (const int t = m.pbrMetallicRoughness.baseColorTexture.index; t >= 0) {
                // The vertices carry only the first set of texture coordinates, TEXCOORD_0. A
                // texture laid out for another set would appear in the wrong place, so it is
                // reported instead.
                if (m.pbrMetallicRoughness.baseColorTexture.texCoord != 0)
                    problems_.Add(self, "unsupported feature: base colour texture on texture coordinates set " +
                                            std::to_string(m.pbrMetallicRoughness.baseColorTexture.texCoord));
                material->SetMainTexture(ReadTexture(t, self));
            }
            model.materials.push_back(std::move(material));
        }
    }

    void ReadNodes(Model& model) {
        const std::size_t count = gltf_.nodes.size();
        // All nodes are created before the loop, because a node sets the parent of its children
        // and a child may have a higher index than its parent. Node indices stay those of the
        // file, which skins, meshes and animations rely on.
        model.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& n = gltf_.nodes[i];
            ModelNode& node = model.nodes[i];
            const std::string self = Elem("node", i);
            node.name = n.name.empty() ? "Node" + std::to_string(i) : n.name;
            std::replace(node.name.begin(), node.name.end(), '/', '_'); // "/" separates path names
            if (n.matrix.size() == 16) {
                Matrix4x4 m;
                for (int k = 0; k < 16; ++k)
                    m.m[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
                // The matrix is mirrored before it is taken apart, so position and rotation come
                // out in our frame and need no second mirroring.
                m = Mirror(m);
                node.position = m.GetPosition();
                node.rotation = m.GetRotation();
                node.scale = m.GetLossyScale();
            } else {
                if (n.translation.size() == 3)
                    node.position =
                        Mirror(Vector3{static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                       static_cast<float>(n.translation[2])});
                // The rotation is normalised after its numbers are narrowed to float, which
                // removes small length errors that would otherwise act as a scale.
                if (n.rotation.size() == 4)
                    node.rotation =
                        Mirror(Quaternion{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                          static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])})
                            .Normalized();
                // The scale is copied without mirroring: S * diag(a, b, c) * S is diag(a, b, c)
                // again, since the sign on x is applied twice.
                if (n.scale.size() == 3)
                    node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                  static_cast<float>(n.scale[2])};
            }
            // A negative index means the node has no mesh or skin. The upper bounds are tested
            // here so that ReadMeshes can later use both indices without testing them again.
            if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= gltf_.meshes.size())
                problems_.Add(self, "mesh index " + std::to_string(n.mesh) + " is out of range");
            if (n.skin >= 0 && static_cast<std::size_t>(n.skin) >= gltf_.skins.size())
                problems_.Add(self, "skin index " + std::to_string(n.skin) + " is out of range");
            if (n.skin >= 0 && n.mesh < 0) problems_.Add(self, "has a skin but no mesh");
            for (int c : n.children) {
                // Links are stored only when they are sound: the child exists, is not the node
                // itself and has no parent yet. The parent and children fields therefore agree
                // with each other, and a node has at most one parent.
                if (c < 0 || static_cast<std::size_t>(c) >= count || static_cast<std::size_t>(c) == i) {
                    problems_.Add(self, "child index " + std::to_string(c) + " is out of range");
                    continue;
                }
                // A child listed twice by the same node is caught here too, as its parent is
                // already set the second time.
                if (model.nodes[static_cast<std::size_t>(c)].parent >= 0) {
                    problems_.Add(self, Elem("node", static_cast<std::size_t>(c)) + " has two parents");
                    continue;
                }
                model.nodes[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
                node.children.push_back(c);
            }
        }
        if (problems_.Any()) return;
        // A cycle leaves nodes that never reach a root.
        for (std::size_t i = 0; i < count; ++i) {
            // A chain without a cycle passes each node at most once, so it leaves the last root
            // within count steps. With 3 nodes, a walk that is still on a node after 4 steps must
            // be going round. ReadSkins depends on this when it follows parents without a limit.
            std::size_t steps = 0;
            int p = static_cast<int>(i);
            while (p >= 0 && steps++ <= count)
                p = model.nodes[static_cast<std::size_t>(p)].parent;
            if (p >= 0) {
                problems_.Add(Elem("node", i), "its parents form a cycle");
                return;
            }
        }
        // The shown scene's roots; without scenes, every node without a parent.
        const int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
        if (!gltf_.scenes.empty()) {
            if (static_cast<std::size_t>(scene) >= gltf_.scenes.size()) {
                problems_.Add("scene", "scene index " + std::to_string(scene) + " is out of range");
                return;
            }
            for (int n : gltf_.scenes[static_cast<std::size_t>(scene)].nodes) {
                // A scene may list only nodes without a parent. Accepting a child as a root would
                // place it in the model twice, once by itself and once under its parent.
                if (n < 0 || static_cast<std::size_t>(n) >= count ||
                    model.nodes[static_cast<std::size_t>(n)].parent >= 0)
                    problems_.Add(Elem("scene", static_cast<std::size_t>(scene)),
                                  "node " + std::to_string(n) + " is out of range or not a root");
                else
                    model.roots.push_back(n);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
        }
    }

    // Adds one entry to model.skins and one to bindposes_ in each round, even after an error, so
    // the two lists share the file's skin indices.
    void ReadSkins(Model& model) {
        for (std::size_t i = 0; i < gltf_.skins.size(); ++i) {
            const tinygltf::Skin& s = gltf_.skins[i];
            const std::string self = Elem("skin", i);
            ModelSkin skin;
            skin.name = s.name.empty() ? self : s.name;
            if (s.joints.empty() || s.joints.size() > static_cast<std::size_t>(Mesh::kMaxBones))
                problems_.Add(self, std::to_string(s.joints.size()) + " joints; unsupported feature: skins need 1.." +
                                        std::to_string(Mesh::kMaxBones));
            for (int j : s.joints) {
                // A bad joint is reported but still stored, which keeps joint positions in line
                // with the vertex data that refers to them. Nothing may follow these indices until
                // problems_ is known to be empty.
                if (j < 0 || static_cast<std::size_t>(j) >= model.nodes.size())
                    problems_.Add(self, "joint node index " + std::to_string(j) + " is out of range");
                skin.joints.push_back(j);
            }
            skin.skeleton = s.skeleton;
            // Only the upper bound is an error. A negative value means the file names no skeleton
            // node, and one is chosen below.
            if (skin.skeleton >= static_cast<int>(model.nodes.size())) {
                problems_.Add(self, "skeleton node index " + std::to_string(s.skeleton) + " is out of range");
                skin.skeleton = -1;
            }
            // The identity stands for a skin without inverse bind matrices: its vertices are then
            // already given in the space of the joints.
            std::vector<Matrix4x4> bindposes(skin.joints.size(), Matrix4x4::Identity());
            if (s.inverseBindMatrices >= 0) {
                if (auto values = read_.Floats(s.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, self, false)) {
                    // More matrices than joints are accepted and the rest ignored; fewer are an
                    // error, since the copy would read past the end. Joint b uses the 16 floats
                    // from b * 16, so joint 2 starts at float 32.
                    if (values->size() < bindposes.size() * 16)
                        problems_.Add(self, "inverseBindMatrices has fewer matrices than the skin has joints");
                    else
                        for (std::size_t b = 0; b < bindposes.size(); ++b) {
                            std::copy_n(values->begin() + static_cast<std::ptrdiff_t>(b * 16), 16, bindposes[b].m);
                            // Bind poses act on mirrored vertices and are combined with mirrored
                            // node transforms, so they need the same change of frame; leaving them
                            // as in the file would distort skinned meshes.
                            bindposes[b] = Mirror(bindposes[b]);
                        }
                }
            }
            // TopOf walks parents starting from the joint indices, so it runs only when no error
            // so far has shown a joint out of range or a cycle among the nodes.
            if (skin.skeleton < 0 && !skin.joints.empty() && !problems_.Any())
                skin.skeleton = TopOf(model, skin.joints);
            model.skins.push_back(std::move(skin));
            bindposes_.push_back(std::move(bindposes));
        }
    }

    /// The joint that is an ancestor of (or equal to) every other, else the first joint's root.
    static int TopOf(const Model& model, const std::vector<int>& joints) {
        // Tries each joint as the candidate and climbs from every joint to see whether it is met.
        // For hips, spine and head in one chain the answer is hips, whatever their order in the
        // list. The climb starts at the joint itself, so a candidate counts as being above itself.
        for (int candidate : joints) {
            const bool above = std::all_of(joints.begin(), joints.end(), [&](int j) {
                for (int p = j; p >= 0; p = model.nodes[static_cast<std::size_t>(p)].parent)
                    if (p == candidate) return true;
                return false;
            });
            if (above) return candidate;
        }
        // Reached when the joints have no common ancestor among themselves, for example two legs
        // listed without the hips. The walk goes up to a node without a parent, which need not be
        // a joint.
        int top = joints.front();
        while (model.nodes[static_cast<std::size_t>(top)].parent >= 0)
            top = model.nodes[static_cast<std::size_t>(top)].parent;
        return top;
    }

    /// One primitive's vertices appended to the mesh being built.
    struct Built {
        // These lists, with uvs, colors and weights, gain one entry for each vertex of each
        // primitive, so one vertex index is valid in all of them. Primitives that lack an
        // attribute add a filler value to keep them aligned.
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<BoneWeight> weights;
        // One index list for each primitive, in order; list s becomes submesh s. The indices
        // already count from the start of the whole mesh.
        std::vector<std::vector<int>> triangles;
        // Normals are all or nothing: one primitive without them makes ReadMeshes recalculate the
        // whole mesh. The other three need only one primitive that has the data, and the fillers
        // serve the rest.
        bool allNormals = true, anyUv = false, anyColor = false, anyWeights = false;
    };

    // Appends one primitive to the mesh and returns true only if that added no error. After a
    // failure the lists in out may be partly filled, which does no harm because ReadMeshes builds
    // no mesh once an error exists.
    bool ReadPrimitive(const tinygltf::Primitive& p, const std::string& self, Built& out) {
        const std::size_t before = problems_.Count();
        // Mode -1 means that the file gave none, and triangle lists are the default in glTF.
        // Strips and fans would need their indices unrolled into separate triangles first.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
            problems_.Add(self, "unsupported feature: primitive mode " + std::to_string(p.mode) +
                                    " (only triangle lists are read)");
            return false;
        }
        if (!p.targets.empty()) {
            problems_.Add(self, "unsupported feature: morph targets");
            return false;
        }
        // Returns the accessor index, or -1 when the primitive lacks the attribute, so the callers
        // test for 0 or more.
        const auto attribute = [&](const char* name) {
            const auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) {
            problems_.Add(self, "has no POSITION attribute");
            return false;
        }
        const auto positions = read_.Floats(position, {TINYGLTF_TYPE_VEC3}, self + ".POSITION", false);
        if (!positions) return false;
        const std::size_t n = positions->size() / 3;
        // The loops below index each attribute by the vertex number of POSITION, so a shorter one
        // would be read past its end. Pass only accessors that have already been read with
        // success, because Count does not check the index.
        const auto sameCount = [&](int accessor, const char* name) {
            if (read_.Count(accessor) == n) return true;
            problems_.Add(self + "." + name, "has " + std::to_string(read_.Count(accessor)) +
                                                 " elements, POSITION has " + std::to_string(n));
            return false;
        };
        // Taken before the positions are added, this is the number of vertices from earlier
        // primitives. If they hold 100 vertices, index 5 of this primitive becomes 105.
        const std::size_t base = out.positions.size();
        for (std::size_t v = 0; v < n; ++v)
            out.positions.push_back(
                Mirror(Vector3{(*positions)[v * 3], (*positions)[v * 3 + 1], (*positions)[v * 3 + 2]}));

        std::optional<std::vector<float>> normals, uvs, colors, weights;
        std::optional<std::vector<std::uint32_t>> joints;
        int colorComponents = 4;
        if (const int a = attribute("NORMAL"); a >= 0)
            normals = read_.Floats(a, {TINYGLTF_TYPE_VEC3}, self + ".NORMAL", false);
        if (normals && !sameCount(attribute("NORMAL"), "NORMAL")) normals.reset();
        if (const int a = attribute("TEXCOORD_0"); a >= 0)
            if ((uvs = read_.Floats(a, {TINYGLTF_TYPE_VEC2}, self + ".TEXCOORD_0", false)) &&
                !sameCount(a, "TEXCOORD_0"))
                uvs.reset();
        if (const int a = attribute("COLOR_0"); a >= 0) {
            colors = read_.Floats(a, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, self + ".COLOR_0", false);
            if (colors && !sameCount(a, "COLOR_0")) colors.reset();
            // Colours come with or without alpha, and the division tells which: 30 floats for 10
            // vertices means 3 components. It needs the matching count tested just before, and n
            // is at least 1 because empty accessors are refused.
            if (colors) colorComponents = static_cast<int>(colors->size() / n);
        }
        const int jointsAccessor = attribute("JOINTS_0"), weightsAccessor = attribute("WEIGHTS_0");
        // Joints without weights, or weights without joints, cannot move a vertex, so one alone is
        // an error. Having neither is normal for a mesh without a skin.
        if ((jointsAccessor >= 0) != (weightsAccessor >= 0))
            problems_.Add(self, "needs both JOINTS_0 and WEIGHTS_0, or neither");
        if (jointsAccessor >= 0 && weightsAccessor >= 0) {
            joints = read_.Ints(jointsAccessor, {TINYGLTF_TYPE_VEC4}, self + ".JOINTS_0");
            weights = read_.Floats(weightsAccessor, {TINYGLTF_TYPE_VEC4}, self + ".WEIGHTS_0", false);
            if (joints && !sameCount(jointsAccessor, "JOINTS_0")) joints.reset();
            if (weights && !sameCount(weightsAccessor, "WEIGHTS_0")) weights.reset();
        }
        if (p.attributes.count("JOINTS_1") || p.attributes.count("WEIGHTS_1"))
            problems_.Add(self, "unsupported feature: more than 4 bone weights per vertex (JOINTS_1, WEIGHTS_1)");

        // The up vector pushed below is only a placeholder that keeps the list aligned. Once this
        // flag is false, the whole normal list is dropped and calculated afresh.
        out.allNormals = out.allNormals && normals.has_value();
        for (std::size_t v = 0; v < n; ++v) {
            out.normals.push_back(normals
                                      ? Mirror(Vector3{(*normals)[v * 3], (*normals)[v * 3 + 1], (*normals)[v * 3 + 2]})
                                      : Vector3::Up());
            // The file's texture coordinates start at the image's top; ours at its bottom.
            out.uvs.push_back(uvs ? Vector2{(*uvs)[v * 2], 1.0f - (*uvs)[v * 2 + 1]} : Vector2::Zero());
            // Steps by 3 or 4 floats depending on the colour type. Colours without alpha get 1,
            // and vertices without colours get white, which leaves a tinted result unchanged when
            // multiplied.
            const float* c = colors ? colors->data() + v * static_cast<std::size_t>(colorComponents) : nullptr;
            out.colors.push_back(c ? Color{c[0], c[1], c[2], colorComponents == 4 ? c[3] : 1.0f} : Color::White());
            BoneWeight w;
            if (joints && weights)
                for (int k = 0; k < 4; ++k) {
                    // The limit is applied before the cast, so a huge joint number cannot turn
                    // into a negative int: 3000000000 becomes 1048576. Whether the skin has that
                    // joint is tested later in Bind, as the skin is not known here.
                    w.boneIndex[k] = static_cast<int>(std::min<std::uint32_t>((*joints)[v * 4 + k], 1u << 20));
                    w.weight[k] = (*weights)[v * 4 + k];
                }
            out.weights.push_back(w);
        }
        out.anyUv = out.anyUv || uvs.has_value();
        out.anyColor = out.anyColor || colors.has_value();
        out.anyWeights = out.anyWeights || (joints && weights);

        std::vector<int> tris;
        if (p.indices >= 0) {
            const auto indices = read_.Ints(p.indices, {TINYGLTF_TYPE_SCALAR}, self + ".indices");
            if (!indices) return false;
            for (std::size_t k = 0; k < indices->size(); ++k) {
                // Indices are tested against this primitive's own vertex count, before base is
                // added. Otherwise a wrong index in the first primitive could silently reach
                // vertices of the second.
                if ((*indices)[k] >= n) {
                    problems_.Add(self + ".indices", "index " + std::to_string((*indices)[k]) + " at " +
                                                         std::to_string(k) + " is out of range (" + std::to_string(n) +
                                                         " vertices)");
                    return false;
                }
                tris.push_back(static_cast<int>(base + (*indices)[k]));
            }
        } else {
            // Without an index list the vertices are used in file order, three to a triangle. They
            // then pass through the same checks and the same swap as indexed ones.
            for (std::size_t v = 0; v < n; ++v)
                tris.push_back(static_cast<int>(base + v));
        }
        if (tris.size() % 3 != 0) {
            problems_.Add(self, std::to_string(tris.size()) + " indices is not a whole number of triangles");
            return false;
        }
        // Triangle (0, 1, 2) becomes (0, 2, 1). This belongs with the mirrored positions: dropping
        // either of the two would turn the surfaces inside out.
        for (std::size_t k = 0; k < tris.size(); k += 3)
            std::swap(tris[k + 1], tris[k + 2]);
        out.triangles.push_back(std::move(tris));
        return problems_.Count() == before;
    }

    void ReadMeshes(Model& model) {
        // Earlier errors may mean missing or wrong nodes, skins or materials, and the code below
        // uses their indices without testing them again.
        if (problems_.Any()) return;
        std::vector<int> skinOfMesh(gltf_.meshes.size(), -1);
        // Maps a mesh index in the file to its place in model.meshes. The value -1 remains only
        // for meshes that were skipped, and a skipped mesh always comes with an error, so it is
        // never used as an index.
        std::vector<int> meshOfFileMesh(gltf_.meshes.size(), -1);
        for (std::size_t i = 0; i < gltf_.meshes.size(); ++i) {
            const tinygltf::Mesh& m = gltf_.meshes[i];
            const std::string self = Elem("mesh", i);
            Built built;
            ModelMesh entry;
            for (std::size_t k = 0; k < m.primitives.size(); ++k) {
                const tinygltf::Primitive& p = m.primitives[k];
                const std::string prim = self + "." + Elem("primitives", k);
                // A failed primitive does not end the loop, so the errors of the other primitives
                // and meshes are gathered in the same run.
                if (!ReadPrimitive(p, prim, built)) continue;
                if (p.material >= static_cast<int>(model.materials.size()))
                    problems_.Add(prim, "material index " + std::to_string(p.material) + " is out of range");
                // One entry for each primitive, so entry s is the material of submesh s. A
                // negative value is kept and means the file names no material.
                entry.materials.push_back(p.material);
            }
            if (m.primitives.empty()) problems_.Add(self, "has no primitives");
            // From the first error on, meshes are still read for their errors but no longer built.
            // This also discards lists that a failed primitive left half filled.
            if (problems_.Any()) continue;
            auto mesh =
                std::make_shared<Mesh>(problems_.File() + "#" + (m.name.empty() ? "Mesh" + std::to_string(i) : m.name));
            mesh->SetSubMeshCount(static_cast<int>(built.triangles.size()));
            mesh->SetVertices(std::move(built.positions));
            for (std::size_t s = 0; s < built.triangles.size(); ++s)
                mesh->SetTriangles(std::move(built.triangles[s]), static_cast<int>(s));
            if (built.allNormals)
                mesh->SetNormals(std::move(built.normals));
            else
                mesh->RecalculateNormals();
            if (built.anyUv) mesh->SetUVs(std::move(built.uvs));
            if (built.anyColor) mesh->SetColors(std::move(built.colors));
            // The weights wait here instead of going into the mesh, since they can be checked only
            // once a node says which skin goes with it. The key is the index that the mesh
            // receives from push_back just below.
            if (built.anyWeights) weights_[model.meshes.size()] = std::move(built.weights);
            entry.mesh = std::move(mesh);
            meshOfFileMesh[i] = static_cast<int>(model.meshes.size());
            model.meshes.push_back(std::move(entry));
        }
        if (problems_.Any()) return;
        // Nodes point at our meshes; a skinned one gets the skin's bind poses (a mesh shown with a second skin is
        // copied, since the bind poses live in the mesh).
        for (std::size_t n = 0; n < model.nodes.size(); ++n) {
            const tinygltf::Node& fileNode = gltf_.nodes[n];
            if (fileNode.mesh < 0) continue;
            ModelNode& node = model.nodes[n];
            int index = meshOfFileMesh[static_cast<std::size_t>(fileNode.mesh)];
            node.mesh = index;
            if (fileNode.skin < 0) continue;
            node.skin = fileNode.skin;
            int& owner = skinOfMesh[static_cast<std::size_t>(fileNode.mesh)];
            if (owner >= 0 && owner != fileNode.skin) {
                ModelMesh copy = model.meshes[static_cast<std::size_t>(index)];
                copy.mesh = std::make_shared<Mesh>(*copy.mesh);
                weights_[model.meshes.size()] = weights_[static_cast<std::size_t>(index)];
                index = static_cast<int>(model.meshes.size());
                model.meshes.push_back(std::move(copy));
                node.mesh = index;
            }
            owner = fileNode.skin;
            Bind(model, static_cast<std::size_t>(index), static_cast<std::size_t>(fileNode.skin), Elem("node", n));
        }
    }

    // Gives a mesh its bind poses and bone weights after checking that the weights suit the skin.
    // Nothing is written to the mesh until the checks have passed.
    void Bind(Model& model, std::size_t mesh, std::size_t skin, const std::string& user) {
        Mesh& m = *model.meshes[mesh].mesh;
        const auto it = weights_.find(mesh);
        if (it == weights_.end()) {
            problems_.Add(user, "its mesh has no JOINTS_0 / WEIGHTS_0 for its skin");
            return;
        }
        const std::size_t jointCount = model.skins[skin].joints.size();
        // Only slots with a weight above 0 can move a vertex, so only their joints must exist. In
        // a skin with 20 joints, joint 19 is the last valid one; joint 25 with weight 0 is
        // accepted and reset below.
        for (const BoneWeight& w : it->second)
            for (int k = 0; k < 4; ++k)
                if (w.weight[k] > 0.0f && static_cast<std::size_t>(w.boneIndex[k]) >= jointCount) {
                    problems_.Add(user, "a vertex names joint " + std::to_string(w.boneIndex[k]) + " of " +
                                            Elem("skin", skin) + ", which has " + std::to_string(jointCount) +
                                            " (index out of range)");
                    return;
                }
        m.SetBindposes(bindposes_[skin]);
        // Works on a copy, because weights_ keeps the values as read and may be needed again when
        // the mesh is copied for another skin.
        std::vector<BoneWeight> weights = it->second;
        for (BoneWeight& w : weights)
            for (int k = 0; k < 4; ++k)
                if (!(w.weight[k] > 0.0f)) w = Clean(w, k);
        m.SetBoneWeights(std::move(weights));
    }

    /// Zero-weight slots may name any joint (files often leave 0 there); point them at bone 0 for the checks.
    static BoneWeight Clean(BoneWeight w, int k) {
        w.boneIndex[k] = 0;
        w.weight[k] = 0.0f;
        return w;
    }

    void ReadAnimations(Model& model) {
        if (problems_.Any()) return;
        for (std::size_t i = 0; i < gltf_.animations.size(); ++i) {
            const tinygltf::Animation& a = gltf_.animations[i];
            const std::string self = Elem("animation", i);
            auto clip = std::make_shared<AnimationClip>();
            // Unnamed clips are numbered by their place, "Animation0", "Animation1", which keeps
            // them apart for the test on repeated names.
            clip->name = a.name.empty() ? "Animation" + std::to_string(i) : a.name;
            clip->source = problems_.File() + "#" + clip->name;
            // Looping is taken from a custom "loop" entry in the animation's extras, and only if
            // it is a true or false value. Otherwise the clip keeps its own default.
            if (a.extras.IsObject() && a.extras.Has("loop") && a.extras.Get("loop").IsBool())
                clip->loop = a.extras.Get("loop").Get<bool>();
            // The channels share this value: each raises it to its own last key time, so the clip
            // lasts as long as its longest channel.
            float end = 0.0f;
            for (std::size_t c = 0; c < a.channels.size(); ++c)
                ReadChannel(model, a, c, self + "." + Elem("channels", c), *clip, end);
            // A clip lasts at least one frame. One with a single key at time 0, at 30 frames a
            // second, gets a length of 1/30 instead of 0.
            clip->length = std::max(end, 1.0f / clip->frameRate);
            if (problems_.Any()) return;
            // Runs after the length is set, so the clip is validated in its final state, and each
            // message is reported under this animation.
            for (const std::string& p : clip->Validate())
                problems_.Add(self, p);
            // A clip is picked by its name after "#", so two clips with one name in a model would
            // be ambiguous. The new clip is compared before it is added and therefore does not
            // match itself.
            if (std::any_of(model.clips.begin(), model.clips.end(),
                            [&](const auto& c) { return c->name == clip->name; }))
                problems_.Add(self, "clip name '" + clip->name + "' is used twice");
            model.clips.push_back(std::move(clip));
        }
    }

    // Adds one channel, the movement, turning or scaling of one node, to the clip. It tests all it
    // needs before it touches the clip, so a refused channel leaves no half-filled track.
    void ReadChannel(const Model& model, const tinygltf::Animation& a, std::size_t c, const std::string& self,
                     AnimationClip& clip, float& end) {
        const tinygltf::AnimationChannel& ch = a.channels[c];
        if (ch.target_path == "weights") {
            problems_.Add(self, "unsupported feature: morph target weights");
            return;
        }
        if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= model.nodes.size()) {
            problems_.Add(self, "target node index " + std::to_string(ch.target_node) + " is out of range");
            return;
        }
        if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= a.samplers.size()) {
            problems_.Add(self, "sampler index " + std::to_string(ch.sampler) + " is out of range");
            return;
        }
        const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
        const bool step = s.interpolation == "STEP";
        // Cubic splines store two tangents beside each value, three entries per key, which the
        // count test below would not fit, so they are refused by name.
        if (!step && s.interpolation != "LINEAR") {
            problems_.Add(self, "unsupported feature: " + s.interpolation + " interpolation");
            return;
        }
        const bool rotation = ch.target_path == "rotation";
        if (!rotation && ch.target_path != "translation" && ch.target_path != "scale") {
            problems_.Add(self, "unknown target path '" + ch.target_path + "'");
            return;
        }
        const auto times = read_.Floats(s.input, {TINYGLTF_TYPE_SCALAR}, self + ".input", false);
        const auto values =
            read_.Floats(s.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, self + ".output", false);
        if (!times || !values) return;
        const std::size_t width = rotation ? 4 : 3;
        // A rotation has four numbers per key and the others three: 5 rotation keys need 20
        // floats, 5 translation keys 15. The loops below index by key and depend on this.
        if (values->size() != times->size() * width) {
            problems_.Add(self, std::to_string(times->size()) + " key times but " +
                                    std::to_string(values->size() / width) + " values");
            return;
        }
        // Each time must be finite, at least 0 and later than the one before. Times 0, 0.5, 0.5
        // fail at key 2, since two equal times would leave a segment without length.
        for (std::size_t k = 0; k < times->size(); ++k)
            if (!std::isfinite((*times)[k]) || (*times)[k] < 0.0f || (k > 0 && (*times)[k] <= (*times)[k - 1])) {
                problems_.Add(self + ".input", "key times must rise from 0 or more; key " + std::to_string(k) + " is " +
                                                   std::to_string((*times)[k]));
                return;
            }
        end = std::max(end, times->back());
        // The track is found by the node's path and not by its index, so channels that target the
        // same node ask for the same path.
        BoneTrack& track = clip.Track(model.PathOf(ch.target_node));
        const float* v = values->data();
        if (rotation) {
            std::vector<std::pair<float, Quaternion>> keys;
            // Keys get the same mirroring as the nodes' own rotations. If only one of the two were
            // mirrored, the pose would jump as soon as the clip played.
            for (std::size_t k = 0; k < times->size(); ++k)
                keys.emplace_back((*times)[k], Mirror(Quaternion{v[k * 4], v[k * 4 + 1], v[k * 4 + 2], v[k * 4 + 3]}));
            track.SetRotationKeys(keys);
            // Steps are made after the keys are set, because MakeSteps edits the keys that the
            // curves already hold.
            if (step) MakeSteps(track.rotation);
            return;
        }
        std::vector<std::pair<float, Vector3>> keys;
        for (std::size_t k = 0; k < times->size(); ++k) {
            const Vector3 value{v[k * 3], v[k * 3 + 1], v[k * 3 + 2]};
            // Translations are points in the file's frame and are mirrored. Scales keep their
            // values, as they do in ReadNodes.
            keys.emplace_back((*times)[k], ch.target_path == "translation" ? Mirror(value) : value);
        }
        if (ch.target_path == "translation") {
            track.SetPositionKeys(keys);
            if (step) MakeSteps(track.position);
        } else {
            track.SetScaleKeys(keys);
            if (step) MakeSteps(track.scale);
        }
    }

    /// Holds each key's value until the next key (an infinite tangent makes a segment a step).
    template <std::size_t N> static void MakeSteps(std::array<AnimationCurve, N>& curves) {
        for (AnimationCurve& curve : curves) {
            std::vector<Keyframe> keys = curve.GetKeys();
            for (Keyframe& k : keys)
                k.outTangent = std::numeric_limits<float>::infinity();
            curve.SetKeys(keys);
        }
    }

    const tinygltf::Model& gltf_;
    Problems& problems_;
    Accessors read_;
    // Textures already made, by the file's texture index. Only successful ones are stored.
    std::map<int, std::shared_ptr<Texture2D>> textures_;
    // The mirrored bind poses of each skin, in the same order as model.skins, with one matrix for
    // each joint.
    std::vector<std::vector<Matrix4x4>> bindposes_;
    // Bone weights as read, by index into model.meshes. A mesh without an entry has no skinning
    // data, which Bind reports when a node wants to skin it.
    std::map<std::size_t, std::vector<BoneWeight>> weights_;
};

} // namespace

namespace {
/// Largest buffer or buffer view a model may declare: the reader allocates what a file declares before it can check
/// it against the bytes that are there.
constexpr double kMaxDeclaredBytes = 256.0 * 1024 * 1024;

/// The JSON text of a model: the first chunk of a .glb, or the whole of a .gltf; empty when a .glb's header or first
/// chunk does not fit the bytes (the reader reports those itself).
std::string_view JsonPart(std::span<const std::uint8_t> bytes, bool binary) {
    if (!binary) return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    // A .glb starts with a 12-byte header, followed by the first chunk's length and type at 4
    // bytes each, so the JSON begins at byte 20. Testing the size first also keeps the subtraction
    // below from wrapping.
    if (bytes.size() < 20) return {};
    std::uint32_t chunkLength = 0;
    std::memcpy(&chunkLength, bytes.data() + 12, 4);
    // The length is compared with what remains rather than added to 20, which could overflow. In a
    // file of 100 bytes a chunk of 80 fits and one of 81 does not.
    if (chunkLength > bytes.size() - 20) return {};
    return {reinterpret_cast<const char*>(bytes.data() + 20), chunkLength};
}

/// Refuses byte lengths of buffers and buffer views beyond kMaxDeclaredBytes before the reader allocates them.
void CheckDeclaredSizes(std::string_view json, Problems& problems) {
    JsonTextError error;
    // This parses the text once only for the sizes, and tinygltf parses it again later. The extra
    // pass is what allows a refusal before any large allocation.
    const std::optional<nlohmann::json> doc = ParseJsonText<nlohmann::json>(json, error);
    if (!doc || !doc->is_object()) return; // the reader reports what it cannot parse
    for (const char* list : {"buffers", "bufferViews"}) {
        const auto it = doc->find(list);
        if (it == doc->end() || !it->is_array()) continue;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            if (!entry.is_object()) continue;
            const auto length = entry.find("byteLength");
            // The length is compared as a double, so numbers written as integers, as fractions or
            // beyond the integer range all take the same test. Exactly 268435456 is allowed and
            // one more is refused.
            if (length != entry.end() && length->is_number() && length->get<double>() > kMaxDeclaredBytes)
                problems.Add(std::string(list) + "[" + std::to_string(i) + "].byteLength",
                             "declares more than 256 MiB");
        }
    }
}
/// Decodes an image inside a model once its header's size is known to be sane: a made header can claim gigabytes.
bool LoadModelImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    const std::string where = "images[" + std::to_string(index) + "]: ";
    // Reads only the image's header to learn its size. No pixel memory is reserved until the
    // checks below have passed.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        if (err) *err += where + "is not an image that can be read\n";
        return false;
    }
    const std::span<const unsigned char> data(bytes, static_cast<std::size_t>(size));
    // The second check runs only if the first finds nothing, and it stores its result in the same
    // string, so problem holds whichever message applies.
    if (std::string problem = ImageChecks::SizeProblem(w, h);
        !problem.empty() || !(problem = ImageChecks::PngChunkProblem(data)).empty()) {
        if (err) *err += where + problem + "\n";
        return false;
    }
    // Asks for four components whatever the image holds, so component is set to 4 below. The
    // number in channels still describes the source and must not be used for the size of the
    // pixels.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, STBI_rgb_alpha);
    if (!pixels) {
        if (err) *err += where + "cannot be decoded\n";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The pixels are copied into the tinygltf image, so stb's block can be freed right after. The
    // width is widened first, which makes the whole product use size_t.
    image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}
} // namespace

ModelReadResult ModelReader::ReadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                       const std::string& baseDir) {
    Problems problems(fileName);
    // tinygltf takes the length as an unsigned int. A larger size would be cut short by the cast
    // further down and only a part of the file would be read.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        problems.Add("file", "is too large");
        return {nullptr, std::move(problems.Errors())};
    }
    tinygltf::TinyGLTF loader;
    // The callbacks get a pointer to this string, so it must stay alive and unchanged until
    // loading has ended.
    std::string dir = baseDir;
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &dir});
    loader.SetImageLoader(&LoadModelImage, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    // The first four bytes decide, not the file's extension, so a binary model named .gltf is
    // still read as binary. Fewer than four bytes are treated as text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // Must come before the load calls, because tinygltf would otherwise already have reserved the
    // declared sizes.
    CheckDeclaredSizes(JsonPart(bytes, binary), problems);
    if (!problems.Errors().empty()) return {nullptr, std::move(problems.Errors())};
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), length, dir)
                           : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                        length, dir);
    // Text in err counts as failure even when the loader returns true, so a model with a reported
    // error is never passed on.
    if (!ok || !err.empty()) {
        // tinygltf reports one problem per line.
        std::size_t start = 0;
        while (start < err.size()) {
            std::size_t stop = err.find('\n', start);
            if (stop == std::string::npos) stop = err.size();
            // Empty lines are skipped. The text "a\n\nb\n" gives two problems, "a" and "b".
            if (stop > start) problems.Add(binary ? "glb" : "gltf", err.substr(start, stop - start));
            start = stop + 1;
        }
        // Makes sure that a failed read has at least one error, so callers can show a reason even
        // when tinygltf gave none.
        if (!problems.Any()) problems.Add(binary ? "glb" : "gltf", "is not a glTF 2.0 model");
        return {nullptr, std::move(problems.Errors())};
    }
    // gltf and problems are local and outlive the converter. The finished model holds its own
    // copies of the data, so the parsed file can be dropped when this function returns.
    Converter converter(gltf, problems);
    std::shared_ptr<Model> model = converter.Run();
    if (!model) return {nullptr, std::move(problems.Errors())};
    return {std::move(model), {}};
}

// The name, if given, appears in errors and becomes the model's source, while path is used to open
// the file and to find the files beside it.
ModelReadResult ModelReader::ReadFile(const std::string& path, const std::string& name) {
    const std::string shown = name.empty() ? path : name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, {shown + ": file: cannot be read (missing or unreadable)"}};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, and ReadBytes takes an empty folder to mean that
    // outside files are refused. With "." a model in the current folder can still load its buffers
    // and images.
    if (dir.empty()) dir = ".";
    return ReadBytes(bytes, shown, dir);
}

} // namespace engine
