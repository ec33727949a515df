/*
 * Builds the toolbar of a sky window from two fixed tables: the buttons it starts with and the
 * commands offered when it is customised. A button's image number also selects its tool tip. Undo
 * and Redo get their tips at the moment they are asked for, from the undo history of the window's
 * state, so that state has to outlive the toolbar.
 */
#include "skyview/sky_window_toolbar.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "astro/ports/preference_records.h"
#include "framework/commands/commander.h"
#include "framework/windows/window_toolbar.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"

namespace sky_toolbar {

namespace {

// A button of the initial bar: its image (its tool tip follows from it) and
// its command; kSeparator marks a separator.
struct InitialButton {
    std::int32_t image;
    std::int32_t command;
};

constexpr std::int32_t kSeparator = -1;

// The array's length is kInitialButtonCount, 36 with the separators, and has to change along with
// the list: a longer list does not compile, and a shorter one is filled up with entries of image 0
// and command 0.
constexpr std::array<InitialButton, kInitialButtonCount> kInitialButtons {{
    {3, LCommander::kCmdUndo}, {4, kCmdRedo}, {kSeparator, 0},
    {5, 102}, {6, 103}, {7, 105}, {kSeparator, 0},
    {11, 4001}, {12, 4002}, {kSeparator, 0},
    {9, 4004}, {45, 4015}, {44, 4003}, {kSeparator, 0},
    {27, 6111}, {29, 6113}, {28, 6112}, {30, 6114}, {46, 6124}, {kSeparator, 0},
    {8, 4500}, {42, 4010}, {kSeparator, 0},
    {35, 5002}, {43, 5001}, {39, 5201}, {40, 5205}, {41, 5204}, {38, 6005},
    {23, 6001}, {24, 6002}, {25, 6003}, {26, 6004}, {kSeparator, 0},
    {36, 5814}, {37, 5815},
}};

// The commands of the buttons with images 0 to 45, in the order the
// customisation menu offers them; 0 marks an image whose command no menu
// has, which is not offered.
constexpr std::array<std::int32_t, 46> kOfferedCommands {
    112, 113, 114, LCommander::kCmdUndo, kCmdRedo, 102, 103, 105, 4500, 4004,
    109, 4001, 4002, 6100, 6101, 6102, 6103, 6104, 6106, 6107,
    6108, 6109, 6110, 6001, 6002, 6003, 6004, 6111, 6112, 6113,
    6114, 0, 0, 0, 0, 5002, 5809, 5810, 6005, 5201,
    5205, 5204, 4010, 5001, 4003, 4015,
};

std::string ToolTipOf(std::int32_t image)
{
    // Image 45, for example, has the text with id 1045.
    return LWindowToolbar::LoadToolTipText(static_cast<std::int16_t>(kFirstToolTipID + image));
}

// The menu text the state's history gives the step now, up to its tab.
std::string StepText(TSkyState& state, std::int32_t command)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    // The status points at these locals, whose answers are dropped. The history is asked for its
    // effect on gUndoText and gRedoText, which are read afterwards.
    SCommandStatus status {&enabled, &usesMark, &mark, &name, command};
    TUndoHistory& history = state.GetUndoHistory();
    if (command == LCommander::kCmdUndo) {
        history.FindUndoStatus(status);
    } else {
        history.FindRedoStatus(status);
    }
    const std::string_view text = (command == LCommander::kCmdUndo ? gUndoText : gRedoText).Text();
    // Without a tab, find returns npos and substr keeps the whole text. "Undo Move\tCtrl+Z"
    // becomes "Undo Move".
    return std::string(text.substr(0, text.find('\t')));
}

} // namespace

LWindowToolbar& MakeSkyWindowToolbar(LWindow& window, TSkyState& state)
{
    auto* toolbar = new LWindowToolbar(window);
    window.SetToolbar(toolbar);
    toolbar->LoadImageStrip(kImageStripID);
    for (const InitialButton& button : kInitialButtons) {
        if (button.image == kSeparator) {
            toolbar->AddSeparator();
        } else {
            toolbar->AddButton(button.command, button.image, ToolTipOf(button.image));
        }
    }
    // The state is captured by reference and read whenever a tip is wanted, so the text follows
    // the history. Other commands get no answer here.
    toolbar->SetToolTipAsker([&state](std::int32_t command) -> std::optional<std::string> {
        if (command == LCommander::kCmdUndo || command == kCmdRedo) {
            return StepText(state, command);
        }
        return std::nullopt;
    });
    std::vector<platform::ToolbarOffer> offers;
    for (std::size_t image = 0; image < kOfferedCommands.size(); ++image) {
        // Of the 46 entries, the four zeros at images 31 to 34 are passed over, which leaves the
        // 42 of kOfferedButtonCount.
        if (kOfferedCommands[image] != 0) {
            const auto cell = static_cast<std::int32_t>(image);
            offers.push_back({kOfferedCommands[image], cell, ToolTipOf(cell)});
        }
    }
    toolbar->SetCustomisationList(std::move(offers));
    // A toolbar switched off in the preferences is still built in full, just hidden; the window's
    // layout then gives it no room.
    toolbar->SetVisible(LoadedPreferenceRecords().savedState.toolbar != 0);
    return *toolbar;
}

} // namespace sky_toolbar
