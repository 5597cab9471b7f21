/*
 * Colours a row of star images up to a chosen index.
 */
#include "frontend/Menu/RateUsPanelHandler.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

void RateUsPanelHandler::SelectStars(std::int32_t starNumber) {
    // The whole row is repainted, so a lower choice clears stars lit earlier: with five stars, 2
    // gives three yellow and two white.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].Get())
            star->color = static_cast<std::int32_t>(i) <= starNumber ? engine::Color::Yellow() : engine::Color::White();
}

void RateUsPanelHandler::RegisterType() {
    auto t = engine::TypeRegistry::Register<RateUsPanelHandler, engine::Behaviour>(
        engine::detail::RegisteredName("RateUsPanelHandler"), "RateUsPanelHandler");
    TESS_FIELD(t, stars);
    TESS_METHOD(t, SelectStars);
}
