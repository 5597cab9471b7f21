#pragma once
// The persistent data folder: saves, preferences, the device id and the log live here.
//
// The game names its files the way it always has ("/Currency.dat", "/SavePlayerData/PlayerProfile.txt",
// "PlayerProfile.txt"); Resolve turns such a name into a path that is guaranteed to lie inside the folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder {
public:
    /// A data folder at the given root; a relative root is taken from the working directory now, so a later
    /// change of directory does not move it. The folder is created on first use, not here.
    explicit DataFolder(std::filesystem::path root);

    /// The default root for the given environment values (nullptr or "" = unset): "$XDG_DATA_HOME/tessaryn"
    /// when XDG_DATA_HOME is an absolute path, else "$HOME/.local/share/tessaryn", else the same below the
    /// account's home folder from the password database, else "./tessaryn-data".
    static std::filesystem::path DefaultRoot(const char* xdgDataHome, const char* home);
    /// The data folder from this process's environment (see DefaultRoot).
    static DataFolder FromEnvironment();

    /// Sets the current engine's folder (see EngineContext); the executable calls it once at start-up (with
    /// --data-dir when given).
    static void SetCurrent(const DataFolder& folder);
    /// The current engine's folder; FromEnvironment() until SetCurrent is called.
    static DataFolder Current();

    /// The absolute root path.
    const std::filesystem::path& Root() const { return root_; }

    /// Creates the root (and its parents) when missing. Returns false, and logs an error naming the folder,
    /// when it cannot be created or is not a folder.
    bool EnsureExists() const;

    /// The longest name one part of a path may have on the file systems the game runs on (bytes).
    static constexpr std::size_t maxPartBytes = 255;

    /// Maps a game file name to a path inside the folder, creating the root on first use. "/" and "\\" both
    /// separate folders; a leading separator means "from the folder's root", so "/tmp/x" is root/tmp/x.
    /// Rejected, with an error naming the file: an empty name, a NUL byte, any ".." part, a part longer than
    /// maxPartBytes, a last part that leaves no room for `suffixBytes` more (the suffixes a caller adds to
    /// the name), and a name whose existing part leads outside the root through a symbolic link. "/" alone
    /// is the root itself.
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::size_t suffixBytes = 0) const;

    /// Resolves a folder name ("/SavePlayerData/") and creates it with its parents. Returns the folder's
    /// path, or nothing (with an error logged) when the name is rejected or the folder cannot be made.
    std::optional<std::filesystem::path> CreateFolder(std::string_view name) const;

private:
    std::filesystem::path root_;
};

} // namespace engine
