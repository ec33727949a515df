/*
 * Exercises the space-flight view on a flight that the fixture sets up before a view exists: how
 * activation switches its periodic tasks, where it moves when its window is resized, what an idle
 * pass does and what it paints. The flight tests build a 600 by 400 view, drive it through its
 * public calls or the sky options, and read the result back from the view, the flight or the time
 * flow. SpendTime both advances the real-time clock and polls the held keys, so those tests call
 * it directly, with a scripted tick source or scripted keys. The last test turns to an embedded
 * sky view and how it becomes the active one.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/application/application.h"
#include "platform/key_map.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/embedded_sky_view.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/skyview/space_flight_fixture.h"

namespace {

constexpr std::int16_t kFlightWidth = 600;
constexpr std::int16_t kFlightHeight = 400;

class SpaceFlightViewTest : public SpaceFlightFixture {
protected:
    // Puts the flight about 0.99 au from the Sun (the root of 0.49 + 0.49) before a test body
    // runs. The tests that cast the viewing location to TSpaceFlightLocation depend on this.
    SpaceFlightViewTest() { FlyFrom({0.7, 0.7, 0.0}); }
};

TEST_F(SpaceFlightViewTest, RunsAsARepeaterWhileActiveAndAsAnIdlerOtherwise)
{
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    // The view already repeats once created, before the explicit Activate. At each step exactly
    // one of the two tasks runs.
    EXPECT_TRUE(view.IsRepeating());
    EXPECT_FALSE(view.IsIdling());
    view.Activate();
    ASSERT_EQ(ActiveSkyView(), &view);
    EXPECT_TRUE(view.IsRepeating());
    EXPECT_FALSE(view.IsIdling());
    view.Deactivate();
    EXPECT_FALSE(view.IsRepeating());
    EXPECT_TRUE(view.IsIdling());
    view.Activate();
    EXPECT_TRUE(view.IsRepeating());
    EXPECT_FALSE(view.IsIdling());
}

TEST_F(SpaceFlightViewTest, AResizedWindowMovesTheViewByHalfTheChangeAtTheSameSize)
{
    struct Case {
        std::int16_t dw;
        std::int16_t dh;
        std::int32_t moveH;
        std::int32_t moveV;
    };
    // The expected move is half the change, cut towards zero: 11 gives 5, 7 gives 3, and -11 gives
    // -5 where rounding down would give -6.
    const Case cases[] = {{10, 0, 5, 0}, {11, 0, 5, 0}, {0, 7, 0, 3}, {-11, -10, -5, -5}};
    for (const Case& c : cases) {
        TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
        LWindow& window = *view.GetContainingWindow();
        SPoint32 before;
        view.GetFrameLocation(before);
        ResizeContent(window, static_cast<std::int16_t>(kFlightWidth + c.dw),
                      static_cast<std::int16_t>(kFlightHeight + c.dh));
        SPoint32 after;
        view.GetFrameLocation(after);
        SDimension16 size;
        view.GetFrameSize(size);
        EXPECT_EQ(after.h - before.h, c.moveH) << c.dw << " x " << c.dh;
        EXPECT_EQ(after.v - before.v, c.moveV) << c.dw << " x " << c.dh;
        EXPECT_EQ(size, (SDimension16 {kFlightWidth, kFlightHeight}));
        // Each case measures one resize from a fresh view, so the moves of earlier cases do not
        // add up.
        delete &window;
    }
}

TEST_F(SpaceFlightViewTest, NoKeyIsAViewCommand)
{
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    struct Key {
        char character;
        std::uint8_t code;
    };
    const Key keys[] = {{0x1C, platform::kKeyCodeLeftArrow}, {0x1D, platform::kKeyCodeRightArrow},
                        {0x1E, platform::kKeyCodeUpArrow},   {0x1F, platform::kKeyCodeDownArrow},
                        {'a', platform::kKeyCodeA},          {'z', platform::kKeyCodeZ},
                        {'+', 24},                           {'0', 29}};
    for (const Key& key : keys) {
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        // The key code goes in bits 8 to 15 and the character in the low byte: '+' (0x2B) with
        // code 24 (0x18) makes 0x182B. The casts to unsigned keep a negative char from spreading
        // its sign into the upper bits.
        event.message = static_cast<std::uint32_t>(key.code) << 8 | static_cast<std::uint8_t>(key.character);
        EXPECT_FALSE(view.HandleKeyPress(event)) << key.character;
    }
}

TEST_F(SpaceFlightViewTest, BecomingActiveLetsTheLoopSleepOneUnit)
{
    LApplication application;
    // Starting from 0 means that the 1 read at the end must have been set while the view was made
    // or became active.
    application.SetSleepTime(0);
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    SetActiveSkyView(&view);
    EXPECT_EQ(application.GetSleepTime(), 1);
}

TEST_F(SpaceFlightViewTest, TheIdleTaskTicksTheRealTimeClockEveryTickAndRestoresTheInterval)
{
    // The tick source captures this local by reference, so it has to be taken out again before the
    // test returns. The checks in between are EXPECTs, which do not leave the function early.
    std::uint32_t now = 1000;
    platform::SetTickSourceForTesting([&now] { return now; });
    state_->GetTimeFlow()->SetFlowMode(kFlowRealTime, false);
    application_.realTimeInterval = 300;
    TSpaceFlightView& flight = MakeFlightView(kFlightWidth, kFlightHeight);
    TSkyView& plain = MakeShownView();
    // Each time change asks for a full redraw, which holds the next tick
    // back until the view has drawn.
    const auto ticks = [&](TSkyView& view) {
        // Moves the clock on by two ticks, runs one idle pass and reports whether the Julian day
        // changed.
        now += 2;
        view.SetNeedsFullRedraw(false);
        const double before = state_->GetTimeFlow()->GetJulianDay();
        view.SpendTime({});
        return state_->GetTimeFlow()->GetJulianDay() != before;
    };
    // The result of the first pass is ignored. The second, only two ticks later, must change the
    // time although the application's interval is 300, and that interval must read 300 again
    // afterwards.
    ticks(flight);
    EXPECT_TRUE(ticks(flight));
    EXPECT_EQ(application_.realTimeInterval, 300u);
    EXPECT_FALSE(ticks(plain)) << "two ticks are less than the interval of a plain view";
    platform::SetTickSourceForTesting({});
}

// Each idle pass reads the held keys: period and comma step the display's
// red, the arrows turn the flight.
TEST_F(SpaceFlightViewTest, TheIdleTaskPollsTheHeldKeys)
{
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    auto* flight = dynamic_cast<TSpaceFlightLocation*>(state_->GetViewingLocation());
    ASSERT_NE(flight, nullptr);
    scripted_keys::ScriptedKeys keys;
    const auto passes = [&view](int count) {
        for (int pass = 0; pass < count; ++pass) {
            view.SpendTime({});
        }
    };
    keys.Press(Qt::Key_Period, ".");
    passes(3);
    // One step of 273 per pass: three passes add 819.
    EXPECT_EQ(view.GetHudColour().red, kHudStartRed + 3 * 273);
    // 300 steps of 273 make 81900, more than the whole range of a colour component, so the value
    // must stop at its limit. The span from 4369 to 65535 is 61166, which is 224 steps and 14
    // over, so the end values are reached by clamping and not by a whole number of steps.
    passes(300);
    EXPECT_EQ(view.GetHudColour().red, 65535);
    // Period is let go before comma goes down, so that only one of the two keys steps the red.
    keys.Release(Qt::Key_Period, ".");
    keys.Press(Qt::Key_Comma, ",");
    passes(300);
    EXPECT_EQ(view.GetHudColour().red, 4369);
    keys.Release(Qt::Key_Comma, ",");
    EXPECT_EQ(view.GetHudColour().green, 0);
    EXPECT_EQ(view.GetHudColour().blue, 0);

    // The rate grows by one per pass while the arrow is held, and two passes without it bring the
    // rate back to 0.
    keys.Press(Qt::Key_Left, "");
    passes(2);
    EXPECT_EQ(flight->GetTurnRate(TSpaceFlightLocation::kTurnZ), 2);
    keys.Release(Qt::Key_Left, "");
    passes(2);
    EXPECT_EQ(flight->GetTurnRate(TSpaceFlightLocation::kTurnZ), 0);
}

TEST_F(SpaceFlightViewTest, TheHudShowsWhereTheNosePoints)
{
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    auto* flight = dynamic_cast<TSpaceFlightLocation*>(state_->GetViewingLocation());
    ASSERT_NE(flight, nullptr);
    // The flight starts in the ecliptic frame, its nose (local -y) at
    // ecliptic longitude 270; half a turn about z brings it round to 90.
    const HudHeading start = view.GetNoseHeading();
    EXPECT_NEAR(start.heading, 270.0, 0.5);
    EXPECT_NEAR(start.pitch, 0.0, 0.01);
    // The braces zero the other entries. With 0x7FFFFFFF standing for one, the diagonal is (-1,
    // -1, 1), which sends x and y to their negatives and keeps z: half a turn about z.
    FixedMatrix3 halfTurn {};
    halfTurn.m[0][0] = -0x7FFFFFFF;
    halfTurn.m[1][1] = -0x7FFFFFFF;
    halfTurn.m[2][2] = 0x7FFFFFFF;
    flight->Turn(halfTurn);
    // Marked after the turn and before the second reading, so that the heading does not come from
    // frames worked out for the old attitude.
    state_->GetReferenceFrames()->MarkStale();
    const HudHeading turned = view.GetNoseHeading();
    EXPECT_NEAR(turned.heading, 90.0, 0.5);
    EXPECT_NEAR(turned.pitch, 0.0, 0.01);
}

// The cockpit: with the Feet flag off the window shows the sky alone; with
// it on, each picture's non-black pixels cover the sky at the picture's
// place and its black pixels let the sky through.
TEST_F(SpaceFlightViewTest, TheCockpitCoversTheSkyOnlyWithTheFeetFlagAndOnlyWhereItIsNotBlack)
{
    TSpaceFlightView& view = MakeFlightView(kFlightWidth, kFlightHeight);
    state_->GetSkyOptions().ClearFeetFlag();
    view.InvalidateSky();
    // copy() makes a deep copy, so the second Paint cannot change the sky kept for comparison.
    const QImage sky = Paint(view).copy();
    state_->GetSkyOptions().SetFeetFlag();
    view.InvalidateSky();
    const QImage cockpit = Paint(view).copy();
    ASSERT_EQ(cockpit.size(), QSize(kFlightWidth, kFlightHeight));

    platform::ToolboxRect frame;
    view.GetFrameRect16(frame);
    struct Placed {
        std::int16_t id;
        QImage picture;
        int left;
        int top;
    };
    std::vector<Placed> placed;
    // The order matters twice: the placing below addresses the pictures by index, and where two
    // overlap the later one decides the expected pixel.
    for (const std::int16_t id : {TSpaceFlightView::kCockpitTopLeft, TSpaceFlightView::kCockpitTopRight,
                                  TSpaceFlightView::kCockpitBottom}) {
        const QImage picture = ResourcePicture(id);
        ASSERT_FALSE(picture.isNull()) << id;
        placed.push_back({id, picture, 0, 0});
    }
    placed[0].left = frame.left;
    placed[0].top = frame.top;
    // The top of the right picture stays 0, and the centring of the bottom one adds no frame.left.
    // Both count on the frame starting at 0, 0, where MakeFlightView puts the view.
    placed[1].left = frame.right - placed[1].picture.width();
    placed[2].left = (frame.right - frame.left - placed[2].picture.width()) / 2;
    placed[2].top = frame.bottom - placed[2].picture.height();

    int covered = 0;
    int coveredWithoutFeet = 0;
    int throughBlack = 0;
    for (int y = frame.top; y < frame.bottom; ++y) {
        for (int x = frame.left; x < frame.right; ++x) {
            // The mask drops the alpha byte, leaving only the colour to compare.
            const QRgb drawn = cockpit.pixel(x, y) & 0xFFFFFF;
            QRgb expected = sky.pixel(x, y) & 0xFFFFFF;
            for (const Placed& p : placed) {
                const QPoint at(x - p.left, y - p.top);
                if (p.picture.rect().contains(at)) {
                    const QRgb own = p.picture.pixel(at) & 0xFFFFFF;
                    expected = own != 0 ? own : expected;
                    covered += own != 0 ? 1 : 0;
                    // Counts the cockpit pixels whose colour the sky alone already had. A few may
                    // match by chance, but 1 in 100 or more would mean that the cockpit was drawn
                    // with the flag off.
                    coveredWithoutFeet += own != 0 && (sky.pixel(x, y) & 0xFFFFFF) == own ? 1 : 0;
                    throughBlack += own == 0 ? 1 : 0;
                }
            }
            if (drawn != expected) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << drawn << ", not "
                              << expected;
                // Stops at the first wrong pixel; a misplaced picture could otherwise report up to
                // 240000 failures.
                return;
            }
        }
    }
    // These floors keep the comparison from passing on pictures that are almost all black or have
    // almost no black.
    EXPECT_GT(covered, 10000);
    EXPECT_LT(coveredWithoutFeet, covered / 100) << "no cockpit without the Feet flag";
    EXPECT_GT(throughBlack, 10000);
}

TEST_F(SpaceFlightViewTest, ActivatingAnEmbeddedViewMakesItTheActiveSkyView)
{
    TSkyView& other = MakeShownView();
    // Another view is active first, so the final check can hold only if the new view took over.
    SetActiveSkyView(&other);
    LWindow& window = MakeWindow();
    const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
    auto* view = new TEmbeddedSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_,
                                      -3.141592653589793, 0.0, -1.0);
    view->FinishCreate();
    EXPECT_EQ(ActiveSkyView(), view) << "activated with its window";
    EXPECT_TRUE(view->TracksActivity());
}

} // namespace
