/*
 * Turns a font name into a file path in two passes over one cached list. The first search walks
 * the folders and stores each font file's path and normalized stem; a stem match answers without
 * opening a font. Otherwise each entry's family is read from the file's own name table, once, and
 * kept in the entry. The list is not refreshed, so a font installed after the first search stays
 * unknown to this object.
 */
#include "platform/gui/SystemFontFinder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

/// A name table bigger than this is taken as damage; real ones are a few kilobytes.
constexpr std::uint32_t kMaxNameTableBytes = 1u << 20;
/// More tables than this is taken as damage too; real fonts have about twenty.
constexpr std::uint16_t kMaxTables = 256;

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Widened before the shift: p[0] would otherwise be promoted to int, and moving a byte of 0x80 or
// more up 24 places would reach the sign bit.
std::uint32_t U32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

bool IsFontFile(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".ttf" || ext == ".otf";
}

// Succeeds only when all the bytes arrive. The buffer is sized before reading, so a length taken
// from the file must be bounded by the caller first.
bool ReadAt(std::ifstream& in, std::uint32_t offset, std::vector<unsigned char>& out, std::size_t bytes) {
    out.resize(bytes);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(in.gcount()) == bytes;
}

/// The name table of a TrueType or OpenType file, or empty when the file is not one.
std::vector<unsigned char> NameTable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> header;
    if (!in || !ReadAt(in, 0, header, 12)) return {};
    const std::uint32_t version = U32(header.data());
    if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */) return {};
    const std::uint16_t tables = U16(header.data() + 4);
    if (tables == 0 || tables > kMaxTables) return {};
    std::vector<unsigned char> records;
    // Table records follow the 12-byte header, 16 bytes each, with the tag at 0, the offset at 8
    // and the length at 12; 20 tables make 320 bytes.
    if (!ReadAt(in, 12, records, static_cast<std::size_t>(tables) * 16)) return {};
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* r = records.data() + i * 16;
        if (r[0] != 'n' || r[1] != 'a' || r[2] != 'm' || r[3] != 'e') continue;
        const std::uint32_t length = U32(r + 12);
        std::vector<unsigned char> table;
        // FamilyNames reads bytes 2 to 5 without a check of its own, hence the minimum of 6. The
        // upper bound keeps a damaged length from becoming a huge allocation.
        if (length < 6 || length > kMaxNameTableBytes || !ReadAt(in, U32(r + 8), table, length)) return {};
        return table;
    }
    return {};
}

/// The family (typographic family before the legacy one) and subfamily of a name table, English names first.
std::pair<std::string, std::string> FamilyNames(const std::vector<unsigned char>& table) {
    const std::size_t count = U16(table.data() + 2);
    const std::size_t strings = U16(table.data() + 4);
    // Best score so far per wanted name id: 1 family, 2 subfamily, 16 typographic family, 17 typographic subfamily.
    std::array<int, 4> best{};
    std::array<std::string, 4> found;
    constexpr std::array<std::uint16_t, 4> kIds = {1, 2, 16, 17};
    // The count comes from the file, so the size test ends the loop after the last whole record: a
    // 30-byte table yields at most two, as 6 + 2 * 12 = 30.
    for (std::size_t i = 0; i < count && 6 + i * 12 + 12 <= table.size(); ++i) {
        const unsigned char* r = table.data() + 6 + i * 12;
        const std::uint16_t platform = U16(r), language = U16(r + 4), id = U16(r + 6);
        const std::size_t length = U16(r + 8), offset = strings + U16(r + 10);
        const auto slot = std::find(kIds.begin(), kIds.end(), id);
        if (slot == kIds.end() || offset + length > table.size()) continue;
        const bool wide = platform == 0 || platform == 3; // UTF-16BE; the Macintosh platform stores bytes
        if (platform > 3 || (platform == 1 && language != 0)) continue;
        // Windows US English scores 3, any other UTF-16 name 2, Macintosh English 1. Only a higher
        // score replaces a name, so the first of equals stays.
        const int score = platform == 3 && language == 0x0409 ? 3 : wide ? 2 : 1;
        const std::size_t k = static_cast<std::size_t>(slot - kIds.begin());
        if (score <= best[k]) continue;
        std::string text;
        // A wide unit needs both its bytes, so an odd last byte is ignored: length 5 reads units
        // at 0 and 2.
        for (std::size_t b = 0; b + (wide ? 1 : 0) < length; b += wide ? 2 : 1) {
            const unsigned unit = wide ? U16(table.data() + offset + b) : table[offset + b];
            if (unit < 0x80) text.push_back(static_cast<char>(unit)); // only ASCII takes part in matching
        }
        best[k] = score;
        found[k] = std::move(text);
    }
    return {found[2].empty() ? found[0] : found[2], found[3].empty() ? found[1] : found[3]};
}

} // namespace

