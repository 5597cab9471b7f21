/*
 * Refuses unnamed custom events and appends the others to a list kept per engine; the overload
 * without parameters forwards an empty map, so both pass the same check.
 */
#include "platform/device/Analytics.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <utility>

namespace engine {

namespace {
PerEngine<std::vector<AnalyticsEvent>> sent;
} // namespace

bool Analytics::CustomEvent(std::string_view name) {
    return CustomEvent(name, {});
}

bool Analytics::CustomEvent(std::string_view name, std::map<std::string, std::string> parameters) {
    if (name.empty()) {
        Log::Error("Analytics: a custom event needs a name");
        return false;
    }
    // Growth can move the elements, so references into Sent() may dangle after this.
    sent.Get().push_back(AnalyticsEvent{std::string(name), std::move(parameters)});
    return true;
}

const std::vector<AnalyticsEvent>& Analytics::Sent() {
    return sent.Get();
}

} // namespace engine
