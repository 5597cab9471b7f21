#pragma once
// The engine's analytics service: custom events by name, with or without a string-keyed parameter table. No
// network service is attached: every event is kept, in order, for the current engine, so that the running game
// and its tests can read what would have been sent.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One custom event.
struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters; ///< empty for an event without parameters
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
public:
    Analytics() = delete;

    /// Sends a custom event without parameters. An empty name is refused with an error.
    static bool CustomEvent(std::string_view name);
    /// Sends a custom event with its parameters. An empty name is refused with an error.
    static bool CustomEvent(std::string_view name, std::map<std::string, std::string> parameters);
    /// The events sent so far in this engine, oldest first.
    static const std::vector<AnalyticsEvent>& Sent();
};

} // namespace engine
