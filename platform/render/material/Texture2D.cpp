/*
 * Holds a texture's pixels in memory and resolves texture paths through the current engine's
 * loader. Load and the file codec's Read both go through TryLoad, which tries a cache of weak
 * references before it runs the loader; Load then reports a failure to the log and Read to its
 * context. Pixel edits change the array alone, and the version stays as it was until Apply.
 */
#include "platform/render/material/Texture2D.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// The mutex guards the loader and the cache together. Entries are weak, so the cache keeps no
// texture alive; an expired entry stays until its path is loaded again.
struct LoaderState {
    std::mutex mutex;
    Texture2D::Loader loader;
    std::map<std::string, std::weak_ptr<Texture2D>> cache;
};

/// Per engine: each engine installs its own loader and caches its own textures.
PerEngine<LoaderState> state;

LoaderState& State() {
    return state.Get();
}

// Maps an index outside 0..size-1 back inside. With size 4, Clamp turns -1 into 0 and 7 into 3,
// and Repeat turns -1 into 3 and 5 into 1.
int Fold(int i, int size, TextureWrapMode mode) {
    if (i >= 0 && i < size) return i;
    switch (mode) {
    case TextureWrapMode::Clamp:
        return i < 0 ? 0 : size - 1;
    case TextureWrapMode::Mirror: {
        // One period is the image plus its reflection. With size 4 it is 8: index 5 gives 7 - 5 =
        // 2, and -1 becomes 7, then 0. The period is added before the second % because C++ gives a
        // negative remainder for a negative index.
        const int period = 2 * size;
        const int m = ((i % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat:
        break;
    }
    return ((i % size) + size) % size;
}

/// The loader's texture for `path`, or nullptr; reports nothing (callers word the failure for their context).
std::shared_ptr<Texture2D> TryLoad(const std::string& path) {
    LoaderState& s = State();
    Texture2D::Loader loader;
    {
        const std::lock_guard lock(s.mutex);
        // Looked up before the loader is checked, so a texture still held is found even after the
        // loader was removed.
        if (auto it = s.cache.find(path); it != s.cache.end())
            if (auto cached = it->second.lock()) return cached;
        loader = s.loader;
    }
    if (!loader) return nullptr;
    auto texture = loader(path); // outside the lock: a loader may load other textures
    if (!texture) return nullptr;
    if (texture->name.empty()) texture->name = path;
    const std::lock_guard lock(s.mutex);
    s.cache[path] = texture;
    return texture;
}

} // namespace

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
        throw std::invalid_argument("Texture2D: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxSize) + " on each axis");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

bool Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        Log::Error("Texture2D '{0}': SetPixel({1}, {2}) is outside the {3} x {4} texture.", name, x, y, width_,
                   height_);
        return false;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        color.ToColor32();
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    const int fx = Fold(x, width_, wrapMode);
    const int fy = Fold(y, height_, wrapMode);
    return Color(
        pixels_[static_cast<std::size_t>(fy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(fx)]);
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // The array keeps the length the constructor gave it, which the index arithmetic in GetPixel
    // and SetPixel relies on.
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture2D '{0}': SetPixels32 got {1} pixels for a {2} x {3} texture ({4} needed).", name,
                   pixels.size(), width_, height_, pixels_.size());
        return false;
    }
    pixels_ = std::move(pixels);
    return true;
}

void Texture2D::SetLoader(Loader loader) {
    LoaderState& s = State();
    const std::lock_guard lock(s.mutex);
    s.loader = std::move(loader);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    if (auto texture = TryLoad(path)) return texture;
    Log::Error("Texture2D: '{0}' could not be loaded (no texture loader is installed, or it failed).", path);
    return nullptr;
}

Json FieldCodec<std::shared_ptr<Texture2D>>::Write(const std::shared_ptr<Texture2D>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    if (v->name.empty()) ctx.Error("the texture was made at run time and has no path, so a file cannot refer to it");
    return v->name;
}

void FieldCodec<std::shared_ptr<Texture2D>>::Read(std::shared_ptr<Texture2D>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return detail::ExpectedError(ctx, "a texture path or null", j);
    const std::string path = j.get<std::string>();
    // On failure v keeps the texture it had.
    if (auto texture = TryLoad(path))
        v = std::move(texture);
    else
        ctx.Error("texture '" + path + "' could not be loaded (no texture loader is installed, or it failed)");
}

} // namespace engine
