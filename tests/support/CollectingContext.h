#pragma once
// A read or write context that keeps its errors for the test to compare, for field codecs run on their own.

#include "platform/core/TypeRegistry.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::test {

/// `Base` is ReadContext or WriteContext; `file` is the name the context reports as the file being read or written.
template <class Base> class CollectingContext : public Base {
public:
    explicit CollectingContext(std::string file = "test.json") : Base(std::move(file)) {}

    /// Each error as "<path>: <message>", in the order reported.
    std::vector<std::string> errors;

protected:
    void OnError(const std::string& path, const std::string& message) override {
        errors.push_back(path + ": " + message);
    }
};

} // namespace engine::test
