/*
 * Reads and writes the profile as one whole record through a data file object made anew for each
 * call, so no profile is cached between calls.
 */
#include "frontend/Store/PlayerProfile.h"

#include "gamedata/files/RecordJson.h"

#include "platform/core/TypeRegistry.h"

Quorvane::DataFile PlayerProfile::File() {
    return Quorvane::DataFile(std::string(kFileName), Quorvane::FileWrapping::Plain, Quorvane::JsonLayout::Indented);
}

std::optional<PlayerProfile> PlayerProfile::Load() {
    // The file object handles reading, and the lambda turns the parsed JSON into a record, with
    // kFileName passed along to the record reader.
    return File().Read<PlayerProfile>(
        [](const engine::Json& json) { return Quorvane::RecordJson::Read<PlayerProfile>(json, kFileName); });
}

bool PlayerProfile::Save(const PlayerProfile& profile) {
    return File().Write(Quorvane::RecordJson::Write(profile, kFileName));
}

void PlayerProfile::RegisterType() {
    auto t = engine::TypeRegistry::Register<PlayerProfile, engine::NoBase>(
        engine::detail::RegisteredName("PlayerProfile"), "PlayerProfile");
    TESS_FIELD(t, PlayerName);
    TESS_FIELD(t, PlayerAvatar);
    TESS_FIELD(t, PlayerGun);
}
