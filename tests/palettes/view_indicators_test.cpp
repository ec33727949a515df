/*
 * Exercises the two popup indicators, field of view and elevation, against a real sky view. A
 * scripted answer takes the place of the user: a click prepares the menu for the active view, the
 * popup returns the chosen command, and the command changes the view or its location. The tests
 * then read the new value, the number and name of undo actions and the count of location
 * refreshes. Without an active view no popup opens, so most tests begin by making one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/angle_format.h"
#include "astro/core/constants.h"
#include "astro/distance_format.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/space_location.h"
#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "palettes/view_indicators.h"
#include "platform/menu_model.h"
#include "platform/popup_menu.h"
#include "skyview/location_actions.h"
#include "skyview/scroll_actions.h"
#include "tests/palettes/palette_press_fixture.h"

namespace {

constexpr double kIndicatorArcMinute = kRadiansPerDegree / 60.0;

std::string IndicatorItemText(LMenu& menu, std::int16_t item)
{
    LPascalString255 text;
    menu.GetItemText(item, text);
    return std::string(text.Text());
}

// Menu items count from 1 and the model's entries from 0, so item 20 is entry 19. The state may
// hold other flags too, so only the checked bit is tested; a missing entry counts as unchecked.
bool IndicatorItemChecked(LMenu& menu, std::int16_t item)
{
    const platform::MenuItem* entry = menu.GetMenuHandle()->Item(item - 1);
    return entry != nullptr && (entry->state & platform::kMenuItemChecked) != 0;
}

// The indicators in a window of their own over a real sky.
class ViewIndicatorsTest : public PalettePressFixture {
protected:
    ViewIndicatorsTest()
    {
        window_ = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
        fieldOfView_ = new TFieldOfViewPopup(window_test::PaneFrame(*window_, 10, 10, 50, 20),
                                             SViewInfo {50, 20, 0, 0, 1, 1, 0});
        fieldOfView_->FinishCreate();
        elevation_ = new TElevationPopup(window_test::PaneFrame(*window_, 10, 40, 50, 20),
                                         SViewInfo {50, 20, 0, 0, 1, 1, 0});
        elevation_->FinishCreate();
        window_->Show();
    }

    // Clicks the indicator while the popup answers that command.
    static void ChooseFromPopup(LPane& indicator, std::int32_t command)
    {
        // The answer must exist before the click, because the popup asks for it inside
        // ClickSelf(). It ends with this call, so the next choice needs a new one.
        platform::ScriptedPopupAnswer answer(command);
        indicator.ClickSelf(MouseDownRecord {});
    }

    LWindow* window_ = nullptr;
    TFieldOfViewPopup* fieldOfView_ = nullptr;
    TElevationPopup* elevation_ = nullptr;
};

TEST_F(ViewIndicatorsTest, EveryFieldOfViewItemReadsBackAsItsAngle)
{
    LMenu* menu = fieldOfView_->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CountItems(), 20);
    // Items 7, 11 and 19 have no angle to read back, and item 20 holds the present field, which
    // PrepareMenu() fills in; all four are left out.
    const struct {
        std::int16_t item;
        double angle;
    } rows[] = {
        {1, 180 * kRadiansPerDegree}, {2, 120 * kRadiansPerDegree}, {3, 90 * kRadiansPerDegree},
        {4, 60 * kRadiansPerDegree}, {5, 30 * kRadiansPerDegree}, {6, 15 * kRadiansPerDegree},
        {8, 10 * kRadiansPerDegree}, {9, 7 * kRadiansPerDegree}, {10, 5 * kRadiansPerDegree},
        {12, 3 * kRadiansPerDegree}, {13, 1 * kRadiansPerDegree}, {14, 30 * kIndicatorArcMinute},
        {15, 15 * kIndicatorArcMinute}, {16, 7 * kIndicatorArcMinute}, {17, 3 * kIndicatorArcMinute},
        {18, 1 * kIndicatorArcMinute},
    };
    for (const auto& row : rows) {
        LPascalString255 text;
        menu->GetItemText(row.item, text);
        EXPECT_NEAR(ParseAngleText(text), row.angle, 1e-12) << "item " << row.item;
        // Item numbers double as commands, which is why the tests can choose 15 degrees by
        // answering 6.
        EXPECT_EQ(menu->CommandFromIndex(row.item), row.item);
    }
    EXPECT_EQ(IndicatorItemText(*menu, 1), "180\xB0") << "the degree sign is byte 176";
    EXPECT_EQ(IndicatorItemText(*menu, 14), "30'");
}

TEST_F(ViewIndicatorsTest, TheFieldOfViewMenuGraysWhatTheViewCannotShowAndNamesThePresentField)
{
    PressCountingSkyView& view = MakeActiveView();
    LMenu& menu = *fieldOfView_->GetMenu();
    window_->UpdatePort();
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);

    // Graying and the text of item 20 are worked out at this call from the view as it is now, so
    // the menu has to be prepared again after any change.
    fieldOfView_->PrepareMenu(view);
    EXPECT_FALSE(menu.IsItemPlainEnabled(1)) << "180\xB0";
    EXPECT_FALSE(menu.IsItemPlainEnabled(2)) << "120\xB0";
    for (std::int16_t item : {3, 4, 6, 13, 18}) {
        EXPECT_TRUE(menu.IsItemPlainEnabled(item)) << item;
    }
    LPascalString255 present;
    FormatAngleCompact(horizontal, present);
    EXPECT_EQ(IndicatorItemText(menu, 20), std::string(present.Text()));

    PreferenceRecords records;
    // The preference lifts the limit on wide fields, so 180 and 120 degrees become available as
    // well.
    records.preferences.allowMaximumZoomOut = 1;
    const platform::ScopedInstall<PreferenceRecords> installed(&records);
    fieldOfView_->PrepareMenu(view);
    for (std::int16_t item = 1; item < 20; ++item) {
        EXPECT_TRUE(menu.IsItemPlainEnabled(item) || menu.GetMenuHandle()->Item(item - 1)->separator) << item;
    }
}

TEST_F(ViewIndicatorsTest, ChoosingAFieldOfViewSetsItAsOneActionAndCurrentFieldOfViewDoesNothing)
{
    PressCountingSkyView& view = MakeActiveView();
    const double before = view.GetFieldOfViewValue();
    const std::int32_t actions = UndoCount();

    platform::ScriptedPopupAnswer answer(6);
    fieldOfView_->ClickSelf(MouseDownRecord {});
    EXPECT_NEAR(view.GetFieldOfViewValue(), 15 * kRadiansPerDegree, 1e-9);
    EXPECT_EQ(UndoCount(), actions + 1);
    EXPECT_EQ(UndoText(), "Undo Magnification Change");
    ASSERT_EQ(answer.Shown().size(), 1u);
    EXPECT_EQ(answer.Shown()[0].alignment, platform::PopupAlignment::kBottomAligned);
    // The pane's corner in window coordinates, converted in place to the screen coordinates that
    // the popup reports.
    platform::ToolboxPoint corner {10, 10};
    window_->PortToGlobalPoint(corner);
    EXPECT_EQ(answer.Shown()[0].screenPoint, corner) << "at the pane's top-left corner";

    answer.SetCommand(20);
    fieldOfView_->RightClickSelf(MouseDownRecord {});
    EXPECT_EQ(answer.Shown().size(), 2u) << "the secondary click opens the same menu";
    EXPECT_NEAR(view.GetFieldOfViewValue(), 15 * kRadiansPerDegree, 1e-9);
    EXPECT_EQ(UndoCount(), actions + 1) << "\"Current FOV\" posts nothing";

    // A single Undo leads back to the first field, which confirms that the second choice added no
    // action of its own.
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(view.GetFieldOfViewValue(), before, 1e-12);
}

TEST_F(ViewIndicatorsTest, WithoutAnActiveViewTheIndicatorsOfferNothing)
{
    // An answer is ready, so a menu that did open would be recorded as shown.
    platform::ScriptedPopupAnswer answer(6);
    fieldOfView_->ClickSelf(MouseDownRecord {});
    elevation_->ClickSelf(MouseDownRecord {});
    EXPECT_TRUE(answer.Shown().empty());
}

TEST_F(ViewIndicatorsTest, TheElevationMenuOnASurfaceOffersHoverFromItsThreshold)
{
    PressCountingSkyView& view = MakeActiveView();
    TPlanetSurfaceLocation& surface = PutObserverOnEarth();
    const double threshold = surface.GetHoverMinimumElevation();
    EXPECT_NEAR(threshold, 94.7e3, 0.5e3) << "the hover threshold on the Earth";

    // Nine tenths of the threshold, roughly 85 km, is just too low to hover.
    surface.SetElevation(threshold * 0.9);
    LMenu* menu = elevation_->PrepareMenu(view);
    ASSERT_EQ(menu, elevation_->GetSurfaceMenu());
    EXPECT_FALSE(menu->IsItemPlainEnabled(1)) << "\"Hover\" is grayed below the threshold";
    LPascalString255 present;
    FormatDistance(threshold * 0.9, 3, present);
    EXPECT_EQ(IndicatorItemText(*menu, 20), std::string(present.Text()));

    // 3000 km lies well above the threshold, so "Hover" can be chosen.
    surface.SetElevation(3.0e6);
    const std::int32_t actions = UndoCount();
    const int refreshes = tools_.locationRefreshes;
    ChooseFromPopup(*elevation_, 1);
    EXPECT_TRUE(surface.IsFixedInSpace());
    EXPECT_EQ(UndoCount(), actions) << "toggling hovering posts nothing";
    EXPECT_EQ(tools_.locationRefreshes, refreshes + 1);
    elevation_->PrepareMenu(view);
    EXPECT_TRUE(IndicatorItemChecked(*menu, 1));

    ChooseFromPopup(*elevation_, 12);
    EXPECT_TRUE(surface.IsFixedInSpace()) << "2000 km keeps hovering";
    EXPECT_DOUBLE_EQ(surface.GetElevation(), 2.0e6);
    // 2000 km was above the threshold of about 95 km and kept hovering; 3 m is far below it, so
    // hovering has to end before the elevation is set.
    ChooseFromPopup(*elevation_, 14);
    EXPECT_FALSE(surface.IsFixedInSpace()) << "3 m ends hovering first";
    EXPECT_DOUBLE_EQ(surface.GetElevation(), 3.0);
    // Only the two elevation changes count as actions; the end of hovering adds none.
    EXPECT_EQ(UndoCount(), actions + 2);
    // Switching hovering on gave the first refresh, and the two elevation commands together add
    // just one more.
    EXPECT_EQ(tools_.locationRefreshes, refreshes + 2);
}

TEST_F(ViewIndicatorsTest, EveryElevationCommandPostsOneElevationChange)
{
    MakeActiveView();
    TPlanetSurfaceLocation& surface = PutObserverOnEarth();
    // The body's radius is held in astronomical units; the factor converts it to metres, the unit
    // of elevations.
    const double earthRadius = surface.GetBodyRecord()->GetRadius() * 149597870660.0;
    struct Row {
        std::int32_t command;
        double elevation;  // 0: unchanged
    };
    // Items 3 to 10 are distances in astronomical units: item 7 is one unit, 1.4959787066e11 m,
    // and item 3 is 700 of them. Items 16 to 18 are multiples of the Earth's radius.
    const Row surfaceRows[] = {
        {3, 1.04718509462e14}, {4, 1.4959787066e13}, {5, 1.4959787066e12}, {6, 7.479893533e11},
        {7, 1.4959787066e11},  {8, 1.4959787066e10}, {9, 1.4959787066e9},  {10, 1.4959787066e8},
        {12, 2.0e6},           {13, 100.0},          {14, 3.0},            {16, 8 * earthRadius},
        {17, 4 * earthRadius}, {18, 2 * earthRadius}, {20, 0.0},
    };
    for (const Row& row : surfaceRows) {
        // Every row starts from 500 m, so the result cannot come from the row before. For item 20
        // the tolerance is zero and the elevation must be exactly 500, yet an action is still
        // posted.
        surface.SetElevation(500.0);
        const std::int32_t actions = UndoCount();
        elevation_->DoCommand(row.command);
        EXPECT_NEAR(surface.GetElevation(), row.elevation != 0.0 ? row.elevation : 500.0, row.elevation * 1e-12)
            << row.command;
        EXPECT_EQ(UndoCount(), actions + 1) << row.command;
        EXPECT_EQ(UndoText(), "Undo Elevation Change");
    }

    // This replaces the location that surface refers to, so from here on only space is used.
    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    TViewingLocation& space = *state_->GetViewingLocation();
    EXPECT_EQ(elevation_->PrepareMenu(*ActiveSkyView()), elevation_->GetFixedMenu()) << "off a surface";
    // The same command means something else in this menu: 3 is 50 astronomical units here, but 700
    // on a surface.
    const Row fixedRows[] = {
        {1, 1.04718509462e14}, {2, 1.4959787066e13}, {3, 7.479893533e12}, {4, 3.7399467665e12},
        {5, 1.4959787066e12},  {6, 7.479893533e11},  {7, 1.4959787066e11}, {9, 0.0},
    };
    for (const Row& row : fixedRows) {
        space.SetElevation(1.0e9);
        const std::int32_t actions = UndoCount();
        const int refreshes = tools_.locationRefreshes;
        ChooseFromPopup(*elevation_, row.command);
        // The tolerance grows with the values: for item 9, which leaves 1.0e9 m unchanged, it is 1
        // m.
        EXPECT_NEAR(space.GetElevation(), row.elevation != 0.0 ? row.elevation : 1.0e9, 1e-9 * (row.elevation + 1.0e9)) << row.command;
        EXPECT_EQ(UndoCount(), actions + 1) << row.command;
        EXPECT_EQ(tools_.locationRefreshes, refreshes + 1) << row.command;
    }
    space.SetElevation(1.0e9);
    ChooseFromPopup(*elevation_, 7);
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(space.GetElevation(), 1.0e9, 1e-3) << "Undo restores the elevation before the command";
}

} // namespace
