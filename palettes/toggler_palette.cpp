/*
 * Keeps a column of layer toggles, some with an options button beside them, in step with the
 * active sky view. A click arrives as a message equal to the control's pane id; a toggle's click
 * becomes a command to the sky state, an options button's click opens the options dialog. The
 * toggles' values and visibility are then read back from the commander's command status, so the
 * buttons hold no state of their own that counts. Code that sets a toggle's value pauses listening
 * first, because the resulting broadcast would look like a click. A refresh asked for under a
 * modal window is put off to idle time.
 */
#include "palettes/toggler_palette.h"

#include <vector>

#include "app/palette_placements.h"
#include "app/sky_application.h"
#include "astro/sky_messages.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/controls/graphic_button.h"
#include "framework/core/listening_pause.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "framework/windows/window_layering.h"
#include "palettes/toggler_button.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The placeholders that mark where the next added row goes; they are bound
// to the bottom edge and move down as the palette grows.
constexpr platform::FourCC kTogglerTogglePlaceholder = platform::MakeFourCC("Plac");
constexpr platform::FourCC kTogglerOptionsPlaceholder = platform::MakeFourCC("OPla");

// An added toggle is as wide as its placeholder beside an options button,
// this much wider without one.
constexpr std::int16_t kTogglerExtraWidthAlone = 12;
constexpr std::int16_t kTogglerRowButtonHeight = 13;

// The toggles' graphics: a shown layer looks pressed in.
constexpr LToggleButton::GraphicIDs kTogglerBesideOptions {5001, 5000, 5000, 5001, kNoGraphicID};
constexpr LToggleButton::GraphicIDs kTogglerAlone {5009, 5008, 5008, 5009, kNoGraphicID};
constexpr std::int16_t kTogglerOptionsNormal = 5011;
constexpr std::int16_t kTogglerOptionsPushed = 5010;

// An options button's pane id and value message: 10000 above its layer's
// command, negated when the set is named by number.
constexpr std::int32_t kTogglerOptionsOffset = 10000;

// Null when no sky view is active.
TSkyState* TogglerActiveSkyState()
{
    TSkyView* view = ActiveSkyView();
    return view != nullptr ? &view->GetSkyStateObject() : nullptr;
}

// The palette's own subpanes, taken before any of them changes.
std::vector<LPane*> TogglerSubPanes(const LView& palette)
{
    std::vector<LPane*> panes;
    LPane* pane = nullptr;
    // Items count from 1, and the loop ends when GetItem finds none at the index.
    for (std::int32_t index = 1; palette.GetSubPanes().GetItem(index, &pane); ++index) {
        panes.push_back(pane);
    }
    return panes;
}

// Describes a button at the placeholder's present position and in the same super view, so the
// placeholder has to be in the new row before this is called.
SPaneInfo TogglerRowPane(const LPane& placeholder, std::int32_t paneID, std::int16_t width, std::int32_t userCon)
{
    SPoint32 location;
    placeholder.GetFrameLocation(location);
    SPaneInfo info;
    info.paneID = paneID;
    info.width = width;
    info.height = kTogglerRowButtonHeight;
    info.left = location.h;
    info.top = location.v;
    info.userCon = userCon;
    info.superView = placeholder.GetSuperView();
    return info;
}

} // namespace

TTogglerPalette::TTogglerPalette(LStream& stream) : TFloatingPalette(stream, kTogglerPlacementId) {}

TTogglerPalette::~TTogglerPalette() = default;

// A toggle carries its command both as pane id and as user value; AddToggle sets the two alike,
// and a button where they differ is not treated as a toggle.
bool TTogglerPalette::IsToggle(const LPane& pane)
{
    return dynamic_cast<const TTogglerButton*>(&pane) != nullptr && pane.GetUserCon() == pane.GetPaneID();
}

// The user value holds the code of the options set. Controls with 2 or less there are left alone.
bool TTogglerPalette::IsOptionsButton(const LPane& pane)
{
    return !IsToggle(pane) && dynamic_cast<const LControl*>(&pane) != nullptr && pane.GetUserCon() > 2;
}

