/*
 * Calls on a class handle and on the object it hands back append to one list per engine, so Calls
 * returns both kinds interleaved, in the order they were made.
 */
#include "platform/device/NativePlugins.h"

#include "platform/core/EngineContext.h"

#include <utility>

namespace engine {

namespace {
PerEngine<std::vector<NativeCall>> calls;
} // namespace

void NativeObject::Call(const std::string& method, std::vector<std::string> arguments) const {
    calls.Get().push_back(NativeCall{className_, method, std::move(arguments), false});
}

NativeObject NativeClass::CallStaticObject(const std::string& method) const {
    calls.Get().push_back(NativeCall{className_, method, {}, true});
    return NativeObject(className_);
}

const std::vector<NativeCall>& NativeClass::Calls() {
    return calls.Get();
}

} // namespace engine
