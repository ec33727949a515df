/*
 * Checks the horizon's option set in three respects: the record it writes and reads back, the
 * values that SetDefaults and Reset give it, and the horizon command. The command tests run
 * against a fake sky state, and fakes record the undoable actions and palette refreshes. Outside
 * the local orientation the command asks a question in a modal loop, so a test queues its click
 * with Answer before it calls ObeyCommand. SetUp and TearDown install and remove the window system
 * and application which that loop needs.
 */
#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "framework/application/application.h"
#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "platform/qt/native_child_qt.h"
#include "platform/stacking_record.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/ports/layer_action.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// An observer standing on a body's surface, as far as the kind tells.
class StandingLocation : public TSpaceLocation {
public:
    // The kind is what separates this from a plain TSpaceLocation, for which the tests expect the
    // command to be disabled.
    explicit StandingLocation(TSkyStateInterface* owner) : TSpaceLocation(owner) { kind_ = 1; }
};

// A sky state with the planet flags of its planets layer.
class HorizonSkyState : public FakeSkyState {
public:
    HorizonSkyState()
    {
        planets.shown = true;
        SetLocation(std::make_unique<StandingLocation>(this));
    }
    // The pointer leads to the member itself, so a test that changes planets.shown is seen at the
    // next query.
    const TPlanetDisplayFlags* GetPlanetOptions() const override { return &planets; }

    FakePlanetDisplayFlags planets;
};

// The members stand in the order of the record's last four bytes, and the brace lists in the tests
// depend on that order. The defaulted comparison takes in a new member by itself.
struct HorizonFields {
    std::uint8_t style;
    bool scenery;
    bool compass;
    bool shadows;

    friend bool operator==(const HorizonFields&, const HorizonFields&) = default;
};

HorizonFields HorizonFieldsOf(const THorizonOptions& set)
{
    return {set.horizonStyle, set.showScenery, set.showCompass, set.sceneryShadows};
}

TEST(HorizonOptions, TheRecordHoldsStyleSceneryCompassAndShadowsInEveryVersion)
{
    ProgramResources resources;
    THorizonOptions set;
    set.SetDefaults();
    set.horizonStyle = kHorizonSeeThrough;
    set.showScenery = false;
    set.showCompass = true;
    set.sceneryShadows = false;
    // The same four bytes are expected in old and current versions, so a change that made one of
    // these fields depend on the version would fail here.
    for (const std::int32_t version : {1, 7, 8, kCurrentStreamVersion}) {
        SCOPED_TRACE(version);
        EXPECT_EQ((HorizonFields{2, false, true, false}), HorizonFieldsOf(*ReadBackRecord<THorizonOptions>(set, version)));
        LHandleStream stream;
        set.Write(stream, version);
        const std::int32_t length = stream.GetLength();
        std::uint8_t tail[4] {};
        // The fields close the record, so they are found by counting back from its end, whatever
        // length the part before them has. The marker has to be moved back because writing leaves
        // it behind the data.
        stream.SetMarker(length - 4, platform::PositionMode::FromStart);
        stream.ReadBlock(tail, 4);
        // See-through is stored as 2, scenery off as 0, compass on as 1 and shadows off as 0. The
        // plain numbers pin the stored form, so renumbering the style constants would fail here.
        EXPECT_EQ(std::vector<std::uint8_t>(tail, tail + 4), (std::vector<std::uint8_t>{2, 0, 1, 0}))
            << "style, scenery, compass, shadows";
    }
    const auto read = ReadBackRecord<THorizonOptions>(set, kCurrentStreamVersion);
    EXPECT_EQ(read->tag, THorizonOptions::kClassId);
    EXPECT_EQ(read->group, 4);
    LPascalString255 name;
    read->GetName(name);
    EXPECT_EQ(name.Text(), std::string("Horizon"));

    THorizonOptions copy;
    copy.CopyFrom(set);
    EXPECT_EQ(HorizonFieldsOf(set), HorizonFieldsOf(copy));
}

