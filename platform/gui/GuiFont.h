#pragma once
// A TrueType font at one pixel size for the immediate-mode GUI: set it on a GuiStyle. Made from a file (normally
// under assets/fonts/) or from the name of a font of the operating system. Shared through std::shared_ptr<GuiFont>;
// the same file at the same (rounded) size gives the same font while anything holds it, which bounds how many sizes
// the GUI's font atlas keeps.
//
// A font is only data: each GUI adds it to its own atlas before the pass after it is made (or after it is first drawn
// with, for a GUI made later), rebuilding the atlas texture then. Main thread only: making a font tells the current
// engine's GUI about it.

#include "platform/core/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GuiFont {
public:
    /// The size fonts get when none is given: the GUI's default font's, pixels.
    static constexpr float kDefaultPixels = 13.0f;
    /// The sizes a font may have, pixels; others are reported and brought into this range.
    static constexpr float kMinPixels = 6.0f;
    static constexpr float kMaxPixels = 128.0f;
    /// Largest font file read, bytes; bigger ones are refused before they are read.
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;
    /// What stands in for an operating-system font the system does not have: a monospaced face we ship, relative to
    /// the assets folder.
    static constexpr std::string_view kFallbackFile = "fonts/DejaVuSansMono.ttf";

    /// A font, or why there is none.
    struct LoadResult {
        std::shared_ptr<GuiFont> font; ///< nullptr on failure
        std::string error;             ///< names the file and the problem; empty on success
    };
    /// The font in the TrueType file at `path` (relative paths are taken from the assets folder) at `pixels` (line
    /// height, rounded to whole pixels): the one made before for the same file and size while something holds it,
    /// else read now. Its path is `path` as given, so that files write it back unchanged.
    static LoadResult TryFromFile(const std::string& path, float pixels = kDefaultPixels);
    /// TryFromFile, logging the error and returning nullptr on failure (a style with a null font draws with the
    /// default one).
    static std::shared_ptr<GuiFont> FromFile(const std::string& path, float pixels = kDefaultPixels);
    /// The operating system's font called `name` (a family or file name: see SystemFontFinder) at `pixels`. When the
    /// system has none, the shipped monospaced face (kFallbackFile) stands in, logged once per name. nullptr, with
    /// an error, when neither can be read.
    static std::shared_ptr<GuiFont> FromSystem(std::string_view name, float pixels = kDefaultPixels);
    /// The same file at another size (FromFile with this font's path).
    std::shared_ptr<GuiFont> WithPixels(float pixels) const;

    /// Where relative paths are found, e.g. the game's "assets" folder (default: "assets" in the working folder).
    /// Kept per engine, as are the system font folders.
    static void SetAssetsFolder(std::filesystem::path folder);
    static std::filesystem::path GetAssetsFolder();
    /// The folders FromSystem searches (default: SystemFontFinder::DefaultFolders()); they are scanned again on the
    /// next search.
    static void SetSystemFontFolders(std::vector<std::filesystem::path> folders);

    /// The path as given to FromFile (an absolute path for operating-system fonts).
    const std::string& GetPath() const { return path_; }
    /// The file it was read from.
    const std::filesystem::path& GetFile() const { return file_; }
    /// The file's stem, for messages ("DejaVuSansMono").
    const std::string& GetName() const { return name_; }
    /// Line height, whole pixels.
    float GetPixels() const { return pixels_; }
    /// The file's bytes (shared by every size of the file).
    std::span<const std::uint8_t> GetData() const { return *data_; }

    /// Made by the factories only.
    GuiFont(std::string path, std::filesystem::path file, float pixels,
            std::shared_ptr<const std::vector<std::uint8_t>> data);

private:
    std::string path_;
    std::filesystem::path file_;
    std::string name_;
    float pixels_;
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
};

/// Fonts in files: the path they were loaded from (drawn at GuiFont::kDefaultPixels until code asks for another
/// size), or null. Copies share the font.
template <> struct FieldCodec<std::shared_ptr<GuiFont>> {
    static Json Write(const std::shared_ptr<GuiFont>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<GuiFont>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<GuiFont>& to, const std::shared_ptr<GuiFont>& from) { to = from; }
};

} // namespace engine
