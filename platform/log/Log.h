#pragma once
// The engine's log: message, warning and error (plus the assert and exception kinds),
// "{0}"-style formatting, and sinks that receive every entry.
//
// Safe from any thread. Sinks and subscribers run on the thread that logged.
//
// Re-entrancy: a sink may log, add sinks or remove sinks (itself included) without deadlock. An entry
// logged from inside a sink reaches the standard-error and file outputs and every sink that is not
// already running on that thread; the sinks running on that thread never see it. This keeps a sink
// that logs from recursing into itself, and a sink never has to lock its own state twice.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;    ///< formatted text
    std::string stackTrace; ///< where known; may be empty
};

/// Formats "{0} ... {1}" with the arguments' text. User text must only ever be an argument,
/// never the format: braces inside arguments are not expanded again. "{{" and "}}" give one brace;
/// an index with no argument ("{5}" with two arguments) and anything else in braces stay as written.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

namespace detail {
// Argument text: integers in decimal, floats in their shortest round-trip form ("1.5", "0.25", "3"),
// bool as "true"/"false", char as the character, a null const char* as "(null)", and any type with a
// ToString() member through that member.
std::string ToLogText(const std::string& v);
std::string ToLogText(std::string_view v);
std::string ToLogText(const char* v);
std::string ToLogText(bool v);
std::string ToLogText(char v);
std::string ToLogText(int v);
std::string ToLogText(long v);
std::string ToLogText(long long v);
std::string ToLogText(unsigned v);
std::string ToLogText(unsigned long v);
std::string ToLogText(unsigned long long v);
std::string ToLogText(float v);
std::string ToLogText(double v);
template <class T> auto ToLogText(const T& v) -> decltype(v.ToString()) {
    return v.ToString();
}
} // namespace detail

class Log {
public:
    using SinkId = std::uint64_t;
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes one entry of the given type to every sink.
    static void Write(LogType type, std::string message, std::string stackTrace = {});

    /// Logs a message-kind entry: Log::Message("Loaded {0} in {1} s", name, seconds).
    template <class... A> static void Message(std::string_view format, const A&... args) {
        Write(LogType::Log, Format(format, args...));
    }
    /// Logs a warning-kind entry; formatted as Message.
    template <class... A> static void Warning(std::string_view format, const A&... args) {
        Write(LogType::Warning, Format(format, args...));
    }
    /// Logs an error-kind entry; formatted as Message.
    template <class... A> static void Error(std::string_view format, const A&... args) {
        Write(LogType::Error, Format(format, args...));
    }
    /// Logs an exception-kind entry; formatted as Message.
    template <class... A> static void Exception(std::string_view format, const A&... args) {
        Write(LogType::Exception, Format(format, args...));
    }
    /// Logs an assert-kind entry when the condition is false.
    template <class... A> static void Assert(bool condition, std::string_view format, const A&... args) {
        if (!condition) Write(LogType::Assert, Format(format, args...));
    }

    /// The text an entry would get. With no arguments the format is returned exactly as given (braces
    /// included), so Log::Message(text) logs arbitrary text verbatim.
    template <class... A> static std::string Format(std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0)
            return std::string(format);
        else
            return FormatText(format, {detail::ToLogText(args)...});
    }

    /// Adds a sink; returns an id for RemoveSink. Sinks are called in the order they were added, after the
    /// standard-error and file outputs. A sink may be called from several threads at once.
    static SinkId AddSink(Sink sink);
    /// Removes a sink; unknown ids are ignored. Once it returns the sink is not called again, and calls
    /// in progress on other threads have finished, except when RemoveSink is itself called from inside
    /// a sink: then it does not wait (two sinks removing each other would otherwise wait forever).
    static void RemoveSink(SinkId id);

    /// The standard-error sink is on by default; tests and the headless runner may silence it.
    static void SetStderrEnabled(bool enabled);
    /// Appends every entry to a file (for example "log.txt" in the data folder); an empty path closes it.
    /// Each entry is one line, "[Type] message", with line breaks in the text written as "\n". Returns false
    /// (and keeps the previous file) when the file cannot be opened.
    static bool OpenFile(const std::string& path);
};

/// Captures entries for tests while it lives (a sink added on construction, removed on destruction).
/// Safe to read while other threads log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Copies of every entry captured so far, in arrival order.
    std::vector<LogEntry> Entries() const;
    /// The messages of the entries of one type, in arrival order.
    std::vector<std::string> Messages(LogType type) const;
    /// True when an entry of the type has a message containing the text.
    bool Contains(LogType type, std::string_view text) const;
    /// The number of entries captured so far.
    std::size_t Count() const;
    /// Forgets the entries captured so far.
    void Clear();

private:
    struct State;
    State* state_;
    Log::SinkId id_;
};

} // namespace engine
