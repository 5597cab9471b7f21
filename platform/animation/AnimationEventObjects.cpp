/*
 * Keeps one process-wide list of resolvers and asks them in the order they were added, until one
 * yields a live object or reports a problem.
 */
#include "platform/animation/AnimationEventObjects.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
    std::string kind;
    AnimationEventObjectResolver resolve;
};

std::vector<Entry>& Resolvers() {
    // Created on first use, so resolvers can be added even during static initialisation.
    static std::vector<Entry> resolvers;
    return resolvers;
}

} // namespace

void AnimationEventObjects::AddResolver(std::string kind, AnimationEventObjectResolver resolver) {
    if (resolver) Resolvers().push_back({std::move(kind), std::move(resolver)});
}

std::optional<AnimationEventObject> AnimationEventObjects::Resolve(const std::string& reference, std::string& error) {
    std::string kinds;
    for (const Entry& e : Resolvers()) {
        std::string problem;
        std::optional<AnimationEventObject> found = e.resolve(reference, problem);
        // A message ends the search even if later resolvers could answer; an empty result without
        // a message passes the reference on.
        if (!problem.empty()) {
            error = e.kind + " '" + reference + "': " + problem;
            return std::nullopt;
        }
        // A result whose handle is already null counts as not found, and the next resolver is
        // asked.
        if (found && found->object.Get()) return found;
        kinds += (kinds.empty() ? "" : ", ") + e.kind;
    }
    error = "'" + reference + "' names no object" +
            (kinds.empty() ? " (no kind of object argument is known)" : " (known kinds: " + kinds + ")");
    return std::nullopt;
}

} // namespace engine
