#pragma once
// The typing chain of the briefing and result panels: each text types its line over the same duration, one after
// the other (rich text on, no scrambling), then `onDone` runs. A missing text keeps its turn as a pause, so the
// later lines start when they would have.

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Text;
}

namespace Quorvane {

/// Plays the chain on the current engine's tweens; it ends silently once `owner` is destroyed.
engine::Sequence TypeObjectiveLines(const engine::Object& owner,
                                    const std::vector<std::pair<engine::Text*, std::string>>& lines,
                                    float durationPerLine, std::function<void()> onDone = {});

} // namespace Quorvane
