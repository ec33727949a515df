#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "objectui/find_dialogs_port.h"
#include "objectui/finder_layer_walk.h"
#include "framework/panes/icon_pane.h"
#include "skydata/layers/sky_layer_type.h"
#include "platform/four_cc.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_view.h"
#include "tests/objectui/finder_fixture.h"
#include "tests/support/sky_fakes.h"

namespace {

const std::string kFinderNothingMoreText = "No more sky objects matching the search criteria were found.";
const std::string kFinderNothingText = "No sky objects matching the search criteria were found.";

std::string FinderTextOf(const char* typed)
{
    LPascalString255 text(typed);
    TFinder::MakeSearchText(text);
    return std::string(text.Text());
}

TEST(FinderTextTest, TypedTextIsTrimmedAndUpperCased)
{
    EXPECT_EQ(FinderTextOf("  ori  "), "ORI");
    EXPECT_EQ(FinderTextOf("sirius"), "SIRIUS");
    EXPECT_EQ(FinderTextOf("\xE9"), "\xC9") << "é becomes É in the program's character set";
    EXPECT_EQ(FinderTextOf("   "), "");
    EXPECT_EQ(FinderTextOf("m 31"), "M 31");
}

// The walk over layers A (two hits), B (none) and C (one), in a list that
// changes between searches: a layer inserted before the last hit's layer,
// and one removed after it, leave the walk on that layer.
TEST(FinderLayerWalkTest, ContinuesAtTheLayerOfTheLastHitWhereverItNowStands)
{
    FakeSkyState state;
    TestLayerType type(1, 1);
    const FixedVector3 at {0, 0, 0x7FFFFFFF};
    FinderWalkLayer a(state, type, {"HIT A1", "MISS", "HIT A2"}, at);
    FinderWalkLayer b(state, type, {"MISS"}, at);
    FinderWalkLayer c(state, type, {"HIT C1"}, at);
    FinderWalkLayer inserted(state, type, {"HIT I1"}, at);
    FakeFinder finder(TFinderInterface::kAllKindsItem, "hit");
    const auto name = [](const std::unique_ptr<TSkyObjectSelection>& object) {
        return object != nullptr ? static_cast<FinderTestObject&>(*object).name : std::string("none");
    };

    TFinderLayerWalk walk;
    std::vector<TSkyLayer*> layers {&a, &b, &c};
    walk.Restart(layers);
    EXPECT_EQ(name(walk.Next(layers, finder, false)), "HIT A1");
    EXPECT_EQ(walk.GetLastLayerPosition(), 0);
    layers.insert(layers.begin(), &inserted);
    EXPECT_EQ(name(walk.Next(layers, finder, true)), "HIT A2") << "not the inserted layer's I1";
    EXPECT_EQ(walk.GetLastLayerPosition(), 1);
    layers.erase(layers.begin() + 2);
    EXPECT_EQ(name(walk.Next(layers, finder, true)), "HIT C1");
    EXPECT_EQ(walk.GetLastLayerPosition(), 2);
    EXPECT_EQ(name(walk.Next(layers, finder, true)), "none");
    EXPECT_EQ(finder.spins, 5) << "the icon turns before each layer asked";

    // The last hit's layer gone: a continued walk starts at the first layer.
    layers = {&inserted, &a};
    EXPECT_EQ(name(walk.Next(layers, finder, true)), "HIT I1");
    walk.Restart(layers);
    EXPECT_EQ(name(walk.Next(layers, finder, false)), "HIT I1");
    EXPECT_EQ(name(walk.Next(layers, finder, true)), "HIT A1") << "every layer's own walk restarted";
}

class FinderTest : public FinderFixture {};

TEST_F(FinderTest, NameMatchesTheTextAnywhereInTheName)
{
    // Without any view the text is taken and nothing is searched.
    Finder().FindTypedText(LPascalString255("r"), TFinderInterface::kAllKindsItem);
    for (const char* name : {"R", "SIRIUS", "ORION", "BETELGEUSE R"}) {
        EXPECT_TRUE(Finder().NameMatches(LPascalString255(name))) << name;
    }
    EXPECT_FALSE(Finder().NameMatches(LPascalString255("VEGA")));
    EXPECT_FALSE(Finder().NameMatches(LPascalString255("")));
}

// Find, Find Again and the end of the walk: item 22 after sound 9004, and
// Find Again disabled; a new Find restarts every walk.
TEST_F(FinderTest, FindAndFindAgainWalkTheLayersInOrder)
{
    TSkyView& view = View();
    AddWalkLayer({"Alpha One", "Beta", "Alpha Two"});
    AddWalkLayer({"Gamma"});
    AddWalkLayer({"Alpha Three"});
    EXPECT_TRUE(Finder().FindAgainDisabled(view)) << "before any search";

    Finder().FindTypedText(LPascalString255(" alpha "), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(LockedName(), "Alpha One");
    EXPECT_FALSE(Finder().FindAgainDisabled(view));
    Finder().FindAgain(view);
    EXPECT_EQ(LockedName(), "Alpha Two");
    Finder().FindAgain(view);
    EXPECT_EQ(LockedName(), "Alpha Three");
    EXPECT_EQ(Finder().GetLastLayerPosition(), 2);

    app_->sounds.clear();
    Answer(LDialogHandler::kMsgOK);
    Finder().FindAgain(view);
    EXPECT_EQ(asked_, kFinderNothingMoreText);
    ASSERT_FALSE(app_->sounds.empty());
    EXPECT_EQ(app_->sounds.front(), kSoundNothingFound);
    EXPECT_EQ(LockedName(), "Alpha Three") << "the view stays as it was";
    EXPECT_TRUE(Finder().FindAgainDisabled(view));

    Finder().FindTypedText(LPascalString255("alpha"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(LockedName(), "Alpha One");

    Answer(LDialogHandler::kMsgOK);
    Finder().FindTypedText(LPascalString255("delta"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(asked_, kFinderNothingText);
    EXPECT_TRUE(unexpectedAlerts_.empty());
}

// The Find half of the object dialogs, with the Go To half left out.
class FinderDialogsPort final : public TFindDialogsPort {
public:
    void OpenGoToDialog() override {}
};

// The sky view's commands reach the finder through the port: Find opens
// the dialog, Find Again goes on, and it can while the walk finds.
TEST_F(FinderTest, TheDialogsPortOpensFindAndGoesOn)
{
    TSkyView& view = View();
    AddWalkLayer({"Alpha One", "Alpha Two"});
    FinderDialogsPort port;
    EXPECT_FALSE(port.CanFindAgain(view)) << "before the finder exists";
    port.OpenFindDialog(view);
    EXPECT_TRUE(Finder().GetFindDialog().IsVisible());
    EXPECT_FALSE(port.CanFindAgain(view));
    Finder().FindTypedText(LPascalString255("alpha"), TFinderInterface::kAllKindsItem);
    EXPECT_TRUE(port.CanFindAgain(view));
    port.FindAgain(view);
    EXPECT_EQ(LockedName(), "Alpha Two");
}

// Blank text only hides the dialog; nothing is searched or reported.
TEST_F(FinderTest, BlankTextOnlyHidesTheDialog)
{
    TSkyView& view = View();
    FinderWalkLayer& layer = AddWalkLayer({"Alpha"});
    Finder().OpenDialog(view);
    ASSERT_TRUE(Finder().GetFindDialog().IsVisible());
    for (const char* blank : {"", "   "}) {
        Finder().OpenDialog(view);
        Finder().FindTypedText(LPascalString255(blank), TFinderInterface::kAllKindsItem);
        EXPECT_FALSE(Finder().GetFindDialog().IsVisible()) << '"' << blank << '"';
    }
    EXPECT_EQ(layer.asked, 0);
    EXPECT_TRUE(unexpectedAlerts_.empty());
}

// With the kind "Messier" the sky's constellations and stars are passed
// over, though "ORI" is in Orion's name and in its stars'.
TEST_F(FinderTest, AKindSearchesOnlyItsLayers)
{
    TSkyView& view = View();
    Finder().GetFindDialog();
    std::int16_t messier = TSkyLayerType::kNoFindCategory;
    for (std::int32_t position = 1; position <= types_->Count(); ++position) {
        TSkyLayerType* type = types_->TypeAt(position);
        LPascalString255 name;
        type->GetName(name);
        if (std::string(name.Text()).find("Messier") != std::string::npos) {
            messier = type->findMenuItem;
        }
    }
    ASSERT_NE(messier, TSkyLayerType::kNoFindCategory);
    // Should the object stand below the horizon, it is found all the same.
    Answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    Finder().FindTypedText(LPascalString255("ori"), messier);
    ASSERT_NE(view.GetViewSelection(), nullptr);
    LPascalString255 name(LockedName().c_str());
    name.ToUpper();
    const std::string found(name.Text());
    EXPECT_EQ(found.substr(0, 1), "M") << found;
    EXPECT_NE(found.find("ORI"), std::string::npos) << found;
}

// Find Again belongs to the view searched last: another view, the view
// closed, or a new view where the old one stood, inherit nothing.
TEST_F(FinderTest, FindAgainBelongsToTheSearchedViewByItsSerial)
{
    TSkyView& view = View();
    AddWalkLayer({"Alpha One", "Alpha Two"});
    TSkyView& other = MakeSkyView();
    Finder().OpenDialog(view);
    Finder().FindTypedText(LPascalString255("alpha"), TFinderInterface::kAllKindsItem);
    EXPECT_FALSE(Finder().FindAgainDisabled(view));
    EXPECT_TRUE(Finder().FindAgainDisabled(other));

    const std::uint32_t serial = view.GetSerial();
    CloseSkyView(view);
    TSkyView& next = MakeSkyView();
    EXPECT_NE(next.GetSerial(), serial);
    EXPECT_TRUE(Finder().FindAgainDisabled(next));

    // The dialog's search goes to the active view once the searched one is
    // gone.
    SetActiveSkyView(&next);
    Finder().FindTypedText(LPascalString255("alpha"), TFinderInterface::kAllKindsItem);
    ASSERT_NE(next.GetViewSelection(), nullptr);
    EXPECT_FALSE(Finder().FindAgainDisabled(next));
}

// A plug-in's request searches any kind for its name and leaves the typed
// search as it was.
TEST_F(FinderTest, APlugInsRequestKeepsTheTypedSearch)
{
    TSkyView& view = View();
    FinderWalkLayer& layer = AddWalkLayer({"Alpha", "Beta"});
    constexpr std::int16_t kMessierLikeKind = 3;
    Finder().FindTypedText(LPascalString255("alpha"), kMessierLikeKind);
    EXPECT_EQ(layer.lastKind, kMessierLikeKind);

    const FindOptions options {.pan = false, .magnify = true};
    Finder().SearchForName(view, LPascalString255("beta"), false, &options);
    EXPECT_EQ(LockedName(), "Beta");
    EXPECT_EQ(layer.lastKind, TFinderInterface::kAllKindsItem);
    EXPECT_EQ(std::string(Finder().GetSearchText().Text()), "ALPHA");
    EXPECT_EQ(Finder().GetKindItem(), kMessierLikeKind);
}

// No layer matches: a plug-in's answer runs a second pass under its name,
// the typed text coming back afterwards; an answer of one character runs
// none; a position with nothing found is a bare point.
TEST_F(FinderTest, PlugInsSupplyAnotherNameOrAPosition)
{
    TSkyView& view = View();
    AddWalkLayer({"M31", "M32"});
    FinderPlugIns plugIns;
    plugIns.answer = " m31 ";
    Finder().OpenDialog(view);
    Finder().FindTypedText(LPascalString255("my bookmark"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(plugIns.resets, 1);
    EXPECT_EQ(plugIns.asked, (std::vector<std::string> {"MY BOOKMARK"}));
    EXPECT_EQ(LockedName(), "M31");
    EXPECT_EQ(std::string(Finder().GetSearchText().Text()), "MY BOOKMARK");

    plugIns.answer = "m";
    plugIns.asked.clear();
    Finder().OpenDialog(view);
    Answer(LDialogHandler::kMsgOK);
    Finder().FindTypedText(LPascalString255("nowhere"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(plugIns.asked.size(), 1u) << "one round";
    EXPECT_EQ(asked_, kFinderNothingText);

    plugIns.answer = "unknown to every layer";
    plugIns.position = FixedVector3 {0x40000000, 0, 0};
    Finder().OpenDialog(view);
    sky_->SetSelection(std::make_unique<FinderTestObject>(Above(), "Selected"));
    Finder().FindTypedText(LPascalString255("my position"), TFinderInterface::kAllKindsItem);
    auto* point = dynamic_cast<TSkyPointSelection*>(view.GetViewSelection());
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->direction.x, 0x7FFFFFFF, 4) << "normalised";
    EXPECT_FALSE(sky_->HasSelection()) << "a bare position is never the sky's selection";
    EXPECT_TRUE(unexpectedAlerts_.empty());
}

TEST_F(FinderTest, WithoutAPlugInManagerNothingIsAsked)
{
    View();
    AddWalkLayer({"Alpha"});
    Finder().SetPlugInPosition({0x40000000, 0, 0});
    Answer(LDialogHandler::kMsgOK);
    Finder().FindTypedText(LPascalString255("my bookmark"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(asked_, kFinderNothingText);
    EXPECT_EQ(View().GetViewSelection(), nullptr);
}

// A walk that throws leaves the wait cursor restored, the icon hidden and
// the view as it was; the error goes on to the caller.
TEST_F(FinderTest, AThrowingLayerLeavesEverythingAsItWas)
{
    TSkyView& view = View();
    AddWalkLayer({"Beta"});
    FinderWalkLayer& failing = AddWalkLayer({"Alpha"});
    failing.throws = true;
    FinderWaitCursorCount cursor;
    const platform::ScopedInstall<platform::WaitCursorSink> installedCursor(&cursor);
    Finder().OpenDialog(view);
    const double fieldOfView = view.GetFieldOfViewValue();
    const std::int32_t steps = sky_->GetUndoHistory().GetCount();

    EXPECT_THROW(Finder().FindTypedText(LPascalString255("alpha"), TFinderInterface::kAllKindsItem),
                 platform::CodeException);
    EXPECT_EQ(cursor.pushed, 1);
    EXPECT_EQ(cursor.popped, 1);
    ASSERT_NE(Finder().GetFindDialog().GetSpinPane(), nullptr);
    EXPECT_FALSE(Finder().GetFindDialog().GetSpinPane()->IsVisible());
    EXPECT_TRUE(Finder().GetFindDialog().IsVisible());
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_DOUBLE_EQ(view.GetFieldOfViewValue(), fieldOfView);
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), steps);
}

// One Undo after a find gives back the field of view, the gaze, the
// view's lock and the sky's selection.
TEST_F(FinderTest, OneUndoRestoresTheViewAndTheSelection)
{
    TSkyView& view = View();
    records_.preferences.magnifyFoundObjects = 1;
    FixedVector3 aside = Above();
    aside.x += aside.x > 0 ? -0x08000000 : 0x08000000;
    FixedNormalizeVector(aside);
    AddWalkLayer({"Target"}, aside);
    view.SetSelection(std::make_unique<FinderTestObject>(Above(), "Locked"), false, false);
    sky_->SetSelection(std::make_unique<FinderTestObject>(Above(), "Selected"));
    const double fieldOfView = view.GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(view);

    Finder().FindTypedText(LPascalString255("target"), TFinderInterface::kAllKindsItem);
    ASSERT_EQ(LockedName(), "Target");
    EXPECT_EQ(UndoText(), "Undo Find & Lock");
    ASSERT_NE(sky_->GetSelectedObject(), nullptr);
    LPascalString255 selected;
    sky_->GetSelectedObject()->GetName(selected, *sky_);
    EXPECT_EQ(std::string(selected.Text()), "Target") << "the select-found flag is on";

    Undo();
    EXPECT_EQ(LockedName(), "Locked");
    ASSERT_NE(sky_->GetSelectedObject(), nullptr);
    sky_->GetSelectedObject()->GetName(selected, *sky_);
    EXPECT_EQ(std::string(selected.Text()), "Selected");
    EXPECT_NEAR(view.GetFieldOfViewValue(), fieldOfView, 1e-9);
    const SavedGaze after = TakeGaze(view);
    EXPECT_NEAR(after.direction.longitude, gaze.direction.longitude, 1e-6);
    EXPECT_NEAR(after.direction.latitude, gaze.direction.latitude, 1e-6);
}

// An object below the filled horizon: the question names it in quotes.
// Hide hides the horizon as its own step before the find's; Don't Hide
// finds with the horizon shown; Cancel changes nothing but the walk.
TEST_F(FinderTest, BelowTheHorizonTheQuestionComesFirst)
{
    TSkyView& view = View();
    AddWalkLayer({"Deep One", "Deep Two", "Deep Three"}, Below());
    ASSERT_TRUE(sky_->IsHorizonShown());
    const std::int32_t steps = sky_->GetUndoHistory().GetCount();

    app_->sounds.clear();
    Answer(LDialogHandler::kMsgCancel);
    Finder().FindTypedText(LPascalString255("deep"), TFinderInterface::kAllKindsItem);
    EXPECT_EQ(asked_, "\x93" "Deep One\x94 is beneath the current horizon. Do you want to hide the horizon before "
                      "centering?");
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), steps);
    EXPECT_EQ(app_->sounds.back(), kSoundCancel);

    Answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    Finder().FindAgain(view);
    EXPECT_EQ(LockedName(), "Deep Two") << "Cancel left the walk past Deep One";
    EXPECT_TRUE(sky_->IsHorizonShown());
    EXPECT_EQ(UndoText(), "Undo Find & Lock");
    Undo();

    app_->sounds.clear();
    Answer(LDialogHandler::kMsgOK);
    Finder().FindAgain(view);
    EXPECT_EQ(app_->sounds.front(), kSoundConfirm);
    EXPECT_EQ(LockedName(), "Deep Three");
    EXPECT_FALSE(sky_->IsHorizonShown());
    EXPECT_EQ(UndoText(), "Undo Find & Lock");
    Undo();
    EXPECT_EQ(UndoText(), "Undo Hide Horizon");
    Undo();
    EXPECT_TRUE(sky_->IsHorizonShown());
    EXPECT_TRUE(unexpectedAlerts_.empty());
}

} // namespace
