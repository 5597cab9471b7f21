/*
 * Does the type-independent work behind the RecordJson templates: registers the record types,
 * drops members a type lacks before the codec sees them, and words shape errors.
 */
#include "gamedata/files/RecordJson.h"

#include "gamedata/GameDataTypes.h"

#include "platform/log/Log.h"

#include <mutex>
#include <string>

namespace Quorvane {

// Builds a filtered copy, leaving the input untouched: for a type with only itemType and amount,
// {"itemType": 1, "color": 2} becomes {"itemType": 1}.
engine::Json RecordJson::KnownMembers(const engine::TypeInfo& type, const engine::Json& json, DataReadContext& ctx) {
    engine::Json known = engine::Json::object();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (type.FindField(it.key()))
            known[it.key()] = it.value();
        else
            engine::Log::Warning("{0}: {1}/{2}: {3} has no field '{2}'; the member is skipped", ctx.GetFile(),
                                 ctx.GetPath(), it.key(), type.name);
    }
    return known;
}

void RecordJson::ShapeError(DataReadContext& ctx, std::string_view what, const engine::Json& got) {
    ctx.Error(std::string(what) + ", got " + engine::detail::Describe(got));
}

void RecordJson::EnsureTypes() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterGameDataTypes(); });
}

} // namespace Quorvane
