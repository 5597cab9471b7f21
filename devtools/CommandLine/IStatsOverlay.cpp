/*
 * Keeps one overlay provider for each engine and asks it for the overlay at every look-up, so
 * callers depend on the interface and an installed function, not on the overlay's own class.
 */
#include "devtools/CommandLine/IStatsOverlay.h"

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {
engine::PerEngine<IStatsOverlay::Provider> provider; // each engine's game installs its own

IStatsOverlay::Provider& CurrentProvider() {
    return provider.Get();
}
} // namespace

void IStatsOverlay::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

IStatsOverlay* IStatsOverlay::Find() {
    const Provider& provider = CurrentProvider();
    // Calling an empty std::function throws std::bad_function_call, so a missing provider is
    // answered with null instead.
    return provider ? provider() : nullptr;
}

void IStatsOverlay::RegisterType() {
    TESS_REGISTER_TYPE(IStatsOverlay, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
