#include "skydata/constellations/constellation_tool_window.h"

#include <array>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/open_skies.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/colour_control.h"
#include "platform/installed.h"
#include "skydata/options/options_view.h"

namespace {

// STR# 3028, the window's help texts (read as list + 1000).
constexpr std::int16_t kToolWindowHelpList = 2028;
constexpr std::int32_t kSelectionColourPane = PaneIdOf("SCol");

// A check box of the window, the part of a selected constellation it shows,
// and its help item.
struct ToolWindowPartPane {
    std::int32_t pane;
    bool SelectedConstellationParts::* part;
    std::int16_t helpItem;
};

constexpr std::array<ToolWindowPartPane, 4> kToolWindowPartPanes {{
    {PaneIdOf("Name"), &SelectedConstellationParts::name, 4},
    {PaneIdOf("Boun"), &SelectedConstellationParts::boundary, 5},
    {PaneIdOf("Stic"), &SelectedConstellationParts::figure, 6},
    {PaneIdOf("Pict"), &SelectedConstellationParts::picture, 7},
}};

// The OK button's help texts (enabled, disabled) and the Cancel button's.
constexpr std::int16_t kOKHelpItem = 1;
constexpr std::int16_t kOKDisabledHelpItem = 2;
constexpr std::int16_t kCancelHelpItem = 3;

TSelectionStyle& ToolWindowSelectionStyle()
{
    return platform::Installed<TSelectionStyle>::Get();
}

} // namespace

TConstellationToolWindow::TConstellationToolWindow(LStream& stream)
    : LDialogBox(stream), keptParts_(ToolWindowSelectionStyle().selectedConstellationParts),
      keptColour_(ToolWindowSelectionStyle().selectionColour)
{
}

void TConstellationToolWindow::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    const TSelectionStyle& style = ToolWindowSelectionStyle();
    if (LPane* ok = FindPaneByID(kOKButton)) {
        ok->SetHelpTextFromResource(kToolWindowHelpList, kOKHelpItem, kOKDisabledHelpItem);
    }
    if (LPane* cancel = FindPaneByID(kCancelButton)) {
        cancel->SetHelpTextFromResource(kToolWindowHelpList, kCancelHelpItem);
    }
    for (const ToolWindowPartPane& check : kToolWindowPartPanes) {
        if (LPane* pane = FindPaneByID(check.pane)) {
            pane->SetValue(style.selectedConstellationParts.*check.part ? 1 : 0);
            pane->SetHelpTextFromResource(kToolWindowHelpList, check.helpItem);
        }
    }
    if (auto* swatch = dynamic_cast<TColourControl*>(FindPaneByID(kSelectionColourPane))) {
        swatch->SetColour(style.selectionColour);
    }
    LinkListenersToControls(this, this, kLayoutId);
    UpdateOKButton();
}

void TConstellationToolWindow::ListenToMessage(std::int32_t message, void* param)
{
    TSelectionStyle& style = ToolWindowSelectionStyle();
    for (const ToolWindowPartPane& check : kToolWindowPartPanes) {
        if (check.pane == message) {
            style.selectedConstellationParts.*check.part =
                param != nullptr && *static_cast<const std::int32_t*>(param) != 0;
            UpdateOKButton();
            return;
        }
    }
    switch (message) {
    case kSelectionColourPane:
        if (const auto* swatch = dynamic_cast<const TColourControl*>(FindPaneByID(kSelectionColourPane))) {
            swatch->GetColour(style.selectionColour);
        }
        return;
    case kOKButton:
        PlayApplicationSound(kSoundConfirm);
        RefreshAllSkyViews();
        AttemptClose();
        return;
    case kCancelButton:
        PlayApplicationSound(kSoundCancel);
        style.selectedConstellationParts = keptParts_;
        style.selectionColour = keptColour_;
        AttemptClose();
        return;
    default:
        LDialogBox::ListenToMessage(message, param);
        return;
    }
}

void TConstellationToolWindow::UpdateOKButton()
{
    const SelectedConstellationParts& parts = ToolWindowSelectionStyle().selectedConstellationParts;
    EnablePane(FindPaneByID(kOKButton), parts.name || parts.boundary || parts.figure || parts.picture);
}
