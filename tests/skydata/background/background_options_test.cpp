/*
 * Checks the background's option set: what a written record gives back, what defaults, reset and
 * copying leave in it, and how its daylight command is offered and obeyed. The command tests share
 * a fixture that pairs the set with a sky state and change one condition of that state at a time.
 * A null state is a case of its own, in which the command stays enabled and toggles the set
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "astro/planet_surface_location.h"
#include "framework/windows/window.h"
#include "skydata/background/background_options.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"

namespace {

TEST(BackgroundOptions, RecordsOfVersionsFiveAndSixKeepDaylightAndGlow)
{
    // Glow is switched off so that the two record versions can be told apart: version 6 gives back
    // false, version 5 gives back true.
    TBackgroundOptions set;
    set.SetDaylight();
    set.horizonGlow = false;
    const auto current = ReadBackRecord<TBackgroundOptions>(set, 6);
    EXPECT_TRUE(current->IsDaylight());
    EXPECT_FALSE(current->horizonGlow);
    const auto older = ReadBackRecord<TBackgroundOptions>(set, 5);
    EXPECT_TRUE(older->IsDaylight());
    EXPECT_TRUE(older->horizonGlow) << "a record without the flag glows";
    // Reading daylight back as off shows that the true values above came from the record and not
    // from a starting value.
    set.ClearDaylight();
    EXPECT_FALSE(ReadBackRecord<TBackgroundOptions>(set, 6)->IsDaylight());
    EXPECT_EQ(current->tag, TBackgroundOptions::kClassId);
    EXPECT_EQ(current->id, 1000);
}

TEST(BackgroundOptions, DefaultsTurnDaylightOnAndResetTurnsItOff)
{
    FakeTogglerPalette palette;
    TBackgroundOptions set;
    // Shown and without glow, the set differs from its defaults in both, so SetDefaults has to
    // change them.
    set.Show();
    set.horizonGlow = false;
    set.SetDefaults();
    EXPECT_FALSE(set.shown);
    EXPECT_TRUE(set.lessDetailWhileScrolling);
    EXPECT_TRUE(set.IsDaylight());
    EXPECT_TRUE(set.horizonGlow);
    set.Reset();
    EXPECT_FALSE(set.shown);
    EXPECT_FALSE(set.IsDaylight());
    EXPECT_TRUE(set.horizonGlow);

    // Reset has left daylight off, so clearing it again changes nothing, while setting it is a
    // real change and refreshes the palette once.
    const int before = palette.refreshed;
    set.ClearDaylight();
    EXPECT_EQ(palette.refreshed, before) << "no change, no refresh";
    set.SetDaylight();
    EXPECT_EQ(palette.refreshed, before + 1);

    TBackgroundOptions copy;
    set.horizonGlow = false;
    copy.CopyFrom(set);
    EXPECT_TRUE(copy.IsDaylight());
    EXPECT_FALSE(copy.horizonGlow);
}

// The daylight command of a set owned by a sky on the Earth.
class DaylightCommand : public SurfaceSky {
protected:
    DaylightCommand()
    {
        Place(4);
        // The command is disabled while this flag is off, so the tests start with it on.
        state_.options.shown = true;
    }

    struct Status {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
    };
    Status StatusOf(TSkyStateLayersInterface* state, std::int32_t command = kCmdDaylight)
    {
        Status status;
        LPascalString255 text;
        set_.FindCommandStatus(command, state, status.enabled, status.usesMark, status.mark, text);
        return status;
    }

    ProgramResources resources_;
    TBackgroundOptions set_;
};

TEST_F(DaylightCommand, IsEnabledWhereADaylitSkyCanBeSeen)
{
    set_.SetDaylight();
    Status status = StatusOf(&state_);
    EXPECT_TRUE(status.enabled);
    EXPECT_TRUE(status.usesMark);
    EXPECT_EQ(status.mark, LWindow::kCheckMark);
    state_.chartView = true;
    EXPECT_FALSE(StatusOf(&state_).enabled) << "chart colours";
    state_.chartView = false;
    state_.options.shown = false;
    EXPECT_FALSE(StatusOf(&state_).enabled) << "planets hidden";
    state_.options.shown = true;
    Place(6);
    EXPECT_TRUE(StatusOf(&state_).enabled) << "the red sky";
    Place(9);
    EXPECT_FALSE(StatusOf(&state_).enabled) << "no daylit sky on Jupiter";
    // The sky still stands where the command was just found disabled, so only the null state can
    // account for its being enabled here.
    set_.ClearDaylight();
    status = StatusOf(nullptr);
    EXPECT_TRUE(status.enabled) << "without a sky state";
    EXPECT_EQ(status.mark, 0);
    EXPECT_FALSE(StatusOf(&state_, kCmdDaylight + 1).enabled);
}

TEST_F(DaylightCommand, PostsAnUndoableDaylightAction)
{
    FakeLayerActions actions;
    set_.ClearDaylight();
    ASSERT_TRUE(set_.ObeyCommand(kCmdDaylight, &state_));
    EXPECT_TRUE(set_.IsDaylight());
    EXPECT_TRUE(state_.changed);
    ASSERT_TRUE(set_.ObeyCommand(kCmdDaylight, &state_));
    EXPECT_FALSE(set_.IsDaylight());
    // Switching on makes the action with string 34, switching off the one with string 35.
    EXPECT_EQ(actions.made, (std::vector<FakeLayerActions::Made> {{kLayerActionStrings, 34}, {kLayerActionStrings, 35}}));
    // The last action switched daylight off, so undoing it brings daylight back; the first one
    // switched it on and describes itself as Show Daylight.
    state_.actions.back()->Undo();
    EXPECT_TRUE(set_.IsDaylight());
    LPascalString255 redo;
    LPascalString255 undo;
    state_.actions.front()->GetDescription(redo, undo);
    EXPECT_EQ(undo.Text(), "Undo Show Daylight");
    EXPECT_EQ(redo.Text(), "Redo Show Daylight");

    EXPECT_TRUE(set_.ObeyCommand(kCmdDaylight, nullptr));
    EXPECT_FALSE(set_.IsDaylight()) << "toggled directly without a sky state";
    EXPECT_FALSE(set_.ObeyCommand(kCmdDaylight + 1, &state_));
}

} // namespace
