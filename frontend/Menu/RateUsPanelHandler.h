#pragma once
// The rate prompt's five stars: pressing star n lights stars 0 to n.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Image.h"

#include <cstdint>
#include <vector>

class RateUsPanelHandler : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Image>> stars; ///< the star images (designer)

    /// Stars 0 to starNumber yellow, the rest white (starNumber is 0 to the last index).
    void SelectStars(std::int32_t starNumber);

    /// Registers the component, its field and its method callable by name.
    static void RegisterType();
};