TEST(HorizonOptions, DefaultsDrawAFilledGroundWithCompassAndResetAnOutlineWithout)
{
    THorizonOptions set;
    // These fields are moved off their defaults first, so one that SetDefaults left alone would
    // show.
    set.horizonStyle = kHorizonSeeThrough;
    set.showScenery = set.sceneryShadows = false;
    set.lessDetailWhileScrolling = true;
    set.Hide();
    set.SetDefaults();
    EXPECT_EQ((HorizonFields{kHorizonFilled, true, true, true}), HorizonFieldsOf(set));
    EXPECT_TRUE(set.shown);
    EXPECT_FALSE(set.lessDetailWhileScrolling);
    set.showScenery = false;
    set.Hide();
    // Before this call the set is hidden, filled, without scenery and with the compass, so Reset
    // has to change all four; the shadows are on already and stay on.
    set.Reset();
    EXPECT_EQ((HorizonFields{kHorizonOutline, true, false, true}), HorizonFieldsOf(set));
    EXPECT_TRUE(set.shown);
}

// The horizon command against a sky state, with the program's texts and
// layouts, a framework application and scripted passes of the modal loop.
class HorizonCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::EnsureWidgetApplication();
        platform::SetWindowSystem(&system_);
        RegisterFrameworkClasses();
        app_ = std::make_unique<LApplication>();
        LCommander::SwitchTarget(app_.get());
        // Without this a question nobody answers would keep the modal loop waiting. Running out of
        // passes is recorded as a failure, and the front window is closed so that the loop can
        // end.
        source_.SetWhenExhausted([] {
            ADD_FAILURE() << "the question did not answer";
            if (LWindow* front = alert_fixtures::FrontWindow()) {
                front->ObeyCommand(LCommander::kCmdClose, nullptr);
            }
        });
        set_.SetDefaults();
    }
    // The application goes first, while the window system it was made under is still installed.
    // Then the command target and the window system are cleared, since both would otherwise point
    // at objects that end with this test.
    void TearDown() override
    {
        app_.reset();
        LCommander::SetTarget(nullptr);
        platform::SetWindowSystem(nullptr);
    }

    void Status(TSkyStateLayersInterface* state)
    {
        LPascalString255 text;
        // Cleared so that a result left by an earlier call cannot pass for this one.
        enabled_ = false;
        mark_ = 0;
        set_.FindCommandStatus(kHorizonCommand, state, enabled_, usesMark_, mark_, text);
    }

    // A pass that clicks a button of the question.
    void Answer(std::int32_t button)
    {
        // The click runs later, inside the modal loop that ObeyCommand starts. The button is
        // captured by value because this call has returned by then; asked_ receives the question's
        // text.
        source_.Add(true, [this, button] { alert_fixtures::ClickFrontQuestionButton(button, asked_); });
    }

    ProgramResources resources_;
    platform::StackingRecord system_;
    ScriptedEventSource source_;
    std::unique_ptr<LApplication> app_;
    FakeLayerActions actions_;
    FakeTogglerPalette toggler_;
    HorizonSkyState state_;
    THorizonOptions set_;
    bool enabled_ = false;
    bool usesMark_ = false;
    std::uint16_t mark_ = 0;
    std::string asked_;
};

TEST_F(HorizonCommand, IsEnabledOnlyOnASurfaceWithThePlanetsShownAndCheckedOnlyInTheLocalOrientation)
{
    // Without a sky state there is no orientation or location to test, so the mark follows from
    // the set being shown.
    Status(nullptr);
    EXPECT_TRUE(enabled_ && usesMark_);
    EXPECT_EQ(mark_, LWindow::kCheckMark);

    Status(&state_);
    EXPECT_TRUE(enabled_);
    EXPECT_EQ(mark_, LWindow::kCheckMark);
    state_.orientation = kCmdOrientEquatorial;
    Status(&state_);
    EXPECT_TRUE(enabled_);
    EXPECT_EQ(mark_, 0) << "shown, but not in the local orientation";
    state_.orientation = kCmdOrientLocal;
    state_.planets.shown = false;
    Status(&state_);
    EXPECT_FALSE(enabled_);
    state_.planets.shown = true;
    state_.SetLocation(std::make_unique<TSpaceLocation>(&state_));
    Status(&state_);
    EXPECT_FALSE(enabled_) << "a location in space has no horizon";
    LPascalString255 text;
    // enabled_ is still false from the Status call above, so this checks that a command number
    // other than the set's own does not turn it on.
    set_.FindCommandStatus(kHorizonCommand + 1, &state_, enabled_, usesMark_, mark_, text);
    EXPECT_FALSE(enabled_);
}

