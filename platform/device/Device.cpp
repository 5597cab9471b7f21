/*
 * Holds each engine's shared device services and fills an empty slot with a headless instance on
 * demand. A mutex guards both the pointer and the warning flag.
 */
#include "platform/device/Device.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

struct CurrentServices {
    std::mutex mutex;
    std::shared_ptr<DeviceServices> services; // guarded by mutex
    bool warnedAboutFallback = false;         // guarded by mutex
};
PerEngine<CurrentServices> current;

} // namespace

void Device::SetCurrent(std::shared_ptr<DeviceServices> services) {
    CurrentServices& c = current.Get();
    const std::lock_guard lock(c.mutex);
    c.services = std::move(services);
}

std::shared_ptr<DeviceServices> Device::Current() {
    bool warn = false;
    std::shared_ptr<DeviceServices> services;
    {
        CurrentServices& c = current.Get();
        const std::lock_guard lock(c.mutex);
        if (!c.services) {
            // Stored as well as returned, so later calls reach the same settings and device id.
            c.services = std::make_shared<DeviceServices>(DeviceBackend::Headless);
            // The flag outlives SetCurrent(nullptr), so a second fallback stays silent.
            warn = !c.warnedAboutFallback;
            c.warnedAboutFallback = true;
        }
        // This copy keeps the services alive for the caller if another thread replaces them.
        services = c.services;
    }
    if (warn) Log::Warning("Device services used before they were set; using headless ones without storage");
    return services;
}

} // namespace engine
