#pragma once
// The camera-side service that runs every live shake: each frame it advances them, sums their offsets and writes
// the sum, times strengthMultiplier, into its own local position and rotation.
//
//   auto* shaker = CameraShaker::GetRuntimeInstance();
//   shaker->RegisterShake(std::make_unique<KickShake>(settings, direction));

#include "player/CameraShake/ICameraShake.h"

#include "foundation/Pattern/Singleton.h"

#include <memory>
#include <vector>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class CameraShaker : public CoreModules::Pattern::Singleton<CameraShaker> {
public:
    /// Scale of the summed offset (position and angles).
    float strengthMultiplier = 1.0f;

    /// Initialises `shake` with this object's world pose and adds it to the live shakes (owned from here on).
    void RegisterShake(std::unique_ptr<ICameraShake> shake);
    /// RegisterShake on the scene's shaker (made on demand); nothing once the application is quitting.
    static void Shake(std::unique_ptr<ICameraShake> shake);

    /// Advances the live shakes and writes their sum; drops the ones found finished.
    void Update() override;

    /// The live shakes, oldest first.
    const std::vector<std::unique_ptr<ICameraShake>>& GetActiveShakes() const { return activeShakes; }

    static void RegisterType();

private:
    std::vector<std::unique_ptr<ICameraShake>> activeShakes;
};

/// Ready-made shakes registered on one shaker, without a source.
class CameraShakePresets {
public:
    explicit CameraShakePresets(CameraShaker& shaker) : shaker(&shaker) {}

    void ShortShake2D(float positionStrength, float rotationStrength, float frequency, int numBounces);
    void ShortShake3D(float strength, float frequency, int numBounces);
    /// `duration` seconds of fall; 0 or less falls in 1 s.
    void Explosion2D(float positionStrength, float rotationStrength, float duration);
    void Explosion3D(float strength, float duration);

private:
    CameraShaker* shaker;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
