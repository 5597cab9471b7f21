#pragma once
// Runs the built programs as a user runs them, without a display, with the game's data in a test's own folder.

#include "platform/render/material/Texture2D.h"
#include "platform/window/ImageFiles.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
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
    /// Runs `exe` with `args` and no display, from the source folder. A run is stopped after four minutes (under the
    /// sanitizers, on a loaded machine, a window run from the boot scene into a level takes minutes).
    Ran Run(const std::string& exe, const std::vector<std::string>& args, const std::string& before = {}) {
        std::string command = "cd " + Quoted(engine::test::SourceDir().string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + before +
                              " timeout -k 5 240 " + Quoted(exe);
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

/// A picture the game wrote (--screenshot), read back. Boxes are fractions of the frame from its bottom-left corner.
struct Screenshot {
    explicit Screenshot(const std::filesystem::path& file) : image(engine::ImageFiles::MakeLoader("")(file.string())) {
        if (image) width = image->GetWidth(), height = image->GetHeight();
    }
    const engine::Color32& At(int x, int y) const {
        return image->GetPixels32()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    }
    /// The mean colour of a box, red, green and blue.
    std::array<long, 3> Mean(float x0, float y0, float x1, float y1) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const engine::Color32& c = At(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        return std::array<long, 3>{r / n, g / n, b / n};
    }
    /// A box judged by its mean colour.
    struct Region {
        const char* what;
        float x0, y0, x1, y1;
        bool (*looks)(long r, long g, long b);
    };
    template <std::size_t N> void ExpectRegions(const Region (&regions)[N]) const {
        for (const Region& region : regions) {
            const auto [r, g, b] = Mean(region.x0, region.y0, region.x1, region.y1);
            EXPECT_TRUE(region.looks(r, g, b)) << region.what << ": " << r << " " << g << " " << b;
        }
    }

    std::shared_ptr<engine::Texture2D> image;
    int width = 0, height = 0;
};

} // namespace tessaryn
