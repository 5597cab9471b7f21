#pragma once
// Runs a piece of a test in a child process that file permissions apply to, so a file without read permission
// is unreadable there even when the tests run as root.

#include <filesystem>
#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::test {

/// The account a root test run drops to ("nobody" on Debian).
constexpr uid_t kUnprivilegedId = 65534;

/// Runs `body` in a forked child and returns its result (0 to 255), or -1 when the child did not exit normally
/// (or the folder could not be handed over).
/// When the tests run as root, `folder` and everything in it is given to the unprivileged account first and the
/// child runs as that account. The child ends with _exit: it never runs the parent's destructors (temporary
/// folders), and gtest assertions inside `body` are not reported, so `body` returns a code instead.
inline int RunWithoutPrivileges(const std::filesystem::path& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (root) {
        if (::chown(folder.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return -1;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30); // never outlive the test
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
            ::_exit(255);
        ::_exit(body() & 0xff);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace engine::test
