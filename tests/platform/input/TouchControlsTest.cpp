/*
 * Drives the on-screen touch controls the way a UI layer would and checks what a game reads back.
 * Each test reports axes, keys or touches to the service, runs a frame, and then compares the
 * values for that frame. Reports made between two frames are merged: several moves become one, and
 * a key held by either source counts as held. Reports that make no sense are refused with false
 * and an error in the log.
 */
#include "InputTestSupport.h"

#include <functional>
#include <sstream>

namespace engine::test {
namespace {

class TouchControlsTest : public InputTest {
protected:
    // Writes each touch as finger, phase, position and movement, in the order the service lists
    // them.
    std::vector<std::string> Touches() const {
        // Indexed by the numeric value of the phase, so the order must match the enum's.
        static const char* phaseNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::vector<std::string> out;
        for (int i = 0; i < touch.TouchCount(); ++i) {
            const Touch& t = touch.GetTouch(i);
            std::ostringstream s;
            s << t.fingerId << " " << phaseNames[static_cast<int>(t.phase)] << " (" << t.position.x << ","
              << t.position.y << ") d(" << t.deltaPosition.x << "," << t.deltaPosition.y << ")";
            out.push_back(s.str());
        }
        return out;
    }
};

TEST_F(TouchControlsTest, AxesIncludingTheMirroredSpelling) {
    // The expected values are matched to AxisNames() by index and must keep its order.
    const struct {
        const char* name;
        std::function<void(TouchControls&)> set;
        std::vector<float> expected; // Horizontal, Vertical, Hozrizontal, Mouse X, Mouse Y
    } cases[] = {
        {"Horizontal also sets Hozrizontal",
         [](TouchControls& t) { t.SetAxis("Horizontal", 0.5f); },
         {0.5f, 0, 0.5f, 0, 0}},
        {"Hozrizontal alone leaves Horizontal",
         [](TouchControls& t) { t.SetAxis("Hozrizontal", -1.0f); },
         {0, 0, -1.0f, 0, 0}},
        {"a later Horizontal wins over Hozrizontal",
         [](TouchControls& t) {
             // Order matters here: Horizontal writes both spellings, so the -1 is replaced and
             // both read 0.25.
             t.SetAxis("Hozrizontal", -1.0f);
             t.SetAxis("Horizontal", 0.25f);
         },
         {0.25f, 0, 0.25f, 0, 0}},
        {"the camera axes",
         [](TouchControls& t) {
             // Values beyond -1 to 1 come back unchanged on these axes.
             t.SetAxis("Mouse X", 2.0f);
             t.SetAxis("Mouse Y", -3.0f);
         },
         {0, 0, 0, 2.0f, -3.0f}},
        {"Vertical", [](TouchControls& t) { t.SetAxis("Vertical", 1.0f); }, {0, 1.0f, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An axis keeps its value until it is set again, so the previous case has to be cleared
        // first.
        for (std::string_view name : TouchControls::AxisNames())
            touch.SetAxis(name, 0.0f);
        c.set(touch);
        engine.Frame();
        for (std::size_t i = 0; i < TouchControls::AxisNames().size(); ++i)
            EXPECT_EQ(touch.GetAxis(TouchControls::AxisNames()[i]), c.expected[i]) << TouchControls::AxisNames()[i];
    }
}

// An unknown axis is refused when set and reads 0 when asked for.
TEST_F(TouchControlsTest, UnknownAxesAreReportedByName) {
    EXPECT_FALSE(touch.SetAxis("Horizonatl", 1.0f));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Horizonatl\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Hozrizontal\"")) << "the message lists the known axes";
    engine.Frame();
    EXPECT_EQ(touch.GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(touch.GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(touch.GetAxis("horizontal"), 0.0f) << "axis names are exact";
    // The three are "Horizonatl", "Mouse Z", although it is read twice, and "horizontal".
    EXPECT_EQ(log.Messages(LogType::Error).size(), 3u) << "each unknown name is reported once";
}

// Down and up follow the combined state of both sources. In frame 6 the keyboard takes over just
// as the layer lets go, and the key stays held without a new down or up.
TEST_F(TouchControlsTest, LayerKeysMergeWithTheKeyboard) {
    // Per frame: keyboard M and the on-screen M as reported before the frame; then what GetKey* read.
    const struct {
        bool keyboard, layer;
        const char* expected; // held, down, up
    } frames[] = {
        {true, false, "H D -"}, {true, true, "H - -"},  {false, true, "H - -"},  {false, false, "- - U"},
        {false, true, "H D -"}, {true, false, "H - -"}, {false, false, "- - U"}, {false, false, "- - -"},
    };
    int n = 0;
    for (const auto& f : frames) {
        ++n;
        // Both sources are set before the frame, so a handover between them falls into a single
        // step.
        devices.SetKey(KeyCode::M, f.keyboard);
        touch.SetKey(KeyCode::M, f.layer);
        engine.Frame();
        const std::string got = std::string(touch.GetKey(KeyCode::M) ? "H" : "-") +
                                (touch.GetKeyDown(KeyCode::M) ? " D" : " -") +
                                (touch.GetKeyUp(KeyCode::M) ? " U" : " -");
        EXPECT_EQ(got, f.expected) << "frame " << n;
    }
    // The layer's keys do not leak into the keyboard itself.
    touch.SetKey(KeyCode::Escape, true);
    engine.Frame();
    EXPECT_TRUE(touch.GetKey(KeyCode::Escape));
    EXPECT_FALSE(devices.GetKeyboard().GetKey(KeyCode::Escape));
}

// Feeds touches frame by frame and compares the full list each time, including touches that began
// or ended together.
TEST_F(TouchControlsTest, TouchesGoThroughTheirPhasesOneFrameEach) {
    const struct {
        std::function<void(TouchControls&)> reports;
        std::vector<std::string> expected;
    } frames[] = {
        {[](TouchControls& t) {
             t.BeginTouch(1, {10, 10});
         },
         {"1 Began (10,10) d(0,0)"}},
        {[](TouchControls&) {}, {"1 Stationary (10,10) d(0,0)"}},
        {[](TouchControls& t) {
             // Two moves in one frame give one Moved at the last position. The movement is
             // measured from the previous frame: 15 - 10 = 5 and 8 - 10 = -2.
             t.MoveTouch(1, {12, 10});
             t.MoveTouch(1, {15, 8});
             t.BeginTouch(2, {50, 50});
         },
         {"1 Moved (15,8) d(5,-2)", "2 Began (50,50) d(0,0)"}},
        {[](TouchControls& t) {
             // The move before the end is not lost: the touch ends at (20,8) with a movement of 20
             // - 15 = 5.
             t.MoveTouch(1, {20, 8});
             t.EndTouch(1);
         },
         {"1 Ended (20,8) d(5,0)", "2 Stationary (50,50) d(0,0)"}},
        {[](TouchControls& t) {
             t.CancelTouch(2);
             t.BeginTouch(1, {0, 0}); // the id is free again once its touch has ended
         },
         {"2 Canceled (50,50) d(0,0)", "1 Began (0,0) d(0,0)"}},
        {[](TouchControls& t) {
             t.EndTouch(1);
             t.BeginTouch(3, {7, 7});
             t.EndTouch(3); // a touch too short for a frame still shows began, then ended
         },
         {"1 Ended (0,0) d(0,0)", "3 Began (7,7) d(0,0)"}},
        {[](TouchControls&) {}, {"3 Ended (7,7) d(0,0)"}},
        {[](TouchControls&) {}, {}},
    };
    int n = 0;
    for (const auto& f : frames) {
        ++n;
        f.reports(touch);
        engine.Frame();
        EXPECT_EQ(Touches(), f.expected) << "frame " << n;
    }
    EXPECT_EQ(log.Count(), 0u);
}

// Finger ids are the handle for a touch, so a report must fit the state of its finger: no move or
// end without a touch, and no second begin while one is still there.
TEST_F(TouchControlsTest, TouchMistakesAreRefusedByFinger) {
    EXPECT_FALSE(touch.MoveTouch(4, {1, 1}));
    EXPECT_FALSE(touch.EndTouch(4));
    EXPECT_TRUE(touch.BeginTouch(4, {1, 1}));
    EXPECT_FALSE(touch.BeginTouch(4, {2, 2}));
    EXPECT_TRUE(touch.EndTouch(4));
    EXPECT_FALSE(touch.BeginTouch(4, {3, 3})) << "its end has not been seen by a frame yet";
    EXPECT_FALSE(touch.MoveTouch(4, {3, 3}));
    // One error for each of the five refused calls; the accepted begin and end add none.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 5u);
    EXPECT_TRUE(log.Contains(LogType::Error, "finger 4"));
    engine.Frame();
    ASSERT_EQ(touch.TouchCount(), 1);
    // The refused begin at (2,2) and the late move to (3,3) have left the position alone.
    EXPECT_EQ(touch.GetTouch(0).position, Vector2(1, 1));
    // Valid indices run from 0 to TouchCount() - 1, which is just 0 here.
    EXPECT_THROW(touch.GetTouch(1), std::out_of_range);
    EXPECT_THROW(touch.GetTouch(-1), std::out_of_range);
}

} // namespace
} // namespace engine::test
