#include "platform/storage/SafeFile.h"

#include "platform/log/Log.h"
#include "platform/log/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// One process writes one file at a time: two writers of the same name would share "<name>.tmp". Reads that
// move a damaged file aside take it too, so they never move a file a write has just put in place.
std::mutex writeMutex;

// ReadWhole's own reasons, beside the errno values it passes on.
constexpr int kNotRegular = -1;
constexpr int kTooLarge = -2;

std::size_t LongestSuffix() {
    std::size_t longest = 0;
    for (const char* suffix : SafeFile::suffixes)
        longest = std::max(longest, std::strlen(suffix));
    return longest;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool IsRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string Why(int error) {
    if (error == kNotRegular) return "it is not a regular file";
    if (error == kTooLarge)
        return "it is larger than the " + std::to_string(SafeFile::maxFileBytes) + " bytes a data file may hold";
    return std::strerror(error);
}

struct ReadResult {
    std::optional<std::string> text;
    int error = 0; ///< errno (or one of the reasons above) when text is empty
    dev_t device = 0;
    ino_t inode = 0;
};

ReadResult ReadWhole(const fs::path& path) {
    // O_NONBLOCK: a pipe planted under a save's name must not hang the game; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, errno};
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(info.st_mode)) error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegular;
    if (error == 0 && static_cast<std::uintmax_t>(info.st_size) > SafeFile::maxFileBytes) error = kTooLarge;
    if (error != 0) {
        ::close(fd);
        return {std::nullopt, error};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        // A file that grows while it is read is held to the same limit.
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > SafeFile::maxFileBytes) {
            error = n < 0 ? errno : kTooLarge;
            ::close(fd);
            return {std::nullopt, error};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(text), 0, info.st_dev, info.st_ino};
}

bool Passes(const SafeFile::Check& check, const std::string& text) {
    return !check || check(text);
}

// Makes the renames themselves durable. Some file systems refuse fsync on folders; that is not an error here.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Fail(std::string_view name, std::string_view step, int error) {
    Log::Error("Saving \"{0}\" failed: {1}: {2}", name, step, Why(error));
    return false;
}

// Puts the text under `path` through a flushed temporary file beside it, so `path` holds its old text or the
// new one, never a part.
bool WriteTemporary(std::string_view name, const fs::path& tmp, std::string_view text, const char* what) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(name, std::string("cannot create the temporary file for ") + what, errno);
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(name, std::string("cannot write the temporary file for ") + what, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return Fail(name, std::string("cannot close the temporary file for ") + what, error);
    }
    return true;
}

// A copy of its own (not a link, which damage to the file would reach), made under another name and renamed
// over the old backup, so the old backup stays whole until the new one is.
bool ReplaceBackup(std::string_view name, const fs::path& bak, std::string_view text) {
    const fs::path tmp = WithSuffix(bak, ".tmp");
    if (!WriteTemporary(name, tmp, text, "the backup")) return false;
    if (::rename(tmp.c_str(), bak.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return Fail(name, "cannot replace the backup", error);
    }
    return true;
}

// Moves a damaged file out of the way to "<path>.damaged", unless the name now holds another file than the one
// that was read. Returns the damaged copy's path, or why it could not be moved. Called with writeMutex held.
std::pair<std::optional<fs::path>, std::string> MoveAside(const fs::path& path, const ReadResult& read) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || info.st_dev != read.device || info.st_ino != read.inode)
        return {std::nullopt, "it was replaced while it was read"};
    const fs::path damaged = WithSuffix(path, ".damaged");
    if (::rename(path.c_str(), damaged.c_str()) != 0) return {std::nullopt, std::strerror(errno)};
    return {damaged, ""};
}

std::string DescribeMoved(const std::pair<std::optional<fs::path>, std::string>& moved) {
    if (moved.first) return "is damaged (kept as \"" + moved.first->string() + "\")";
    return "is damaged (and could not be moved aside: " + moved.second + ")";
}

std::string DescribeBackup(const ReadResult& backup) {
    if (backup.text) return backup.text->empty() ? "is empty" : "is damaged too";
    if (backup.error == ENOENT) return "is missing";
    return "is unreadable (" + Why(backup.error) + ")";
}

// Puts the backup's text back in the file's place once the file is gone (moved aside or missing) or empty, so the
// next start reads it without a word; a file that is there but cannot be read is left alone, as a write leaves it.
// Best effort: the read has its text either way.
void RestoreFromBackup(std::string_view name, const fs::path& path, const std::string& text) {
    const std::lock_guard lock(writeMutex);
    const ReadResult now = ReadWhole(path);
    if (!(now.error == ENOENT || (now.text && now.text->empty()))) return;
    const fs::path tmp = WithSuffix(path, ".tmp");
    if (!WriteTemporary(name, tmp, text, "the backup's text")) return;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Fail(name, "cannot put the backup's text back in place", errno);
        ::unlink(tmp.c_str());
        return;
    }
    SyncFolder(path.parent_path());
}

} // namespace

