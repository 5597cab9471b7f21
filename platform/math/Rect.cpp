/*
 * Prints a rectangle's stored fields to two decimals, so a negative width or height keeps its
 * sign.
 */
#include "platform/math/Rect.h"

#include <cstdio>

namespace engine {

std::string Rect::ToString() const {
    char text[160];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
    return text;
}

} // namespace engine
