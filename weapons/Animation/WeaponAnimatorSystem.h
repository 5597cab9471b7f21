#pragma once
// The animator driver of a gun's first-person object: it draws the gun by cross-fading to its select state and
// puts it away with the hide trigger; it plays the fire and dry-fire states (their zoom forms while the camera
// zooms) when the shooting system on the same object fires; it sets the jump and land triggers from the
// controller's events and clears both when the zoom stops; and every frame it writes the movement and zoom state
// to the animator's parameters. Nothing here changes game state.

#include "weapons/Animation/EquippableAnimatorDriver.h"

namespace VeloranFPSRuntime::WeaponModules {

class WeaponAnimatorSystem : public EquippableAnimatorDriver {
public:
    // Designer-set.
    AnimatorState fireState{"Fire"};
    AnimatorState dryFireState{"Dry Fire"};
    AnimatorState fireZoomState{"Zoom Fire"};
    AnimatorState dryFireZoomState{"Zoom Dry Fire"};
    AnimatorState selectState{"Select"};
    AnimatorParameter isZoomingParameter{"IsZooming"};
    AnimatorParameter hideParameter{"Hide"};
    AnimatorParameter isJumpedParameter{"IsJumped"};
    AnimatorParameter isLandedParameter{"IsLanded"};
    AnimatorParameter reloadClipMultiplierParameter{"ReloadClipMultiplier"};
    AnimatorParameter reloadMultiplierParameter{"ReloadMultiplier"};
    float reloadClipMultiplier = 1.0f;
    float reloadMultiplier = 1.0f;

    /// The base creation; the fire and dry-fire handlers on the shooting system of this object (when there is
    /// one); the reload multipliers written.
    void Awake() override;
    /// The state events; the jump, land and zoom-stop handlers.
    void Start() override;
    /// The base parameters and the zoom bool.
    void Update() override;

    /// Cross-fades to the select state.
    void PlayPullAnimation() override;
    /// Sets the hide trigger.
    void PlayPushAnimation() override;

    /// Stores the value and writes it to its float parameter when there is an animator.
    void SetReloadClipMultiplier(float value);
    void SetReloadMultiplier(float value);
    float GetReloadClipMultiplier() const { return reloadClipMultiplier; }
    float GetReloadMultiplier() const { return reloadMultiplier; }
    const AnimatorParameter& GetHideParameter() const { return hideParameter; }
    void SetHideParameter(AnimatorParameter value) { hideParameter = std::move(value); }
    const AnimatorParameter& GetReloadClipMultiplierParameter() const { return reloadClipMultiplierParameter; }
    void SetReloadClipMultiplierParameter(AnimatorParameter value) { reloadClipMultiplierParameter = std::move(value); }
    const AnimatorParameter& GetReloadMultiplierParameter() const { return reloadMultiplierParameter; }
    void SetReloadMultiplierParameter(AnimatorParameter value) { reloadMultiplierParameter = std::move(value); }

    static void RegisterType();

private:
    /// Whether the controller's camera control is zooming.
    bool Zooming() const;
};

} // namespace VeloranFPSRuntime::WeaponModules