SafeFile::SafeFile(DataFolder folder) : folder_(std::move(folder)) {}

std::optional<fs::path> SafeFile::Resolve(std::string_view name) const {
    // Every name a write adds a suffix to must fit too, or a name could be read but never saved.
    return folder_.Resolve(name, LongestSuffix());
}

std::optional<std::string> SafeFile::Read(std::string_view name, const Check& check) const {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    ReadResult main = ReadWhole(*path);
    if (main.text && Passes(check, *main.text)) return std::move(main.text);

    const fs::path bak = WithSuffix(*path, ".bak");
    const bool empty = main.text && main.text->empty();
    // A new file: nothing stored yet, and nothing to complain about.
    if ((main.error == ENOENT || empty) && !PathExists(bak)) return std::nullopt;

    std::string state;
    if (main.error == ENOENT) {
        state = "is missing";
    } else if (!main.text) {
        state = "is unreadable (" + Why(main.error) + ")";
    } else if (empty) {
        state = "is empty";
    } else {
        // Left in place, the next write would keep it as the backup.
        const std::lock_guard lock(writeMutex);
        state = DescribeMoved(MoveAside(*path, main));
    }
    ReadResult backup = ReadWhole(bak);
    if (backup.text && !backup.text->empty() && Passes(check, *backup.text)) {
        Log::Warning("\"{0}\" {1}; using its backup", name, state);
        RestoreFromBackup(name, *path, *backup.text);
        return std::move(backup.text);
    }
    Log::Error("\"{0}\" {1}, and its backup {2}: no stored data could be read", name, state, DescribeBackup(backup));
    return std::nullopt;
}

std::optional<std::string> SafeFile::ReadBackup(std::string_view name) const {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    return ReadWhole(WithSuffix(*path, ".bak")).text;
}

bool SafeFile::Write(std::string_view name, std::string_view text, const Check& check) const {
    const auto path = Resolve(name);
    if (!path) return false;
    if (text.size() > maxFileBytes)
        return Fail(name, "the text is " + std::to_string(text.size()) + " bytes", kTooLarge);
    const std::lock_guard lock(writeMutex);
    std::error_code error;
    fs::create_directories(path->parent_path(), error);
    if (error) return Fail(name, "cannot create its folder", error.value());

    // Only a file that is not there is missing; one that cannot be read may hold anything, so it stays.
    const ReadResult current = ReadWhole(*path);
    if (!current.text && current.error != ENOENT) {
        Log::Error("Saving \"{0}\" refused: the file exists but cannot be read ({1}); it is left as it is", name,
                   Why(current.error));
        return false;
    }
    const fs::path tmp = WithSuffix(*path, ".tmp");
    const fs::path bak = WithSuffix(*path, ".bak");
    if (!WriteTemporary(name, tmp, text, "the new text")) return false;
    const auto abandon = [&tmp] {
        ::unlink(tmp.c_str());
        return false;
    };

    const bool hasText = current.text && !current.text->empty();
    if (hasText && Passes(check, *current.text)) {
        if (!ReplaceBackup(name, bak, *current.text)) return abandon();
    } else {
        // Nothing good to keep: the backup stays, or, when it is no good either, the new text becomes it.
        const ReadResult backup = ReadWhole(bak);
        const bool backupUsable = backup.text && !backup.text->empty() && Passes(check, *backup.text);
        if (!backupUsable && !text.empty() && !ReplaceBackup(name, bak, text)) return abandon();
        if (hasText) {
            const auto moved = MoveAside(*path, current);
            if (!moved.first) {
                Log::Error("Saving \"{0}\" refused: the file is damaged and could not be moved aside ({1})", name,
                           moved.second);
                return abandon();
            }
            Log::Warning("\"{0}\" was damaged; it is kept as \"{1}\"", name, moved.first->string());
        }
    }
    if (::rename(tmp.c_str(), path->c_str()) != 0) {
        const int renameError = errno;
        abandon();
        return Fail(name, "cannot move the new text into place", renameError);
    }
    SyncFolder(path->parent_path());
    return true;
}

bool SafeFile::Exists(std::string_view name) const {
    const auto path = Resolve(name);
    return path && (IsRegularFile(*path) || IsRegularFile(WithSuffix(*path, ".bak")));
}

bool SafeFile::Delete(std::string_view name) const {
    const auto path = Resolve(name);
    if (!path) return false;
    const std::lock_guard lock(writeMutex);
    bool removedAll = true;
    for (const char* suffix : {"", ".bak", ".tmp", ".bak.tmp"}) {
        const fs::path file = WithSuffix(*path, suffix);
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            Log::Error("Deleting \"{0}\" failed: {1}: {2}", name, file.filename().string(), std::strerror(error));
            removedAll = false;
        }
    }
    return removedAll;
}

} // namespace engine
