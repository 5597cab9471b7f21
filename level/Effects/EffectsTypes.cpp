/*
 * Gathers the RegisterType calls of the six effect components in one place, so a new effect
 * component needs its include and its call added here.
 */
#include "level/Effects/EffectsTypes.h"

#include "level/Effects/BulletCameraAnimation.h"
#include "level/Effects/CameraShake.h"
#include "level/Effects/ControlsFader.h"
#include "level/Effects/DamageIndicatorFade.h"
#include "level/Effects/DamageIndicatorSystem.h"
#include "level/Effects/bulletCam.h"

namespace Quorvane {

void RegisterEffectsTypes() {
    BulletCameraAnimation::RegisterType();
    bulletCam::RegisterType();
    DamageIndicatorFade::RegisterType();
    DamageIndicatorSystem::RegisterType();
    CameraShake::RegisterType();
    ControlsFader::RegisterType();
}

} // namespace Quorvane
