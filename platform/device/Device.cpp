#include "platform/device/Device.h"

#include "platform/log/Log.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex currentMutex;
std::shared_ptr<DeviceServices> current; // guarded by currentMutex
bool warnedAboutFallback = false;        // guarded by currentMutex

} // namespace

void Device::SetCurrent(std::shared_ptr<DeviceServices> services) {
    const std::lock_guard lock(currentMutex);
    current = std::move(services);
}

std::shared_ptr<DeviceServices> Device::Current() {
    bool warn = false;
    std::shared_ptr<DeviceServices> services;
    {
        const std::lock_guard lock(currentMutex);
        if (!current) {
            current = std::make_shared<DeviceServices>(DeviceBackend::Headless);
            warn = !warnedAboutFallback;
            warnedAboutFallback = true;
        }
        services = current;
    }
    if (warn) Log::Warning("Device services used before they were set; using headless ones without storage");
    return services;
}

} // namespace engine
