#pragma once
// The menu's small banner: requested when the menu is created, hidden on request, shown again when the quit prompt
// is cancelled. Every step is skipped when no ads manager exists.

#include "platform/core/Behaviour.h"

class MenuManager : public engine::Behaviour {
public:
    /// Requests the small banner.
    void Awake() override;
    void HideBanner();
    /// The quit prompt's cancel button: the small banner again.
    void CancelQuitBanner();

    /// Registers the component and its methods callable by name.
    static void RegisterType();
};
