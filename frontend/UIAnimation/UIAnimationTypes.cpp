/*
 * Registers the menu's animation types in one call, handing each type's fields and methods to its
 * own RegisterType.
 */
#include "frontend/UIAnimation/UIAnimationTypes.h"

#include "frontend/UIAnimation/AnimationUI.h"
#include "frontend/UIAnimation/FreeLookCam.h"
#include "frontend/UIAnimation/ImageFader.h"
#include "frontend/UIAnimation/PointLightAnimator.h"
#include "frontend/UIAnimation/TweenArrows.h"

namespace UICustomAnimations {

void RegisterUIAnimationTypes() {
    // RectPosition and AnimationUIBase go first because the types after them use them as a field
    // or a base; keep that order.
    RectPosition::RegisterType();
    AnimationUIBase::RegisterType();
    ScaleAnimationUI::RegisterType();
    SlideAnimationUI::RegisterType();
    TurnRotateAnimationUI::RegisterType();
    CustomButtonAnimation::RegisterType();
    ImageFader::RegisterType();
    TweenArrows::RegisterType();
    PointLightAnimator::RegisterType();
    FreeLookCam::RegisterType();
}

} // namespace UICustomAnimations
