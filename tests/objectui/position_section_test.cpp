#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "astro/angle_format.h"
#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/rise_transit_set.h"
#include "astro/time_flow.h"
#include "framework/dragdrop/ole_data_object.h"
#include "objectui/info_window.h"
#include "objectui/position_view.h"
#include "objectui/rise_set_modes.h"
#include "objectui/rise_set_time_pane.h"
#include "objectui/rise_set_view.h"
#include "platform/code_exception.h"
#include "skyview/sky_drag_sources.h"
#include "skyview/sky_drop_target.h"
#include "skyview/sky_status_panes.h"
#include "skyview/sky_view.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/objectui/info_window_fixture.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/sky_test_selection.h"

namespace {

constexpr double kPositionTestJulianDay = 2460384.5;
// Boston's zone, five hours west of Greenwich.
constexpr std::int32_t kPositionTestZoneSeconds = -5 * 3600;
// The scripted events, in days after the clock.
constexpr double kPositionTestRise = 0.1;
constexpr double kPositionTestHighest = 0.3;
constexpr double kPositionTestSet = 0.5;

// An object at a fixed direction whose rise-set search answers a scripted
// status (or throws) and counts its calls, in every copy.
class PositionCountingSelection : public TestSelection<PositionCountingSelection> {
public:
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/) override { out = direction; }
    std::uint8_t FindRiseTransitSet(TSkyStateInterface& searchState, double& rise, double& culmination,
                                    double& set) override
    {
        ++*searches;
        if (*throws) {
            platform::ThrowCode(platform::MakeFourCC("test"));
        }
        const double now = searchState.GetTimeFlow()->GetJulianDay();
        rise = now + kPositionTestRise;
        culmination = now + kPositionTestHighest;
        set = now + kPositionTestSet;
        return *status;
    }
    void GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/) override { out = "Counted"; }

    FixedVector3 direction {0x7FFFFFFF, 0, 0};
    std::shared_ptr<int> searches = std::make_shared<int>(0);
    std::shared_ptr<std::uint8_t> status = std::make_shared<std::uint8_t>(kRisesAndSets);
    std::shared_ptr<bool> throws = std::make_shared<bool>(false);
};

std::string PositionText(const LPascalString& text)
{
    return {reinterpret_cast<const char*>(text.RawString()) + 1, text.Length()};
}

class PositionSectionTest : public SkyViewFixture {
protected:
    PositionSectionTest() : window_(MakeWindow()), searchState_(MakeState())
    {
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetZoneOffset(kPositionTestZoneSeconds);
        surface->SetDaylightSaving(false);
        state_->SetViewingLocation(std::move(surface));
        state_->GetTimeFlow()->SetJulianDay(kPositionTestJulianDay, false);
    }

    TRiseSetView& MakeSection(TSkyObjectSelection& object, bool showViewport = true)
    {
        auto* section = new TRiseSetView(window_test::PaneFrame(window_, 0, 0, TRiseSetView::kWidth,
                                                                TRiseSetView::kHeight),
                                         object, *state_, *searchState_, nullptr, showViewport);
        section->FinishCreate();
        return *section;
    }

    // Paints what is stale in the window, the time panes among it.
    void PaintWindow()
    {
        window_.Refresh();
        window_.UpdatePort();
    }

    LWindow& window_;
    std::unique_ptr<TSkyState> searchState_;
    PositionCountingSelection object_;
};

TEST(RiseSetPaneStatesTest, EachStatusGivesThePanesTheirModes)
{
    using Mode = RiseSetPaneMode;
    const RiseSetPaneState time {Mode::kTime, true};
    struct Row {
        std::uint8_t status;
        RiseSetPaneStates panes;
    };
    const Row rows[] = {
        {kRisesAndSets, {time, time, time}},
        {kNoRiseSetSearch,
         {{{Mode::kNotApplicable, false}, {Mode::kNotApplicable, false}, {Mode::kNotApplicable, false}}}},
        {kNeverSets, {{{Mode::kCircumpolar, false}, time, {Mode::kCircumpolar, false}}}},
        {kNeverRises, {{{Mode::kUnknown, false}, {Mode::kUnknown, false}, {Mode::kUnknown, false}}}},
        {kRiseOnly, {{time, time, {Mode::kNotFound, false}}}},
        {kSetOnly, {{{Mode::kNotFound, false}, time, time}}},
        {9, UnknownRiseSetPaneStates()},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RiseSetPaneStatesFor(row.status), row.panes) << "status " << int(row.status);
    }
}

