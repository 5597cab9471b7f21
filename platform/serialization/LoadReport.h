#pragma once
// The problems found in data files: each names the file, the JSON path and what is wrong.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct LoadError {
    std::string file; ///< as given to the reader, e.g. "assets/scenes/Menu.scene.json"
    std::string path; ///< JSON pointer of the bad value, e.g. "/objects/0/components/1/fields/speed"; empty: the file
    std::string message; ///< e.g. "expected a number, got \"fast\""
    /// "file: path: message", or "file: message" for the whole file.
    std::string ToString() const;
};

/// Every error found while reading (or writing) one or more files, in the order found.
class LoadReport {
public:
    void Add(std::string file, std::string path, std::string message);
    void Append(const LoadReport& other);
    bool Ok() const { return errors_.empty(); }
    std::size_t Count() const { return errors_.size(); }
    const std::vector<LoadError>& Errors() const { return errors_; }
    /// Drops the errors after the first `count`.
    void Truncate(std::size_t count);
    void Clear() { errors_.clear(); }
    /// Logs the errors from index `first` on with Log::Error, one entry each.
    void Log(std::size_t first = 0) const;
    /// One line per error.
    std::string ToString() const;

private:
    std::vector<LoadError> errors_;
};

} // namespace engine
