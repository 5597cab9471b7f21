/*
 * Turns an event record into method calls on an object's components through reflection. Dispatch
 * walks the components, has Resolve pick the method and argument form for each component's class,
 * and passes both to Call, which builds the argument and invokes the method. The results of
 * Resolve, misses included, are kept until Clear, as are the function names already logged as
 * having no receiver.
 */
#include "platform/animation/AnimationEventDispatcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <typeindex>

namespace engine {

const AnimationEventDispatcher::Entry& AnimationEventDispatcher::Resolve(const TypeInfo& type, const std::string& name,
                                                                         std::type_index objectType) {
    // The object's class is part of the key because the same name can bind to a different overload
    // for another object class. A cached miss is returned as an entry with a null method, which
    // spares the reflection search.
    for (const Entry& e : cache_)
        if (e.type == &type && e.name == name && e.objectType == objectType) return e;
    Entry entry{&type, name, objectType, nullptr, Argument::None};
    const bool hasObject = objectType != std::type_index(typeid(void));
    // The order of the rows is the order of preference, and the first non-static match wins: a
    // class with both a float and an int overload gets the float.
    const std::pair<Argument, std::vector<std::type_index>> signatures[] = {
        {Argument::Record, {typeid(AnimationEvent)}},
        {Argument::Object, hasObject ? std::vector<std::type_index>{objectType} : std::vector<std::type_index>{}},
        {Argument::Float, {typeid(float)}},
        {Argument::Int, {typeid(std::int32_t)}},
        {Argument::String, {typeid(std::string)}},
        {Argument::None, {}},
    };
    for (const auto& [argument, parameters] : signatures) {
        // Without an object this row has an empty parameter list and would match a parameterless
        // method ahead of the float, int and string forms.
        if (argument == Argument::Object && !hasObject) continue;
        if (const MethodInfo* m = Reflection::FindMethod(type, name, parameters); m && !m->isStatic) {
            entry.method = m;
            entry.argument = argument;
            break;
        }
    }
    cache_.push_back(std::move(entry));
    return cache_.back();
}

void AnimationEventDispatcher::Call(const MethodInfo& method, Argument argument, Object& target,
                                    const AnimationEvent& event) {
    std::array<Value, 1> args;
    // The array has one slot in every case; for None the count drops to 0, so the method receives
    // an empty span.
    std::size_t count = 1;
    switch (argument) {
    case Argument::Record:
        args[0] = Value(&event);
        break;
    case Argument::Object:
        args[0] = Value(event.objectReferenceParameter);
        break;
    case Argument::Float:
        args[0] = Value(event.floatParameter);
        break;
    case Argument::Int:
        args[0] = Value(static_cast<std::int32_t>(event.intParameter));
        break;
    case Argument::String:
        args[0] = Value(event.stringParameter);
        break;
    case Argument::None:
        count = 0;
        break;
    }
    method.Invoke(&target, std::span<const Value>(args.data(), count));
}

int AnimationEventDispatcher::Dispatch(GameObject& target, const AnimationEvent& event, const std::string& owner) {
    int called = 0;
    // The void type marks an event without an object, for which Resolve skips the object form.
    const std::type_index objectType = event.objectReferenceParameter
                                           ? std::type_index(typeid(*event.objectReferenceParameter))
                                           : std::type_index(typeid(void));
    // By index: a method may add components; those are reached from the next event on.
    const std::size_t count = target.ComponentCount();
    // The live count is tested as well, because a called method may also leave the object with
    // fewer components.
    for (std::size_t i = 0; i < count && i < target.ComponentCount(); ++i) {
        Component* c = target.GetComponentAt(i);
        const TypeInfo* type = c ? TypeRegistry::TypeOf(*c) : nullptr;
        if (!type || c->IsDestroyRequested()) continue;
        // Copied out: the call may dispatch again and grow the cache.
        const Entry& entry = Resolve(*type, event.functionName, objectType);
        const MethodInfo* method = entry.method;
        const Argument argument = entry.argument;
        if (!method) continue;
        // Counted before the call, so a method that fails while running still counts as a receiver
        // and does not lead to the error below.
        ++called;
        Guarded([&] { return Log::Format("AnimationEvent '{0}' on '{1}'", event.functionName, owner); },
                [&] { Call(*method, argument, *c, event); });
    }
    // A name is reported once per dispatcher, whichever target or owner lacked it first, so an
    // event that repeats does not flood the log.
    if (called == 0 && std::find(reported_.begin(), reported_.end(), event.functionName) == reported_.end()) {
        reported_.push_back(event.functionName);
        Log::Error("AnimationEvent '{0}' on '{1}' has no receiver: no component there has a method of that name "
                   "taking an AnimationEvent, its object argument, a float, an int, a string or nothing",
                   event.functionName, owner);
    }
    return called;
}

// Cached entries hold raw pointers to type and method records and are usable only while those
// records exist. After clearing, look-ups run afresh and a missing receiver is logged again.
void AnimationEventDispatcher::Clear() {
    cache_.clear();
    reported_.clear();
}

} // namespace engine
