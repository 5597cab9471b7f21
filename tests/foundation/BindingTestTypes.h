#pragma once
// Components with events and methods registered for binding by name, and a fixture that registers them beside the
// foundation's own types.

#include "foundation/FoundationTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"
#include "tests/platform/core/EngineFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace foundation_test {

/// Raises events of every access and arity that bindings can meet.
class Shooter : public engine::Behaviour {
public:
    engine::Event<> OnFireCallback;                     // public, no argument
    engine::Event<int> OnReloadCallback;                // public, one
    engine::Event<int, float> OnHitCallback;            // public, two
    engine::Event<int, float, bool> OnBurstCallback;    // public, three
    engine::Event<int, int, int, int> OnVolleyCallback; // public, four: never bound
    engine::Event<> OnJamCallback;                      // non-public, no argument
    engine::Event<int, float> OnOverheatCallback;       // non-public, two

    /// Raises the event of that name with arbitrary arguments; false for an unknown name.
    bool RaiseByName(const std::string& name) {
        if (name == "OnFireCallback")
            OnFireCallback.Raise();
        else if (name == "OnReloadCallback")
            OnReloadCallback.Raise(7);
        else if (name == "OnHitCallback")
            OnHitCallback.Raise(5, 2.5f);
        else if (name == "OnBurstCallback")
            OnBurstCallback.Raise(1, 2.0f, true);
        else if (name == "OnVolleyCallback")
            OnVolleyCallback.Raise(1, 2, 3, 4);
        else if (name == "OnJamCallback")
            OnJamCallback.Raise();
        else if (name == "OnOverheatCallback")
            OnOverheatCallback.Raise(9, 1.0f);
        else
            return false;
        return true;
    }

    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<Shooter, engine::Behaviour>("Shooter", "FoundationTest.Shooter");
        TESS_EVENT(t, OnFireCallback);
        TESS_EVENT(t, OnReloadCallback);
        TESS_EVENT(t, OnHitCallback);
        TESS_EVENT(t, OnBurstCallback);
        TESS_EVENT(t, OnVolleyCallback);
        TESS_EVENT_INTERNAL(t, OnJamCallback);
        TESS_EVENT_INTERNAL(t, OnOverheatCallback);
    }
};

/// Declares its own event under a base event's name: both are bound.
class HeavyShooter : public Shooter {
public:
    engine::Event<> OnFireCallback;

    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<HeavyShooter, Shooter>("HeavyShooter", "FoundationTest.HeavyShooter");
        TESS_EVENT(t, OnFireCallback);
    }
};

/// Not registered: nothing can be bound on it by name.
class UnregisteredShooter : public Shooter {};

/// Writes down the calls it receives by name.
class CallLog : public engine::Behaviour {
public:
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping()"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeText(const std::string& v) { calls.push_back("string '" + v + "'"); }
    void TakeFlag(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    void TakeVector(const engine::Vector3& v) { calls.push_back("Vector3 " + v.ToString()); }
    void TakeTransform(engine::Transform* t) {
        calls.push_back("Transform " + (t ? t->GetGameObject().GetName() : std::string("null")));
    }
    void Secret() { calls.push_back("Secret()"); }
    int Count() {
        calls.push_back("Count()");
        return 3;
    }
    static void Shout() { shouts++; }
    static inline int shouts = 0;

    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<CallLog, engine::Behaviour>("CallLog", "FoundationTest.CallLog");
        TESS_METHOD(t, Ping);
        TESS_METHOD(t, TakeInt);
        TESS_METHOD(t, TakeFloat);
        TESS_METHOD(t, TakeText);
        TESS_METHOD(t, TakeFlag);
        TESS_METHOD(t, TakeVector);
        TESS_METHOD(t, TakeTransform);
        TESS_METHOD_INTERNAL(t, Secret);
        TESS_METHOD(t, Count);
        TESS_STATIC_METHOD(t, Shout);
    }
};

