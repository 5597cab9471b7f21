#pragma once
// Registration of the in-house cross-promotion banners.

namespace Quorvane {

/// Registers the banners and their enum. Safe to call more than once.
void RegisterCrossPromotionTypes();

} // namespace Quorvane
