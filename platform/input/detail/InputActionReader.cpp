/*
 * Builds an input action asset, or one action alone, from JSON while recording each problem found.
 * The three functions at the end wrap an error list in a JsonReport; two of them hand a parsed
 * value to Reader, which descends from asset to maps, actions and bindings. Each level passes down
 * the JSON path of the value it reads, so a message can name the exact place. A failed element is
 * dropped and its siblings are still read. Success is decided at the top by whether errors were
 * added, so a partly built asset does not reach the caller.
 */
#include "platform/input/detail/InputActionReader.h"

#include "platform/input/InputActionAsset.h"
#include "platform/input/detail/JsonReport.h"

#include <set>
#include <stdexcept>

namespace engine::detail {

namespace {

using nlohmann::json;

// Fields of an action that can be read without its name. The defaults stay in place when a field
// is absent or wrong, so reading can go on and find further problems; an absent valueType
// therefore means Axis.
struct ActionParts {
    InputActionType type = InputActionType::Button;
    InputValueKind valueKind = InputValueKind::Axis;
    InputInteraction interaction;
};

// Holds only a reference to the report, which must outlive it. A failing method leaves its error
// there and returns an empty result, or a default one in ReadParts and ReadInteraction.
class Reader {
public:
    explicit Reader(JsonReport& report) : report_(report) {}

    // Null comes back only when the root is not an object. After other errors an asset is still
    // returned, and ReadInputActions discards it.
    std::unique_ptr<InputActionAsset> ReadAsset(const json& root) {
        if (!report_.CheckObject(root, "", {"name", "maps"})) return nullptr;
        const auto name = NonEmptyName(root, "", "asset");
        // The placeholder lets the maps be read even when the name is bad. It does not get out,
        // because NonEmptyName has already recorded an error.
        auto asset = std::make_unique<InputActionAsset>(name.value_or("?"), report_.File());
        const json* maps = report_.Array(root, "", "maps", true);
        std::set<std::string> seen;
        // A missing or wrongly typed list gives a null pointer, which ends the loop before size()
        // is called.
        for (std::size_t i = 0; maps && i < maps->size(); ++i) {
            const std::string path = JsonItem("maps", i);
            auto map = ReadMap((*maps)[i], path);
            if (!map) continue;
            // The first map of a name wins. The set holds names of maps that were read, so a map
            // rejected by ReadMap does not make a later one a duplicate.
            if (!seen.insert(map->Name()).second) {
                report_.Error(JsonChild(path, "name"), "a second map named '" + map->Name() + "'");
                continue;
            }
            asset->AddMap(std::move(map));
        }
        return asset;
    }

    /// One action on its own; paths inside it start at its own members.
    std::unique_ptr<InputAction> ReadStandalone(const json& value) { return ReadAction(value, ""); }

private:
    // An empty result always comes with an error, so callers need not report again. A name such as
    // "Move/Left" is refused because of the slash.
    std::optional<std::string> NonEmptyName(const json& object, const std::string& path, const char* what) {
        auto name = report_.String(object, path, "name", true);
        if (!name) return std::nullopt;
        if (name->empty() || name->find('/') != std::string::npos) {
            report_.Error(JsonChild(path, "name"), std::string("an ") + what +
                                                       " name must be non-empty and without "
                                                       "'/', found \"" +
                                                       *name + "\"");
            return std::nullopt;
        }
        return name;
    }

    std::unique_ptr<InputActionMap> ReadMap(const json& value, const std::string& path) {
        if (!report_.CheckObject(value, path, {"name", "actions"})) return nullptr;
        const auto name = NonEmptyName(value, path, "action map");
        // Fetched before the name is tested, so a bad name and a missing list are both reported in
        // one pass.
        const json* actions = report_.Array(value, path, "actions", true);
        if (!name) return nullptr;
        auto map = std::make_unique<InputActionMap>(*name);
        for (std::size_t i = 0; actions && i < actions->size(); ++i) {
            const std::string actionPath = JsonChild(path, JsonItem("actions", i));
            auto action = ReadAction((*actions)[i], actionPath);
            if (!action) continue;
            // Names need to be unique only within their map; the same action name may appear in
            // another map.
            if (map->FindAction(action->Name())) {
                report_.Error(JsonChild(actionPath, "name"),
                              "a second action named '" + action->Name() + "' in map '" + *name + "'");
                continue;
            }
            map->AddAction(std::move(action));
        }
        return map;
    }

