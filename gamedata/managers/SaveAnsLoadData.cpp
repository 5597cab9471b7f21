/*
 * Polls the keyboard once per frame and logs a message for each of two keys; the record field is
 * registered but not touched by Update.
 */
#include "gamedata/managers/SaveAnsLoadData.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

namespace Quorvane {

void SaveAnsLoadData::Update() {
    engine::Engine* current = engine::Engine::Current();
    // Without a current engine there are no input services to ask, so the frame is skipped.
    if (!current) return;
    const engine::Keyboard& keyboard = current->GetService<engine::InputDevices>().GetKeyboard();
    if (keyboard.GetKeyDown(engine::KeyCode::Space)) engine::Log::Error("Data Has been saved Sucessfully");
    if (keyboard.GetKeyDown(engine::KeyCode::Return)) engine::Log::Error("This is portion where data would be loaded");
}

void SaveAnsLoadData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SaveAnsLoadData, engine::Behaviour, Quorvane);
    TESS_FIELD(t, saverObject);
}

} // namespace Quorvane
