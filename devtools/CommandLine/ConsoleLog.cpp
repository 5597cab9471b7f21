/*
 * Keeps a bounded queue of log entries behind one mutex. Appends and clears change the queue and
 * its revision under the same lock, and readers take copies, so no reference into the queue leaves
 * the class.
 */
#include "devtools/CommandLine/ConsoleLog.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::CommandLine {

ConsoleLog::ConsoleLog(std::int32_t maxItems) : maxItems(maxItems) {}

void ConsoleLog::HandleLog(std::string message, LogType type) {
    HandleLog(std::move(message), {}, type);
}

void ConsoleLog::HandleLog(std::string message, std::string stackTrace, LogType type) {
    const std::lock_guard<std::mutex> guard(lock);
    items.push_back(LogItem{type, std::move(message), std::move(stackTrace)});
    // The size is cast to signed so that a negative maxItems is compared as such, not as a huge
    // unsigned number. With 0 or less the new entry itself is dropped, and the empty test stops
    // the loop there: 0 > -1 would still hold.
    while (static_cast<std::int64_t>(items.size()) > maxItems && !items.empty())
        items.pop_front();
    ++revision;
}

void ConsoleLog::Clear() {
    const std::lock_guard<std::mutex> guard(lock);
    items.clear();
    ++revision;
}

std::vector<ConsoleLog::LogItem> ConsoleLog::Logs() const {
    const std::lock_guard<std::mutex> guard(lock);
    return {items.begin(), items.end()};
}

std::size_t ConsoleLog::Count() const {
    const std::lock_guard<std::mutex> guard(lock);
    return items.size();
}

std::uint64_t ConsoleLog::Revision() const {
    const std::lock_guard<std::mutex> guard(lock);
    return revision;
}

void ConsoleLog::RegisterType() {
    TESS_REGISTER_TYPE(ConsoleLog, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_REGISTER_ENUM(LogType, Error, Assert, Warning, Message, Exception, Input, ShellMessage);
    auto item = TESS_REGISTER_TYPE(LogItem, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine::ConsoleLog);
    TESS_FIELD(item, type);
    TESS_FIELD(item, message);
    TESS_FIELD(item, stack_trace);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
