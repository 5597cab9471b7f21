/*
 * Turns a list of texts and lines into one tween sequence bound to the owner, and returns it to
 * the caller.
 */
#include "level/Objectives/ObjectiveTyping.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Text.h"

namespace Quorvane {

engine::Sequence TypeObjectiveLines(const engine::Object& owner,
                                    const std::vector<std::pair<engine::Text*, std::string>>& lines,
                                    float durationPerLine, std::function<void()> onDone) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(owner);
    for (const auto& [text, line] : lines) {
        if (text) {
            // With rich text on, tags inside a line act as formatting instead of appearing as
            // characters.
            text->SetRichText(true);
            sequence.Append(engine::Tweens::TypeText(*text, line, durationPerLine));
        } else {
            sequence.AppendInterval(durationPerLine);
        }
    }
    // An empty function is not appended, since calling one would throw.
    if (onDone) sequence.AppendCallback(std::move(onDone));
    return sequence;
}

} // namespace Quorvane
