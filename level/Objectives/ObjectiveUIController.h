#pragma once
// One objective line of the briefing panel: its text and the image that marks it complete.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Quorvane {

class ObjectiveUIController : public engine::Behaviour {
public:
    /// The line's text (designer-set).
    engine::Handle<engine::Text> objectiveTxt;
    /// The image shown when the objective is complete (designer-set).
    engine::Handle<engine::Image> completeImg;

    /// The text's content; "" when there is no text.
    std::string GetObjectiveTxt() const;
    void SetObjectiveTxt(std::string text);
    /// Whether completeImg is enabled; false when there is none.
    bool GetObjectiveCompleted() const;
    void SetObjectiveCompleted(bool completed);

    static void RegisterType();
};

} // namespace Quorvane
