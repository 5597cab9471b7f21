/*
 * Draws a tracer and fades it out. Each Visualize overload ends in Show, which places the line,
 * restores its colours and starts Fade; Fade lowers the alpha frame by frame and then pushes the
 * tracer back to the pool. Awake must run first, since it caches the line and the colours that
 * Show restores.
 */
#include "weapons/Bullets/RayTrail.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::WeaponModules {

namespace {
engine::Color Transparent(const engine::Color& c) {
    // Keeps red, green and blue, so a fade towards this colour changes the opacity alone.
    engine::Color t = c;
    t.a = 0.0f;
    return t;
}
} // namespace

void RayTrail::Awake() {
    PoolObject::Awake();
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (const engine::LineRenderer* line = lineRenderer.Get()) {
        // Taken once, before any fade, because Fade overwrites the colours on the line itself.
        startColor = line->startColor;
        endColor = line->endColor;
    }
}

void RayTrail::Show(const engine::Vector3& start, const engine::Vector3& end, float fadeDuration,
                    const engine::AnimationCurve& fadeCurve) {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositions({start, end});
        line->startColor = startColor;
        line->endColor = endColor;
    }
    // The curve goes in by value: the routine outlives this call, and a reference to the caller's
    // curve could dangle after the first wait.
    visualizeCoroutine.Start([this](float d, engine::AnimationCurve c) { return Fade(d, std::move(c)); }, fadeDuration,
                             fadeCurve, true);
}

void RayTrail::Visualize(const engine::Vector3& start, const engine::Vector3& end) {
    Show(start, end, duration, curve);
    // With no sounds there is no index to draw; the line has already been shown.
    if (FlyBulletsSounds.empty()) return;
    const auto& clip =
        FlyBulletsSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(FlyBulletsSounds.size())))];
    if (engine::AudioSource* source = RayTrailAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void RayTrail::Visualize(const engine::Vector3& start, const engine::Vector3& end, float fadeDuration,
                         const engine::AnimationCurve& fadeCurve) {
    Show(start, end, fadeDuration, fadeCurve);
}

void RayTrail::Visualize(const engine::Vector3& origin, const engine::Vector3& direction, float range) {
    // `range` is a length in metres only for a unit direction: (0, 0, 2) with range 10 gives a
    // line of 20. This overload uses the tracer's own fade and plays a sound.
    Visualize(origin, origin + direction * range);
}

void RayTrail::Visualize(const engine::Vector3& origin, const engine::Vector3& direction, float range,
                         float fadeDuration, const engine::AnimationCurve& fadeCurve) {
    Visualize(origin, origin + direction * range, fadeDuration, fadeCurve);
}

engine::Routine RayTrail::Fade(float fadeDuration, engine::AnimationCurve fadeCurve) {
    // Each step fades from the colour of the step before, so the fade runs ahead of the curve. A duration of 0 or
    // less ends the fade in its first frame.
    const float speed = fadeDuration > 0.0f ? 1.0f / fadeDuration : 0.0f;
    float t = 0.0f;
    for (;;) {
        // With a duration of 2 and frames of 0.25 seconds, speed is 0.5 and t grows by 0.125,
        // reaching 1 in eight steps.
        t = speed > 0.0f ? t + speed * engine::Time::DeltaTime() : 1.0f;
        const float a = fadeCurve.Evaluate(t);
        if (engine::LineRenderer* line = lineRenderer.Get()) {
            // Amounts compound: from alpha 1, curve values 0.25 and then 0.5 leave 0.75 and then
            // 0.375.
            line->startColor = engine::Color::Lerp(line->startColor, Transparent(line->startColor), a);
            line->endColor = engine::Color::Lerp(line->endColor, Transparent(line->endColor), a);
        }
        // Waits before the end test, so the last colour stays for a frame before the push.
        co_await engine::NextFrame();
        if (t >= 1.0f) break;
    }
    finishing = true; // this routine pushes: it must not be stopped from inside itself
    Push();
    finishing = false;
}

void RayTrail::OnBeforePush() {
    // A push from outside stops the fade, so it cannot go on to push the copy again.
    if (!finishing) visualizeCoroutine.Stop();
}

void RayTrail::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RayTrail, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, curve);
    TESS_FIELD(t, RayTrailAudioSource);
    TESS_FIELD(t, FlyBulletsSounds);
}

} // namespace VeloranFPSRuntime::WeaponModules
