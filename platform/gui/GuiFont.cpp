/*
 * Turns a path or a system font's name, with a size, into a shared GuiFont. Loading runs through
 * TryFromFile: it settles the size, looks for a live font under the mutex, on a miss gets the
 * file's bytes from ReadFontFile, and tells the current GUI once the mutex is free. Two maps of
 * weak pointers let sizes share bytes and callers share fonts without keeping either alive.
 * FromSystem looks for a file first and falls back to the shipped face.
 */
#include "platform/gui/GuiFont.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"
#include "platform/gui/FontFileCheck.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/SystemFontFinder.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// `mutex` guards the other fields; ReadFontFile expects its caller to hold it. An expired entry
// stays in its map until the same key is made again, so a key that is present may still lead to
// nothing.
struct FontState {
    std::mutex mutex;
    fs::path assetsFolder = "assets";
    std::vector<fs::path> systemFolders = SystemFontFinder::DefaultFolders();
    std::unique_ptr<SystemFontFinder> finder;            ///< made on the first search
    std::map<std::string, std::weak_ptr<GuiFont>> fonts; ///< "<file>|<pixels>"
    std::map<std::string, std::weak_ptr<const Bytes>> files;
    std::set<std::string> standInsLogged; ///< names whose stand-in was announced
};

PerEngine<FontState> state; // each engine has its own folders and fonts

FontState& State() {
    return state.Get();
}

/// The file's bytes, shared with every font made from it while any is alive; or an error naming the file.
std::pair<std::shared_ptr<const Bytes>, std::string> ReadFontFile(FontState& s, const fs::path& file,
                                                                  const std::string& path) {
    const std::string key = file.generic_string();
    if (auto it = s.files.find(key); it != s.files.end())
        if (auto data = it->second.lock()) return {std::move(data), std::string()};
    const std::string where = "'" + path + "' (" + key + ")";
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return {nullptr, "GuiFont: font file " + where + " cannot be read: " + ec.message()};
    if (size > GuiFont::kMaxFileBytes)
        return {nullptr, "GuiFont: font file " + where + " has " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(GuiFont::kMaxFileBytes) + " a font may have"};
    auto data = std::make_shared<Bytes>(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(data->data()), static_cast<std::streamsize>(size));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size)
        return {nullptr, "GuiFont: font file " + where + " cannot be read to its end"};
    if (const std::string problem = FontFileCheck::Problem(*data); !problem.empty())
        return {nullptr, "GuiFont: font file " + where + " cannot be used: " + problem};
    // Stored only after the check has passed, so a file that failed is read anew at the next try.
    s.files[key] = data;
    return {std::move(data), {}};
}

/// `pixels` rounded to whole pixels within the allowed range, reporting values that had to change more than that.
float WholePixels(float pixels, const std::string& path) {
    // A NaN would come through the rounding and clamping below unchanged and then be cast to int
    // for the cache key, so it has to stop here.
    if (!std::isfinite(pixels) || pixels <= 0.0f) {
        Log::Error("GuiFont '{0}': size {1} pixels is not a finite number above 0; {2} is used", path, pixels,
                   GuiFont::kDefaultPixels);
        return GuiFont::kDefaultPixels;
    }
    // Rounding is silent, clamping is not: 13.4 gives 13 without a message, while 0.3 rounds to 0
    // and is raised to 6 with an error.
    const float whole = std::round(pixels);
    const float bounded = std::clamp(whole, GuiFont::kMinPixels, GuiFont::kMaxPixels);
    if (bounded != whole)
        Log::Error("GuiFont '{0}': size {1} pixels is outside {2} to {3}; {4} is used", path, pixels,
                   GuiFont::kMinPixels, GuiFont::kMaxPixels, bounded);
    return bounded;
}

/// Lets the current engine's GUI (when there is one) add the font before its next pass, so it draws from then on.
void Announce(const std::shared_ptr<GuiFont>& font) {
    if (const Engine* engine = Engine::Current())
        if (GuiSystem* gui = engine->FindService<GuiSystem>()) gui->PrepareFont(font);
}

} // namespace

// `name_` is taken from the member `file_`, since the parameter has been moved from by then; this
// needs `file_` declared before `name_`.
GuiFont::GuiFont(std::string path, fs::path file, float pixels, std::shared_ptr<const Bytes> data)
    : path_(std::move(path)), file_(std::move(file)), name_(file_.stem().string()), pixels_(pixels),
      data_(std::move(data)) {}