void TTogglerPalette::FinishCreateSelf()
{
    TFloatingPalette::FinishCreateSelf();
    // Stays deaf until the controls are linked, so nothing sent during the setup is handled as a
    // click.
    StopListening();
    for (LPane* pane : TogglerSubPanes(*this)) {
        if (IsToggle(*pane)) {
            pane->SetHelpTextFromResource(kHelpList, kToggleTip);
        } else if (IsOptionsButton(*pane)) {
            pane->SetHelpTextFromResource(kHelpList, kOptionsButtonTip);
            EnableOptionsButton(*pane);
        }
    }
    LinkListenersToControls(this, this, kLayoutId);
    StartListening();
}

void TTogglerPalette::EnableOptionsButton(LPane& button)
{
    const bool enabled = OptionsDialogs() != nullptr;
    // Any state other than off counts as enabled, and the button is switched and redrawn only when
    // that has to change.
    if ((button.GetEnabledState() != LPane::kStateOff) != enabled) {
        EnablePane(&button, enabled);
        button.Refresh();
    }
}

// A code of 0 means a layer without options, which gets a wider toggle and no second button.
void TTogglerPalette::AddLayerButton(const LPascalString& name, std::int32_t command, std::uint32_t code,
                                     bool byNumber)
{
    // Checked before the palette grows, so a layout without the placeholder gains no empty row.
    // AddToggle relies on this check and dereferences the same pane.
    if (FindPaneByID(static_cast<std::int32_t>(kTogglerTogglePlaceholder)) == nullptr) {
        return;
    }
    const platform::ToolboxRect content = GetContentRectOnScreen();
    // Growing comes first: the placeholders follow the bottom edge, so they move down by one row
    // height and mark the free row where the buttons are then created.
    DoSetBounds({content.top, content.left, static_cast<std::int16_t>(content.bottom + kRowHeight), content.right});
    const bool withOptions = code != 0;
    AddToggle(name, command, withOptions);
    if (withOptions) {
        AddOptionsButton(command, code, byNumber);
    }
}

void TTogglerPalette::AddToggle(const LPascalString& name, std::int32_t command, bool withOptions)
{
    const LPane& placeholder = *FindPaneByID(static_cast<std::int32_t>(kTogglerTogglePlaceholder));
    SDimension16 size;
    placeholder.GetFrameSize(size);
    // With a placeholder 100 wide, the toggle is 100 beside an options button and 112 alone.
    const auto width = static_cast<std::int16_t>(withOptions ? size.width : size.width + kTogglerExtraWidthAlone);
    // The command serves as pane id, user value and value message. The first two let IsToggle
    // recognise the button; the last lets ListenToMessage find it by its message.
    auto* toggle = new TTogglerButton(TogglerRowPane(placeholder, command, width, command), command,
                                      withOptions ? kTogglerBesideOptions : kTogglerAlone, name);
    toggle->SetHelpTextFromResource(kHelpList, kToggleTip);
    toggle->FinishCreate();
    const ListeningPause deaf(*this);
    toggle->SetValue(0);
    toggle->AddListener(this);
}

void TTogglerPalette::AddOptionsButton(std::int32_t command, std::uint32_t code, bool byNumber)
{
    const LPane* placeholder = FindPaneByID(static_cast<std::int32_t>(kTogglerOptionsPlaceholder));
    if (placeholder == nullptr) {
        return;
    }
    // Command 500 gives 10500, or -10500 when the set is named by number. The offset keeps the id
    // apart from the toggle's own, and OptionsButtonClicked reads the sign back.
    const std::int32_t paneID = byNumber ? -(kTogglerOptionsOffset + command) : kTogglerOptionsOffset + command;
    SDimension16 size;
    placeholder->GetFrameSize(size);
    // The code travels in the user value, and the pane id doubles as the value message so that a
    // click can be traced to this button.
    auto* button = new LGraphicButton(TogglerRowPane(*placeholder, paneID, size.width, static_cast<std::int32_t>(code)),
                                      paneID, kGraphicTypePicture, kTogglerOptionsNormal, kTogglerOptionsPushed);
    button->SetHelpTextFromResource(kHelpList, kOptionsButtonTip);
    button->FinishCreate();
    const ListeningPause deaf(*this);
    button->SetMaxValue(1);
    button->SetValue(0);
    EnableOptionsButton(*button);
    button->AddListener(this);
}

// Chooses who reports the toggles' status: the active sky state, or the application when there is
// none. Null once the application is not running, and RefreshToggles then leaves the toggles as
// they are.
LCommander* TTogglerPalette::CommanderOfToggles()
{
    if (TSkyState* state = TogglerActiveSkyState()) {
        return state;
    }
    return IsApplicationRunning() ? gApplication : nullptr;
}

