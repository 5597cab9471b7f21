/*
 * Keeps one relay alive across scenes and turns level results into analytics events. The level
 * events pass through SendDictionary, which fills the shared eventDictionary, and
 * SendProgressionEvent, which sends it if the stored send type allows. SimpleCustomEvent sets that
 * type, so it decides whether later sends go out.
 */
#include "frontend/Menu/GameAnalytics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Analytics.h"

#include <string>

void GameAnalytics::Awake() {
    if (GameAnalytics* live = instance.Get().Get(); live && live != this) {
        // Keeps a Start that still runs on this object from sending appVersion a second time.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance.Get() = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void GameAnalytics::Start() {
    if (duplicate_) return;
    // Goes out whatever the stored send type is, unlike the sends that ask Sends().
    engine::Analytics::CustomEvent(appVersion);
}

void GameAnalytics::SimpleCustomEvent(const std::string& /*eventName*/, EventSendType type) {
    currentEventType = type;
}

void GameAnalytics::SendEvent(const std::string& eventName) {
    if (Sends()) engine::Analytics::CustomEvent(eventName);
}

void GameAnalytics::LevelStartEvent(std::int32_t levelNumber, EventSendType /*type*/) {
    SendDictionary("_Started", levelNumber);
}
void GameAnalytics::LevelCompleteEvent(std::int32_t levelNumber) {
    SendDictionary("_Completed", levelNumber);
}
void GameAnalytics::LevelFailedEvent(std::int32_t levelNumber) {
    SendDictionary("_Failed", levelNumber);
}

void GameAnalytics::SendDictionary(const std::string& gameStatus, std::int32_t number) {
    // The dictionary is reused, so entries of the previous event are dropped first. For level 7
    // and "_Completed" the event is "AssaultMode_Completed" with LevelNumber "7".
    eventDictionary.clear();
    eventDictionary["LevelNumber"] = std::to_string(number);
    SendProgressionEvent("AssaultMode" + gameStatus, number);
}

void GameAnalytics::SendProgressionEvent(const std::string& eventName, std::int32_t /*levelNumber*/) {
    if (Sends()) engine::Analytics::CustomEvent(eventName, eventDictionary);
}

// Besides sending nothing, this resets the type to EngineAnalytics, so later SendEvent calls pass
// Sends() even if SecondService was stored before.
void GameAnalytics::Report(const std::string& eventName) {
    if (GameAnalytics* relay = instance.Get().Get())
        relay->SimpleCustomEvent(eventName, EventSendType::EngineAnalytics);
}

void GameAnalytics::RegisterType() {
    TESS_REGISTER_ENUM(EventSendType, EngineAnalytics, SecondService, Both);
    auto t = engine::TypeRegistry::Register<GameAnalytics, engine::Behaviour>(
        engine::detail::RegisteredName("GameAnalytics"), "GameAnalytics");
    TESS_FIELD(t, appVersion);
    TESS_FIELD(t, currentEventType);
    TESS_METHOD(t, SendEvent);
    TESS_METHOD(t, LevelCompleteEvent);
    TESS_METHOD(t, LevelFailedEvent);
    TESS_METHOD(t, SendDictionary);
}
