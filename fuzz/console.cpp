// Console lines, as `--console` runs them: ";"-separated commands in a new headless engine.

#include "fuzz/FuzzSupport.h"

#include "devtools/ConsoleRunner.h"

#include "platform/core/Engine.h"

#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    engine::Engine engine;
    std::ostringstream out;
    VeloranFPSRuntime::RunConsoleCommands(engine, std::string_view(reinterpret_cast<const char*>(data), size), out);
    return 0;
}
