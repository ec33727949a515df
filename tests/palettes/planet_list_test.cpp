#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/planet_surface_location.h"
#include "astro/space_location.h"
#include "framework/windows/dialog_handler.h"
#include "skydata/horizon/horizon_options.h"
#include "skyview/scroll_actions.h"
#include "platform/qt/host_window_qt.h"
#include "platform/regions.h"
#include "skydata/layers/sky_object_selection.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/palettes/planet_list_fixture.h"

namespace {

class PlanetListTest : public PlanetListFixture {};

// The rows follow the record tree with the user comet under the Sun; a
// hidden record goes with its subtree; collapsed rows follow the records,
// and collapsing stores the flag that survives switching skies.
TEST_F(PlanetListTest, RebuildFollowsTheRecordTreeAndKeepsExpansionInTheRecords)
{
    Record("Earth").SetChildrenListed(false);
    Record("Jupiter").SetHidden(true);
    TSkyView& first = ActiveView();
    TPlanetListPane& list = MakeList();

    const LAbstractOutlineItemList& items = list.GetItemList();
    ASSERT_GT(items.CountItems(), 10U);
    EXPECT_EQ(list.RecordOfItem(1), database_->GetRoot());
    EXPECT_EQ(items.DepthOf(1), 0U);
    const TableIndexT earth = ItemOf(kEarthId);
    const TableIndexT moon = ItemOf(kMoonId);
    ASSERT_NE(earth, 0U);
    EXPECT_EQ(items.ParentOf(earth), 1U);
    EXPECT_EQ(items.ParentOf(moon), earth);
    EXPECT_FALSE(items.IsExpanded(earth));
    EXPECT_EQ(items.VisibleIndexOf(moon), 0U) << "the Moon is hidden under the collapsed Earth";
    EXPECT_EQ(ItemOf(comet_->GetId()) != 0 ? items.ParentOf(ItemOf(comet_->GetId())) : 0U, 1U);
    EXPECT_EQ(ItemOf(Record("Jupiter").GetId()), 0U);
    for (TableIndexT item = 1; item <= items.CountItems(); ++item) {
        const TSolarBodyRecord* record = list.RecordOfItem(item);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->GetParentId(), Record("Jupiter").GetId()) << "Jupiter's moons go with it";
    }

    list.ExpandRow(earth);
    EXPECT_TRUE(Record("Earth").ChildrenListed());
    list.CollapseRow(earth);
    EXPECT_FALSE(Record("Earth").ChildrenListed());

    // Another sky window and back: Earth stays collapsed.
    auto second = MakeState();
    LWindow& otherWindow = MakeWindow();
    const SPaneInfo info = window_test::PaneFrame(otherWindow, kViewLeft, kViewTop, kViewWidth, kViewHeight);
    auto* other = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *second, 0.5, 3.0, -1.0, true);
    other->FinishCreate();
    SetActiveSkyView(other);
    list.FollowActiveSkyView();
    EXPECT_EQ(list.GetSkyState(), second.get());
    SetActiveSkyView(&first);
    list.FollowActiveSkyView();
    EXPECT_EQ(list.GetSkyState(), state_.get());
    EXPECT_FALSE(list.GetItemList().IsExpanded(ItemOf(kEarthId)));
    delete &otherWindow;
}

