/*
 * Passes a title and link to the platform's share plug-in as one text.
 */
#include "frontend/Menu/SocialNetworks.h"

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    pluginClass.emplace(kPluginClass);
    jObject.emplace(pluginClass->CallStaticObject("instance"));
    jObject->Call("ShareOnClick", {title + "\n" + url});
}
