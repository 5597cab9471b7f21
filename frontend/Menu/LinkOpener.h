#pragma once
// Buttons that open web addresses by index.

#include "platform/core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

class LinkOpener : public engine::Behaviour {
public:
    std::vector<std::string> url; ///< the addresses (designer)

    /// Opens url[index]; an index outside the list is an error naming it and opens nothing.
    void OpenLink(std::int32_t index);

    /// Registers the component, its field and its method callable by name.
    static void RegisterType();
};
