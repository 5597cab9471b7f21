/*
 * Runs the highlight as an endless pair of steps that call each other: the scale-up step ends in a
 * fade whose completion starts the scale-down step, and that step's delayed fade starts the
 * scale-up step again. With the default 1.0 s and 0.5 s one round takes 1.5 s. The glow's fades
 * carry the loop, so without a glow image the figure rocks once and nothing repeats.
 */
#include "frontend/LevelSelect/SelectedLevelAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"

void SelectedLevelAnimator::Start() {
    SelectedLevelScaleUpAnimation();
}

void SelectedLevelAnimator::SelectedLevelScaleUpAnimation() {
    const float third = animationDuration / 3.0f;
    // With a duration of 1.0 the figure turns to -20 until 0.33 s, to +20 until 0.67 s and back to
    // 0 by 1.0 s; the delay of two thirds lines the last turn up behind the chained one.
    if (engine::Transform* figure = paratruper.Get()) {
        const engine::Handle<engine::Transform> target(figure);
        engine::Tweens::LocalRotate(*figure, {0.0f, 0.0f, -20.0f}, third).OnComplete([target, third] {
            if (engine::Transform* t = target.Get()) engine::Tweens::LocalRotate(*t, {0.0f, 0.0f, 20.0f}, third);
        });
        engine::Tweens::LocalRotate(*figure, {0.0f, 0.0f, 0.0f}, third).SetDelay(2.0f * third);
    }
    engine::Image* glow = outerGlow.Get();
    if (!glow) return;
    engine::Tweens::Scale(glow->GetGameObject().GetTransform(), {2.0f, 2.0f, 2.0f}, animationDuration)
        .SetEase(engine::Ease::Linear);
    // The callback runs after this call has returned, so it holds a handle and checks it instead
    // of keeping this.
    const engine::Handle<SelectedLevelAnimator> self(this);
    engine::Tweens::Fade(*glow, 0.3f, animationDuration).OnComplete([self] {
        if (SelectedLevelAnimator* animator = self.Get()) animator->SelectedLevelScaleDownAnimation();
    });
}

void SelectedLevelAnimator::SelectedLevelScaleDownAnimation() {
    engine::Image* glow = outerGlow.Get();
    if (!glow) return;
    glow->GetGameObject().GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
    const engine::Handle<SelectedLevelAnimator> self(this);
    // Zero duration makes the alpha jump to 1 once the delay is over.
    engine::Tweens::Fade(*glow, 1.0f, 0.0f).SetDelay(animationRestartDelay).OnComplete([self] {
        if (SelectedLevelAnimator* animator = self.Get()) animator->SelectedLevelScaleUpAnimation();
    });
}

void SelectedLevelAnimator::RegisterType() {
    auto t = engine::TypeRegistry::Register<SelectedLevelAnimator, engine::Behaviour>(
        engine::detail::RegisteredName("SelectedLevelAnimator"), "SelectedLevelAnimator");
    TESS_FIELD(t, outerGlow);
    TESS_FIELD(t, paratruper);
    TESS_FIELD(t, animationDuration);
    TESS_FIELD(t, animationRestartDelay);
    TESS_METHOD(t, SelectedLevelScaleUpAnimation);
    TESS_METHOD(t, SelectedLevelScaleDownAnimation);
}
