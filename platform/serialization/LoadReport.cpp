/*
 * Collects problems in one list that grows at the end, so a count taken earlier marks where later
 * errors begin; Truncate and Log both work from such a mark.
 */
#include "platform/serialization/LoadReport.h"

#include "platform/log/Log.h"

namespace engine {

std::string LoadError::ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

void LoadReport::Add(std::string file, std::string path, std::string message) {
    errors_.push_back({std::move(file), std::move(path), std::move(message)});
}

void LoadReport::Append(const LoadReport& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

void LoadReport::Truncate(std::size_t count) {
    // A count at or past the end changes nothing; without the test, resize would pad the list with
    // blank errors.
    if (count < errors_.size()) errors_.resize(count);
}

void LoadReport::Log(std::size_t first) const {
    for (std::size_t i = first; i < errors_.size(); ++i)
        Log::Error("{0}", errors_[i].ToString());
}

std::string LoadReport::ToString() const {
    std::string out;
    for (const LoadError& e : errors_)
        out += e.ToString() + "\n";
    return out;
}

} // namespace engine
