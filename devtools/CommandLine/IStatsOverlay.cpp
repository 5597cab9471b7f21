#include "devtools/CommandLine/IStatsOverlay.h"

#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {
IStatsOverlay::Provider& CurrentProvider() {
    static IStatsOverlay::Provider provider;
    return provider;
}
} // namespace

void IStatsOverlay::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

IStatsOverlay* IStatsOverlay::Find() {
    const Provider& provider = CurrentProvider();
    return provider ? provider() : nullptr;
}

void IStatsOverlay::RegisterType() {
    TESS_REGISTER_TYPE(IStatsOverlay, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
