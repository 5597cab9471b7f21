#pragma once
// Reads clips, controllers and avatars from their JSON files (docs/ANIMATION_FORMAT.md). Every problem is
// reported with the file, the JSON path and the value; nothing in a bad file crashes or half-loads.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A loaded asset, or why there is none.
template <class T> struct AnimationAssetResult {
    std::shared_ptr<const T> asset;
    /// "file: /json/path: problem" lines; empty when the asset loaded.
    std::vector<std::string> errors;

    bool Ok() const { return asset != nullptr; }
    /// All errors, one per line.
    std::string ErrorText() const {
        std::string s;
        for (const std::string& e : errors)
            s += (s.empty() ? "" : "\n") + e;
        return s;
    }
};

class AnimationAssetLoader {
public:
    /// A clip file (*.clip.json).
    static AnimationAssetResult<AnimationClip> LoadClip(const std::string& path);
    /// A clip from JSON text; `fileName` names it in messages.
    static AnimationAssetResult<AnimationClip> ParseClip(std::string_view text, const std::string& fileName);

    /// A controller file (*.controller.json) with the clip files it names, relative to its own folder.
    static AnimationAssetResult<AnimatorController> LoadController(const std::string& path);
    /// A controller from JSON text; clip files it names are looked for in `directory`.
    static AnimationAssetResult<AnimatorController> ParseController(std::string_view text, const std::string& fileName,
                                                                    const std::string& directory);

    /// An avatar file (*.avatar.json).
    static AnimationAssetResult<Avatar> LoadAvatar(const std::string& path);
    /// An avatar from JSON text.
    static AnimationAssetResult<Avatar> ParseAvatar(std::string_view text, const std::string& fileName);

    /// The controller of file `path`, loaded once and shared while anything holds it; nullptr (errors logged) when
    /// it does not load.
    static std::shared_ptr<const AnimatorController> SharedController(const std::string& path);
    /// The avatar of file `path`, loaded once and shared while anything holds it; nullptr (errors logged) when it
    /// does not load.
    static std::shared_ptr<const Avatar> SharedAvatar(const std::string& path);

    /// Clips that live in another kind of file (a model): given "<file>" (all its clips) or "<file>#<clip name>"
    /// with the file joined to the controller's folder, the clips, or none with `error` set.
    using ClipSource = std::function<std::vector<std::shared_ptr<const AnimationClip>>(const std::string& reference,
                                                                                       std::string& error)>;
    /// Installs the source for controller "clips" entries whose file part `accepts` (e.g. model files); an empty
    /// source removes it.
    static void SetModelClipSource(ClipSource source, std::function<bool(const std::string& file)> accepts);

    /// Where relative controller and avatar paths in scene and prefab fields are read from (empty: the working
    /// directory). Files written back name them as they were named.
    static void SetAssetsFolder(std::string folder);
};

} // namespace engine
