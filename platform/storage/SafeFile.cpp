#include "platform/storage/SafeFile.h"

#include "platform/log/Log.h"
#include "platform/log/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// One process writes one file at a time: two writers of the same name would share "<name>.tmp".
std::mutex writeMutex;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

struct ReadResult {
    std::optional<std::string> text;
    int error = 0; ///< errno of the failure when text is empty
};

ReadResult ReadWhole(const std::filesystem::path& path) {
    // O_NONBLOCK: a pipe planted under a save's name must not hang the game; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, errno};
    struct stat info {};
    const int statError = ::fstat(fd, &info) != 0 ? errno : 0;
    if (statError != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, statError != 0 ? statError : (S_ISDIR(info.st_mode) ? EISDIR : EINVAL)};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return {std::nullopt, error};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(text), 0};
}

// Makes the renames themselves durable. Some file systems refuse fsync on folders; that is not an error here.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Fail(std::string_view name, const char* step, int error) {
    Log::Error("Saving \"{0}\" failed: {1}: {2}", name, step, std::strerror(error));
    return false;
}

bool WriteTemporary(std::string_view name, const std::filesystem::path& tmp, std::string_view text) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(name, "cannot create the temporary file", errno);
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(name, "cannot write the temporary file", error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return Fail(name, "cannot close the temporary file", error);
    }
    return true;
}

// Keeps the current text as the backup without ever leaving the main name empty: a hard link shares the
// old contents, and the rename in the next step replaces only the main name's entry.
bool KeepBackup(std::string_view name, const std::filesystem::path& path, const std::filesystem::path& bak) {
    if (!IsRegularFile(path)) return true;
    if (::unlink(bak.c_str()) != 0 && errno != ENOENT) return Fail(name, "cannot replace the backup", errno);
    if (::link(path.c_str(), bak.c_str()) == 0) return true;
    // No hard links here (some file systems); a rename leaves no main file for a moment, which Read covers.
    if (::rename(path.c_str(), bak.c_str()) != 0) return Fail(name, "cannot keep the backup", errno);
    return true;
}

} // namespace

SafeFile::SafeFile(DataFolder folder) : folder_(std::move(folder)) {}

std::optional<std::string> SafeFile::Read(std::string_view name) const {
    const auto path = folder_.Resolve(name);
    if (!path) return std::nullopt;
    ReadResult main = ReadWhole(*path);
    if (main.text) return std::move(main.text);

    const auto bak = WithSuffix(*path, ".bak");
    if (main.error == ENOENT && !PathExists(bak)) return std::nullopt;
    ReadResult backup = ReadWhole(bak);
    if (backup.text) {
        Log::Warning("\"{0}\" is {1}; using its backup", name,
                     main.error == ENOENT ? "missing" : std::string("unreadable (") + std::strerror(main.error) + ")");
        return std::move(backup.text);
    }
    Log::Error("\"{0}\" cannot be read ({1}) and neither can its backup ({2})", name, std::strerror(main.error),
               std::strerror(backup.error));
    return std::nullopt;
}

std::optional<std::string> SafeFile::ReadBackup(std::string_view name) const {
    const auto path = folder_.Resolve(name);
    if (!path) return std::nullopt;
    return ReadWhole(WithSuffix(*path, ".bak")).text;
}

bool SafeFile::Write(std::string_view name, std::string_view text) const {
    const auto path = folder_.Resolve(name);
    if (!path) return false;
    const std::lock_guard lock(writeMutex);
    std::error_code error;
    std::filesystem::create_directories(path->parent_path(), error);
    if (error) return Fail(name, "cannot create its folder", error.value());
    if (std::filesystem::is_directory(*path, error)) return Fail(name, "a folder has that name", EISDIR);

    const auto tmp = WithSuffix(*path, ".tmp");
    if (!WriteTemporary(name, tmp, text)) return false;
    if (!KeepBackup(name, *path, WithSuffix(*path, ".bak"))) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path->c_str()) != 0) {
        const int renameError = errno;
        ::unlink(tmp.c_str());
        return Fail(name, "cannot move the new text into place", renameError);
    }
    SyncFolder(path->parent_path());
    return true;
}

bool SafeFile::Exists(std::string_view name) const {
    const auto path = folder_.Resolve(name);
    return path && (IsRegularFile(*path) || IsRegularFile(WithSuffix(*path, ".bak")));
}

bool SafeFile::Delete(std::string_view name) const {
    const auto path = folder_.Resolve(name);
    if (!path) return false;
    const std::lock_guard lock(writeMutex);
    bool removedAll = true;
    for (const auto& file : {*path, WithSuffix(*path, ".bak"), WithSuffix(*path, ".tmp")}) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            Log::Error("Deleting \"{0}\" failed: {1}: {2}", name, file.filename().string(), std::strerror(error));
            removedAll = false;
        }
    }
    return removedAll;
}

} // namespace engine
