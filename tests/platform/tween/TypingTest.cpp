/*
 * Checks the typing tween, which shows a label's text bit by bit as frames pass. The progress
 * after easing is turned into a count of whole visible characters, and the label gets the text up
 * to there with open tags closed. The tests read back the raw text, the parsed text and the
 * coloured runs, and also destroy a label half-way.
 */
#include "TweenTestSupport.h"

#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Text.h"

namespace engine::test {

namespace {

// The label belongs to its object, so the reference is dead once that object is destroyed.
Text& MakeLabel() {
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    return *go->AddComponent<Text>();
}

} // namespace

// "Hi <b>th<color=red>er</color>e</b>!" has nine visible characters; over 0.9 s each takes 0.1 s.
TEST_F(TweenTest, TypingRevealsVisibleCharactersAndNeverAHalfTag) {
    Text& label = MakeLabel();
    label.SetText("old");
    bool done = false;
    Tweens::TypeText(label, "Hi <b>th<color=red>er</color>e</b>!", 0.9f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    struct Step {
        float time;
        const char* raw;
        const char* visible;
    };
    // Most times fall inside a character's 0.1 s, away from rounding at the edges: 0.25 s is 2.5
    // characters, so two show. A tag opens with the first character inside it, so `<b>` is still
    // absent at 0.35 s.
    const Step steps[] = {
        {0.05f, "", ""},
        {0.25f, "Hi", "Hi"},
        {0.35f, "Hi ", "Hi "},
        {0.45f, "Hi <b>t</b>", "Hi t"},
        {0.65f, "Hi <b>th<color=red>e</color></b>", "Hi the"},
        {0.75f, "Hi <b>th<color=red>er</color></b>", "Hi ther"},
        {0.85f, "Hi <b>th<color=red>er</color>e</b>", "Hi there"},
        {0.9f, "Hi <b>th<color=red>er</color>e</b>!", "Hi there!"},
    };
    float now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        Advance(s.time - now);
        now = s.time;
        EXPECT_EQ(label.GetText(), s.raw);
        EXPECT_EQ(label.GetParsedText(), s.visible);
    }
    EXPECT_TRUE(done);
    // The red run comes through the partial text with its colour.
    Tweens::TypeText(label, "<color=red>ab</color>", 1).SetEase(Ease::Linear);
    Advance(0.6f);
    ASSERT_EQ(label.GetRuns().size(), 1u);
    EXPECT_EQ(label.GetRuns()[0].text, "a");
    EXPECT_TRUE(label.GetRuns()[0].color.has_value());
}

TEST_F(TweenTest, TypingCountsCharactersNotBytesAndFollowsTheEase) {
    Text& label = MakeLabel();
    // The text has five bytes but three characters. Counting bytes, 0.36 * 5 = 1.8 would cut the
    // first letter in half.
    Tweens::TypeText(label, "\xC3\xA9t\xC3\xA9", 1).SetEase(Ease::InQuad); // "été"
    Advance(0.6f);                                                         // 0.36 of three characters: one
    EXPECT_EQ(label.GetText(), "\xC3\xA9");
    Advance(0.3f); // 0.81: two
    EXPECT_EQ(label.GetText(), "\xC3\xA9t");
    Advance(0.1f);
    EXPECT_EQ(label.GetText(), "\xC3\xA9t\xC3\xA9");
}

TEST_F(TweenTest, TypingIntoADestroyedLabelEndsSilently) {
    Text& label = MakeLabel();
    bool done = false;
    Tween t = Tweens::TypeText(label, "Hello", 1).OnComplete([&] { done = true; });
    Advance(0.1f);
    Object::Destroy(&label.GetGameObject());
    Advance(0.1f);
    // This passes the tween's full second, so a surviving tween would have completed.
    Advance(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(done);
}

} // namespace engine::test
