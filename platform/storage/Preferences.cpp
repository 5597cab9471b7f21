#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex currentMutex;
std::shared_ptr<PreferenceStore> current; // guarded by currentMutex
bool warnedAboutFallback = false;         // guarded by currentMutex

} // namespace

void Preferences::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    const std::lock_guard lock(currentMutex);
    current = std::move(store);
}

std::shared_ptr<PreferenceStore> Preferences::Current() {
    bool warn = false;
    std::shared_ptr<PreferenceStore> store;
    {
        const std::lock_guard lock(currentMutex);
        if (!current) {
            current = std::make_shared<PreferenceStore>();
            warn = !warnedAboutFallback;
            warnedAboutFallback = true;
        }
        store = current;
    }
    if (warn) Log::Warning("Preferences used before a store was set; they are kept in memory only");
    return store;
}

} // namespace engine
