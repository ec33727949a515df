/*
 * Drives the Magnitude dialog through its panes and buttons and reads the outcome from the sky
 * state, the undo history, the shared option sets and the defaults file. Most checks compare
 * option-set lists as bytes: a list is taken before the dialog acts and again after, so a change
 * to any written field shows. Taking such a list from a sky first captures that sky into the
 * manager's current sets, overwriting what was there, while the open dialog works on its own copy.
 * Closing and destruction are separate steps: a closed dialog can still be queried until the
 * deferred objects are destroyed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/magnitude_dialog.h"
#include "app/magnitude_dialog_opening.h"
#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/io/handle_stream.h"
#include "framework/windows/window.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "platform/tool_tips.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/messier/messier_options.h"
#include "skydata/stars/star_options.h"
#include "skyview/layer_actions.h"
#include "skyview/options_file.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/settings_action.h"
#include "skyview/undo_history.h"
#include "tests/app/magnitude_dialog_fixture.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

std::string MagnitudeFileBytes(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as stored, without newline translation. A file that cannot be
    // opened yields an empty string rather than an error, so callers must check for that
    // themselves.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MagnitudeTitleOf(const LWindow& window)
{
    LPascalString255 title;
    window.GetDescriptor(title);
    return std::string(title.Text());
}

// Hides a layer of the sky as the Display menu does: its 'LAYE' action.
void HideMagnitudeTestLayer(TSkyState& state, std::int32_t layerId)
{
    // The layer must exist and be shown beforehand. A failed ASSERT here returns from this helper
    // alone; the calling test goes on.
    TSkyLayer* layer = state.FindLayerEntry(layerId);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->options->shown);
    // Posting also carries the action out, as the check after it shows, and leaves one more entry
    // in the sky's undo history.
    state.PostAction(std::make_unique<TLayerAction>(state, *layer->options, kViewActionRedoStrings, 39, false));
    ASSERT_FALSE(layer->options->shown);
}

// The Options dialog's effect on a sky, as its OK leaves it: the sky's list
// kept, one set changed in the current sets, applied, and a 'SETT' action
// ("Options") posted with the kept list.
void ChangeMagnitudeTestSkyOptions(TOptionsManager& manager, TSkyState& state)
{
    manager.CaptureFromSkyState(state);
    auto kept = std::make_unique<LHandleStream>();
    // The list has to be written before the set is changed, because the action needs the old state
    // for its Undo.
    manager.WriteOptionSets(*kept, kCurrentStreamVersion);
    TOptionSet* stars = manager.FindCurrentSet(kStarLayerId);
    ASSERT_NE(stars, nullptr);
    // Flipping the flag, rather than setting it, guarantees a difference from the kept list
    // whatever the sky had.
    stars->labelsShown = !stars->labelsShown;
    manager.ApplyToSkyState(state, true);
    constexpr std::int16_t kOptionsItem = 49;
    state.PostAction(std::make_unique<TSettingsAction>(std::move(kept), &state, kOptionsItem, true));
}

} // namespace

using MagnitudeDialogTest = MagnitudeDialogFixture;

// Each control edits its own field of the dialog's copy, and nothing of it
// reaches the sky or the shared sets until Apply or OK.
TEST_F(MagnitudeDialogTest, ControlsEditTheDialogsOwnCopy)
{
    // Taken by value, so it still holds the old limits when the sky is compared at the end.
    const MagnitudeLimits skyBefore = LimitsOf(*state_);
    TMagnitudeDialog& dialog = Open(state_.get());
    // This reference follows the dialog's live values: the same variable reads true here and false
    // after the Expert radio is set.
    const MagnitudeLimits& edited = dialog.EditedValues().limits;
    ASSERT_TRUE(edited.basicMode);
    EXPECT_EQ(MagnitudeControl(dialog, TMagnitudeDialog::kBasicRadio).GetValue(), 1);
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider).IsEnabled());
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kDeepSkySlider).IsEnabled());
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kStarCutOffSlider).IsEnabled());
    // Brightness does not depend on the mode, unlike the offset and cut-off sliders, which are
    // disabled in basic mode.
    EXPECT_TRUE(MagnitudeControl(dialog, TMagnitudeDialog::kBrightnessSlider).IsEnabled());

    // Setting one radio to 1 clears the other and enables both offset sliders. The cut-off sliders
    // also need the cut-off switched on, which happens in the table below.
    SetMagnitudePane(dialog, TMagnitudeDialog::kExpertRadio, 1);
    EXPECT_FALSE(edited.basicMode);
    EXPECT_EQ(MagnitudeControl(dialog, TMagnitudeDialog::kBasicRadio).GetValue(), 0);
    EXPECT_TRUE(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider).IsEnabled());
    EXPECT_TRUE(MagnitudeControl(dialog, TMagnitudeDialog::kDeepSkySlider).IsEnabled());

    // One step of the table: the value put into a pane, whether Shift is held, and the number then
    // expected in the field that the reader picks out. The readers capture nothing, so they
    // convert to plain function pointers.
    struct SliderCase {
        const char* name;
        std::int32_t pane;
        std::int32_t value;
        bool shift;
        std::int32_t expected;
        std::int32_t (*read)(const MagnitudeDialogValues&);
    };
    const auto starOffset = [](const MagnitudeDialogValues& v) { return v.limits.starOffset; };
    const auto deepOffset = [](const MagnitudeDialogValues& v) { return v.limits.deepSkyOffset; };
    const auto starCutOff = [](const MagnitudeDialogValues& v) { return v.limits.starCutOff; };
    const auto deepCutOff = [](const MagnitudeDialogValues& v) { return v.limits.deepSkyCutOff; };
    const auto cutOffOn = [](const MagnitudeDialogValues& v) { return v.limits.cutOffOn ? 1 : 0; };
    // A missing star size reads as -1, which no case expects, so it cannot pass for a real value.
    const auto sizeOffset = [](const MagnitudeDialogValues& v) { return std::int32_t {v.starSizeOffset.value_or(-1)}; };
    // The cases run in order on one dialog and their effects add up. Without Shift a slider's
    // value is stored as given, so 150 stays 150. With Shift 200 becomes 300, -100 becomes 0 and
    // 300 stays 300.
    const SliderCase cases[] = {
        {"Star", TMagnitudeDialog::kStarSlider, 150, false, 150, starOffset},
        {"Star with Shift", TMagnitudeDialog::kStarSlider, 200, true, 300, starOffset},
        {"Deep", TMagnitudeDialog::kDeepSkySlider, -150, false, -150, deepOffset},
        {"Deep with Shift", TMagnitudeDialog::kDeepSkySlider, -100, true, 0, deepOffset},
        {"CutO", TMagnitudeDialog::kCutOffCluster, 1, false, 1, cutOffOn},
        {"StCO with Shift", TMagnitudeDialog::kStarCutOffSlider, 300, true, 300, starCutOff},
        {"DeCO", TMagnitudeDialog::kDeepSkyCutOffSlider, 1700, false, 1700, deepCutOff},
        {"Moni", TMagnitudeDialog::kBrightnessSlider, 320, false, 320, sizeOffset},
    };
    for (const SliderCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Declared inside the loop, so the key is released at the end of each pass and cannot
        // affect the next case.
        std::unique_ptr<MagnitudeDialogShiftHeld> shift;
        if (entry.shift) {
            shift = std::make_unique<MagnitudeDialogShiftHeld>();
        }
        // Shift has to be down already at this point, since the value is adjusted while it is
        // being set.
        SetMagnitudePane(dialog, entry.pane, entry.value);
        EXPECT_EQ(entry.read(dialog.EditedValues()), entry.expected);
    }
    // Expert mode and the cut-off are now both on, which is what this slider needs to be enabled.
    EXPECT_TRUE(MagnitudeControl(dialog, TMagnitudeDialog::kStarCutOffSlider).IsEnabled());

    // Nothing reached the sky or the shared sets.
    EXPECT_EQ(LimitsOf(*state_).starOffset, skyBefore.starOffset);
    EXPECT_TRUE(LimitsOf(*state_).basicMode);
    // The shared sets are checked apart from the sky, because an edit could leak into them without
    // being applied to any sky.
    EXPECT_EQ(gCurrentSkyOptions->magnitudeLimits.starCutOff, skyBefore.starCutOff);
    EXPECT_EQ(dynamic_cast<TStarOptions*>(manager_->FindCurrentSet(kStarLayerId))->sizeOffset,
              kDefaultStarSizeOffset);

    SetMagnitudePane(dialog, TMagnitudeDialog::kBasicRadio, 1);
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider).IsEnabled());
    // Back to expert mode, so that "Use Defaults" has a mode to reset as well as numbers.
    SetMagnitudePane(dialog, TMagnitudeDialog::kExpertRadio, 1);

    // "Use Defaults": the defaults, shown by every control.
    ClickMagnitudePane(dialog, TMagnitudeDialog::kDefaultsButton);
    const MagnitudeDialogValues& values = dialog.EditedValues();
    EXPECT_TRUE(values.limits.basicMode);
    EXPECT_EQ(values.limits.starOffset, 0);
    EXPECT_EQ(values.limits.deepSkyOffset, 0);
    EXPECT_FALSE(values.limits.cutOffOn);
    // Limits are in hundredths of a magnitude: 600 is magnitude 6 and 1200 is magnitude 12.
    EXPECT_EQ(values.limits.starCutOff, 600);
    EXPECT_EQ(values.limits.deepSkyCutOff, 1200);
    EXPECT_EQ(values.starSizeOffset, std::optional<std::int16_t> {150});
    // The values checked above are the dialog's data; these pairs check that the panes were
    // refreshed to match. The two radios must show opposite values.
    const std::pair<std::int32_t, std::int32_t> shown[] = {
        {TMagnitudeDialog::kBasicRadio, 1},          {TMagnitudeDialog::kExpertRadio, 0},
        {TMagnitudeDialog::kStarSlider, 0},          {TMagnitudeDialog::kDeepSkySlider, 0},
        {TMagnitudeDialog::kCutOffCluster, 0},       {TMagnitudeDialog::kStarCutOffSlider, 600},
        {TMagnitudeDialog::kDeepSkyCutOffSlider, 1200}, {TMagnitudeDialog::kBrightnessSlider, 150},
    };
    for (const auto& [pane, value] : shown) {
        EXPECT_EQ(MagnitudeControl(dialog, pane).GetValue(), value) << pane;
    }
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider).IsEnabled());
    EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kStarCutOffSlider).IsEnabled());
}

// The tool tips are STR# 3009's; a slider that is disabled shows its second
// text, and the cut-off's text belongs to the cluster's check box.
TEST_F(MagnitudeDialogTest, ToolTipsFollowTheEnabledState)
{
    TMagnitudeDialog& dialog = Open(state_.get());
    // Looks up the tip at the centre of the pane's frame, as if the pointer rested there. The
    // point takes the vertical coordinate first, and the casts are needed because braces do not
    // allow narrowing to 16 bits.
    const auto tipOf = [&dialog](const LPane& pane) {
        platform::ToolboxRect frame {};
        pane.CalcPortFrameRect(frame);
        return platform::ToolTipService::Shared()
            .TextAt(dialog.GetHostWindow(), {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                                             static_cast<std::int16_t>((frame.left + frame.right) / 2)})
            .value_or("");
    };
    const auto tip = [](std::int16_t item) { return platform::IndexedString(3009, item); };
    // Native buttons hold their own tips.
    const auto buttonTip = [&dialog](const char* title) {
        const QWidget* client = platform::ClientWidgetOf(*dialog.GetHostWindow());
        // Buttons are found by their visible title. If none matches, the returned text names the
        // missing title, so the failed comparison explains itself.
        for (const QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
            if (button->text() == QString::fromUtf8(title)) {
                return button->toolTip().toStdString();
            }
        }
        return std::string("no button ") + title;
    };
    EXPECT_EQ(buttonTip("OK"), tip(1));
    EXPECT_EQ(buttonTip("Use Defaults"), tip(16));
    EXPECT_EQ(buttonTip("Magnitude cut-off"), tip(11));
    // The dialog opens in basic mode with the cut-off off, so both sliders are disabled and show
    // their second texts, items 6 and 15.
    EXPECT_EQ(tipOf(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider)), tip(6));
    EXPECT_EQ(tipOf(MagnitudeControl(dialog, TMagnitudeDialog::kDeepSkyCutOffSlider)), tip(15));
    SetMagnitudePane(dialog, TMagnitudeDialog::kExpertRadio, 1);
    // The cut-off slider needs this as well as expert mode before its tip changes from item 15 to
    // item 14.
    SetMagnitudePane(dialog, TMagnitudeDialog::kCutOffCluster, 1);
    EXPECT_EQ(tipOf(MagnitudeControl(dialog, TMagnitudeDialog::kStarSlider)), tip(5));
    EXPECT_EQ(tipOf(MagnitudeControl(dialog, TMagnitudeDialog::kDeepSkyCutOffSlider)), tip(14));
}

// Cancel without Apply leaves the sky alone, unchanged; Apply then Cancel
// gives the sky back its list exactly and posts nothing;
// OK posts "Magnitude Change", whose Undo gives the list back and whose Redo
// brings the new limits again.
TEST_F(MagnitudeDialogTest, ApplyCancelRestoresAndOkUndoesAsOneStep)
{
    const std::string before = OptionBytes(*state_);
    // Cleared so that the later check of the flag speaks for the cancelled dialog alone.
    state_->SetChanged(false);
    {
        TMagnitudeDialog& dialog = Open(state_.get());
        ChooseStarOffset(dialog, 250);
        ClickMagnitudePane(dialog, TMagnitudeDialog::kCancelButton);
        // This also destroys the dialog, so the reference must not be used afterwards; the block
        // ends its scope here.
        ExpectClosed(dialog, state_.get());
    }
    EXPECT_FALSE(state_->IsChanged());
    {
        TMagnitudeDialog& dialog = Open(state_.get());
        ChooseStarOffset(dialog, 250);
        SetMagnitudePane(dialog, TMagnitudeDialog::kBrightnessSlider, 300);
        // Must exist before the click, because its refresh count is read right after Apply.
        FakeTogglerPalette toggler;
        ClickMagnitudePane(dialog, TMagnitudeDialog::kApplyButton);
        EXPECT_GE(toggler.refreshed, 1);
        EXPECT_EQ(LimitsOf(*state_).starOffset, 250);
        EXPECT_NE(OptionBytes(*state_), before);
        // A second Apply with another value: Cancel must go back to the list from before the first
        // Apply, not to the 250 in between.
        SetMagnitudePane(dialog, TMagnitudeDialog::kStarSlider, 400);
        ClickMagnitudePane(dialog, TMagnitudeDialog::kApplyButton);
        // Drops the sounds of the earlier clicks, so the comparison proves that Cancel plays
        // exactly one.
        app_->sounds.clear();
        ClickMagnitudePane(dialog, TMagnitudeDialog::kCancelButton);
        EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundCancel});
        ExpectClosed(dialog, state_.get());
    }
    EXPECT_EQ(OptionBytes(*state_), before);
    // Two Applies and a Cancel have left no entry in the history.
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);

    TMagnitudeDialog& dialog = Open(state_.get());
    ChooseStarOffset(dialog, 150);
    SetMagnitudePane(dialog, TMagnitudeDialog::kCutOffCluster, 1);
    // The earlier Apply and Cancel wrote to this sky, so the flag is cleared again to show what OK
    // does.
    state_->SetChanged(false);
    app_->sounds.clear();
    // No Apply came first: OK itself brings the edited values to the sky and posts the action.
    ClickMagnitudePane(dialog, TMagnitudeDialog::kOkButton);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundConfirm});
    ExpectClosed(dialog, state_.get());
    EXPECT_TRUE(state_->IsChanged());
    EXPECT_EQ(HistoryItemText(*state_, true), "Undo Magnitude Change");
    const std::string after = OptionBytes(*state_);

    // One Undo must take back both the offset and the cut-off, since OK posts them as a single
    // action.
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(OptionBytes(*state_), before);
    state_->GetUndoHistory().Redo();
    EXPECT_EQ(LimitsOf(*state_).starOffset, 150);
    EXPECT_TRUE(LimitsOf(*state_).cutOffOn);
    EXPECT_EQ(OptionBytes(*state_), after);
}

// A dialog on A stays with A's values while B's options change in every way
// that overwrites the shared sets; its OK then gives A only the new limits,
// and each sky's Undo restores only that sky.
TEST_F(MagnitudeDialogTest, TwoSkiesKeepTheirOwnOptions)
{
    TSkyState& skyA = *state_;
    std::unique_ptr<TSkyState> skyB = MakeState();
    // Makes A's list differ from the defaults and from B's. If OK wrote the shared sets into A,
    // this layer would be shown again.
    HideMagnitudeTestLayer(skyA, kMessierLayerId);
    const std::string aBefore = OptionBytes(skyA);

    TMagnitudeDialog& dialogA = Open(&skyA);
    ChooseStarOffset(dialogA, 150);

    // From here to the Cancel of B's dialog, each step puts B's options or the defaults into the
    // shared sets while A's dialog stays open.
    ChangeMagnitudeTestSkyOptions(*manager_, *skyB);
    const std::string bAfterOptions = OptionBytes(*skyB);
    skyB->ObeyCommand(kCmdUseDefaultOptions, nullptr);
    ASSERT_EQ(HistoryItemText(*skyB, true), "Undo Options");
    // The returned bytes are not needed; writing B is done for its effect on the shared sets.
    WriteSkyStateBytes(*skyB);
    {
        TMagnitudeDialog& dialogB = Open(skyB.get());
        SetMagnitudePane(dialogB, TMagnitudeDialog::kCutOffCluster, 1);
        ClickMagnitudePane(dialogB, TMagnitudeDialog::kCancelButton);
        ExpectClosed(dialogB, skyB.get());
    }
    const std::string bOwn = OptionBytes(*skyB);
    // Kept along with B's list to show that A's OK neither changes B nor posts an action there.
    const std::int32_t bActions = skyB->GetUndoHistory().GetCount();

    ClickMagnitudePane(dialogA, TMagnitudeDialog::kOkButton);
    // Starts from the default limits, which A still had, and changes just what the dialog was
    // told: expert mode and an offset of 150.
    MagnitudeLimits expected;
    expected.basicMode = false;
    expected.starOffset = 150;
    // The right side captures A again and swaps in the expected limits, so the strings match if
    // A's limits are exactly those.
    EXPECT_EQ(OptionBytes(skyA), OptionBytesWithLimits(skyA, expected));
    // The reverse check: with the default limits put back, A's list equals the one from before the
    // dialog, so nothing but the limits has changed.
    EXPECT_EQ(OptionBytesWithLimits(skyA, MagnitudeLimits {}), aBefore);
    EXPECT_FALSE(skyA.FindLayerEntry(kMessierLayerId)->options->shown);
    EXPECT_EQ(OptionBytes(*skyB), bOwn);
    EXPECT_EQ(skyB->GetUndoHistory().GetCount(), bActions);

    skyA.GetUndoHistory().Undo();
    EXPECT_EQ(OptionBytes(skyA), aBefore);
    EXPECT_EQ(OptionBytes(*skyB), bOwn);
    // B's newest action is the default-options command, so this Undo returns to the list left by
    // the earlier Options change.
    skyB->GetUndoHistory().Undo();
    EXPECT_EQ(OptionBytes(*skyB), bAfterOptions);
    EXPECT_EQ(OptionBytes(skyA), aBefore);
}

// Cancel after Apply takes back only the dialog's own change: a layer hidden
// meanwhile stays hidden.
TEST_F(MagnitudeDialogTest, CancelKeepsChangesMadeMeanwhile)
{
    const MagnitudeLimits before = LimitsOf(*state_);
    TMagnitudeDialog& dialog = Open(state_.get());
    ChooseStarOffset(dialog, 300);
    ClickMagnitudePane(dialog, TMagnitudeDialog::kApplyButton);
    ASSERT_EQ(LimitsOf(*state_).starOffset, 300);
    HideMagnitudeTestLayer(*state_, kMessierLayerId);
    // Counted after the layer was hidden, so that action is included and must survive the Cancel.
    const std::int32_t actions = state_->GetUndoHistory().GetCount();

    ClickMagnitudePane(dialog, TMagnitudeDialog::kCancelButton);
    // The limits are compared field by field, because the hidden layer makes the full list differ
    // from the one at opening.
    EXPECT_EQ(LimitsOf(*state_).starOffset, before.starOffset);
    EXPECT_EQ(LimitsOf(*state_).basicMode, before.basicMode);
    EXPECT_FALSE(state_->FindLayerEntry(kMessierLayerId)->options->shown);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), actions);
}

// The application's service as far as the sky state's 4502 needs it.
class MagnitudeTestDialogsService : public TOptionsDialogsInterface {
public:
    // Required by the interface; the magnitudes command goes through the other method.
    void OpenOptionsDialog(TSkyState* /*state*/, std::int32_t /*panelId*/, bool /*flag*/) override {}
    void OpenMagnitudeDialog(TSkyState* state) override { OpenMagnitudeDialogFor(state); }
};

