#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "framework/core/listener.h"
#include "framework/core/pascal_string.h"
#include "framework/tables/table_cell.h"
#include "palettes/planet_list_layout.h"
#include "platform/input_events.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/ports/sky_state.h"
#include "skydata/stars/star_options.h"
#include "skyview/scroll_actions.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/palettes/planets_palette_fixture.h"
#include "tests/palettes/toggler_palette_maker.h"
#include "tests/skyview/undo_item_text.h"

namespace {

constexpr std::int32_t kScenarioStarsLayer = 9000;
// 2000 January 13, 15:00 UT: seen from 45° N 10° E, Mars, Jupiter and the
// Moon stand above the horizon.
constexpr double kScenarioJulianDay = 2451556.125;
// Distances from a row's right edge: the name, the orbit and the lock
// columns.
constexpr int kScenarioNameColumn = 60;
constexpr int kScenarioOrbitColumn = 25;

// Counts a sky state's redraw requests.
class ScenarioChangeCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        changes += message == kMsgSkyStateChanged ? 1 : 0;
    }
    int changes = 0;
};

// Everything the scenario's Undos must bring back.
struct ScenarioViewState {
    std::int32_t observerBody;
    SphericalPosition place;
    const TSkyObjectSelection* lock;
    double fieldOfView;
    SavedGaze gaze;
    bool starsShown;
};

// The Planets and Toggler palettes, both made from the program's layouts,
// over a sky on the Earth's surface with Mars, Jupiter and the Moon above
// the horizon, in the active view drawn offscreen.
class PlanetsScenarioTest : public PlanetsPaletteFixture, public TogglerPaletteMaker {
protected:
    PlanetsScenarioTest()
    {
        platform::SetTickSourceForTesting([this] { return autoTicks_ ? ticks_++ : ticks_; });
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        state_->GetTimeFlow()->SetJulianDay(kScenarioJulianDay, false);
        MakeTogglerOf(*app_);
        AddLayerRowsOf(*types_);
        MakePlanetsPalette();
        view_ = &ActiveView();
        Paint(*view_);
        // The Moon's row under the Earth's, in sight with the planets'.
        SelectRowOf(&BodyNamed("Moon"));
        SelectRowOf(nullptr);
    }
    ~PlanetsScenarioTest() override
    {
        SetActiveSkyView(nullptr);
        DeleteToggler(*app_);
    }

    // A click at that distance from the right edge of the body's row of the
    // palette's list, at the present tick.
    void ClickRowOf(const TSolarBody& body, int fromRight)
    {
        TableIndexT row = 0;
        platform::ToolboxRect cell {};
        if (!List().FindRowOfBody(&body, row) || !List().GetCellLocalRect(STableCell {row, 1}, cell)) {
            throw std::runtime_error("the row of " + std::string(body.GetRecord()->GetName()) + " is out of sight");
        }
        platform::ToolboxPoint point {static_cast<std::int16_t>((cell.top + cell.bottom) / 2),
                                      static_cast<std::int16_t>(cell.right - fromRight)};
        List().LocalToPortPoint(point);
        ClickWindowAt(*planets_, point.h, point.v);
    }
    // A click on the body's name, far enough from any other click never to
    // make a double click.
    void SelectRowByClick(const TSolarBody& body)
    {
        ClickRowOf(body, kScenarioNameColumn);
        ticks_ += 120;
    }

    // A click on the window's background, which brings the floating
    // window forward when another one is in front.
    static void ClickBackgroundOf(LWindow& window)
    {
        SDimension16 size {};
        window.GetFrameSize(size);
        for (std::int16_t v = 1; v < size.height; ++v) {
            for (std::int16_t h = 1; h < size.width; ++h) {
                if (window.FindShallowSubPaneContaining(h, v) == nullptr) {
                    ClickWindowAt(window, h, v);
                    return;
                }
            }
        }
        throw std::runtime_error("the window has no background to click");
    }

