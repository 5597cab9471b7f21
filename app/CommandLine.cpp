#include "app/CommandLine.h"

#include <charconv>

namespace tessaryn {

namespace {
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

const char* Usage() {
    return "usage: tessaryn [--headless] [--frames N] [--seed N] [--data-dir DIR] [--assets DIR] [--scene NAME]\n"
           "                [--script FILE] [--console \"CMD; CMD\"] [--screenshot FILE]\n"
           "  --headless       run without a window, audio device or drawing\n"
           "  --frames N       stop after N frames\n"
           "  --seed N         seed randomness and use a fixed frame time, so a run repeats exactly\n"
           "  --data-dir DIR   keep saves and preferences in DIR instead of the user's data folder\n"
           "  --assets DIR     read scenes and assets from DIR\n"
           "  --scene NAME     start in the scene NAME instead of the first one of the build list\n"
           "  --script FILE    play scripted input (keys, axes, actions, touches at given frames) from FILE\n"
           "  --screenshot F   write a PNG of the last frame to F (with --frames N: frame N)\n"
           "  --console CMDS   run developer-console commands (separated by ';') after start-up and print the log\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            long long n = 0;
            if (!v) return r;
            if (!ParseNumber(*v, n) || n < 0) {
                r.error = "--frames needs a number of frames, not '" + *v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            std::uint64_t n = 0;
            if (!v) return r;
            if (!ParseNumber(*v, n)) {
                r.error = "--seed needs a whole number, not '" + *v + "'";
                return r;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return r;
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return r;
            o.assetsDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return r;
            o.scene = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return r;
            o.screenshot = *v;
        } else if (a == "--console") {
            const std::string* v = value("console commands");
            if (!v) return r;
            o.console = *v;
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return r;
            o.script = *v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

} // namespace tessaryn
