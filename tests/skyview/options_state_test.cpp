/*
 * Sends Use Options commands to a sky state and checks the note shown, the state's written bytes
 * and its undo count. One good options file is saved, and three unreadable ones are made from its
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "skydata/options/option_set.h"
#include "skyview/options_manager.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/sky_fixture.h"

namespace {

using OptionsFileOnStateTest = SkyFixture;

// A Use Options item whose file cannot be read leaves the sky and its undo
// history as they were; one that reads changes the sky in one undoable step.
TEST_F(OptionsFileOnStateTest, UnreadableItemsLeaveTheSkyAndItsHistory)
{
    OptionsMenuBar bar;
    OptionsFileAlerts alerts;
    OnDutyApplication application;
    std::unique_ptr<TSkyState> state = MakeState();

    std::filesystem::create_directories(config_.OptionsFolder());
    for (TOptionSet* set : manager_->GetCurrentSets()) {
        set->ToggleShown();
    }
    manager_->SaveOptionsFile(config_.OptionsFolder() / "Deep Sky.ovo");
    // Puts the current sets back, so that the toggled values exist only in the file.
    manager_->RestoreDefaults();
    // The first four bytes hold the version; the rest is reused behind other versions.
    const std::string list = ReadWholeFile(config_.OptionsFolder() / "Deep Sky.ovo").substr(4);
    // The braces make a string of four chars, zero bytes included; a C string literal would end at
    // the first zero.
    const std::string version2 {0, 0, 0, 2};
    const std::string version21 {0, 0, 0, 21};
    WriteWholeFile(config_.OptionsFolder() / "New.ovo", version21 + list);
    WriteWholeFile(config_.OptionsFolder() / "Old.ovo", version2 + list);
    // The version is accepted here, but the list breaks off after 40 bytes.
    WriteWholeFile(config_.OptionsFolder() / "Short.ovo", std::string {0, 0, 0, 20} + list.substr(0, 40));
    manager_->BuildUseOptionsMenu();

    const std::string before = WriteSkyStateBytes(*state);
    const struct {
        std::int32_t command;
        std::int16_t item;
    } refusals[] = {{4702, 3}, {4703, 2}, {4704, 6}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.command);
        OptionsFileAlerts::Items().clear();
        // The command counts as obeyed even when the file is refused.
        EXPECT_TRUE(state->ObeyCommand(refusal.command, nullptr));
        EXPECT_EQ(OptionsFileAlerts::Items(), std::vector<std::int16_t>{refusal.item});
        EXPECT_EQ(WriteSkyStateBytes(*state), before);
        EXPECT_EQ(state->GetUndoHistory().GetCount(), 0);
    }

    OptionsFileAlerts::Items().clear();
    EXPECT_TRUE(state->ObeyCommand(4701, nullptr));
    EXPECT_TRUE(OptionsFileAlerts::Items().empty());
    EXPECT_NE(WriteSkyStateBytes(*state), before);
    EXPECT_EQ(state->GetUndoHistory().GetCount(), 1);
}

} // namespace