// The four columns, clicked as the user does at these distances from the
// right edge; sounds and what changed on the bodies.
TEST_F(PlanetListTest, ColumnClicksSwitchPathsOrbitAndLock)
{
    Record("Earth").SetChildrenListed(true);
    TSkyView& view = DrawnActiveView();
    TPlanetListPane& list = MakeList();
    TSolarBody& mars = Body("Mars");
    TSolarBody& jupiter = Body("Jupiter");
    TSolarBody& earth = Body("Earth");
    ASSERT_TRUE(earth.IsObserverBody());
    // Without a horizon the lock asks no question.
    state_->ObeyCommand(kHorizonCommand, nullptr);
    app_->sounds.clear();

    // Plain clicks on one body.
    ClickRow(RowOf("Mars"), 5);
    EXPECT_NE(mars.GetTrailA(), nullptr) << "celestial path on";
    ticks_ += 100;
    ClickRow(RowOf("Mars"), 15);
    EXPECT_NE(mars.GetTrailB(), nullptr) << "local path on";
    ticks_ += 100;
    ClickRow(RowOf("Mars"), 25);
    EXPECT_TRUE(mars.GetShowOrbit());
    EXPECT_EQ(app_->sounds, (std::vector<std::int16_t> {kSoundPathToggled, kSoundPathToggled, kSoundOrbitToggled}));
    EXPECT_EQ(list.GetSelectedBody(), &mars) << "the click also selects the row";

    // The observer's body has no paths to switch.
    ticks_ += 100;
    ClickRow(RowOf("Earth"), 5);
    ticks_ += 100;
    ClickRow(RowOf("Earth"), 15);
    EXPECT_EQ(earth.GetTrailA(), nullptr);
    EXPECT_EQ(earth.GetTrailB(), nullptr);

    // -40 and -45 only select.
    app_->sounds.clear();
    for (const int fromRight : {40, 45}) {
        ticks_ += 100;
        ClickRow(RowOf("Jupiter"), fromRight);
        EXPECT_EQ(list.GetSelectedBody(), &jupiter) << fromRight;
        ticks_ += 100;
        ClickRow(RowOf("Mars"), fromRight);
    }
    EXPECT_TRUE(app_->sounds.empty());
    EXPECT_FALSE(jupiter.GetShowOrbit());

    // With Alt, the column of every body is cleared.
    ticks_ += 100;
    ClickRow(RowOf("Jupiter"), 25);
    ASSERT_TRUE(jupiter.GetShowOrbit());
    ticks_ += 100;
    ClickRow(RowOf("Jupiter"), 25, Qt::AltModifier);
    EXPECT_FALSE(mars.GetShowOrbit());
    EXPECT_FALSE(jupiter.GetShowOrbit());
    ticks_ += 100;
    ClickRow(RowOf("Jupiter"), 5, Qt::AltModifier);
    EXPECT_EQ(mars.GetTrailA(), nullptr);
    EXPECT_NE(mars.GetTrailB(), nullptr) << "only the celestial paths go";

    // The lock column locks, and on the locked body cancels.
    ticks_ += 100;
    ClickRow(RowOf("Mars"), 35);
    ASSERT_NE(view.GetViewSelection(), nullptr);
    EXPECT_EQ(view.GetViewSelection()->FindBodyRecord(), mars.GetRecord());
    EXPECT_EQ(UndoText(), "Undo Lock Planet");
    ticks_ += 100;
    ClickRow(RowOf("Mars"), 35);
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_EQ(UndoText(), "Undo Cancel Lock");
}

// Toggles at ticks 0, 20 and 50 make one change message at tick 110; a
// switch to another sky sends the old sky's change at once.
TEST_F(PlanetListTest, ColumnTogglesCoalesceIntoOneRedraw)
{
    DrawnActiveView();
    TPlanetListPane& list = MakeList();
    PlanetListChangeCounter counter;
    state_->AddListener(&counter);
    const std::uint32_t start = ticks_;
    const platform::ToolboxEvent idle {};
    for (const std::uint32_t at : {0U, 20U, 50U}) {
        ticks_ = start + at;
        ClickRow(RowOf(at == 20U ? "Jupiter" : "Mars"), 25);
        ticks_ = start + at + 10;
        list.SpendTime(idle);
    }
    EXPECT_TRUE(list.IsIdling());
    ticks_ = start + 109;
    list.SpendTime(idle);
    EXPECT_EQ(counter.changes, 0);
    ticks_ = start + 110;
    list.SpendTime(idle);
    EXPECT_EQ(counter.changes, 1);
    ticks_ = start + 500;
    list.SpendTime(idle);
    EXPECT_EQ(counter.changes, 1);

    // A toggle, then another sky: the old one redraws at once.
    ClickRow(RowOf("Mars"), 25);
    auto second = MakeState();
    list.SetSkyState(second.get());
    EXPECT_EQ(counter.changes, 2);
    state_->RemoveListener(&counter);
}

