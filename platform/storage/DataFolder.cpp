/*
 * Decides where the game's persistent files live and turns game file names into paths inside that
 * folder. A name is first checked and rebuilt part by part as text, then the result and the root
 * are both followed through their symbolic links and compared, so that neither spelling nor links
 * can lead outside. The root directory is created only when a name is resolved or its existence is
 * asked for. Each engine's current folder is kept behind a mutex and taken from the environment if
 * none was set. Failures are logged and reported through the return value.
 */
#include "platform/storage/DataFolder.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* folderName = "tessaryn";

struct CurrentFolder {
    std::mutex mutex;
    std::optional<DataFolder> folder; // guarded by mutex
};
PerEngine<CurrentFolder> current;

// Treats an empty environment variable the same as a missing one.
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// Names come from game code and save files; control bytes are shown as \xNN so the log line stays readable.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass through unchanged, so UTF-8 names stay legible; a newline
        // becomes \x0a.
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Always returns nothing, so a caller can log and leave in one return statement.
std::optional<std::filesystem::path> Reject(std::string_view name, std::string_view reason) {
    Log::Error("Data folder: file name \"{0}\" rejected: {1}", Printable(name), reason);
    return std::nullopt;
}

// Compares whole path elements rather than characters, so "/data/game-old" is not within
// "/data/game". The root counts as within itself, and a path shorter than the root does not.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    // A trailing separator on the root shows up as an empty last element.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

// The path with every symbolic link followed, including links whose target does not exist yet (which a
// plain weakly_canonical would leave in place). Nothing when the links loop or cannot be read.
std::optional<std::filesystem::path> RealPath(std::filesystem::path path) {
    namespace fs = std::filesystem;
    // Each round follows at most one dangling link, so this limit turns an endless cycle of links
    // into a failure.
    constexpr int maxLinks = 40;
    for (int links = 0; links < maxLinks; ++links) {
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (error) return std::nullopt;
        // The existing part is canonical now, so a link can only be a dangling one further on.
        fs::path prefix;
        bool followed = false;
        for (auto part = resolved.begin(); part != resolved.end() && !followed; ++part) {
            prefix /= *part;
            // A part that does not exist is simply not a link, so the error from this status call
            // is deliberately not examined.
            if (!fs::is_symlink(fs::symlink_status(prefix, error))) continue;
            const fs::path target = fs::read_symlink(prefix, error);
            if (error) return std::nullopt;
            // A relative target counts from the folder holding the link. If root/saves points to a
            // missing ../old, then root/saves/a.dat becomes root/../old/a.dat, and the next round
            // normalizes it and looks for further links.
            path = target.is_absolute() ? target : prefix.parent_path() / target;
            for (auto rest = std::next(part); rest != resolved.end(); ++rest)
                path /= *rest;
            followed = true;
        }
        if (!followed) return resolved;
    }
    return std::nullopt;
}

} // namespace

DataFolder::DataFolder(std::filesystem::path root) {
    std::error_code error;
    root_ = std::filesystem::absolute(root, error);
    // `root` was only read by the call above, so it can still serve as the fallback when no
    // absolute path can be formed.
    if (error) root_ = std::move(root);
    root_ = root_.lexically_normal();
}

std::filesystem::path DataFolder::DefaultRoot(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored, and the search goes on with the home folder.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / folderName;
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / folderName;
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && IsSet(account->pw_dir))
        return std::filesystem::path(account->pw_dir) / ".local" / "share" / folderName;
    return std::filesystem::path("tessaryn-data");
}

DataFolder DataFolder::FromEnvironment() {
    return DataFolder(DefaultRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

void DataFolder::SetCurrent(const DataFolder& folder) {
    CurrentFolder& c = current.Get();
    const std::lock_guard lock(c.mutex);
    c.folder = folder;
}

// Returns a copy, so a later SetCurrent does not change a folder already handed out. The
// environment is read at most once per engine, on the first call with nothing set, and the result
// is kept.
DataFolder DataFolder::Current() {
    CurrentFolder& c = current.Get();
    const std::lock_guard lock(c.mutex);
    if (!c.folder) c.folder = FromEnvironment();
    return *c.folder;
}

bool DataFolder::EnsureExists() const {
    std::error_code error;
    if (std::filesystem::is_directory(root_, error)) return true;
    std::filesystem::create_directories(root_, error);
    // Checks the outcome as well as the error, so success is reported only if a directory is
    // really there.
    if (error || !std::filesystem::is_directory(root_)) {
        Log::Error("Data folder \"{0}\" could not be created: {1}", root_.string(),
                   error ? error.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

// The textual checks come first, so a name they refuse is rejected before anything is created on
// disk.
std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view name, std::size_t suffixBytes) const {
    if (name.empty()) return Reject(name, "the name is empty");
    if (name.find('\0') != std::string_view::npos) return Reject(name, "the name contains a NUL byte");

    std::filesystem::path path = root_;
    std::size_t start = 0;
    std::string_view last;
    // `start` may equal the size, as after a trailing separator; that gives one empty part, and
    // the next start lies past the end and stops the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") return Reject(name, "\"..\" would lead outside the data folder");
        if (part.size() > maxPartBytes)
            return Reject(name, "the name is too long: a part of it has " + std::to_string(part.size()) +
                                    " bytes, more than the " + std::to_string(maxPartBytes) + " a file system allows");
        // Skipping empty parts makes leading and doubled separators harmless: "//a\\\\b" maps to
        // root/a/b. No part contains a slash, so appending it cannot replace the root with an
        // absolute path.
        if (!part.empty() && part != ".") {
            path /= std::filesystem::path(std::string(part));
            last = part;
        }
        start = end + 1;
    }
    // Only the last part receives the suffix: with 10 suffix bytes a 250-byte last part would
    // reach 260, over the limit of 255, and is refused.
    if (last.size() + suffixBytes > maxPartBytes)
        return Reject(name, "the name is too long: its last part has " + std::to_string(last.size()) +
                                " bytes, and with the " + std::to_string(suffixBytes) +
                                " its saved copies add it passes the " + std::to_string(maxPartBytes) +
                                " a file system allows");
    // PATH_MAX counts the terminating NUL, so a length equal to it is already too long.
    if (path.native().size() + suffixBytes >= PATH_MAX)
        return Reject(name, "the name is too long: the path in the data folder would have " +
                                std::to_string(path.native().size() + suffixBytes) + " bytes, more than the " +
                                std::to_string(PATH_MAX - 1) + " a path may have");

    if (!EnsureExists()) return std::nullopt;
    // The root may itself be reached through a link, so comparing the resolved path with the
    // unresolved root would reject valid names.
    const auto realRoot = RealPath(root_);
    const auto realPath = RealPath(path);
    if (!realRoot || !realPath) return Reject(name, "its symbolic links cannot be followed");
    if (!IsWithin(*realPath, *realRoot)) return Reject(name, "a symbolic link leads outside the data folder");
    // Returns the path as built from the name, not the link-free one, which serves only for the
    // check.
    return path;
}

std::optional<std::filesystem::path> DataFolder::CreateFolder(std::string_view name) const {
    auto path = Resolve(name);
    // Resolve has already logged the reason.
    if (!path) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(*path, error);
    if (error || !std::filesystem::is_directory(*path)) {
        Log::Error("Data folder: folder \"{0}\" could not be created: {1}", Printable(name),
                   error ? error.message() : std::string("a file of that name is in the way"));
        return std::nullopt;
    }
    return path;
}

} // namespace engine
