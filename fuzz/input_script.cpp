// Input scripts: read, then every event checked as the player checks it before playing it.

#include "fuzz/FuzzSupport.h"

#include "platform/input/InputControl.h"
#include "platform/input/InputErrors.h"
#include "platform/input/InputScript.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    try {
        for (const engine::InputScriptEntry& entry :
             engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json"))
            engine::CheckInputScriptEvent(entry.event);
    } catch (const engine::InputScriptError&) {
    }
    return 0;
}
