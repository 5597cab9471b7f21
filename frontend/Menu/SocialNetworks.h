#pragma once
// The device's native share function, through the share plug-in class of the platform.

#include "platform/device/NativePlugins.h"

#include <optional>
#include <string>

class SocialNetworks {
public:
    SocialNetworks() = delete;

    static constexpr const char* kPluginClass = "com.myplugin.test.ShareClass";

    /// The last plug-in class and object used.
    static inline std::optional<engine::NativeClass> pluginClass;
    static inline std::optional<engine::NativeObject> jObject;

    /// Asks the plug-in class's "instance" for its object and calls its "ShareOnClick" with title, a line break
    /// and url. A new class handle is made on every call.
    static void ShareURL(const std::string& title, const std::string& url);
};