// One dialog per sky: 4502 again brings it forward; another sky gets its
// own. The dialog opens at the corner of its last rectangle and keeps its
// rectangle when it closes.
TEST_F(MagnitudeDialogTest, OneDialogPerSkyAtItsKeptPlace)
{
    // Declared before its installation, so that destruction in reverse order ends the installation
    // while the service still exists.
    MagnitudeTestDialogsService service;
    const platform::ScopedInstall<TOptionsDialogsInterface> installed(&service);
    // Only the top 90 and left 120 are meaningful here; the zero bottom and right do not shrink
    // the dialog, which takes just the corner.
    app_->Placement(kMagnitudeDialogPlacementId) = WindowPlacement {90, 120, 0, 0, 0, 0};
    // The command bypasses the fixture's Open, so the sky is listed by hand for the destructor to
    // find a dialog left open.
    states_.push_back(state_.get());

    state_->ObeyCommand(kCmdMagnitudes, nullptr);
    TMagnitudeDialog* first = TMagnitudeDialog::FindFor(state_.get());
    ASSERT_NE(first, nullptr);
    const platform::ToolboxRect content = first->GetContentRectOnScreen();
    EXPECT_EQ(content.top, 90);
    EXPECT_EQ(content.left, 120);
    state_->ObeyCommand(kCmdMagnitudes, nullptr);
    EXPECT_EQ(TMagnitudeDialog::FindFor(state_.get()), first);

    std::unique_ptr<TSkyState> other = MakeState();
    states_.push_back(other.get());
    other->ObeyCommand(kCmdMagnitudes, nullptr);
    TMagnitudeDialog* second = TMagnitudeDialog::FindFor(other.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A null sky stands for the dialog that edits the defaults, and none has been opened.
    EXPECT_EQ(TMagnitudeDialog::FindFor(nullptr), nullptr);

    first->DoSetPosition({140, 160});
    // Read before the click, because closing stores this rectangle as the placement.
    const platform::ToolboxRect moved = first->GetContentRectOnScreen();
    ClickMagnitudePane(*first, TMagnitudeDialog::kCancelButton);
    EXPECT_EQ(app_->Placement(kMagnitudeDialogPlacementId),
              (WindowPlacement {moved.top, moved.left, moved.bottom, moved.right, 0, 0}));
    ExpectClosed(*first, state_.get());
    state_->ObeyCommand(kCmdMagnitudes, nullptr);
    ASSERT_NE(TMagnitudeDialog::FindFor(state_.get()), nullptr);
    // The reopened dialog starts at the new top of 140, not at the 90 set at the beginning.
    EXPECT_EQ(TMagnitudeDialog::FindFor(state_.get())->GetContentRectOnScreen().top, 140);
}

// The ways a dialog closes, each after an Apply: those that cancel give the
// sky its list back; Return is OK; the end of the sky and a document read
// into it close the dialog without applying or posting anything.
TEST_F(MagnitudeDialogTest, EveryWayOfClosing)
{
    enum class Closing { kCloseBox, kEscape, kReturn, kSkyEnds, kDocumentRead };
    const std::pair<Closing, const char*> closings[] = {
        {Closing::kCloseBox, "close box"}, {Closing::kEscape, "Escape"}, {Closing::kReturn, "Return"},
        {Closing::kSkyEnds, "sky ends"},   {Closing::kDocumentRead, "document read"},
    };
    std::unique_ptr<TSkyState> source = MakeState();
    // Written from an untouched sky, so its star offset is 0 and can be told apart from the 200
    // applied below.
    const std::string document = WriteSkyStateBytes(*source);
    for (const auto& [closing, name] : closings) {
        SCOPED_TRACE(name);
        std::unique_ptr<TSkyState> sky = MakeState();
        const std::string before = OptionBytes(*sky);
        TMagnitudeDialog& dialog = Open(sky.get());
        ChooseStarOffset(dialog, 200);
        // Applied first, so that each way of closing has a change in the sky to keep or take back.
        ClickMagnitudePane(dialog, TMagnitudeDialog::kApplyButton);
        ASSERT_EQ(LimitsOf(*sky).starOffset, 200);
        // Key presses go to the current target, so the dialog has to be it for Escape and Return
        // to arrive.
        LCommander::SwitchTarget(&dialog);
        switch (closing) {
        case Closing::kCloseBox:
            dialog.ProcessCommand(LCommander::kCmdClose, nullptr);
            break;
        case Closing::kEscape:
        case Closing::kReturn: {
            platform::ToolboxEvent event;
            event.kind = platform::kKeyDownEvent;
            event.message = closing == Closing::kEscape
                                ? platform::MakeKeyMessage(platform::kKeyCodeEscape, platform::kCharEscape)
                                : platform::MakeKeyMessage(0, platform::kCharReturn);
            LCommander::GetTarget()->ProcessKeyPress(event);
            break;
        }
        case Closing::kSkyEnds:
            // The sky closes its dialog as it goes. The pointer is null afterwards, so the check
            // below looks among the dialogs without a sky.
            sky.reset();
            break;
        case Closing::kDocumentRead: {
            std::unique_ptr<LHandleStream> stream = SkyStreamOf(document);
            // Reads into the same sky object the dialog belongs to, replacing its options,
            // including the applied offset.
            sky->Read(*stream, kCurrentStreamVersion);
            break;
        }
        }
        ExpectClosed(dialog, sky.get());
        // This sky is destroyed at the end of the pass, so its pointer must leave the list that
        // the fixture walks.
        states_.clear();
        if (sky == nullptr) {
            continue;
        }
        if (closing == Closing::kReturn) {
            EXPECT_EQ(HistoryItemText(*sky, true), "Undo Magnitude Change");
        } else if (closing == Closing::kDocumentRead) {
            // The offset of 0 comes from the document that was read, not from a Cancel.
            EXPECT_EQ(sky->GetUndoHistory().GetCount(), 0);
            EXPECT_EQ(LimitsOf(*sky).starOffset, 0);
        } else {
            EXPECT_EQ(OptionBytes(*sky), before);
            EXPECT_EQ(sky->GetUndoHistory().GetCount(), 0);
        }
    }
}

// Without a sky the dialog edits the defaults: its own title, no Apply; OK
// writes the default options file with the new limits, Cancel changes
// neither the sets nor the file.
TEST_F(MagnitudeDialogTest, WithoutASkyOkWritesTheDefaultsFile)
{
    // Makes sure a defaults file exists, so there are bytes to compare with.
    manager_->SaveDefaults();
    const std::filesystem::path file = config_.OptionsFolder() / DefaultOptionsFileName();
    const std::string fileBefore = MagnitudeFileBytes(file);
    ASSERT_FALSE(fileBefore.empty());
    {
        TMagnitudeDialog& dialog = Open(nullptr);
        EXPECT_EQ(MagnitudeTitleOf(dialog), "Default Magnitudes");
        // The button still exists as a pane, otherwise the lookup would throw; it is merely
        // hidden.
        EXPECT_FALSE(MagnitudeControl(dialog, TMagnitudeDialog::kApplyButton).IsVisible());
        // Taken after opening, because Open restores the defaults into the shared sets first.
        const std::string setsBefore = CurrentSetBytes();
        ChooseStarOffset(dialog, 350);
        ClickMagnitudePane(dialog, TMagnitudeDialog::kCancelButton);
        ExpectClosed(dialog, nullptr);
        EXPECT_EQ(CurrentSetBytes(), setsBefore);
        EXPECT_EQ(MagnitudeFileBytes(file), fileBefore);
    }
    TMagnitudeDialog& dialog = Open(nullptr);
    // Opening again without a sky must give the dialog already open, not a second one.
    EXPECT_EQ(Open(nullptr).GetSkyState(), nullptr);
    EXPECT_EQ(TMagnitudeDialog::FindFor(nullptr), &dialog);
    ChooseStarOffset(dialog, 350);
    SetMagnitudePane(dialog, TMagnitudeDialog::kBrightnessSlider, 50);
    // Something else overwrites the current sets meanwhile.
    manager_->CaptureFromSkyState(*state_);
    // The file must receive the dialog's own values, not the sky's options just captured into the
    // current sets.
    ClickMagnitudePane(dialog, TMagnitudeDialog::kOkButton);
    ExpectClosed(dialog, nullptr);
    EXPECT_NE(MagnitudeFileBytes(file), fileBefore);
    // Counts the entries of the folder: OK replaced the one file and left no other beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config_.OptionsFolder()),
                            std::filesystem::directory_iterator()),
              1);

    // Reset first, so that the 350 found below can only have come from the file.
    gCurrentSkyOptions->magnitudeLimits = MagnitudeLimits {};
    ASSERT_TRUE(manager_->ReadOptionsFile(file));
    EXPECT_FALSE(gCurrentSkyOptions->magnitudeLimits.basicMode);
    EXPECT_EQ(gCurrentSkyOptions->magnitudeLimits.starOffset, 350);
    EXPECT_EQ(dynamic_cast<TStarOptions*>(manager_->FindCurrentSet(kStarLayerId))->sizeOffset, 50);
    EXPECT_EQ(LimitsOf(*state_).starOffset, 0);
}