TEST(PositionAzimuthTest, AzimuthRunsFromNorthThroughEastWithinOneTurn)
{
    constexpr std::int32_t kOne = 0x7FFFFFFF;
    struct Row {
        FixedVector3 local;
        double azimuth;
    };
    const Row rows[] = {
        {{kOne, 0, 0}, 0.0},
        {{kOne, 1, 0}, 0.0},
        {{kOne, -1, 0}, 0.0},
        {{0, -kOne, 0}, kPi / 2.0},
        {{-kOne, 0, 0}, kPi},
        {{0, kOne, 0}, 3.0 * kPi / 2.0},
    };
    for (const Row& row : rows) {
        const double azimuth = AzimuthOfLocalDirection(row.local);
        EXPECT_NEAR(azimuth, row.azimuth, 1e-8) << row.local.x << ", " << row.local.y;
        EXPECT_GE(azimuth, 0.0);
        EXPECT_LT(azimuth, kTwoPi);
    }
}

TEST_F(PositionSectionTest, EveryStatusSetsThePanesModesAndEnabling)
{
    TRiseSetView& section = MakeSection(object_, false);
    for (std::uint8_t status = kRisesAndSets; status <= kSetOnly; ++status) {
        *object_.status = status;
        state_->GetTimeFlow()->SetJulianDay(kPositionTestJulianDay + status, false);
        PaintWindow();
        const RiseSetPaneStates expected = RiseSetPaneStatesFor(status);
        for (std::size_t row = 0; row < 3; ++row) {
            const TRiseSetTimePane& pane = section.GetTimePane(row);
            EXPECT_EQ(pane.GetMode(), expected[row].mode) << "status " << int(status) << " pane " << row;
            EXPECT_EQ(pane.GetEnabledState() == LPane::kStateOn, expected[row].enabled)
                << "status " << int(status) << " pane " << row;
        }
    }
    LPascalString255 text;
    section.GetTimePane(0).GetModeText(text);
    EXPECT_EQ(PositionText(text), "------");
}

TEST_F(PositionSectionTest, ThrowingSearchShowsUnknownOnceUntilTheNextChange)
{
    *object_.throws = true;
    TRiseSetView& section = MakeSection(object_, false);
    testing::internal::CaptureStderr();
    PaintWindow();
    PaintWindow();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(*object_.searches, 1);
    EXPECT_TRUE(section.IsComputed());
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find("Counted"), std::string::npos) << report;
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(section.GetTimePane(row).GetMode(), RiseSetPaneMode::kUnknown);
        EXPECT_FALSE(section.GetTimePane(row).IsEnabled());
        LPascalString255 text;
        section.GetTimePane(row).GetModeText(text);
        EXPECT_EQ(PositionText(text), "Unknown");
    }
}

TEST_F(PositionSectionTest, EachTimeOrLocationChangeSearchesOnceAtTheNextDrawing)
{
    TRiseSetView& section = MakeSection(object_, false);
    PaintWindow();
    EXPECT_EQ(*object_.searches, 1);
    PaintWindow();
    EXPECT_EQ(*object_.searches, 1);

    state_->GetTimeFlow()->SetJulianDay(kPositionTestJulianDay + 2.0, false);
    EXPECT_FALSE(section.IsComputed());
    PaintWindow();
    EXPECT_EQ(*object_.searches, 2);
    EXPECT_DOUBLE_EQ(section.GetTimePane(0).UniversalJulianDay(), kPositionTestJulianDay + 2.0 + kPositionTestRise);

    auto moved = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    moved->SetZoneOffset(kPositionTestZoneSeconds);
    state_->SetViewingLocation(std::move(moved));
    PaintWindow();
    PaintWindow();
    EXPECT_EQ(*object_.searches, 3);
}

