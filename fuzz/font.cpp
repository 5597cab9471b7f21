// Font files: loaded as the GUI loads them (then added to a GUI atlas, which rasterises every glyph of its
// default ranges) and as the window's text loads them (then measured and rasterised).

#include "fuzz/FuzzSupport.h"

#include "platform/gui/GuiFont.h"
#include "platform/window/FontLibrary.h"

#include <imgui.h>

#include <cstring>

namespace {

void BuildGuiAtlas(const engine::GuiFont& font) {
    ImFontAtlas atlas;
    const auto data = font.GetData();
    void* copy = IM_ALLOC(data.size());
    std::memcpy(copy, data.data(), data.size());
    ImFontConfig config;
    config.FontDataOwnedByAtlas = true;
    atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), font.GetPixels(), &config,
                               atlas.GetGlyphRangesDefault());
    atlas.Build();
}

void DrawWindowText(const std::filesystem::path& folder) {
    engine::FontLibrary fonts(folder.string());
    const int face = fonts.Face("", false);
    if (face < 0) return;
    (void)fonts.LineHeight(face);
    for (const char32_t codepoint : {U'A', U'g', U'\u00e9', U'\u20ac', U'\uFFFD', U'\U0001F600'}) {
        (void)fonts.Advance(face, codepoint, 16.0f);
        (void)fonts.Rasterize(face, codepoint, 16.0f);
        (void)fonts.Rasterize(face, codepoint, 120.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    static const std::filesystem::path folder = tessfuzz::FreshFolder("fonts");
    const std::filesystem::path file = folder / (std::string(engine::FontLibrary::kDefaultFont) + ".ttf");
    tessfuzz::WriteFile(file, {data, size});
    if (const auto [font, error] = engine::GuiFont::TryFromFile(file.string(), 16.0f); font) BuildGuiAtlas(*font);
    DrawWindowText(folder);
    return 0;
}