    // Reads everything it can before giving up, so one pass reports the problems of the name, the
    // parts and the bindings together.
    std::unique_ptr<InputAction> ReadAction(const json& value, const std::string& path) {
        if (!report_.CheckObject(value, path, {"name", "type", "valueType", "interaction", "bindings"})) return nullptr;
        // Taken after CheckObject, so an unknown field alone does not drop the action here. Its
        // error is still in the list, which makes the public functions return null.
        const std::size_t before = report_.Count();
        const auto name = NonEmptyName(value, path, "action");
        const ActionParts parts = ReadParts(value, path);
        std::vector<InputBinding> bindings;
        // Bindings are optional: an absent list gives an action with none, without an error.
        if (const json* list = report_.Array(value, path, "bindings", false)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string bindingPath = JsonChild(path, JsonItem("bindings", i));
                if (auto binding = ReadBinding((*list)[i], bindingPath)) {
                    // The comparison uses the fallback Axis when valueType could not be
                    // understood. With valueType "Vector3", for example, a binding that gives a
                    // Vector2 is reported as well as the bad type.
                    if (binding->ValueKind() != parts.valueKind)
                        report_.Error(bindingPath, "gives " + std::string(InputValueKindName(binding->ValueKind())) +
                                                       " but the action's valueType is " +
                                                       std::string(InputValueKindName(parts.valueKind)));
                    else
                        bindings.push_back(std::move(*binding));
                }
            }
        }
        // The count catches errors from helpers that have no failing return value, such as
        // ReadParts. Past this point the name is present and no listed binding was left out.
        if (report_.Count() != before || !name) return nullptr;
        // The constructor may refuse the combination by throwing; that becomes an error at the
        // action's own path, and the other actions are still read.
        try {
            return std::make_unique<InputAction>(*name, parts.type, parts.valueKind, parts.interaction,
                                                 std::move(bindings));
        } catch (const std::invalid_argument& e) {
            report_.Error(path, e.what());
            return nullptr;
        }
    }

    // Does not signal failure itself; ReadAction notices errors by the report's count. The type
    // must be read first, since both the value kind check and the interaction depend on it.
    ActionParts ReadParts(const json& value, const std::string& path) {
        ActionParts parts;
        if (const auto type = report_.String(value, path, "type", true)) {
            if (*type == "Button")
                parts.type = InputActionType::Button;
            else if (*type == "Value")
                parts.type = InputActionType::Value;
            else if (*type == "PassThrough")
                parts.type = InputActionType::PassThrough;
            else
                report_.Error(JsonChild(path, "type"),
                              "unknown action type \"" + *type + "\" (expected Button, Value or PassThrough)");
        }
        if (const auto kind = report_.String(value, path, "valueType", false)) {
            if (*kind == "Axis")
                parts.valueKind = InputValueKind::Axis;
            else if (*kind == "Vector2")
                parts.valueKind = InputValueKind::Vector2;
            else
                report_.Error(JsonChild(path, "valueType"),
                              "unknown value type \"" + *kind + "\" (expected Axis or Vector2)");
        }
        // Also runs on fallback values: an unknown type counts as Button here, so together with
        // Vector2 it brings a second message.
        if (parts.type == InputActionType::Button && parts.valueKind != InputValueKind::Axis)
            report_.Error(JsonChild(path, "valueType"), "a Button action gives an Axis, not a Vector2");
        if (const json* interaction = report_.Field(value, path, "interaction", false))
            parts.interaction = ReadInteraction(*interaction, JsonChild(path, "interaction"), parts.type);
        return parts;
    }

    InputInteraction ReadInteraction(const json& value, const std::string& path, InputActionType type) {
        InputInteraction interaction;
        if (!report_.CheckObject(value, path, {"type", "duration"})) return interaction;
        const auto kind = report_.String(value, path, "type", true);
        if (!kind) return interaction;
        // A press is the default InputInteraction, the same result as leaving the interaction out.
        // A duration is refused rather than ignored.
        if (*kind == "press") {
            if (value.contains("duration")) report_.Error(JsonChild(path, "duration"), "only a hold has a duration");
            return interaction;
        }
        if (*kind != "hold") {
            report_.Error(JsonChild(path, "type"), "unknown interaction \"" + *kind + "\" (expected press or hold)");
            return interaction;
        }
        // Reading goes on after this error so that a bad duration is reported too.
        if (type != InputActionType::Button) report_.Error(JsonChild(path, "type"), "a hold needs a Button action");
        interaction.kind = InputInteractionKind::Hold;
        if (const auto duration = report_.Number(value, path, "duration", true)) {
            // Zero and negative values are errors; infinity and NaN were already refused by
            // Number. The value is stored even so, but the error makes ReadAction drop the action.
            if (*duration <= 0.0)
                report_.Error(JsonChild(path, "duration"),
                              "a hold lasts more than 0 seconds, found " + JsonShort(value["duration"]));
            interaction.holdDuration = static_cast<float>(*duration);
        }
        return interaction;
    }