TEST_F(PositionSectionTest, DroppedTimeAndLocationEachSearchOnce)
{
    TRiseSetView& section = MakeSection(object_, false);
    PaintWindow();
    ASSERT_EQ(*object_.searches, 1);

    // Another sky's status panes, dragged onto the section's window.
    std::unique_ptr<TSkyState> other = MakeState();
    other->GetTimeFlow()->SetJulianDay(kPositionTestJulianDay + 10.0, false);
    LWindow& otherWindow = MakeWindow();
    auto* clock = new TClockStatusPane(window_test::PaneFrame(otherWindow, 0, 0, 165, 14), *other, true);
    auto* location = new TLocationStatusPane(window_test::PaneFrame(otherWindow, 0, 20, 100, 14), *other, nullptr);
    TSkyDropTarget target(window_, *state_, nullptr);
    const auto drop = [&target](platform::FourCC flavour, std::uint32_t serial) {
        LOleDataObject data;
        data.SetFlavorData(flavour, &serial, sizeof serial);
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target.DragEnter(&data, 0, {0, 0}, effect);
        target.Drop(&data, 0, {5, 5}, effect);
    };

    drop(kTimeFlavour, clock->Serial());
    EXPECT_DOUBLE_EQ(state_->GetTimeFlow()->GetJulianDay(), kPositionTestJulianDay + 10.0);
    PaintWindow();
    PaintWindow();
    EXPECT_EQ(*object_.searches, 2);
    EXPECT_DOUBLE_EQ(section.GetTimePane(2).UniversalJulianDay(), kPositionTestJulianDay + 10.0 + kPositionTestSet);

    drop(kLocationFlavour, location->Serial());
    PaintWindow();
    PaintWindow();
    EXPECT_EQ(*object_.searches, 3);
}

TEST_F(PositionSectionTest, DaylightSavingMovesTheShownClockTimes)
{
    TRiseSetView& section = MakeSection(object_, false);
    PaintWindow();
    const double before = section.GetTimePane(1).LocalJulianDay();
    EXPECT_DOUBLE_EQ(before, kPositionTestJulianDay + kPositionTestHighest + kPositionTestZoneSeconds / kSecondsPerDay);

    state_->GetViewingLocation()->SetDaylightSaving(true);
    PaintWindow();
    EXPECT_EQ(*object_.searches, 2);
    EXPECT_NEAR(section.GetTimePane(1).LocalJulianDay() - before, 1.0 / 24.0, 1e-9);
    EXPECT_DOUBLE_EQ(section.GetTimePane(1).UniversalJulianDay(), kPositionTestJulianDay + kPositionTestHighest);
}

TEST_F(PositionSectionTest, ObjectDueNorthShowsAzimuthZero)
{
    FixedVector3 north {};
    state_->GetReferenceFrames()->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000, {0x7FFFFFFF, 0, 0}, north);
    object_.direction = north;
    PositionTexts texts;
    FormatPositionTexts(*state_, object_, texts);
    LPascalString255 zero;
    FormatHoursOrDegreesByPreference(0.0, zero);
    EXPECT_EQ(PositionText(texts.azimuth), PositionText(zero));
    const PositionValues values = PositionValuesOf(*state_->GetReferenceFrames(), north);
    EXPECT_NEAR(values.altitude, 0.0, 1e-6);
    EXPECT_LT(values.azimuth, 1e-6);
}

TEST_F(PositionSectionTest, BodyNoLongerInTheSkyShowsUnknownWithoutASearch)
{
    TSolarBodySelection body(*state_->FindBody(kSunId));
    body.bodyNumber = 999999;
    PositionTexts texts;
    FormatPositionTexts(*state_, body, texts);
    for (const LPascalString* text :
         {&texts.altitude, &texts.azimuth, &texts.rightAscension, &texts.declination, &texts.constellation}) {
        EXPECT_EQ(PositionText(*text), "<unknown>");
    }
    TRiseSetView& section = MakeSection(body, false);
    PaintWindow();
    EXPECT_TRUE(section.IsComputed());
    EXPECT_EQ(section.GetTimePane(0).GetMode(), RiseSetPaneMode::kUnknown);
}