std::vector<fs::path> SystemFontFinder::DefaultFolders() {
    std::vector<fs::path> folders;
    const char* home = std::getenv("HOME");
#if defined(_WIN32)
    const char* windows = std::getenv("WINDIR");
    folders.emplace_back(fs::path(windows ? windows : "C:\\Windows") / "Fonts");
    if (const char* local = std::getenv("LOCALAPPDATA"))
        folders.emplace_back(fs::path(local) / "Microsoft" / "Windows" / "Fonts");
#elif defined(__APPLE__)
    folders = {"/System/Library/Fonts", "/Library/Fonts"};
    if (home) folders.emplace_back(fs::path(home) / "Library" / "Fonts");
#else
    folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folders.emplace_back(fs::path(data) / "fonts");
    else if (home)
        folders.emplace_back(fs::path(home) / ".local" / "share" / "fonts");
    if (home) folders.emplace_back(fs::path(home) / ".fonts");
#endif
    return folders;
}

SystemFontFinder::SystemFontFinder(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

std::string SystemFontFinder::Key(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z')
            key.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key.push_back(c);
    }
    return key;
}

void SystemFontFinder::Scan() {
    scanned_ = true;
    for (const fs::path& folder : folders_) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        // Symbolic links to folders are not followed, so a link back up cannot make the walk endless.
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        // An error while advancing ends the walk of this folder only; entries gathered so far
        // stay, and the next folder starts with a fresh ec.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (entries_.size() >= kMaxFiles) break;
            // Depth 0 is the folder's own content, so files at depth 6 are still listed while
            // directories there are not entered. The request covers the current entry only and is
            // repeated for each.
            if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || !IsFontFile(it->path())) continue;
            entries_.push_back({it->path(), Key(it->path().stem().string()), {}, false, false});
        }
    }
    // Directory order differs between machines and runs; ties must not.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
}

void SystemFontFinder::ReadFamily(Entry& entry) const {
    // Set before reading, so a file that fails is not opened again; its family key stays empty,
    // which Find never searches for.
    entry.familyRead = true;
    const std::vector<unsigned char> table = NameTable(entry.file);
    if (table.empty()) return;
    const auto [family, subfamily] = FamilyNames(table);
    entry.familyKey = Key(family);
    const std::string style = Key(subfamily);
    entry.regular = style.empty() || style == "regular" || style == "book" || style == "normal" || style == "roman";
}

std::optional<fs::path> SystemFontFinder::Find(std::string_view name) {
    const std::string key = Key(name);
    if (key.empty()) return std::nullopt;
    if (!scanned_) Scan();
    // The comparison is strict, so among equally long paths the first in sorted order wins.
    const auto shorter = [](const Entry* a, const Entry& b) {
        return !a || b.file.native().size() < a->file.native().size();
    };
    const Entry* best = nullptr;
    for (const Entry& e : entries_)
        if (e.stemKey == key && shorter(best, e)) best = &e;
    if (best) return best->file;
    // No early exit: a later entry may be the regular face. A regular face with a longer path
    // replaces a bold one already chosen, and length decides only between entries whose regular
    // flags agree.
    for (Entry& e : entries_) {
        if (!e.familyRead) ReadFamily(e);
        if (e.familyKey != key) continue;
        if (!best || (e.regular && !best->regular) || (e.regular == best->regular && shorter(best, e))) best = &e;
    }
    if (best) return best->file;
    return std::nullopt;
}

} // namespace engine
