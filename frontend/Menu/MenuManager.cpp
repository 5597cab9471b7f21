/*
 * Passes the menu's banner moments on to MenuAds and keeps no state of its own; creating the menu
 * and cancelling the quit prompt both end in the same ShowBannerAd(0) call.
 */
#include "frontend/Menu/MenuManager.h"

#include "frontend/Menu/MenuAds.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

void MenuManager::Awake() {
    Quorvane::MenuAds::RequestBanner();
}

void MenuManager::HideBanner() {
    Quorvane::MenuAds::HideBanner();
}

void MenuManager::CancelQuitBanner() {
    Quorvane::MenuAds::ShowSmallBanner();
}

void MenuManager::RegisterType() {
    auto t = engine::TypeRegistry::Register<MenuManager, engine::Behaviour>(
        engine::detail::RegisteredName("MenuManager"), "MenuManager");
    TESS_METHOD(t, HideBanner);
    TESS_METHOD(t, CancelQuitBanner);
}