TEST_F(PositionSectionTest, ViewportIsBroughtToTheObjectOrMadeEmpty)
{
    TRiseSetView& shown = MakeSection(object_, true);
    TSkyView* viewport = shown.GetViewport();
    ASSERT_NE(viewport, nullptr);
    SDimension16 size;
    viewport->GetFrameSize(size);
    EXPECT_EQ(size.width, TRiseSetView::kViewportWidth);
    EXPECT_EQ(size.height, TRiseSetView::kViewportHeight);
    ASSERT_NE(viewport->GetViewSelection(), nullptr);

    TRiseSetView& empty = MakeSection(object_, false);
    empty.GetViewport()->GetFrameSize(size);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    PaintWindow();
    EXPECT_TRUE(empty.IsComputed());
}

class InfoWindowPositionTest : public InfoWindowFixture {
protected:
    // Opens Vega's window and builds its position section.
    TInfoWindow& OpenWithSection()
    {
        TInfoWindow* window = Open(vega_);
        EXPECT_NE(window, nullptr);
        window->CreatePositionSection(sourceView_);
        return *window;
    }
    static TRiseSetView& SectionOf(TInfoWindow& window)
    {
        auto* section = dynamic_cast<TRiseSetView*>(window.FindPaneByID(TRiseSetView::kPaneID));
        EXPECT_NE(section, nullptr);
        return *section;
    }

    InfoTestSelection vega_ {1, SourceGaze(), "Vega"};
};

TEST_F(InfoWindowPositionTest, TheSectionSitsAtTheBottomAndItsSmallViewBecomesTheViewport)
{
    records_.savedState.infoWindowViewport = 1;
    TInfoWindow& window = OpenWithSection();
    TRiseSetView& section = SectionOf(window);
    SPoint32 place;
    section.GetFrameLocation(place);
    SPoint32 windowPlace;
    window.GetFrameLocation(windowPlace);
    EXPECT_EQ(place.v - windowPlace.v, window.FrameHeight() - TRiseSetView::kDistanceFromBottom);
    EXPECT_EQ(place.h - windowPlace.h, TRiseSetView::kLeft);

    TSkyView* viewport = window.Viewport();
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport, section.GetViewport());
    EXPECT_EQ(viewport->GetPaneID(), static_cast<std::int32_t>(TRiseSetView::kViewportID));
    ASSERT_NE(viewport->GetViewSelection(), nullptr);
    EXPECT_TRUE(viewport->GetViewSelection()->IsSame(vega_));
    EXPECT_LE(viewport->GetFieldOfViewValue(), sourceView_->GetFieldOfViewValue() + 1e-9);
    EXPECT_TRUE(window.AcceptsCentreDrop(&vega_));

    window.Refresh();
    window.UpdatePort();
    EXPECT_TRUE(section.IsComputed());
}

TEST_F(InfoWindowPositionTest, WithoutTheViewportPreferenceTheWindowHasNoViewportAndCentresNothing)
{
    records_.savedState.infoWindowViewport = 0;
    TInfoWindow& window = OpenWithSection();
    TRiseSetView& section = SectionOf(window);
    SDimension16 size;
    section.GetViewport()->GetFrameSize(size);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    EXPECT_EQ(window.Viewport(), nullptr);
    EXPECT_FALSE(window.AcceptsCentreDrop(&vega_));
    const std::int32_t steps = window.GetSkyState().GetUndoHistory().GetCount();
    window.CentreDropped(vega_, true);
    EXPECT_EQ(window.GetSkyState().GetUndoHistory().GetCount(), steps);

    window.Refresh();
    window.UpdatePort();
    EXPECT_TRUE(section.IsComputed());
}

} // namespace
