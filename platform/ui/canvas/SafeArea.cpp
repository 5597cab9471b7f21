#include "platform/ui/canvas/SafeArea.h"

#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void SafeArea::OnEnable() { detail::BumpLayoutGeneration(); }

void SafeArea::OnDisable() { detail::BumpLayoutGeneration(); }

} // namespace engine
