#pragma once
// Finds the operating system's font files by name, for fonts a designer names ("Courier New") rather than ships.
//
// The folders are scanned once, on the first search, by listing them (no program is run and nothing is written):
// TrueType and OpenType files (.ttf, .otf), at most kMaxFiles of them and kMaxDepth folders deep. A name matches a
// file whose stem or whose family (read from the file's name table, only when no stem matched) is the same when
// letters are compared without case and everything but letters and digits is left out, so "Courier New" finds
// "CourierNew.ttf", "Courier_New.ttf" and a "cour.ttf" whose family is "Courier New".
//
// Not thread-safe; GuiFont guards the one it uses.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SystemFontFinder {
public:
    /// Files looked at, at most: a bound on the first search's time on machines with very many fonts.
    static constexpr std::size_t kMaxFiles = 4096;
    /// Folder levels below each folder that are looked into.
    static constexpr int kMaxDepth = 6;

    /// Where this system keeps fonts: /usr/share/fonts, /usr/local/share/fonts, the user's fonts folder
    /// ($XDG_DATA_HOME/fonts or ~/.local/share/fonts) and ~/.fonts; on macOS and Windows their font folders.
    static std::vector<std::filesystem::path> DefaultFolders();

    /// Searches `folders` (missing ones are skipped).
    explicit SystemFontFinder(std::vector<std::filesystem::path> folders);

    /// The file of the font called `name`: a stem match first, else a family match, the regular face of a family
    /// before its bold and italic ones, then the shortest path. Nothing when no file matches or the name has no
    /// letter or digit.
    std::optional<std::filesystem::path> Find(std::string_view name);

    /// `name` as names compare: ASCII letters and digits, lower case, nothing else.
    static std::string Key(std::string_view name);

private:
    struct Entry {
        std::filesystem::path file;
        std::string stemKey;
        std::string familyKey; ///< empty until read, or when the file has none
        bool regular = false;  ///< the subfamily is regular (Regular, Book, Normal, Roman)
        bool familyRead = false;
    };

    void Scan();
    void ReadFamily(Entry& entry) const;

    std::vector<std::filesystem::path> folders_;
    std::vector<Entry> entries_;
    bool scanned_ = false;
};

} // namespace engine