void TTogglerPalette::RefreshToggles()
{
    // Every command reports disabled while a modal window is up (the
    // Options dialog refreshes the toggles from inside), so the refresh
    // waits for the first idle pass after it.
    if (GetActiveModalWindow() != nullptr) {
        // SpendTime picks this flag up. Repeated requests under the same modal window merge into
        // one refresh.
        refreshPending_ = true;
        StartIdling();
        return;
    }
    // A refresh that goes ahead also settles a postponed one, so idling is no longer needed.
    refreshPending_ = false;
    StopIdling();
    LCommander* commander = CommanderOfToggles();
    if (commander == nullptr) {
        return;
    }
    // Setting a toggle broadcasts its value; that is no click.
    const ListeningPause deaf(*this);
    for (LPane* pane : TogglerSubPanes(*this)) {
        if (IsToggle(*pane)) {
            SetToggle(static_cast<LControl&>(*pane), *commander);
        } else if (IsOptionsButton(*pane)) {
            EnableOptionsButton(*pane);
        }
    }
}

void TTogglerPalette::SetToggle(LControl& toggle, LCommander& commander)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    commander.FindCommandStatus(toggle.GetPaneID(), enabled, usesMark, mark, name);
    // On only when the command uses a mark and the mark is not 0. A toggle whose command is
    // disabled is also hidden below, and shown again once the command is enabled.
    toggle.SetValue(usesMark && mark != 0 ? 1 : 0);
    if (enabled) {
        toggle.Show();
    } else {
        toggle.Hide();
    }
}

void TTogglerPalette::SpendTime(const platform::ToolboxEvent& /*event*/)
{
    // The modal window is tested here as well, since RefreshToggles would otherwise just postpone
    // itself again on each idle pass.
    if (refreshPending_ && GetActiveModalWindow() == nullptr) {
        RefreshToggles();
    }
}

void TTogglerPalette::ActiveSkyViewChanged()
{
    // Takes the same path as the broadcast message, including the switch of target to the
    // application.
    ListenToMessage(kMsgActiveSkyViewChanged, nullptr);
}

void TTogglerPalette::ListenToMessage(std::int32_t message, void* param)
{
    LCommander::SwitchTarget(gApplication);
    if (message == kMsgActiveSkyViewChanged) {
        RefreshToggles();
        return;
    }
    // Works because the buttons added here use their pane id as value message. A message that
    // matches no control is ignored.
    auto* control = dynamic_cast<LControl*>(FindPaneByID(message));
    if (control == nullptr) {
        return;
    }
    if (IsToggle(*control)) {
        ToggleClicked(*control, param);
    } else if (IsOptionsButton(*control)) {
        OptionsButtonClicked(*control);
    }
}

void TTogglerPalette::ToggleClicked(LControl& toggle, const void* param)
{
    TSkyState* state = TogglerActiveSkyState();
    {
        // Covers just this block: a value set while the command runs must not come back as another
        // click. RefreshToggles sets up its own pause afterwards.
        const ListeningPause deaf(*this);
        if (state != nullptr) {
            // The state shows or hides the group as one undoable step; the
            // toggle's own new value is not used.
            state->ObeyCommand(toggle.GetPaneID(), nullptr);
        } else if (param != nullptr) {
            // Nothing happened: the button takes back the value its click
            // flipped, for want of a commander to ask below.
            toggle.SetValue(*static_cast<const std::int32_t*>(param) == 0 ? 1 : 0);
        }
    }
    // Runs in both cases. After a command it sets the toggles from the status now reported, which
    // replaces the value the click left on the button.
    RefreshToggles();
}

void TTogglerPalette::OptionsButtonClicked(const LControl& button)
{
    TSkyState* state = TogglerActiveSkyState();
    if (state == nullptr || gOptionsManager == nullptr) {
        return;
    }
    // The manager takes in this sky state's options before the dialog opens on them. The user
    // value names the set, and a negative pane id says that it is named by number.
    gOptionsManager->CaptureFromSkyState(*state);
    gOptionsManager->OpenOptionsDialog(state, button.GetUserCon(), button.GetPaneID() < 0);
}

void TTogglerPalette::CloseBoxClicked()
{
    CloseThroughToolsSwitch(EPaletteButton::kDisplay);
}
