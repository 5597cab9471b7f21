/*
 * Sends each log entry to stderr, to an optional file and to registered sinks, and keeps entries
 * in memory for LogCapture. Log::Write does the built-in outputs under one mutex, then reserves
 * the current sinks under another, calls them with neither held, and releases them. Those
 * reservations let RemoveSink wait until a sink is no longer in use on other threads. The two
 * mutexes are not held together, and a sink may itself log or remove sinks. FormatText and the
 * ToLogText overloads turn message arguments into text.
 */
#include "platform/log/Log.h"

#include "platform/log/WriteAll.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Shared between the list and the snapshots in progress, so a removed sink stays alive until the
// last delivery that took it has finished.
struct SinkRecord {
    Log::SinkId id = 0;
    Log::Sink sink;
    // Atomic because CallSinks reads it without the mutex.
    std::atomic<bool> removed{false};
    // Raised when a snapshot takes the record and lowered when that whole snapshot is done, so it
    // also covers calls that have not started yet.
    int activeCalls = 0; // guarded by LogState::mutex
};

using SinkList = std::vector<std::shared_ptr<SinkRecord>>;

struct LogState {
    std::mutex mutex; // guards sinks, nextId and every SinkRecord::activeCalls
    std::condition_variable callsFinished;
    SinkList sinks;
    // Starts at 1, which leaves 0 for a capture that is not registered yet.
    Log::SinkId nextId = 1;

    std::mutex outputMutex; // guards the two built-in outputs so lines are never interleaved
    bool stderrEnabled = true;
    // Negative while no log file is open.
    int fileDescriptor = -1;
};

// Never destroyed: code that logs from static destructors (or from threads still running at exit)
// must not find the state gone.
LogState& State() {
    static LogState* const state = new LogState();
    return *state;
}

// Sinks currently running on this thread, innermost last.
thread_local std::vector<const SinkRecord*> runningSinks;

const char* TypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumeration, which still gets a usable label.
    return "Log";
}

// Keeps one entry on one line of the log file, so a reader can split the file on line breaks.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

void WriteBuiltInOutputs(const LogEntry& entry) {
    LogState& state = State();
    const std::lock_guard lock(state.outputMutex);
    if (state.stderrEnabled) {
        // The text is put together first and written with one call. A stack trace gets a line
        // break only if it does not end in one already.
        std::string text = std::string("[") + TypeName(entry.type) + "] " + entry.message + "\n";
        if (!entry.stackTrace.empty()) text += entry.stackTrace + (entry.stackTrace.back() == '\n' ? "" : "\n");
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    if (state.fileDescriptor >= 0) {
        // Message and trace share one line: message "a", trace "f" and type Error give "[Error] a
        // | f". Line breaks inside either are escaped, so the one added at the end is the only
        // real one.
        std::string line = std::string("[") + TypeName(entry.type) + "] ";
        AppendEscaped(line, entry.message);
        if (!entry.stackTrace.empty()) {
            line += " | ";
            AppendEscaped(line, entry.stackTrace);
        }
        line += '\n';
        WriteAll(state.fileDescriptor, line);
    }
}

// Looks only at this thread's own list, so it needs no lock of its own.
bool IsRunningHere(const SinkRecord* record) {
    return std::find(runningSinks.begin(), runningSinks.end(), record) != runningSinks.end();
}

// Reserves every sink for one delivery: RemoveSink waits on the counts taken here.
SinkList TakeSnapshot() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    SinkList snapshot;
    snapshot.reserve(state.sinks.size());
    for (const auto& record : state.sinks) {
        // A sink that logs would otherwise be called again for its own message, without end. It
        // misses that entry, while the other sinks still get it.
        if (IsRunningHere(record.get())) continue;
        // Done under the mutex that RemoveSink holds, so a removal either takes the record out
        // before this point or sees the raised count.
        ++record->activeCalls;
        snapshot.push_back(record);
    }
    return snapshot;
}