    // Turns the exception for malformed control text into an error at the member's path, so one
    // bad control does not end the whole read.
    std::optional<InputControl> ReadControl(const json& object, const std::string& path, std::string_view key) {
        const auto text = report_.String(object, path, key, true);
        if (!text) return std::nullopt;
        try {
            return InputControl::Parse(*text);
        } catch (const std::invalid_argument& e) {
            report_.Error(JsonChild(path, key), e.what());
            return std::nullopt;
        }
    }

    // The presence of "composite" selects the form. Without it the object may hold only "path";
    // with it, the allowed members depend on the composite's name.
    std::optional<InputBinding> ReadBinding(const json& value, const std::string& path) {
        if (value.is_object() && !value.contains("composite")) {
            if (!report_.CheckObject(value, path, {"path"})) return std::nullopt;
            auto control = ReadControl(value, path, "path");
            return control ? std::optional<InputBinding>(InputBinding::Single(std::move(*control))) : std::nullopt;
        }
        if (!value.is_object()) {
            // Called for its "expected an object" message; the allowed list plays no part for a
            // value of another type.
            report_.CheckObject(value, path, {});
            return std::nullopt;
        }
        const auto composite = report_.String(value, path, "composite", true);
        if (!composite) return std::nullopt;
        // The order of the keys matters: ReadComposite passes the parts on by position, so
        // "negative" must come first here, and up, down, left, right below.
        if (*composite == "1DAxis") return ReadComposite(value, path, {"negative", "positive"});
        if (*composite == "2DVector") return ReadComposite(value, path, {"up", "down", "left", "right"});
        report_.Error(JsonChild(path, "composite"),
                      "unknown composite \"" + *composite + "\" (expected 1DAxis or 2DVector)");
        return std::nullopt;
    }

    std::optional<InputBinding> ReadComposite(const json& value, const std::string& path,
                                              std::initializer_list<std::string_view> keys) {
        std::vector<std::string_view> allowed{"composite"};
        allowed.insert(allowed.end(), keys.begin(), keys.end());
        // The result can be ignored because ReadBinding has already made sure that this is an
        // object. Unknown members are reported and the parts are still read.
        report_.CheckObject(value, path, allowed);
        std::vector<InputControl> parts;
        // Remembers a failure without leaving the loop, so every missing or wrong part gets its
        // own message.
        bool complete = true;
        for (std::string_view key : keys) {
            auto control = ReadControl(value, path, key);
            if (control && control->Kind() != InputValueKind::Axis) {
                report_.Error(JsonChild(path, key),
                              "'" + control->Path() +
                                  "' gives a Vector2; a composite part gives one axis (add /x or /y)");
                control.reset();
            }
            complete = complete && control.has_value();
            if (control) parts.push_back(std::move(*control));
        }
        // Must come before the indexing below. If "left" is missing, parts holds three controls
        // and parts[3] would be out of range; when complete, the size equals the number of keys,
        // two or four.
        if (!complete) return std::nullopt;
        if (parts.size() == 2) return InputBinding::Axis1D(std::move(parts[0]), std::move(parts[1]));
        return InputBinding::Vector2D(std::move(parts[0]), std::move(parts[1]), std::move(parts[2]),
                                      std::move(parts[3]));
    }

    JsonReport& report_;
};

} // namespace

std::unique_ptr<InputActionAsset> ReadInputActions(std::string_view text, const std::string& source,
                                                   std::vector<std::string>& errors) {
    // The caller's list may already hold entries, so success means no growth: three entries before
    // and three after still gives the asset.
    const std::size_t before = errors.size();
    JsonReport report(source, errors);
    const auto root = report.Parse(text);
    if (!root) return nullptr;
    auto asset = Reader(report).ReadAsset(*root);
    // The explicit move is needed because a conditional expression does not move a local variable
    // by itself.
    return errors.size() == before ? std::move(asset) : nullptr;
}

std::unique_ptr<InputAction> ReadInputAction(const nlohmann::json& value, std::vector<std::string>& errors) {
    // A separate list lets the messages be reworded before the caller sees them, and makes an
    // empty list the test for success.
    std::vector<std::string> found;
    JsonReport report("", found);
    auto action = Reader(report).ReadStandalone(value);
    // With an empty file name each message starts with ": ", which is cut off here: ":
    // bindings[0].path: missing" becomes "bindings[0].path: missing".
    for (std::string& e : found)
        errors.push_back(e.rfind(": ", 0) == 0 ? e.substr(2) : std::move(e));
    return found.empty() ? std::move(action) : nullptr;
}

std::unique_ptr<InputActionAsset> ReadInputActionsFile(const std::filesystem::path& path,
                                                       std::vector<std::string>& errors) {
    // This report serves only the reading of the file. ReadInputActions makes its own over the
    // same list with the same source name, so all messages share one prefix.
    JsonReport report(path.string(), errors);
    const auto text = report.ReadFile(path);
    if (!text) return nullptr;
    return ReadInputActions(*text, path.string(), errors);
}

} // namespace engine::detail
