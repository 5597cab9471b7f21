#pragma once
// Delayed and repeating calls of a component's method, in scaled time.

#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Invoker {
public:
    explicit Invoker(const TimeState& time) : time_(time) {}

    /// Calls `method` once `delay` scaled seconds from now, then every `repeatRate` seconds when it is above 0.
    /// The call is dropped when its owner is destroyed; it still runs while the owner's object is inactive.
    void Add(ObjectId owner, std::string name, std::function<void()> method, double delay, double repeatRate);
    void Cancel(ObjectId owner);
    void Cancel(ObjectId owner, const std::string& name);
    bool IsInvoking(ObjectId owner) const;
    bool IsInvoking(ObjectId owner, const std::string& name) const;
    std::size_t Count() const { return calls_.size(); }

    /// Runs every call that is due, earliest first.
    void Run();

private:
    struct Call {
        std::uint64_t id;
        ObjectId owner;
        std::string name;
        std::function<void()> method;
        double due;
        double repeatRate;
    };
    const TimeState& time_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
};

} // namespace engine
