#pragma once
// The executable's options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaryn {

struct CommandLine {
    bool headless = false;
    std::optional<long long> frames;   ///< stop after this many frames
    std::optional<std::uint64_t> seed; ///< seeds randomness and makes the frame time fixed
    std::string dataDir;               ///< overrides the persistent data folder
    std::string assetsDir;             ///< where the scene and asset files are
    std::string scene;                 ///< first scene to load (default: build index 0)
    std::string script;                ///< scripted input to play (headless runs and tests)
    std::string screenshot;            ///< write a PNG of the last frame here (needs a window or the offscreen driver)
    std::string console;               ///< developer-console commands to run after start-up ("CMD; CMD")
    bool help = false;
};

struct ParseResult {
    CommandLine options;
    std::string error; ///< empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

} // namespace tessaryn