    std::string UndoText() const { return HistoryItemText(*state_, true); }
    bool StarsShown() const { return state_->FindLayerEntry(kScenarioStarsLayer)->IsShown(false); }
    // The mark the Display menu shows beside the Stars item.
    std::uint16_t StarsMenuMark() const
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        state_->FindCommandStatus(kStarsCommand, enabled, usesMark, mark, name);
        return usesMark ? mark : 0;
    }

    ScenarioViewState ViewState() const
    {
        ScenarioViewState saved {};
        TViewingLocation* location = state_->GetViewingLocation();
        saved.observerBody = location->GetBody() != nullptr ? location->GetBody()->GetId() : 0;
        if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(location)) {
            surface->GetSurfacePosition(saved.place);
        }
        saved.lock = view_->GetViewSelection();
        saved.fieldOfView = view_->GetFieldOfViewValue();
        saved.gaze = TakeGaze(*view_);
        saved.starsShown = StarsShown();
        return saved;
    }

    // The body the view's centre shows, as the view last drew it.
    const TSolarBodyRecord* RecordAtCentre() const
    {
        Paint(*view_);
        platform::ToolboxRect frame {};
        view_->CalcLocalFrameRect(frame);
        std::int16_t distance = 0;
        const std::unique_ptr<TSkyObjectSelection> hit =
            view_->HitTest({static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                            static_cast<std::int16_t>((frame.left + frame.right) / 2)},
                           distance);
        return hit != nullptr ? hit->FindBodyRecord() : nullptr;
    }

    const TSolarBodyRecord* LockedRecord() const
    {
        return view_->GetViewSelection() != nullptr ? view_->GetViewSelection()->FindBodyRecord() : nullptr;
    }

    // A double click on the body's name, each read of the clock moving it
    // on (the button the click presses waits for the clock), with a
    // double-click time long enough to take that in.
    void DoubleClickRowOf(const TSolarBody& body)
    {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(100000);
        ticks_ += 20000;
        autoTicks_ = true;
        ClickRowOf(body, kScenarioNameColumn);
        ClickRowOf(body, kScenarioNameColumn);
        autoTicks_ = false;
        hints->setMouseDoubleClickInterval(interval);
        ticks_ += 20000;
    }

    TSkyView* view_ = nullptr;
    bool autoTicks_ = false;
};