// Must be called once for each TakeSnapshot, with the same list, or the counts no longer match.
void ReleaseSnapshot(const SinkList& snapshot) {
    LogState& state = State();
    {
        const std::lock_guard lock(state.mutex);
        for (const auto& record : snapshot)
            --record->activeCalls;
    }
    // Wakes all waiters because each may be waiting for a different record; every one checks its
    // own count again.
    state.callsFinished.notify_all();
}

void CallSinks(const SinkList& snapshot, const LogEntry& entry) {
    for (const auto& record : snapshot) {
        // Catches a sink removed after the snapshot was taken, for instance by an earlier sink in
        // this same loop.
        if (record->removed.load(std::memory_order_acquire)) continue;
        // Marks the sink as running for TakeSnapshot and RemoveSink. The catch below makes sure
        // that the matching pop is reached even if the sink throws.
        runningSinks.push_back(record.get());
        try {
            record->sink(entry);
        } catch (...) {
            // A throwing sink must not take the logging thread down, nor keep other sinks from the entry.
        }
        runningSinks.pop_back();
    }
}

void AppendInteger(std::string& out, auto value) {
    // Ample for 64-bit values, which need at most 20 characters with the sign.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Gives the shortest text that reads back as the same value of type F. That is why float is not
// widened first: 0.1f gives "0.1", but as a double it would give "0.10000000149011612".
template <class F> std::string FloatText(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class I> std::string IntegerText(I value) {
    std::string text;
    AppendInteger(text, value);
    return text;
}

} // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A doubled brace stands for one literal brace, and this test comes before the argument
        // test: "{{0}}" gives "{0}" and uses no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // "{digits}" names an argument; anything else is kept as written.
            std::size_t end = i + 1;
            std::size_t index = 0;
            bool overflow = false;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9') {
                // Set before the index can wrap round, and it stays set. With two arguments,
                // "{300}" reaches 3 after the first digit, which is over 2, so the next digit sets
                // the flag and the text is kept as written.
                overflow = overflow || index > args.size();
                index = index * 10 + static_cast<std::size_t>(format[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < format.size() && format[end] == '}' && !overflow && index < args.size()) {
                // The argument is copied without being scanned, so braces inside it have no
                // effect.
                out += args[index];
                i = end + 1;
                continue;
            }
        }
        // When the braces name no argument, only the opening one is copied here; the rest follows
        // as ordinary text in later rounds.
        out += c;
        ++i;
    }
    return out;
}

namespace detail {
std::string ToLogText(const std::string& v) {
    return v;
}
std::string ToLogText(std::string_view v) {
    return std::string(v);
}
std::string ToLogText(const char* v) {
    // A string must not be constructed from a null pointer, so null gets a visible text instead.
    return v ? std::string(v) : std::string("(null)");
}
std::string ToLogText(bool v) {
    return v ? "true" : "false";
}
std::string ToLogText(char v) {
    return std::string(1, v);
}
std::string ToLogText(int v) {
    return IntegerText(v);
}
std::string ToLogText(long v) {
    return IntegerText(v);
}
std::string ToLogText(long long v) {
    return IntegerText(v);
}
std::string ToLogText(unsigned v) {
    return IntegerText(v);
}
std::string ToLogText(unsigned long v) {
    return IntegerText(v);
}
std::string ToLogText(unsigned long long v) {
    return IntegerText(v);
}
std::string ToLogText(float v) {
    return FloatText(v);
}
std::string ToLogText(double v) {
    return FloatText(v);
}
} // namespace detail

void Log::Write(LogType type, std::string message, std::string stackTrace) {
    const LogEntry entry{type, std::move(message), std::move(stackTrace)};
    // Comes before the sinks, so the line has been handed to the built-in outputs even if a sink
    // blocks.
    WriteBuiltInOutputs(entry);
    const SinkList snapshot = TakeSnapshot();
    CallSinks(snapshot, entry);
    // Without this the counts would stay raised and RemoveSink would wait forever.
    ReleaseSnapshot(snapshot);
}

