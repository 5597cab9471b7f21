/*
 * Keeps a list of borrowed pointers, each held once however often it is added, and builds a fresh
 * set of lines by asking the sources in turn.
 */
#include "platform/core/DebugLines.h"

#include <algorithm>

namespace engine {

void DebugLineSources::Add(const DebugLineSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void DebugLineSources::Remove(const DebugLineSource& source) {
    std::erase(sources_, &source);
}

std::vector<DebugLine> DebugLineSources::Collect() const {
    std::vector<DebugLine> lines;
    for (const DebugLineSource* s : sources_)
        s->AppendDebugLines(lines);
    return lines;
}

} // namespace engine
