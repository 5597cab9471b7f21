#pragma once
// Debug wireframes without a dependency on who draws them: a facility (physics, navigation) signs up as a
// DebugLineSource with the engine's DebugLineSources, and the window asks that service for lines when it shows them.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

class Engine;

/// One coloured segment of a debug wireframe, in world space.
struct DebugLine {
    /// World position, metres.
    Vector3 start;
    /// World position, metres.
    Vector3 end;
    Color color;
};

/// A facility that can show its state as lines.
class DebugLineSource {
public:
    virtual ~DebugLineSource() = default;
    /// Appends this facility's current lines to `out`.
    virtual void AppendDebugLines(std::vector<DebugLine>& out) const = 0;
};

/// The engine's list of debug line sources. A source signs up for its lifetime; it must get this service before
/// it is itself made a service, so that the list outlives it.
class DebugLineSources {
public:
    explicit DebugLineSources(Engine&) {}
    /// Signs `source` up; it stays referenced until Remove.
    void Add(const DebugLineSource& source);
    void Remove(const DebugLineSource& source);
    /// The lines of every source, in sign-up order.
    std::vector<DebugLine> Collect() const;

private:
    std::vector<const DebugLineSource*> sources_;
};

} // namespace engine
