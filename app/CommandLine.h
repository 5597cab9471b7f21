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
    bool fast = false;                 ///< run frames back to back instead of in real time
    long long hashEvery = 0;           ///< write the world-state hash every this many frames (0: never)
    std::string hashFile;              ///< where those hashes go, one "<frame> <hash>" line each
    std::string levelRecord;           ///< where a recording stand-in for the level writes what it received
    bool help = false;
};

/// The key that opens the developer console in a window, as the usage text and the README give it.
inline constexpr const char* kConsoleKeyText = "` (backquote; Shift+` opens it at full height)";

struct ParseResult {
    CommandLine options;
    std::string error; ///< empty when the arguments were understood
};

/// The options of `args` (the arguments after the program's name). `error` names the first argument that is not
/// understood, in one line.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The whole usage text, for --help.
const std::string& Usage();
/// What a run with bad arguments prints: "<program>: <error>" and a pointer to --help, not the whole usage.
std::string UsageError(const std::string& program, const std::string& error);
/// "1 frame", "2 frames": `count` and `noun`, with an "s" unless the count is one.
std::string Counted(long long count, const std::string& noun);

} // namespace tessaryn
