/*
 * Prints channels as decimal numbers, since std::to_string takes each byte as an integer.
 */
#include "platform/math/Color32.h"

namespace engine {

std::string Color32::ToString() const {
    return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " + std::to_string(a) +
           ")";
}

} // namespace engine
