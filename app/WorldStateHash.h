#pragma once
// A hash of the state a run's outcome is made of, for telling two runs apart: every live object's place, turn and
// active flag, the health of every health component, the ammunition of every ammunition store and the behaviour
// each enemy controller runs. Two runs of one script and seed give the same hash frame by frame; anything one of
// them did differently shows. Each kind of state is one row of a table in the .cpp.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
class Engine;
}

namespace tessaryn {

/// The hash of `engine`'s objects now (64-bit FNV-1a over the values in object creation order).
std::uint64_t WorldStateHash(const engine::Engine& engine);

/// Writes "<frame> <hash as 16 hex digits>" lines to a file every `every` frames.
class WorldStateHashFile {
public:
    /// Opens (replaces) `file`; Ok() says whether it could be.
    WorldStateHashFile(const std::filesystem::path& file, long long every);
    bool Ok() const { return static_cast<bool>(out_); }
    /// After frame `frame` (counted from 1): writes its line when `frame` is a multiple of the interval.
    void AfterFrame(long long frame, const engine::Engine& engine);
    /// Flushes and closes; false when anything could not be written.
    bool Close();

private:
    std::ofstream out_;
    long long every_;
};

} // namespace tessaryn
