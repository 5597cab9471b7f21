#pragma once
// The project's layer names: which of the 32 layers (0 to 31) is called what. Objects, culling masks, physics
// queries and the collision matrix use numbers; code and designers use the names, and masks are built from them.
//
// The names are project data (assets/layers.json):
//   { "layers": [{ "number": 0, "name": "Default" }, { "number": 21, "name": "Player" }, ...] }
// Numbers are 0 to 31 and names non-empty, each used once. Until a table is loaded, layer 0 is "Default" and the
// others have no name. The table is one per process: the executable loads it at start-up, before any scene.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerNames {
public:
    static constexpr int kLayerCount = 32;

    /// Replaces the table with the one in the file; on any problem the table is left as it was. Returns the
    /// problems, each "file: /json/path: what is wrong".
    static std::vector<std::string> Load(const std::string& path);
    /// The same from JSON text; `fileName` names it in messages.
    static std::vector<std::string> Parse(std::string_view text, const std::string& fileName);
    /// Back to the built-in table (layer 0 "Default" only).
    static void Reset();

    /// The number of the layer named exactly `name` (case-sensitive), or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" when it has none (or lies outside 0 to 31).
    static std::string LayerToName(int layer);
    /// The mask with the bits of the named layers; names the table lacks add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// The mask of the named layers, with every name the table lacks in `unknown`.
    static std::uint32_t GetMask(const std::vector<std::string>& names, std::vector<std::string>* unknown = nullptr);
    /// The named layers, lowest number first.
    static std::vector<std::pair<int, std::string>> Entries();
};

} // namespace engine
