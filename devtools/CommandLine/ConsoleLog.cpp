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
    engine::TypeRegistry::Register<ConsoleLog>("ConsoleLog", "VeloranFPSRuntime.CoreModules.CommandLine.ConsoleLog");
    engine::TypeRegistry::RegisterEnum<LogType>("LogType", {{"Error", LogType::Error},
                                                            {"Assert", LogType::Assert},
                                                            {"Warning", LogType::Warning},
                                                            {"Message", LogType::Message},
                                                            {"Exception", LogType::Exception},
                                                            {"Input", LogType::Input},
                                                            {"ShellMessage", LogType::ShellMessage}});
    auto item = engine::TypeRegistry::Register<LogItem>("LogItem",
                                                        "VeloranFPSRuntime.CoreModules.CommandLine.ConsoleLog.LogItem");
    TESS_FIELD(item, type);
    TESS_FIELD(item, message);
    TESS_FIELD(item, stack_trace);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
