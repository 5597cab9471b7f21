/*
 * Opens the web address a button names by its index in the designer's list, after a range check.
 */
#include "frontend/Menu/LinkOpener.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

void LinkOpener::OpenLink(std::int32_t index) {
    // With three entries 0 to 2 are valid; -1 and 3 are logged and ignored. An empty list rejects
    // every index.
    if (index < 0 || static_cast<std::size_t>(index) >= url.size()) {
        engine::Log::Error("LinkOpener: no address {0} (url holds {1})", index, url.size());
        return;
    }
    engine::Device::OpenUrl(url[static_cast<std::size_t>(index)]);
}

void LinkOpener::RegisterType() {
    auto t = engine::TypeRegistry::Register<LinkOpener, engine::Behaviour>(engine::detail::RegisteredName("LinkOpener"),
                                                                           "LinkOpener");
    TESS_FIELD(t, url);
    TESS_METHOD(t, OpenLink);
}
