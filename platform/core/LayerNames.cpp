/*
 * Holds one process-wide table of names indexed by layer number, where an empty string marks a
 * layer without a name. Load hands a file's text to Parse, which fills a fresh table and installs
 * it only when it found no problem. Lookups scan the current table, and the masks are built from
 * them by setting bit n for layer n.
 */
#include "platform/core/LayerNames.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Table = std::array<std::string, LayerNames::kLayerCount>;

Table BuiltIn() {
    Table t;
    t[0] = "Default";
    return t;
}

// Built on first use, so the table is ready even for a caller that runs during static
// initialisation.
Table& Current() {
    static Table table = BuiltIn();
    return table;
}

std::string Shown(const nlohmann::json& j) {
    return j.dump();
}

} // namespace

std::vector<std::string> LayerNames::Parse(std::string_view text, const std::string& fileName) {
    std::vector<std::string> errors;
    // An empty path means the document root and is shown as "/".
    auto error = [&](const std::string& path, const std::string& what) {
        errors.push_back(fileName + ": " + (path.empty() ? "/" : path) + ": " + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error("", std::string("not valid JSON: ") + e.what());
        return errors;
    }
    if (!doc.is_object() || !doc.contains("layers")) {
        error("/layers", "missing: the file holds {\"layers\": [{\"number\": n, \"name\": text}, ...]}");
        return errors;
    }
    // An unknown member counts as a problem, so a misspelt key keeps the old table in place.
    for (const auto& [key, value] : doc.items())
        if (key != "layers") error("/" + key, "unknown member");
    // The contains check above matters here: operator[] on a non-const object would insert a
    // missing member.
    const nlohmann::json& layers = doc["layers"];
    if (!layers.is_array()) {
        error("/layers", "expected an array, got " + Shown(layers));
        return errors;
    }
    // Starts without the built-in names, so a file that does not list layer 0 leaves it unnamed.
    Table table;
    // A bad entry is reported and skipped, so one pass gathers problems from the whole array.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const nlohmann::json& e = layers[i];
        const std::string path = "/layers/" + std::to_string(i);
        if (!e.is_object()) {
            error(path, "expected {\"number\": n, \"name\": text}, got " + Shown(e));
            continue;
        }
        for (const auto& [key, value] : e.items())
            if (key != "number" && key != "name") error(path + "/" + key, "unknown member");
        const auto number = e.find("number");
        const auto name = e.find("name");
        // The range is checked as long long before the value is narrowed to int; 4294967296 could
        // otherwise wrap to 0 and pass as a layer. A number written 5.0 is not an integer to the
        // library and is refused.
        if (number == e.end() || !number->is_number_integer() || number->get<long long>() < 0 ||
            number->get<long long>() >= kLayerCount) {
            error(path + "/number",
                  number == e.end() ? "missing" : "expected a layer number 0 to 31, got " + Shown(*number));
            continue;
        }
        if (name == e.end() || !name->is_string() || name->get<std::string>().empty()) {
            error(path + "/name", name == e.end() ? "missing" : "expected a non-empty name, got " + Shown(*name));
            continue;
        }
        const int n = number->get<int>();
        const std::string text = name->get<std::string>();
        // Empty can stand for "not taken yet" because empty names were refused above.
        if (!table[static_cast<std::size_t>(n)].empty()) {
            error(path + "/number", "layer " + std::to_string(n) + " is named twice ('" +
                                        table[static_cast<std::size_t>(n)] + "' and '" + text + "')");
            continue;
        }
        bool duplicate = false;
        for (const std::string& other : table)
            duplicate = duplicate || other == text;
        if (duplicate) {
            error(path + "/name", "the name '" + text + "' is given to two layers");
            continue;
        }
        table[static_cast<std::size_t>(n)] = text;
    }
    // All or nothing: a single problem leaves the current table untouched.
    if (errors.empty()) Current() = std::move(table);
    return errors;
}

std::vector<std::string> LayerNames::Load(const std::string& path) {
    // Binary mode gives the parser the file's bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {path + ": /: cannot be read"};
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str(), path);
}

void LayerNames::Reset() {
    Current() = BuiltIn();
}

int LayerNames::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer, which is 1 in the
    // built-in table.
    if (name.empty()) return -1;
    const Table& t = Current();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Current()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerNames::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // The unsigned 1u lets layer 31 set the top bit without signed overflow. Layers 0 and 21
    // together give 0x200001.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    return mask;
}

std::uint32_t LayerNames::GetMask(const std::vector<std::string>& names, std::vector<std::string>* unknown) {
    std::uint32_t mask = 0;
    // A known name listed twice sets the same bit again, while an unknown one listed twice is
    // reported twice.
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1u << static_cast<unsigned>(layer);
        else if (unknown)
            unknown->push_back(name);
    }
    return mask;
}

std::vector<std::pair<int, std::string>> LayerNames::Entries() {
    std::vector<std::pair<int, std::string>> out;
    const Table& t = Current();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!t[i].empty()) out.emplace_back(static_cast<int>(i), t[i]);
    return out;
}

} // namespace engine
