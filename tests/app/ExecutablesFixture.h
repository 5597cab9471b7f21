#pragma once
// Runs the built programs as a user runs them, without a display, with the game's data in a test's own folder.

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessaryn {

using engine::test::TempFolder;

struct Ran {
    int code = -1;
    std::string out, err;
};

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ExecutablesTest : public ::testing::Test {
protected:
    /// Runs `exe` with `args` and no display (a minute at most), from the source folder.
    Ran Run(const std::string& exe, const std::vector<std::string>& args, const std::string& before = {}) {
        std::string command = "cd " + Quoted(engine::test::SourceDir().string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + before +
                              " timeout -k 5 60 " + Quoted(exe);
        for (const std::string& a : args)
            command += " " + Quoted(a);
        const std::filesystem::path out = output.Path() / "out.txt", err = output.Path() / "err.txt";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        Ran ran;
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran.out = ReadAll(out);
        ran.err = ReadAll(err);
        return ran;
    }
    /// The game, headless, with its data in this test's folder.
    Ran Game(std::vector<std::string> args, const std::string& before = {}) {
        args.insert(args.begin(), {"--headless", "--data-dir", data.Path().string()});
        return Run(TESS_GAME_EXE, args, before);
    }

    TempFolder output{"tess_app_output"};
    TempFolder data{"tess_app_data"};
};

} // namespace tessaryn
