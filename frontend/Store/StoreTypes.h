#pragma once
// Registration of the store, the weapon inventory screen and the profile screens.

namespace Quorvane {

/// Registers the store's, inventory screen's and profile's records, assets and components. Safe to call again.
void RegisterStoreTypes();

} // namespace Quorvane
