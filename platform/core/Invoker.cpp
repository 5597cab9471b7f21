/*
 * Keeps a flat list of timed calls, each tied to an owner id, from which Run executes those whose
 * time has come. Cancelling and querying scan the whole list by owner, and by name too when one is
 * given. Run goes by call ids, which rise with each Add: they break ties between equal times and
 * find a call again after the list has changed.
 */
#include "platform/core/Invoker.h"

#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

void Invoker::Add(ObjectId owner, std::string name, std::function<void()> method, double delay, double repeatRate) {
    calls_.push_back(
        {nextId_++, owner, std::move(name), std::move(method), time_.time + std::max(delay, 0.0), repeatRate});
}

void Invoker::Cancel(ObjectId owner) {
    std::erase_if(calls_, [owner](const Call& c) { return c.owner == owner; });
}

void Invoker::Cancel(ObjectId owner, const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

bool Invoker::IsInvoking(ObjectId owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [owner](const Call& c) { return c.owner == owner; });
}

bool Invoker::IsInvoking(ObjectId owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void Invoker::Run() {
    const double now = time_.time;
    // Calls made or cancelled by a running call take effect at once; collect what is due first.
    std::vector<std::pair<double, std::uint64_t>> due;
    // Keeps ids, not iterators, since a running call may add or erase entries.
    for (const Call& c : calls_)
        if (c.due <= now) due.emplace_back(c.due, c.id);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const std::uint64_t id = entry.second;
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;
        if (!ObjectTable::Find(it->owner)) {
            calls_.erase(it);
            continue;
        }
        // Copied because the erase below, or a call that cancels itself, would destroy the
        // original while it is in use.
        std::function<void()> method = it->method;
        const std::string name = it->name;
        // Counts from the due time, not from now: due at 1.0 with rate 0.5 and run at 1.2, it is
        // next due at 1.5.
        if (it->repeatRate > 0.0)
            it->due += it->repeatRate;
        else
            calls_.erase(it);
        Guarded([&name] { return Log::Format("Invoked method '{0}'", name); }, method);
    }
}

} // namespace engine