// A sky closed while a toggle waits is forgotten, and nothing is sent
// afterwards; with no sky view left the list has no sky.
TEST_F(PlanetListTest, AClosedSkyIsForgottenWithItsPendingChange)
{
    TSkyView& view = DrawnActiveView();
    TPlanetListPane& list = MakeList();
    auto closing = MakeState();
    list.SetSkyState(closing.get());
    list.Rebuild();
    ClickRow(RowOf("Mars"), 25);
    closing.reset();
    EXPECT_EQ(list.GetSkyState(), nullptr);
    ticks_ += 1000;
    list.SpendTime(platform::ToolboxEvent {});
    list.RefreshShading();
    listWindow_->UpdatePort();

    // The last sky window closes: a pending change goes out first.
    list.FollowActiveSkyView();
    PlanetListChangeCounter counter;
    state_->AddListener(&counter);
    ClickRow(RowOf("Mars"), 25);
    delete view.GetContainingWindow();
    ASSERT_EQ(ActiveSkyView(), nullptr);
    list.FollowActiveSkyView();
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(list.GetSkyState(), nullptr);
    state_->RemoveListener(&counter);
}

// Below the horizon a row's byte is 0 and its name grey; the Earth keeps 1;
// in space every byte is 1; nothing changed, nothing redrawn.
TEST_F(PlanetListTest, ShadingFollowsTheHorizon)
{
    DrawnActiveView();
    TPlanetListPane& list = MakeList();
    EXPECT_TRUE(list.IsItemVisible(ItemOf(kEarthId)));
    int below = 0;
    int above = 0;
    for (const char* name : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Sun", "Moon"}) {
        const TableIndexT item = ItemOf(Body(name).GetId());
        ASSERT_NE(item, 0U) << name;
        (list.IsItemVisible(item) ? above : below) += 1;
        EXPECT_EQ(list.IsItemVisible(item), Body(name).IsAboveHorizon(state_->GetEphemerisStamp())) << name;
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);

    // The grey name of a body below the horizon on the list's own colour.
    listWindow_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*listWindow_->GetHostWindow());
    TableIndexT greyRow = 0;
    for (const char* name : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Sun"}) {
        if (!list.IsItemVisible(ItemOf(Body(name).GetId()))) {
            greyRow = RowOf(name);
            break;
        }
    }
    ASSERT_NE(greyRow, 0U);
    platform::ToolboxRect frame {};
    list.CalcPortFrameRect(frame);
    const int top = frame.top + static_cast<int>(greyRow - 1) * planet_list::kRowHeight;
    const QRgb cell = image.pixel(frame.right - 36, top + 6);
    EXPECT_NEAR(qRed(cell), 0x99, 2) << "the cell's colour";
    EXPECT_NEAR(qGreen(cell), 0x99, 2);
    EXPECT_NEAR(qBlue(cell), 0x66, 2);
    int greyPixels = 0;
    int blackPixels = 0;
    for (int v = top; v < top + planet_list::kRowHeight; ++v) {
        for (int h = frame.left; h < frame.right - 44; ++h) {
            const QRgb pixel = image.pixel(h, v);
            const bool neutral = qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
            greyPixels += neutral && qRed(pixel) >= 60 && qRed(pixel) <= 100 ? 1 : 0;
            blackPixels += neutral && qRed(pixel) < 30 ? 1 : 0;
        }
    }
    EXPECT_GT(greyPixels, 0) << "the name drawn grey";
    EXPECT_EQ(blackPixels, 0) << "no black name";

    list.RefreshShading();
    const platform::RegionOwner update(listWindow_->GetLocalUpdateRgn());
    EXPECT_TRUE(update.Get() == nullptr || platform::IsRegionEmpty(update.Get())) << "no row redrawn";

    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    list.RefreshShading();
    for (TableIndexT item = 1; item <= list.CountStoredRows(); ++item) {
        EXPECT_TRUE(list.IsItemVisible(item)) << item;
    }
}

