#pragma once
// The object argument of animation events: clip files name it by a reference (a file path such as
// "sounds/rifle_shot.wav", or an asset id), and resolvers that the executable installs at start-up turn the
// reference into an engine object, so this layer needs to know nothing of audio or of the asset database.

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// What a reference resolves to. `object` is the one handed to event methods; `owner`, when set, keeps it alive
/// for as long as the clip (objects a resolver makes, such as a sound's wrapper). Objects owned elsewhere (an
/// asset database's) are held weakly: the event passes null once they are gone.
struct AnimationEventObject {
    Handle<Object> object;
    std::shared_ptr<Object> owner;
};

/// Turns `reference` into an object: nullopt when the reference is not of this resolver's kind (the next one is
/// asked); otherwise the object, or an error message in `error` naming what is wrong.
using AnimationEventObjectResolver =
    std::function<std::optional<AnimationEventObject>(const std::string& reference, std::string& error)>;

class AnimationEventObjects {
public:
    /// Adds a resolver, asked after those added before it. `kind` names it in messages ("sound file").
    static void AddResolver(std::string kind, AnimationEventObjectResolver resolver);
    /// The object `reference` names, asking each resolver in turn; nullopt with `error` set when none resolves it.
    static std::optional<AnimationEventObject> Resolve(const std::string& reference, std::string& error);
};

} // namespace engine
