/*
 * Reads and writes one objective line straight through its two UI handles. No completion flag is
 * kept: the image's enabled state is the only record of it.
 */
#include "level/Objectives/ObjectiveUIController.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Quorvane {

std::string ObjectiveUIController::GetObjectiveTxt() const {
    const engine::Text* text = objectiveTxt.Get();
    return text ? text->GetText() : std::string();
}

void ObjectiveUIController::SetObjectiveTxt(std::string text) {
    // Without a text object the new content is dropped, and the getter goes on returning "".
    if (engine::Text* target = objectiveTxt.Get()) target->SetText(std::move(text));
}

bool ObjectiveUIController::GetObjectiveCompleted() const {
    const engine::Image* image = completeImg.Get();
    return image && image->GetEnabled();
}

void ObjectiveUIController::SetObjectiveCompleted(bool completed) {
    // Without an image the value is lost and GetObjectiveCompleted stays false.
    if (engine::Image* image = completeImg.Get()) image->SetEnabled(completed);
}

void ObjectiveUIController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ObjectiveUIController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, objectiveTxt);
    TESS_FIELD(t, completeImg);
}

} // namespace Quorvane