// Go There to the Sun, a planet and a satellite from the surface: the
// position carries over, one step undoes it.
TEST_F(PlanetListTest, GoThereCarriesThePlaceOverAndUndoes)
{
    Record("Earth").SetChildrenListed(true);
    DrawnActiveView();
    TPlanetListPane& list = MakeList();
    const struct {
        const char* body;
        const char* undo;
    } cases[] = {{"Sun", "Undo Go to Sun"}, {"Mars", "Undo Go to Planet"}, {"Moon", "Undo Go to Satellite"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.body);
        app_->sounds.clear();
        list.SelectBody(&Body(each.body));
        list.GoThere();
        auto* there = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
        ASSERT_NE(there, nullptr);
        EXPECT_EQ(there->GetBody(), &Body(each.body));
        SphericalPosition position;
        there->GetSurfacePosition(position);
        EXPECT_NEAR(position.latitude, kPi / 4.0, 1e-9);
        EXPECT_NEAR(position.longitude, kPi / 18.0, 1e-9);
        EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundLocationMoved});
        EXPECT_EQ(UndoText(), each.undo);
        Undo();
        EXPECT_EQ(state_->GetViewingLocation()->GetBody(), &Body("Earth"));
    }
}

// Centre with the undo texts of the Sun, a planet and a satellite, with and
// without making the body the sky's selection; one Undo puts everything back.
TEST_F(PlanetListTest, CentreLocksOnTheBodyAndOneUndoRestoresTheView)
{
    Record("Earth").SetChildrenListed(true);
    TSkyView& view = DrawnActiveView();
    TPlanetListPane& list = MakeList();
    // Nothing in the way: the horizon question does not come up.
    state_->ObeyCommand(kHorizonCommand, nullptr);
    ASSERT_FALSE(state_->IsHorizonShown());
    const struct {
        const char* body;
        const char* undo;
        bool selectCentred;
    } cases[] = {{"Sun", "Undo Centre Sun", true},
                 {"Jupiter", "Undo Centre Planet", false},
                 {"Moon", "Undo Centre Satellite", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.body);
        SetSelectCentred(each.selectCentred);
        const double fieldOfView = view.GetFieldOfViewValue();
        const SavedGaze gaze = TakeGaze(view);
        const std::int32_t selected = state_->GetSelectionCount();
        list.SelectBody(&Body(each.body));
        list.CentreSelected();
        ASSERT_NE(view.GetViewSelection(), nullptr);
        EXPECT_EQ(view.GetViewSelection()->FindBodyRecord(), &Record(each.body));
        EXPECT_EQ(state_->GetSelectionCount() == 1 && state_->GetSelectedObject()->FindBodyRecord() == &Record(each.body),
                  each.selectCentred);
        EXPECT_EQ(UndoText(), each.undo);
        Undo();
        EXPECT_EQ(view.GetViewSelection(), nullptr);
        EXPECT_EQ(state_->GetSelectionCount(), selected);
        EXPECT_DOUBLE_EQ(view.GetFieldOfViewValue(), fieldOfView);
        const SavedGaze after = TakeGaze(view);
        EXPECT_NEAR(after.direction.longitude, gaze.direction.longitude, 1e-6);
        EXPECT_NEAR(after.direction.latitude, gaze.direction.latitude, 1e-6);
    }
}