TEST_F(PlanetsScenarioTest, CentreToggleLockHideAndGoThenUndoEveryStep)
{
    TSolarBody& mars = BodyNamed("Mars");
    TSolarBody& jupiter = BodyNamed("Jupiter");
    TSolarBody& moon = BodyNamed("Moon");
    ASSERT_TRUE(state_->IsHorizonShown());
    for (TSolarBody* body : {&mars, &jupiter, &moon}) {
        ASSERT_FALSE(state_->IsBelowHorizon(*MakeSolarBodySelection(*body))) << body->GetRecord()->GetName();
    }
    LControl& stars = TogglerControl(kStarsCommand);
    ASSERT_EQ(stars.GetValue(), 1);
    ASSERT_EQ(StarsMenuMark(), LWindow::kCheckMark);
    const bool marsOrbit = mars.GetShowOrbit();
    ASSERT_FALSE(jupiter.GetShowOrbit());
    const ScenarioViewState start = ViewState();
    ASSERT_TRUE(start.starsShown);
    ASSERT_EQ(start.lock, nullptr);

    // Centre on Mars.
    SelectRowByClick(mars);
    ClickButton("Cntr");
    EXPECT_EQ(UndoText(), "Undo Centre Planet");
    EXPECT_EQ(LockedRecord(), mars.GetRecord());
    EXPECT_EQ(RecordAtCentre(), mars.GetRecord());

    // Mars' orbit twice and Jupiter's once, each click out of double-click
    // reach of the one before and all within the change delay: one redraw
    // when the delay has passed after the last.
    ScenarioChangeCounter counter;
    state_->AddListener(&counter);
    const std::uint32_t apart = platform::GetDoubleClickTicks() + 1;
    ASSERT_LT(2 * apart, planet_list::kChangeDelayTicks);
    ClickRowOf(mars, kScenarioOrbitColumn);
    ticks_ += apart;
    ClickRowOf(mars, kScenarioOrbitColumn);
    ticks_ += apart;
    ClickRowOf(jupiter, kScenarioOrbitColumn);
    const std::uint32_t last = ticks_;
    EXPECT_TRUE(jupiter.GetShowOrbit());
    EXPECT_EQ(mars.GetShowOrbit(), marsOrbit);
    const platform::ToolboxEvent idle {};
    ticks_ = last + planet_list::kChangeDelayTicks - 1;
    List().SpendTime(idle);
    EXPECT_EQ(counter.changes, 0);
    ticks_ = last + planet_list::kChangeDelayTicks;
    List().SpendTime(idle);
    EXPECT_EQ(counter.changes, 1);
    ticks_ += 200;
    List().SpendTime(idle);
    EXPECT_EQ(counter.changes, 1);
    state_->RemoveListener(&counter);

    // The lock on Mars cancelled and taken again, then a double click
    // centres the Moon.
    SelectRowByClick(mars);
    ClickButton("LkOn");
    EXPECT_EQ(UndoText(), "Undo Cancel Lock");
    EXPECT_EQ(LockedRecord(), nullptr);
    ClickButton("LkOn");
    EXPECT_EQ(UndoText(), "Undo Lock Planet");
    EXPECT_EQ(LockedRecord(), mars.GetRecord());
    DoubleClickRowOf(moon);
    EXPECT_EQ(UndoText(), "Undo Centre Satellite");
    EXPECT_EQ(LockedRecord(), moon.GetRecord());

    // The Toggler's Stars toggle hides the stars and the menu's check mark.
    ClickBackgroundOf(*toggler_);
    ticks_ += 120;
    ClickWindowPane(*toggler_, stars);
    ticks_ += 120;
    EXPECT_FALSE(StarsShown());
    EXPECT_EQ(stars.GetValue(), 0);
    EXPECT_EQ(UndoText(), "Undo Hide Stars");
    EXPECT_NE(StarsMenuMark(), LWindow::kCheckMark);

    // Go to Mars.
    ClickBackgroundOf(*planets_);
    ticks_ += 120;
    SelectRowByClick(mars);
    ClickButton("GoTh");
    EXPECT_EQ(UndoText(), "Undo Go to Planet");
    EXPECT_EQ(state_->GetViewingLocation()->GetBody(), &mars);

    // Six Undos bring back all but the orbit switches, which no step holds.
    for (int step = 0; step < 6; ++step) {
        state_->ProcessCommand(LCommander::kCmdUndo, nullptr);
    }
    const ScenarioViewState end = ViewState();
    EXPECT_EQ(end.observerBody, start.observerBody);
    EXPECT_NEAR(end.place.latitude, start.place.latitude, 1e-9);
    EXPECT_NEAR(end.place.longitude, start.place.longitude, 1e-9);
    EXPECT_EQ(end.lock, nullptr);
    EXPECT_DOUBLE_EQ(end.fieldOfView, start.fieldOfView);
    EXPECT_NEAR(end.gaze.direction.longitude, start.gaze.direction.longitude, 1e-6);
    EXPECT_NEAR(end.gaze.direction.latitude, start.gaze.direction.latitude, 1e-6);
    EXPECT_TRUE(end.starsShown);
    EXPECT_EQ(stars.GetValue(), 1);
    EXPECT_EQ(StarsMenuMark(), LWindow::kCheckMark);
    EXPECT_TRUE(jupiter.GetShowOrbit());
    EXPECT_EQ(mars.GetShowOrbit(), marsOrbit);
}

} // namespace
