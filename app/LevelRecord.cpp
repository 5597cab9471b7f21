/*
 * Turns what the recording game collected into text with one fact per line, and replaces the file
 * with it in one go.
 */
#include "app/LevelRecord.h"

#include "player/Health/ObjectHealth.h"

#include <fstream>
#include <map>
#include <sstream>

namespace tessaryn {

std::string LevelRecord::Text() const {
    std::ostringstream out;
    out << "shots " << game_.shots << "\n"
        << "headShots " << game_.headShots << "\n"
        << "grenadeKills " << game_.grenadeKills << "\n"
        << "enemiesKilled " << game_.enemiesKilled << "\n"
        << "remainingBullets " << game_.remainingBullets << "\n";
    using VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth;
    if (const auto* health = dynamic_cast<const ObjectHealth*>(game_.playerHealth))
        out << "playerHealth " << health->GetHealth() << "\n";
    // The map sorts by name, so call order does not show: A, B, A gives "call A 2", then "call B
    // 1".
    std::map<std::string, int> calls;
    for (const std::string& call : game_.Calls())
        ++calls[call];
    for (const auto& [name, count] : calls)
        out << "call " << name << " " << count << "\n";
    return out.str();
}

bool LevelRecord::Write() const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << Text();
    // A failed open or write leaves the stream failed; flushing first brings out buffered errors.
    return static_cast<bool>(out.flush());
}

} // namespace tessaryn