// A planet below the horizon: the question, answered through the event
// loop. Hide hides the horizon as its own step; Don't Hide centres; Cancel
// leaves everything as it was.
TEST_F(PlanetListTest, CentringBelowTheHorizonAsksFirst)
{
    TSkyView& view = DrawnActiveView();
    TPlanetListPane& list = MakeList();
    TSolarBody* hidden = nullptr;
    for (const char* name : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
        TSolarBodySelection selection(Body(name));
        if (state_->IsBelowHorizon(selection)) {
            hidden = &Body(name);
            break;
        }
    }
    ASSERT_NE(hidden, nullptr) << "a planet below the horizon at this place and time";
    list.SelectBody(hidden);
    ScriptedEventSource source;
    std::string asked;
    const auto answer = [&source, &asked](std::int32_t button) {
        source.Add(true, [&asked, button] { alert_fixtures::ClickFrontQuestionButton(button, asked); });
    };

    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    app_->sounds.clear();
    answer(LDialogHandler::kMsgCancel);
    list.CentreSelected();
    EXPECT_EQ(asked, "\x93" + hidden->GetRecord()->GetName() +
                         "\x94 is beneath the current horizon. Do you want to hide the horizon before centering?");
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), steps);
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundCancel});

    answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    list.CentreSelected();
    EXPECT_EQ(UndoText(), "Undo Centre Planet");
    EXPECT_TRUE(state_->IsHorizonShown());
    Undo();

    app_->sounds.clear();
    answer(LDialogHandler::kMsgOK);
    list.CentreSelected();
    EXPECT_EQ(app_->sounds.front(), kSoundConfirm);
    EXPECT_FALSE(state_->IsHorizonShown());
    EXPECT_EQ(UndoText(), "Undo Centre Planet");
    Undo();
    EXPECT_EQ(UndoText(), "Undo Hide Horizon");
    Undo();
    EXPECT_TRUE(state_->IsHorizonShown());
}

// The Moon under a collapsed Earth finds the Earth's row, expanded its own;
// a click on the Moon in the sky selects its row.
TEST_F(PlanetListTest, FindsAndSelectsTheRowOfABody)
{
    Record("Earth").SetChildrenListed(false);
    TSkyView& view = DrawnActiveView();
    TPlanetListPane& list = MakeList();
    TableIndexT row = 0;
    ASSERT_TRUE(list.FindRowOfBody(&Body("Moon"), row));
    EXPECT_EQ(row, RowOf("Earth"));
    list.ExpandRow(ItemOf(kEarthId));
    ASSERT_TRUE(list.FindRowOfBody(&Body("Moon"), row));
    EXPECT_EQ(row, RowOf("Moon"));
    EXPECT_FALSE(list.FindRowOfBody(nullptr, row));

    const PlanetListForwardingPalette palette(list);
    view.SetSelection(std::make_unique<TSolarBodySelection>(Body("Moon")), false, false);
    EXPECT_EQ(list.GetSelectedBody(), &Body("Moon"));
}

// A double click presses 'Cntr', with Alt 'GoTh'; a disabled button does
// nothing.
TEST_F(PlanetListTest, ADoubleClickPressesTheWindowsButton)
{
    DrawnActiveView();
    MakeList();
    // Each read of the clock moves it on; the double-click time takes that
    // in.
    autoTicks_ = true;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(100000);
    ClickRow(RowOf("Mars"), 60);
    ClickRow(RowOf("Mars"), 60);
    EXPECT_EQ(centre_->presses, 1);
    EXPECT_EQ(goThere_->presses, 0);
    ticks_ += 200000;
    ClickRow(RowOf("Mars"), 60, Qt::AltModifier);
    ClickRow(RowOf("Mars"), 60, Qt::AltModifier);
    EXPECT_EQ(goThere_->presses, 1);
    ticks_ += 200000;
    centre_->Disable();
    ClickRow(RowOf("Mars"), 60);
    ClickRow(RowOf("Mars"), 60);
    EXPECT_EQ(centre_->presses, 1);
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
}

} // namespace
