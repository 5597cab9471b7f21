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
    engine::TypeRegistry::Register<IStatsOverlay>("IStatsOverlay",
                                                  "VeloranFPSRuntime.CoreModules.CommandLine.IStatsOverlay");
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