GuiFont::LoadResult GuiFont::TryFromFile(const std::string& path, float pixels) {
    if (path.empty()) return {nullptr, "GuiFont: the font path is empty"};
    const float size = WholePixels(pixels, path);
    std::shared_ptr<GuiFont> font;
    {
        FontState& s = State();
        const std::lock_guard lock(s.mutex);
        const fs::path given(path);
        // Normalizing lets "fonts/../fonts/a.ttf" and "fonts/a.ttf" share one entry: with the
        // default folder and 13.4 pixels both give the key "assets/fonts/a.ttf|13". It works on
        // the text alone, so links in the file system are not resolved.
        const fs::path file = (given.is_absolute() ? given : s.assetsFolder / given).lexically_normal();
        const std::string key = file.generic_string() + "|" + std::to_string(static_cast<int>(size));
        if (auto it = s.fonts.find(key); it != s.fonts.end()) font = it->second.lock();
        if (!font) {
            auto [data, error] = ReadFontFile(s, file, path);
            if (!data) return {nullptr, std::move(error)};
            font = std::make_shared<GuiFont>(path, file, size, std::move(data));
            s.fonts[key] = font;
        }
    }
    // The mutex is not recursive and has been released by now, so the GUI is called without it. A
    // font found in the cache is announced as well as a new one.
    Announce(font);
    return {std::move(font), {}};
}

std::shared_ptr<GuiFont> GuiFont::FromFile(const std::string& path, float pixels) {
    auto [font, error] = TryFromFile(path, pixels);
    if (!font) Log::Error("{0}; the default font is used", error);
    return font;
}

std::shared_ptr<GuiFont> GuiFont::FromSystem(std::string_view name, float pixels) {
    std::optional<fs::path> found;
    {
        FontState& s = State();
        const std::lock_guard lock(s.mutex);
        if (!s.finder) s.finder = std::make_unique<SystemFontFinder>(s.systemFolders);
        found = s.finder->Find(name);
    }
    if (found) {
        auto [font, error] = TryFromFile(found->string(), pixels);
        if (font) return font;
        Log::Error("{0}; the system's font '{1}' is replaced by {2}", error, name, kFallbackFile);
    }
    auto [standIn, error] = TryFromFile(std::string(kFallbackFile), pixels);
    if (!standIn) {
        Log::Error("GuiFont: the system has no usable font called '{0}', and its stand-in cannot be used either: {1}; "
                   "the default font is used",
                   name, error);
        return nullptr;
    }
    FontState& s = State();
    const std::lock_guard lock(s.mutex);
    // The insertion succeeds only for a name not yet in the set. Names are compared exactly, so
    // "Arial" and "arial" are logged separately.
    if (s.standInsLogged.insert(std::string(name)).second)
        Log::Message("GuiFont: the system has no font called '{0}'; {1} stands in for it", name,
                     standIn->GetFile().generic_string());
    return standIn;
}

std::shared_ptr<GuiFont> GuiFont::WithPixels(float pixels) const {
    return FromFile(path_, pixels);
}

void GuiFont::SetAssetsFolder(fs::path folder) {
    FontState& s = State();
    const std::lock_guard lock(s.mutex);
    s.assetsFolder = std::move(folder);
}

fs::path GuiFont::GetAssetsFolder() {
    FontState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.assetsFolder;
}

void GuiFont::SetSystemFontFolders(std::vector<fs::path> folders) {
    FontState& s = State();
    const std::lock_guard lock(s.mutex);
    s.systemFolders = std::move(folders);
    // The finder was built from the old folders; the next FromSystem makes a new one.
    s.finder.reset();
    s.standInsLogged.clear(); // another set of folders may lack other names
}

Json FieldCodec<std::shared_ptr<GuiFont>>::Write(const std::shared_ptr<GuiFont>& v, WriteContext&) {
    if (!v) return nullptr;
    return v->GetPath();
}

// Only null clears `v`: on a wrong type or a font that cannot be loaded the error is reported and
// `v` keeps what it had.
void FieldCodec<std::shared_ptr<GuiFont>>::Read(std::shared_ptr<GuiFont>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return detail::ExpectedError(ctx, "a font file path or null", j);
    auto [font, error] = GuiFont::TryFromFile(j.get<std::string>());
    if (font)
        v = std::move(font);
    else
        ctx.Error(error);
}

} // namespace engine
