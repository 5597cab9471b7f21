/*
 * Turns the program's arguments into an options record or an error text, and builds the help and
 * error messages. ParseCommandLine walks the arguments once, and options that take a value pull it
 * from the following argument through a shared helper. The first mistake ends the walk with the
 * error set, so a caller must look at the error before it uses the options, which then hold only
 * what was read up to that point. Nothing here prints or opens files.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>

namespace tessaryn {

namespace {
// Accepts the text only if the number uses all of it: "12" passes, while "12x" stops at the x and
// fails. Empty text, a leading plus or space, and values too large for T fail too. After a failure
// out may still have been written, as "12x" leaves 12 there, so callers use it only on true.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
bool EndsWithPng(const std::string& name) {
    // Keeps the subtraction below from wrapping around for names shorter than the extension.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // Lower-cases the copy, so "shot.PNG" passes as well. The cast to unsigned char is needed
    // because tolower is undefined for negative char values other than EOF.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}
} // namespace

const std::string& Usage() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::string text =
        std::string(
            "usage: tessaryn [--headless] [--frames N] [--fast] [--seed N] [--data-dir DIR] [--assets DIR]\n"
            "                [--scene NAME] [--script FILE] [--console \"CMD; CMD\"] [--screenshot FILE.png]\n"
            "                [--hash-every N FILE] [--record-level FILE]\n"
            "  --headless       run without a window, audio device or drawing\n"
            "  --frames N       stop after N frames (run back to back, as fast as they go)\n"
            "  --fast           run frames back to back, as fast as they go; without it and without --frames a run\n"
            "                   keeps real time (a headless one sleeps the fixed frame time between frames)\n"
            "  --seed N         seed randomness and use a fixed frame time, so a run repeats exactly\n"
            "  --data-dir DIR   keep saves, preferences and log.txt in DIR instead of the user's data folder\n"
            "                   ($XDG_DATA_HOME/tessaryn, else ~/.local/share/tessaryn)\n"
            "  --assets DIR     read scenes and assets from DIR\n"
            "  --scene NAME     start in the scene NAME instead of the first one of the build list\n"
            "  --script FILE    play scripted input (keys, axes, actions, clicks, touches at given frames) from FILE\n"
            "  --screenshot F   write a PNG of the last frame to F, a name ending in .png (with --frames N: frame N)\n"
            "  --console CMDS   run developer-console commands (separated by ';') after start-up and print the log;\n"
            "                   without --frames the run ends with them\n"
            "  --hash-every N F after every Nth frame write a line \"<frame> <hash>\" to the file F: a hash of the\n"
            "                   world's state (places, health, ammunition, enemy behaviours), so runs compare\n"
            "  --record-level F stand in for the level: record what the game reports to it (shots, kills, the\n"
            "                   bullets shown, the player's health) and write it to the file F at exit\n"
            "  --help           show this text\n"
            "In a window the developer console opens with ") +
        kConsoleKeyText + "; its command help lists the commands.\n";
    return text;
}

// For the program "tessaryn" and the error "unknown option '-x'", the first line reads "tessaryn:
// unknown option '-x'" and the second points to --help.
std::string UsageError(const std::string& program, const std::string& error) {
    return program + ": " + error + "\nRun '" + program + " --help' for the options.\n";
}

// Gives "1 frame", "0 frames" and "2 frames"; it suits only nouns whose plural takes a plain s.
std::string Counted(long long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Options may come in any order, and a repeated one overwrites the earlier value: "--seed 1 --seed
// 2" leaves 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value, or sets the error and returns
        // nullptr when there is none; each caller must then return at once. The capture by
        // reference is what lets it move the loop's own index.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            // Moving i here makes the loop skip the value: for "--frames 10 --fast", i goes from 0
            // to 1, and the loop goes on at 2 with --fast.
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later mistake still sets the error alongside the
            // help flag.
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            long long n = 0;
            if (!v) return r;
            // Zero is accepted here, unlike for --hash-every.
            if (!ParseNumber(*v, n) || n < 0) {
                r.error = "--frames needs a number of frames, not '" + *v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            std::uint64_t n = 0;
            if (!v) return r;
            // The target type is unsigned, so a minus sign fails to parse and the range is that of
            // 64 bits.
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
            // Checked while parsing, so a wrong name is reported with the other argument mistakes.
            if (!EndsWithPng(*v)) {
                r.error = "--screenshot writes PNG images: name a file ending in .png, not '" + *v + "'";
                return r;
            }
            o.screenshot = *v;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--console") {
            const std::string* v = value("console commands");
            if (!v) return r;
            o.console = *v;
        } else if (a == "--hash-every") {
            const std::string* v = value("a number of frames and a file");
            long long n = 0;
            if (!v) return r;
            // An interval of 0 frames has no meaning, so counting starts at 1.
            if (!ParseNumber(*v, n) || n <= 0) {
                r.error = "--hash-every needs a number of frames above 0, not '" + *v + "'";
                return r;
            }
            // A second call takes a second argument: "--hash-every 30 out.txt" uses three in all.
            // Both calls pass the same text, so the message names both values whichever is
            // missing.
            const std::string* file = value("a number of frames and a file");
            if (!file) return r;
            // Stored only once both values are there, so this option never sets an interval
            // without its file.
            o.hashEvery = n;
            o.hashFile = *file;
        } else if (a == "--record-level") {
            const std::string* v = value("a file");
            if (!v) return r;
            o.levelRecord = *v;
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return r;
            o.script = *v;
        } else {
            // Plain words land here too, since no option-free arguments are accepted.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Reached only when no argument raised an error; an empty argument list also ends here, with
    // the options at their defaults.
    return r;
}

} // namespace tessaryn
