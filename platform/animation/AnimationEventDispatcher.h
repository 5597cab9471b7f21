#pragma once
// Calls animation events' methods by name on the components of an object, through the reflection registry.
//
// A component receives an event when its registered class (or a base) has a method of the event's name taking,
// in this order of preference: `const AnimationEvent*` (the whole record, with the clip's weight), a pointer to
// the class of the event's object argument (objectReferenceParameter, when it has one), a float (the event's
// floatParameter), an int (intParameter), a string (stringParameter), or nothing. Every component of the
// object that has one is called. An event that no component receives logs one error per function name.
// Look-ups are cached per class and name, so a warmed-up dispatch allocates nothing (beyond what a long string
// parameter needs).

#include "platform/animation/AnimationEvent.h"

#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
struct MethodInfo;
struct TypeInfo;

class AnimationEventDispatcher {
public:
    /// Calls `event.functionName` on every component of `target` that has it. Returns how many were called.
    /// `owner` names the animator in messages.
    int Dispatch(GameObject& target, const AnimationEvent& event, const std::string& owner);

    /// Forgets the cached look-ups and the names already reported.
    void Clear();

private:
    enum class Argument { Record, Object, Float, Int, String, None };
    struct Entry {
        const TypeInfo* type = nullptr;
        std::string name;
        std::type_index objectType = typeid(void); // the object argument's class, or void for none
        const MethodInfo* method = nullptr;        // nullptr: the class has no such method
        Argument argument = Argument::None;
    };

    const Entry& Resolve(const TypeInfo& type, const std::string& name, std::type_index objectType);
    static void Call(const MethodInfo& method, Argument argument, Object& target, const AnimationEvent& event);

    std::vector<Entry> cache_;
    std::vector<std::string> reported_;
};

} // namespace engine
