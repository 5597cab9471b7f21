/*
 * Calls the RegisterType of each HUD class in turn; IndicatorTarget names engine::Target as its
 * base, so that type's entry has to exist before this runs, while the classes here do not derive
 * from one another where their bases are shown.
 */
#include "level/Indicators/IndicatorsTypes.h"

#include "level/Indicators/HudData.h"
#include "level/Indicators/Indicator.h"
#include "level/Indicators/IndicatorObjectPool.h"
#include "level/Indicators/IndicatorTarget.h"
#include "level/Indicators/MiniMapMaximizedControllre.h"
#include "level/Indicators/OffScreenIndicator.h"
#include "level/Indicators/WeaponButtonSwitcher.h"

namespace Quorvane {

void RegisterIndicatorsTypes() {
    Indicator::RegisterType();
    IndicatorObjectPool::RegisterType();
    IndicatorTarget::RegisterType();
    OffScreenIndicator::RegisterType();
    MiniMapMaximizedControllre::RegisterType();
    WeaponButtonSwitcher::RegisterType();
    HudData::RegisterType();
    GamePlayGlobalClasses::RegisterType();
    GenericScriptable::RegisterType();
}

} // namespace Quorvane
