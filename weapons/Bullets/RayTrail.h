#pragma once
// A pooled tracer: a two-point line that fades to transparent over `duration` along `curve`, with a fly-by sound,
// and then goes back to the pool. A second Visualize before the fade ends starts it again from the line's colours
// as they were made.

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/render/lines/LineRenderer.h"

#include <memory>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class RayTrail : public SystemModules::PoolObject {
public:
    /// Seconds of the fade.
    float duration = 3.0f;
    /// Fade amount over the fade's progress 0..1.
    engine::AnimationCurve curve = engine::AnimationCurve::DefaultEaseInOut();
    engine::Handle<engine::AudioSource> RayTrailAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> FlyBulletsSounds;

    void Awake() override;

    /// The line from `start` to `end`, faded with the tracer's own duration and curve, with a fly-by sound.
    void Visualize(const engine::Vector3& start, const engine::Vector3& end);
    /// The same with the given duration and curve, and no sound.
    void Visualize(const engine::Vector3& start, const engine::Vector3& end, float fadeDuration,
                   const engine::AnimationCurve& fadeCurve);
    /// The line from `origin` along `direction` for `range` metres.
    void Visualize(const engine::Vector3& origin, const engine::Vector3& direction, float range);
    void Visualize(const engine::Vector3& origin, const engine::Vector3& direction, float range, float fadeDuration,
                   const engine::AnimationCurve& fadeCurve);

    static void RegisterType();

private:
    void Show(const engine::Vector3& start, const engine::Vector3& end, float fadeDuration,
              const engine::AnimationCurve& fadeCurve);
    engine::Routine Fade(float fadeDuration, engine::AnimationCurve fadeCurve);

    engine::Handle<engine::LineRenderer> lineRenderer;
    engine::Color startColor;
    engine::Color endColor;
    CoreModules::Coroutines::CoroutineObject<float, engine::AnimationCurve> visualizeCoroutine{*this};
    bool finishing = false;

protected:
    void OnBeforePush() override;
};

} // namespace VeloranFPSRuntime::WeaponModules
