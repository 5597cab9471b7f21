/*
 * Keeps one shared store per engine behind a mutex. Both functions hold the lock only while they
 * touch that pointer, so work on the store itself happens outside it. A caller's copy keeps its
 * store alive even when SetCurrent replaces it meanwhile.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

struct CurrentStore {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store; // guarded by mutex
    bool warnedAboutFallback = false;       // guarded by mutex
};
PerEngine<CurrentStore> current;

} // namespace

void Preferences::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    CurrentStore& c = current.Get();
    const std::lock_guard lock(c.mutex);
    c.store = std::move(store);
}

std::shared_ptr<PreferenceStore> Preferences::Current() {
    bool warn = false;
    std::shared_ptr<PreferenceStore> store;
    {
        CurrentStore& c = current.Get();
        const std::lock_guard lock(c.mutex);
        if (!c.store) {
            c.store = std::make_shared<PreferenceStore>();
            warn = !c.warnedAboutFallback;
            // Stays set after SetCurrent(nullptr), so a second fallback store, which starts empty,
            // brings no further warning.
            c.warnedAboutFallback = true;
        }
        store = c.store;
    }
    if (warn) Log::Warning("Preferences used before a store was set; they are kept in memory only");
    return store;
}

} // namespace engine
