#pragma once
// The exceptions of the input facility. Each message names the file (or asset) and the JSON path or name.

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// An action asset that could not be loaded. what() lists every problem, one per line; Errors() has them apart.
class InputAssetError : public std::runtime_error {
public:
    explicit InputAssetError(std::vector<std::string> errors);
    /// Each problem as "<file>: <json path>: <what is wrong>".
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

/// A map or action looked up by a name that the asset does not have.
class InputNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// An input script that could not be loaded, or an event that cannot be scheduled.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
