/*
 * Grows a JSON document and a byte buffer side by side: the helpers append raw data to the buffer,
 * record a view and an accessor for it, and return the accessor's index for the JSON to refer to.
 * The constructor's call order therefore fixes the accessor numbers that tests use. A test may
 * edit either part after construction and then call Text or Glb, which add the buffer entry to a
 * copy of the document, so both containers carry the same edit and the byte length follows the
 * edited buffer.
 */
#pragma once
// A small glTF model built in code, so tests can break one part of it at a time: a root node with a bone child and a
// skinned mesh node; the mesh has two triangle primitives with their own materials, the skin both nodes as joints,
// and the clip "Wave" turns the bone (linear) and moves it in steps.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::test {

class GltfFixture {
public:
    // Has no "buffers" member until Text or Glb adds one to its copy.
    nlohmann::json doc;
    // Numbers are stored in the host's byte order, which must be little-endian to match glTF.
    std::string bin;

    GltfFixture() {
        // Vertices (file frame): (0,0,0) on the root, (1,0,0) on the bone, (0,1,0) half and half.
        const int pos = Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
        // glTF requires bounds on position accessors, so they are added after the general helper
        // has run.
        doc["accessors"][pos]["min"] = {0, 0, 0};
        doc["accessors"][pos]["max"] = {1, 1, 0};
        const int nrm = Accessor({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
        const int uv = Accessor({0, 0, 1, 0, 0, 1}, "VEC2");
        // Four joint slots per vertex, read together with the weights: the third vertex names
        // joints 0 and 1 at 0.5 each. Slots with zero weight simply name joint 0.
        const int joints = UnsignedBytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, "VEC4");
        const int weights = Accessor({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}, "VEC4");
        const int indices = Shorts({0, 1, 2});
        const int indices2 = Shorts({2, 1, 0});
        // Both primitives refer to the same vertex data and differ only in index order and
        // material.
        const nlohmann::json attributes = {
            {"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}};
        doc["meshes"] = {{{"name", "Body"},
                          {"primitives",
                           {{{"attributes", attributes}, {"indices", indices}, {"material", 0}},
                            {{"attributes", attributes}, {"indices", indices2}, {"material", 1}}}}}};
        doc["materials"] = {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
                            {{"name", "Glass"},
                             {"alphaMode", "BLEND"},
                             {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 0.5}}}}}};
        doc["nodes"] = {{{"name", "Root"}, {"translation", {1, 0, 0}}, {"children", {1, 2}}},
                        {{"name", "Bone"}, {"translation", {0, 1, 0}}},
                        {{"name", "Skinned"}, {"mesh", 0}, {"skin", 0}}};
        // The JSON library reads a brace list as an object when each element is a pair starting
        // with a string, and as an array otherwise. The extra outer braces here make an array
        // holding one object; dropping a pair changes the document's shape.
        doc["scenes"] = {{{"nodes", {0}}}};
        doc["scene"] = 0;
        // Inverse bind matrices: the joints' world poses are translations (1,0,0) and (1,1,0).
        const int ibm = Accessor({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0,  0, 1,  //
                                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1}, //
                                 "MAT4");
        doc["skins"] = {{{"joints", {0, 1}}, {"inverseBindMatrices", ibm}}};
        // Sine and cosine of 45 degrees, half the turn, as a quaternion in x, y, z, w order needs
        // for 90 degrees.
        const float s = 0.70710678f;
        const int times = Accessor({0, 1}, "SCALAR");
        const int turns = Accessor({0, 0, 0, 1, 0, 0, s, s}, "VEC4"); // identity, then 90 degrees about Z
        const int stepTimes = Accessor({0, 0.5f}, "SCALAR");
        const int steps = Accessor({0, 1, 0, 0, 2, 0}, "VEC3");
        // The first sampler names no interpolation and so gets glTF's default, linear. Both
        // channels aim at node 1.
        doc["animations"] = {{{"name", "Wave"},
                              {"extras", {{"loop", true}}},
                              {"samplers",
                               {{{"input", times}, {"output", turns}},
                                {{"input", stepTimes}, {"output", steps}, {"interpolation", "STEP"}}}},
                              {"channels",
                               {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}},
                                {{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
        doc["asset"] = {{"version", "2.0"}};
    }

    /// The model as .gltf text with its buffer in a data URI.
    std::string Text() const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
        return d.dump();
    }
    /// The model as .glb bytes (the buffer in the binary chunk).
    std::string Glb() const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin.size()}}};
        std::string json = d.dump();
        // Chunks must end on a multiple of four bytes. Spaces keep the JSON parseable; the binary
        // chunk is padded with zeros, while byteLength above keeps the unpadded size.
        while (json.size() % 4)
            json += ' ';
        std::string body = bin;
        while (body.size() % 4)
            body += '\0';
        std::string out;
        Put(out, 0x46546C67);
        Put(out, 2);
        // The total counts the 12-byte header and 8 bytes ahead of each chunk: 100 bytes of JSON
        // and 40 of data give 168.
        Put(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + body.size()));
        Put(out, static_cast<std::uint32_t>(json.size()));
        Put(out, 0x4E4F534A);
        out += json;
        Put(out, static_cast<std::uint32_t>(body.size()));
        Put(out, 0x004E4942);
        out += body;
        return out;
    }
    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    /// Where accessor `index`'s data starts in `bin` (accessors: 0 positions, 5 the first indices, 10 the step times).
    std::size_t OffsetOf(int index) const {
        // Following the view is enough, because the accessors built here have no byte offset of
        // their own.
        const int view = doc["accessors"][index]["bufferView"].get<int>();
        return doc["bufferViews"][view]["byteOffset"].get<std::size_t>();
    }

