#pragma once
// How designer-set fields that hold shared animation assets are copied and stored. A copy (Instantiate) shares the
// asset; files refer to it by the path of its JSON file, loaded once and shared (AnimationAssetLoader::Shared*).

#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/core/TypeRegistry.h"

#include <memory>

namespace engine {

template <> struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    /// The controller's file path, or null; a controller made in code is an error (it has no file).
    static Json Write(const std::shared_ptr<const AnimatorController>& v, WriteContext& ctx);
    /// A controller file path (loaded and shared) or null.
    static void Read(std::shared_ptr<const AnimatorController>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<const AnimatorController>& to,
                     const std::shared_ptr<const AnimatorController>& from) {
        to = from;
    }
};

template <> struct FieldCodec<std::shared_ptr<const Avatar>> {
    /// The avatar's file path, or null; an avatar made in code is an error (it has no file).
    static Json Write(const std::shared_ptr<const Avatar>& v, WriteContext& ctx);
    /// An avatar file path (loaded and shared) or null.
    static void Read(std::shared_ptr<const Avatar>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<const Avatar>& to, const std::shared_ptr<const Avatar>& from) { to = from; }
};

} // namespace engine