Log::SinkId Log::AddSink(Sink sink) {
    auto record = std::make_shared<SinkRecord>();
    record->sink = std::move(sink);
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    record->id = state.nextId++;
    state.sinks.push_back(std::move(record));
    // Read back from the list because record was moved from. The lock is still held, so back() is
    // the sink just added.
    return state.sinks.back()->id;
}

void Log::RemoveSink(SinkId id) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    const auto it = std::find_if(state.sinks.begin(), state.sinks.end(), [id](const auto& r) { return r->id == id; });
    // An unknown or already removed id is ignored.
    if (it == state.sinks.end()) return;
    // Keeps the record alive after the erase, since the wait below still reads its count.
    const std::shared_ptr<SinkRecord> record = *it;
    record->removed.store(true, std::memory_order_release);
    state.sinks.erase(it);
    // Inside a sink, waiting could block forever: this thread's own delivery holds counts until
    // Write finishes. The removed sink may then still be running on another thread when this
    // returns.
    if (!runningSinks.empty()) return;
    // The wait gives up the mutex so that ReleaseSnapshot can lower the count. Afterwards no call
    // is running or pending, and whatever the sink refers to may be destroyed.
    state.callsFinished.wait(lock, [&record] { return record->activeCalls == 0; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    const std::lock_guard lock(state.outputMutex);
    state.stderrEnabled = enabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    int opened = -1;
    int openError = 0;
    if (!path.empty()) {
        opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        // Saved at once, because later calls may overwrite errno before the message is built.
        openError = errno;
    }
    {
        const std::lock_guard lock(state.outputMutex);
        // An empty path closes the current file, as opened is still -1 and becomes the descriptor.
        // A failed open leaves the previous file in use.
        if (path.empty() || opened >= 0) {
            if (state.fileDescriptor >= 0) ::close(state.fileDescriptor);
            state.fileDescriptor = opened;
        }
    }
    // Reported after the lock is released, because Write takes outputMutex and would block on it
    // here.
    if (!path.empty() && opened < 0) {
        Error("Log file \"{0}\" could not be opened: {1}", path, std::strerror(openError));
        return false;
    }
    return true;
}

// The state is shared with the sink so that a call still finishing on another thread (possible when the
// capture is destroyed from inside a sink) never touches freed memory.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    std::shared_ptr<State> self; // released by the destructor; the sink keeps its own reference
};

LogCapture::LogCapture() : state_(new State()), id_(0) {
    std::shared_ptr<State> shared(state_);
    // Makes the state own itself, so the raw state_ pointer stays valid until the destructor
    // breaks the cycle.
    state_->self = shared;
    // Registered last, since another thread may call the sink before the constructor returns. It
    // captures the state and not the capture object, so it does not depend on that object's
    // lifetime.
    id_ = Log::AddSink([shared](const LogEntry& entry) {
        const std::lock_guard lock(shared->mutex);
        shared->entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    // Comes first so that, outside a sink, no call is still adding entries when the state is let
    // go.
    Log::RemoveSink(id_);
    // Moved to a local rather than reset in place, so the state is not destroyed through its own
    // member. It is freed when the last owner goes, here or in a call still finishing.
    std::shared_ptr<State> keep = std::move(state_->self);
    state_ = nullptr;
}

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
    const std::lock_guard lock(state_->mutex);
    return state_->entries;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    const std::lock_guard lock(state_->mutex);
    std::vector<std::string> messages;
    for (const auto& entry : state_->entries)
        if (entry.type == type) messages.push_back(entry.message);
    return messages;
}

// Looks for text anywhere in a message, with case mattering; an empty text matches any entry of
// the type.
bool LogCapture::Contains(LogType type, std::string_view text) const {
    const std::lock_guard lock(state_->mutex);
    return std::any_of(state_->entries.begin(), state_->entries.end(), [&](const LogEntry& entry) {
        return entry.type == type && entry.message.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count() const {
    const std::lock_guard lock(state_->mutex);
    return state_->entries.size();
}

// Drops what was captured so far; the sink stays registered and later entries are still recorded.
void LogCapture::Clear() {
    const std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

} // namespace engine
