/*
 * Runs up to three endless picture effects, each built from passes of two tweens. A pass creates
 * both tweens at once and delays the second until the first is over; the second's completion,
 * wrapped by Next, starts the following pass. OnEnable begins the chains, and they end when the
 * fader is disabled or gone, or when the picture is missing at the start of a pass.
 */
#include "frontend/UIAnimation/ImageFader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace {

/// Calls `pass` on the fader when it still lives and is enabled: a pass ending after the fader was switched off
/// starts no more.
template <class Pass> std::function<void()> Next(ImageFader& fader, Pass pass) {
    // The tween can outlive the fader, so the callback holds a weak handle instead of a reference.
    const engine::Handle<ImageFader> self(&fader);
    return [self, pass] {
        if (ImageFader* f = self.Get(); f && f->IsActiveAndEnabled()) (f->*pass)();
    };
}

/// A tween of the target's local x alone.
engine::Tween LocalX(engine::Transform& target, float x, float duration) {
    // Getter and setter look the target up on each call, since it may be destroyed while the tween
    // runs.
    const engine::Handle<engine::Transform> handle(&target);
    engine::Tween tween =
        engine::Tweens::To([handle] { return handle.Get() ? handle.Get()->GetLocalPosition().x : 0.0f; },
                           [handle](float value) {
                               if (engine::Transform* t = handle.Get()) {
                                   // The position is read afresh so that changes made to y and z
                                   // during the slide are kept.
                                   engine::Vector3 p = t->GetLocalPosition();
                                   p.x = value;
                                   t->SetLocalPosition(p);
                               }
                           },
                           x, duration);
    tween.SetTarget(target).SetEase(engine::Ease::Linear);
    return tween;
}

} // namespace

engine::Transform* ImageFader::Target() const {
    const engine::Image* image = imageToFadeAnimate.Get();
    return image ? &image->GetGameObject().GetTransform() : nullptr;
}

void ImageFader::OnEnable() {
    if (fadeAnimation) FadeAnimateImage();
    if (scaleAnimation) ScaleAnimateImage();
    if (ImageSlider) ImageSlideAnimate();
}

void ImageFader::OnDisable() {
    // Killing the second tween skips its completion, so no new pass follows. When scale and slide
    // both run they share scaleAnimate, and the chain whose handle was replaced ends at the
    // enabled test in Next.
    fadeAnimate.Kill();
    scaleAnimate.Kill();
}

void ImageFader::FadeAnimateImage() {
    engine::Image* image = imageToFadeAnimate.Get();
    if (!image) return;
    const float d = animationDuration;
    engine::Tweens::Fade(*image, 0.0f, d);
    fadeAnimate = engine::Tweens::Fade(*image, 1.0f, d);
    // With d = 1 the picture fades out from 0 to 1 s, stays clear until 1.3 s and is back at 2.3
    // s, when the next pass starts. A delay below d would let both tweens drive the alpha at once.
    fadeAnimate.SetDelay(d + 0.3f).OnComplete(Next(*this, &ImageFader::FadeAnimateImage));
}

void ImageFader::ScaleAnimateImage() {
    engine::Transform* target = Target();
    if (!target) return;
    const float d = animationDuration;
    engine::Tweens::Scale(*target, engine::Vector3(1.2f, 1.2f, 1.2f), d);
    scaleAnimate = engine::Tweens::Scale(*target, engine::Vector3(1.0f, 1.0f, 1.0f), d);
    // With d = 0.5 the peak is at 0.5 s and the pass ends at 1 s.
    scaleAnimate.SetDelay(d).OnComplete(Next(*this, &ImageFader::ScaleAnimateImage));
}

void ImageFader::ImageSlideAnimate() {
    engine::Transform* target = Target();
    if (!target) return;
    const float d = animationDuration;
    // The first pass leaves from the designed x; later ones start at -20, where the previous pass
    // ended.
    LocalX(*target, 20.0f, d);
    scaleAnimate = LocalX(*target, -20.0f, d);
    scaleAnimate.SetDelay(d).OnComplete(Next(*this, &ImageFader::ImageSlideAnimate));
}

void ImageFader::RegisterType() {
    auto t = engine::TypeRegistry::Register<ImageFader, engine::Behaviour>(engine::detail::RegisteredName("ImageFader"),
                                                                           "ImageFader");
    TESS_FIELD(t, imageToFadeAnimate);
    TESS_FIELD(t, animationDuration);
    TESS_FIELD(t, fadeAnimation);
    TESS_FIELD(t, scaleAnimation);
    TESS_FIELD(t, ImageSlider);
    TESS_METHOD(t, FadeAnimateImage);
    TESS_METHOD(t, ScaleAnimateImage);
    TESS_METHOD(t, ImageSlideAnimate);
}
