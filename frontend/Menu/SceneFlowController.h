#pragma once
// The loading screen: 0.1 s after it starts it loads sceneName asynchronously and shows the progress on a filled
// bar and as a percentage text until the loaded scene replaces the current one. The load's own progress stops at
// 0.9 until the scene is activated, so the bar shows progress / 0.9.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <memory>
#include <string>

class SceneFlowController : public engine::Behaviour {
public:
    std::string sceneName;                                 ///< the scene to load (designer)
    engine::Handle<engine::Image> LoadingBar;              ///< the filled bar (designer)
    engine::Handle<engine::Text> loadingPercentageTxt;     ///< the percentage (designer)
    std::shared_ptr<engine::AsyncOperation> asyncOpration; ///< the running load; empty before it starts

    /// Starts the loading routine.
    void Start() override;

    /// The bar's fill for a load's progress: progress / 0.9, clamped to 0..1.
    static float BarFill(float progress);
    /// The text for a fill: fill * 100 followed by "%" ("50%", "100%", "12.5%").
    static std::string PercentText(float fill);

    /// Registers the component and its fields.
    static void RegisterType();

private:
    engine::Routine LoadScene();
    void ShowProgress(float progress) const;
};
