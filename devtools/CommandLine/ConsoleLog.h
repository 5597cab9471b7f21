#pragma once
// The console's message log: the newest `maxItems` entries, oldest first. Both the engine's log (from any thread,
// through the console's log sink) and the main thread's console write to it, and the main thread draws it, so every
// access goes through one lock. Drawing works on a copy (Logs), taken under the lock: drawing may itself log, and
// that entry must not wait for a lock its own thread holds.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class ConsoleLog {
public:
    /// The kind of an entry. Error to Exception have the numbers of the engine's own log types, so engine entries
    /// are stored by their number.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Message = 3, Exception = 4, Input = 5, ShellMessage = 6 };

    struct LogItem {
        LogType type = LogType::Message;
        std::string message;
        std::string stack_trace;
        friend bool operator==(const LogItem&, const LogItem&) = default;
    };

    /// A log that keeps the newest `maxItems` entries (none when it is 0 or less).
    explicit ConsoleLog(std::int32_t maxItems);
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    /// Appends an entry without a stack trace. Any thread.
    void HandleLog(std::string message, LogType type);
    /// Appends an entry; when the log then holds more than maxItems, the oldest goes. Any thread.
    void HandleLog(std::string message, std::string stackTrace, LogType type);
    /// Empties the log. Any thread.
    void Clear();

    /// A copy of the entries, oldest first. Any thread.
    std::vector<LogItem> Logs() const;
    /// The number of entries. Any thread.
    std::size_t Count() const;
    std::int32_t MaxItems() const { return maxItems; }
    /// A number that changes with every append and clear, so a drawer can keep its copy until the log changes.
    std::uint64_t Revision() const;

    /// Registers the class, its LogItem record and its LogType names.
    static void RegisterType();

private:
    mutable std::mutex lock;
    std::deque<LogItem> items;
    const std::int32_t maxItems;
    std::uint64_t revision = 0;
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