private:
    int View(const void* data, std::size_t size) {
        // Padding goes in before the offset is taken, so each view starts on a multiple of four.
        // The first index list fills bytes 156 to 161, and the next view starts at 164.
        while (bin.size() % 4)
            bin += '\0';
        const std::size_t offset = bin.size();
        bin.append(static_cast<const char*>(data), size);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    int Add(int view, int componentType, std::size_t count, const char* type) {
        doc["accessors"].push_back(
            {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    static std::size_t Width(const std::string& type) {
        return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
    }
    int Accessor(const std::vector<float>& v, const char* type) {
        // Nine floats as "VEC3" give 36 bytes and a count of 3: the count is in whole elements,
        // not numbers.
        return Add(View(v.data(), v.size() * 4), 5126, v.size() / Width(type), type);
    }
    int UnsignedBytes(const std::vector<std::uint8_t>& v, const char* type) {
        return Add(View(v.data(), v.size()), 5121, v.size() / Width(type), type);
    }
    int Shorts(const std::vector<std::uint16_t>& v) {
        return Add(View(v.data(), v.size() * 2), 5123, v.size(), "SCALAR");
    }
    static void Put(std::string& out, std::uint32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        out.append(b, 4);
    }
    static std::string Base64(const std::string& in) {
        static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        std::size_t i = 0;
        // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two
        // bytes.
        for (; i + 2 < in.size(); i += 3) {
            // Casting to unsigned char stops bytes from 0x80 up being sign-extended over their
            // neighbours' bits.
            const unsigned n = (static_cast<unsigned char>(in[i]) << 16) |
                               (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
            out += {k[(n >> 18) & 63], k[(n >> 12) & 63], k[(n >> 6) & 63], k[n & 63]};
        }
        // One leftover byte gives two characters and two pads: 0xFF becomes "/w==". Two leftover
        // bytes give three characters and one pad.
        if (i + 1 == in.size()) {
            const unsigned n = static_cast<unsigned char>(in[i]) << 16;
            out += {k[(n >> 18) & 63], k[(n >> 12) & 63], '=', '='};
        } else if (i + 2 == in.size()) {
            const unsigned n = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
            out += {k[(n >> 18) & 63], k[(n >> 12) & 63], k[(n >> 6) & 63], '='};
        }
        return out;
    }
};

} // namespace engine::test