// A sky without stars: 'Moni' shows the default brightness, disabled, and
// neither "Use Defaults" nor OK makes up a stars set.
class MagnitudeDialogWithoutStars : public SmallOptionsSky {
protected:
    MagnitudeDialogWithoutStars()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        // The dialog reaches its options through this global, so it must point to the small sky's
        // manager before one is opened.
        gOptionsManager = &Manager();
    }
    ~MagnitudeDialogWithoutStars() override
    {
        // Dialogs waiting for destruction go first, while the global manager pointer is still set.
        platform::DestroyDeferredObjects();
        gOptionsManager = nullptr;
    }
};

TEST_F(MagnitudeDialogWithoutStars, BrightnessIsDisabled)
{
    ASSERT_EQ(Manager().FindCurrentSet(kStarLayerId), nullptr);
    // The dialog is opened directly here, so the defaults are restored by hand, as the other
    // fixture's Open does.
    Manager().RestoreDefaults();
    TMagnitudeDialog& dialog = *TMagnitudeDialog::Open(nullptr);
    LPane& brightness = MagnitudeControl(dialog, TMagnitudeDialog::kBrightnessSlider);
    EXPECT_EQ(brightness.GetValue(), kDefaultStarSizeOffset);
    EXPECT_FALSE(brightness.IsEnabled());
    ClickMagnitudePane(dialog, TMagnitudeDialog::kDefaultsButton);
    EXPECT_FALSE(brightness.IsEnabled());
    // The optional stays empty even after "Use Defaults", so there is no brightness for OK to
    // write.
    EXPECT_FALSE(dialog.EditedValues().starSizeOffset.has_value());
    // A slider accepts a value set from code although basic mode keeps it disabled; 800 is
    // magnitude 8.
    SetMagnitudePane(dialog, TMagnitudeDialog::kStarCutOffSlider, 800);
    ClickMagnitudePane(dialog, TMagnitudeDialog::kOkButton);
    EXPECT_EQ(TMagnitudeDialog::FindFor(nullptr), nullptr);
    // OK has carried the cut-off into the default options, even though the sky has no stars set.
    EXPECT_EQ(gDefaultSkyOptions->magnitudeLimits.starCutOff, 800);
}
