/*
 * Builds the ready-made tweens. Most go through Make, which pairs a getter and a setter for one
 * property with a blend function and hands TweenManager two callbacks: one stores the start value
 * when the tween begins, the other writes the blended value on each step. Rotation and typed text
 * bring their own blends, while To works on plain functions without a target object. Without an
 * engine each shortcut returns an inactive handle, so chained calls stay harmless.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RichText.h"
#include "platform/ui/graphics/Text.h"

#include <cmath>
#include <memory>
#include <utility>

namespace engine {

namespace {

/// start * (1 - e) + end * e lands exactly on `start` at 0 and on `end` at 1, which start + (end - start) * e
/// does not always do in floats.
template <class V> V Blend(const V& start, const V& end, float e) {
    // `e` is not limited here. From 10 to 20 with e = 1.1 the result is -1 + 22 = 21, the
    // overshoot that the Back and Elastic eases rely on.
    return start * (1.0f - e) + end * e;
}

/// A tween of one value of `target`, read with `get` and written with `set`, blended with `blend`.
template <class T, class V, class Get, class Set, class BlendFn>
Tween Make(T& target, V end, float duration, Get get, Set set, BlendFn blend) {
    // Current has already logged the error, so an empty handle is enough.
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    struct State {
        Handle<T> target;
        V start{};
        V end{};
    };
    // Shared because both callbacks need the same record: the first fills in `start`, the second
    // reads it. It lives as long as either callback does.
    auto s = std::make_shared<State>();
    s->target = &target;
    s->end = std::move(end);
    return m->Create(
        [s, get] {
            // The target is looked up through its handle on every call. Once it is destroyed,
            // returning false ends the tween before anything is written.
            T* t = s->target.Get();
            if (!t) return false;
            s->start = get(*t);
            return true;
        },
        [s, set, blend](float e) {
            T* t = s->target.Get();
            if (!t) return false;
            set(*t, blend(s->start, s->end, e));
            return true;
        },
        duration, &target);
}

template <class T, class V, class Get, class Set> Tween Make(T& target, V end, float duration, Get get, Set set) {
    return Make(target, std::move(end), duration, get, set,
                [](const V& a, const V& b, float e) { return Blend(a, b, e); });
}

// Shortest blends quaternions, FullAngle blends the three Euler angles separately. From 0 to 350
// degrees about one axis, Shortest turns 10 degrees backwards, while FullAngle turns 350 degrees
// forwards and stands at 175 when e is 0.5. `local` chooses between parent space and world space
// for both reading and writing.
Tween MakeRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode, bool local) {
    auto get = [local](const Transform& t) { return local ? t.GetLocalRotation() : t.GetRotation(); };
    auto set = [local](Transform& t, const Quaternion& q) {
        if (local)
            t.SetLocalRotation(q);
        else
            t.SetRotation(q);
    };
    if (mode == RotateMode::Shortest)
        return Make(target, Quaternion::Euler(endEuler), duration, get, set,
                    [](const Quaternion& a, const Quaternion& b, float e) {
                        // The ends are returned untouched, as the interpolation could miss them by
                        // a rounding error. Exact comparison works because Easing::Evaluate pins
                        // its ends to exactly 0 and 1.
                        if (e == 0.0f) return a;
                        if (e == 1.0f) return b;
                        // Unclamped, so that an overshooting ease can turn past the end and come
                        // back.
                        return Quaternion::SlerpUnclamped(a, b, e);
                    });
    // Full angle: each Euler angle travels its whole difference, turns beyond 360 included.
    return Make(
        target, endEuler, duration,
        [local](const Transform& t) { return local ? t.GetLocalEulerAngles() : t.GetEulerAngles(); },
        [local](Transform& t, const Vector3& euler) {
            if (local)
                t.SetLocalEulerAngles(euler);
            else
                t.SetEulerAngles(euler);
        });
}

} // namespace

// The end value is fixed now, but the start is read only when the tween begins. A Move placed
// later in a sequence therefore continues from wherever the earlier ones left the target.
Tween Tweens::Move(Transform& target, const Vector3& end, float duration) {
    return Make(
        target, end, duration, [](const Transform& t) { return t.GetPosition(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform& target, const Vector3& end, float duration) {
    return Make(
        target, end, duration, [](const Transform& t) { return t.GetLocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

Tween Tweens::AnchoredMove(RectTransform& target, Vector2 end, float duration) {
    return Make(
        target, end, duration, [](const RectTransform& t) { return t.GetAnchoredPosition(); },
        [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); });
}

Tween Tweens::Rotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotate(target, endEuler, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotate(target, endEuler, duration, mode, true);
}

Tween Tweens::Scale(Transform& target, const Vector3& end, float duration) {
    return Make(
        target, end, duration, [](const Transform& t) { return t.GetLocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

// Writes alpha alone and leaves red, green and blue to others. ColorTo writes all four channels,
// so running both on one image makes them compete for alpha, and the last to write in a frame
// wins.
Tween Tweens::Fade(Image& target, float endAlpha, float duration) {
    return Make(
        target, endAlpha, duration, [](const Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; });
}

Tween Tweens::Fade(Text& target, float endAlpha, float duration) {
    return Make(
        target, endAlpha, duration, [](const Text& t) { return t.color.a; }, [](Text& t, float a) { t.color.a = a; });
}

Tween Tweens::Fade(CanvasGroup& target, float endAlpha, float duration) {
    return Make(
        target, endAlpha, duration, [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween Tweens::ColorTo(Image& target, const Color& end, float duration) {
    return Make(
        target, end, duration, [](const Image& i) { return i.color; }, [](Image& i, const Color& c) { i.color = c; });
}

Tween Tweens::ColorTo(Text& target, const Color& end, float duration) {
    return Make(
        target, end, duration, [](const Text& t) { return t.color; }, [](Text& t, const Color& c) { t.color = c; });
}

// An overshooting ease passes amounts beyond the end value to SetFillAmount, as nothing is limited
// here.
Tween Tweens::Fill(Image& target, float endAmount, float duration) {
    return Make(
        target, endAmount, duration, [](const Image& i) { return i.GetFillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

// Tweens a whole number of visible characters and sets the matching prefix of the text on each
// step. The pace follows the ease: under OutQuad, half the time gives 1 - 0.25 = 0.75, so 7 of 10
// characters are showing. Set Ease::Linear for an even pace.
Tween Tweens::TypeText(Text& target, std::string text, float duration) {
    // Has to be counted before the next line moves `text` away.
    const int total = RichText::CountVisible(text);
    auto full = std::make_shared<const std::string>(std::move(text));
    // The "value" is the number of visible characters; the start value is always none.
    return Make(
        target, total, duration, [](const Text&) { return 0; },
        [full](Text& t, int shown) { t.SetText(RichText::VisiblePrefix(*full, shown)); },
        [](int, int end, float e) {
            // Keeps the whole text showing while an ease overshoots, and guarantees the full count
            // at the end. Below 1 the count is rounded down: 10 characters at e = 0.35 show 3.
            if (e >= 1.0f) return end;
            // A hair over the exact product, so that a frame landing on a character's time shows it despite the
            // clock's rounding.
            const int n = static_cast<int>(std::floor(e * static_cast<float>(end) + 1e-4f));
            // An ease that dips below 0, such as InBack, gives a negative count. With 20
            // characters and e = -0.1 the floor is -2, which becomes 0.
            return n < 0 ? 0 : (n > end ? end : n);
        });
}

// No target is passed on, so the tween does not notice when something the two functions use is
// destroyed. The caller has to use SetTarget or kill the tween before that happens.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    // Calling an empty std::function throws, and here that would happen only later, in the middle
    // of a frame step.
    if (!getter || !setter) {
        Log::Error("Tweens::To: the getter or the setter is empty; nothing was made.");
        return {};
    }
    // Shared by the two callbacks, as in Make. The 0 is only a placeholder until the getter runs
    // at the start.
    auto start = std::make_shared<float>(0.0f);
    return m->Create(
        [start, getter = std::move(getter)] {
            *start = getter();
            return true;
        },
        [start, setter = std::move(setter), end](float e) {
            setter(Blend(*start, end, e));
            return true;
        },
        duration);
}

Sequence Tweens::NewSequence() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CreateSequence() : Sequence{};
}

} // namespace engine