/// One method name, several parameter types: `Use` with int, float or a 64-bit integer, and `Take` with a light,
/// a behaviour or any component.
class Overloads : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Use(int) { calls.push_back("Use(int)"); }
    void Use(float) { calls.push_back("Use(float)"); }
    void Use(std::int64_t) { calls.push_back("Use(int64)"); }
    void Take(engine::Light*) { calls.push_back("Take(Light)"); }
    void Take(engine::Behaviour*) { calls.push_back("Take(Behaviour)"); }
    void Take(engine::Component*) { calls.push_back("Take(Component)"); }
    /// Registered on the base and again on a subclass: the base's entry wins.
    void Describe() { calls.push_back("Overloads.Describe"); }
};

/// Each variant registers only some of Overloads' methods.
template <int Variant> class OverloadVariant : public Overloads {
public:
    static void RegisterType(const char* name) {
        auto t = engine::TypeRegistry::Register<OverloadVariant, engine::Behaviour>(
            name, std::string("FoundationTest.") + name);
        using O = Overloads;
        if constexpr (Variant & 1)
            engine::RegisterMethod(t, "Use", static_cast<void (O::*)(int)>(&O::Use), engine::Access::Public);
        if constexpr (Variant & 2)
            engine::RegisterMethod(t, "Use", static_cast<void (O::*)(float)>(&O::Use), engine::Access::Public);
        if constexpr (Variant & 4)
            engine::RegisterMethod(t, "Use", static_cast<void (O::*)(std::int64_t)>(&O::Use), engine::Access::Public);
        if constexpr (Variant & 8)
            engine::RegisterMethod(t, "Take", static_cast<void (O::*)(engine::Light*)>(&O::Take),
                                   engine::Access::Public);
        if constexpr (Variant & 16)
            engine::RegisterMethod(t, "Take", static_cast<void (O::*)(engine::Behaviour*)>(&O::Take),
                                   engine::Access::Public);
        if constexpr (Variant & 32)
            engine::RegisterMethod(t, "Take", static_cast<void (O::*)(engine::Component*)>(&O::Take),
                                   engine::Access::Public);
        engine::RegisterMethod(t, "Describe", &O::Describe, engine::Access::NonPublic);
    }
};
using UseFloat = OverloadVariant<2>;
using UseInt64 = OverloadVariant<4>;
using UseAll = OverloadVariant<1 | 2 | 4>;
using TakeLight = OverloadVariant<8>;
using TakeBehaviour = OverloadVariant<16>;
using TakeComponent = OverloadVariant<32>;
using TakeAll = OverloadVariant<8 | 16 | 32>;

/// Hides Describe with its own non-virtual one, registered on this class too.
class DescribedTwice : public OverloadVariant<1> {
public:
    void Describe() { calls.push_back("DescribedTwice.Describe"); }
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<DescribedTwice, OverloadVariant<1>>("DescribedTwice",
                                                                                    "FoundationTest.DescribedTwice");
        engine::RegisterMethod(t, "Describe", &DescribedTwice::Describe, engine::Access::Public);
    }
};

inline void RegisterBindingTestTypes() {
    VeloranFPSRuntime::RegisterFoundationTypes();
    Shooter::RegisterType();
    HeavyShooter::RegisterType();
    CallLog::RegisterType();
    UseFloat::RegisterType("UseFloat");
    UseInt64::RegisterType("UseInt64");
    UseAll::RegisterType("UseAll");
    TakeLight::RegisterType("TakeLight");
    TakeBehaviour::RegisterType("TakeBehaviour");
    TakeComponent::RegisterType("TakeComponent");
    TakeAll::RegisterType("TakeAll");
    OverloadVariant<1>::RegisterType("UseInt");
    DescribedTwice::RegisterType();
}

class BindingTest : public engine::test::EngineTest {
protected:
    BindingTest() { RegisterBindingTestTypes(); }

    template <class T> T* Make(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<T>(); }
};

} // namespace foundation_test