TEST_F(HorizonCommand, InTheLocalOrientationShowsAndHidesWithAnUndoableAction)
{
    ASSERT_TRUE(set_.ObeyCommand(kHorizonCommand, &state_));
    EXPECT_FALSE(set_.shown);
    EXPECT_TRUE(state_.changed);
    ASSERT_TRUE(set_.ObeyCommand(kHorizonCommand, &state_));
    EXPECT_TRUE(set_.shown);
    // The set starts shown, so the first command hides it (string 45) and the second shows it
    // (string 44).
    EXPECT_EQ((std::vector<FakeLayerActions::Made>{{kLayerActionStrings, 45}, {kLayerActionStrings, 44}}),
              actions_.made);
    LPascalString255 redo;
    LPascalString255 undo;
    state_.actions.front()->GetDescription(redo, undo);
    EXPECT_EQ(redo.Text(), std::string("Redo Hide Horizon"));
    state_.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ(undo.Text(), std::string("Undo Show Horizon"));
    // The orientation is local already, so nothing has to be asked of the sky state.
    EXPECT_TRUE(state_.skyCommands.empty());

    {
        // The key counts as held while this object lives; the block ends it before the next
        // command, which has to run without Shift.
        HeldShiftKey shift;
        ASSERT_TRUE(set_.ObeyCommand(kHorizonCommand, &state_));
    }
    EXPECT_TRUE(set_.labelsShown) << "Shift toggles the labels only";
    EXPECT_TRUE(set_.shown);
    // Still the two actions from before: toggling the labels adds none.
    EXPECT_EQ(actions_.made.size(), 2u);

    EXPECT_TRUE(set_.ObeyCommand(kHorizonCommand, nullptr));
    EXPECT_FALSE(set_.shown) << "toggled directly without a sky state";
}

TEST_F(HorizonCommand, InAnotherOrientationAsksFirst)
{
    // An action is made when the horizon's visibility changes. In the third case it is shown
    // already, so turning the orientation local makes none.
    const struct {
        const char* name;
        bool shownBefore;
        std::int32_t button;
        std::int32_t orientationAfter;
        bool shownAfter;
        std::size_t actions;
    } cases[] = {
        {"Cancel changes nothing", false, 901, kCmdOrientEquatorial, false, 0},
        {"Change Orientation turns local and shows", false, 900, kCmdOrientLocal, true, 1},
        {"Change Orientation only turns local when shown", true, 900, kCmdOrientLocal, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The set, the sky state and the fakes are shared by the cases, so each pass puts back
        // what the one before it changed.
        actions_.made.clear();
        state_.orientation = kCmdOrientEquatorial;
        c.shownBefore ? set_.Show() : set_.Hide();
        // The counter runs on through the cases, so the growth is compared and not the total.
        const int refreshedBefore = toggler_.refreshed;
        // Has to be queued first: ObeyCommand does not return until the question is answered.
        Answer(c.button);
        ASSERT_TRUE(set_.ObeyCommand(kHorizonCommand, &state_));
        EXPECT_EQ(asked_,
                  "To view the local horizon you need to be using a local orientation. Do you want the orientation "
                  "changed?");
        EXPECT_EQ(state_.orientation, c.orientationAfter);
        EXPECT_EQ(set_.shown, c.shownAfter);
        EXPECT_EQ(actions_.made.size(), c.actions);
        if (c.actions == 0) {
            EXPECT_GT(toggler_.refreshed, refreshedBefore) << "the palette shows the state kept";
        }
        EXPECT_EQ(alert_fixtures::FrontWindow(), nullptr) << "the question is gone";
    }
}

} // namespace
