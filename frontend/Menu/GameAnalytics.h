#pragma once
// The analytics relay. The first relay becomes instance and lives across scene loads; a later one destroys its
// object at once. Screens call SimpleCustomEvent(name, 0) only, and only when a relay exists: that call stores the
// send type and sends nothing. SendEvent and the level events send to the engine's analytics service when the
// stored type is 0 or 2.

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <map>
#include <string>

/// Where events go: the engine's own analytics service, a second service this game never sends to, or both.
enum class EventSendType : std::int32_t {
    EngineAnalytics = 0,
    SecondService = 1,
    Both = 2,
};

class GameAnalytics : public engine::Behaviour {
public:
    /// The live relay of the current engine; empty when none lives.
    static inline engine::PerEngine<engine::Handle<GameAnalytics>> instance;

    std::string appVersion;                             ///< sent as an event when the relay starts (designer)
    std::map<std::string, std::string> eventDictionary; ///< parameters of the next progression event
    EventSendType currentEventType = EventSendType::EngineAnalytics;

    /// Takes instance and keeps the object across loads (or destroys this duplicate's object).
    void Awake() override;
    /// Sends appVersion as an event without parameters.
    void Start() override;

    /// Stores `type` as the current send type; sends nothing.
    void SimpleCustomEvent(const std::string& eventName, EventSendType type);
    /// Sends `eventName` without parameters when the stored type is 0 or 2.
    void SendEvent(const std::string& eventName);
    /// "AssaultMode_Started" with LevelNumber (the type argument is not used).
    void LevelStartEvent(std::int32_t levelNumber, EventSendType type);
    /// "AssaultMode_Completed" with LevelNumber.
    void LevelCompleteEvent(std::int32_t levelNumber);
    /// "AssaultMode_Failed" with LevelNumber.
    void LevelFailedEvent(std::int32_t levelNumber);
    /// "AssaultMode" + gameStatus, with eventDictionary = {LevelNumber: number}.
    void SendDictionary(const std::string& gameStatus, std::int32_t number);
    /// Sends `eventName` with eventDictionary as its parameters when the stored type is 0 or 2.
    void SendProgressionEvent(const std::string& eventName, std::int32_t levelNumber);
    /// These do nothing.
    void TutorialStartEvent(const std::string& /*id*/) {}
    void TutorialSkipEvent(const std::string& /*id*/) {}
    void TutorialCompleteEvent(const std::string& /*id*/) {}
    void TutorialStepsEvent(const std::string& /*id*/, std::int32_t /*step*/) {}

    /// SimpleCustomEvent(eventName, 0) on the live relay; nothing without one.
    static void Report(const std::string& eventName);

    /// Registers the enum and the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    bool Sends() const { return currentEventType != EventSendType::SecondService; }
    bool duplicate_ = false;
};
