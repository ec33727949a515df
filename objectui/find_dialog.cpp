#include "objectui/find_dialog.h"

#include <array>
#include <string>

#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "framework/commands/key_classification.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/popup_menu.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/icon_pane.h"
#include "framework/panes/layout_reader.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog.h"
#include "palettes/dialog_support.h"
#include "palettes/pane_tool_tips.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "platform/menu_model.h"
#include "platform/paint_pass.h"
#include "platform/ticks.h"
#include "platform/toolbox_menus.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"

namespace {

constexpr std::array<PaneToolTip, 6> kFindDialogTips {{
        {static_cast<platform::FourCC>(TFindDialog::kFindButton), 1},
        {static_cast<platform::FourCC>(TFindDialog::kCancelButton), 2},
        {static_cast<platform::FourCC>(TFindDialog::kPanBox), 3},
        {static_cast<platform::FourCC>(TFindDialog::kMagnifyBox), 4},
        {static_cast<platform::FourCC>(TFindDialog::kTextField), 5},
        {static_cast<platform::FourCC>(TFindDialog::kKindPopup), 6},
}};

// The preferences of the two boxes; null without preference records.
PreferencesBlock* FindDialogPreferences()
{
    auto* records = platform::Installed<PreferenceRecords>::Find();
    return records != nullptr ? &records->preferences : nullptr;
}

void SetFindBoxQuietly(LControl* box, bool on)
{
    if (box == nullptr) {
        return;
    }
    box->StopBroadcasting();
    box->SetValue(on ? 1 : 0);
    box->StartBroadcasting();
}

} // namespace

TFindDialog::TFindDialog(LStream& stream) : LDialogBox(stream) {}

TFindDialog* TFindDialog::Build(LCommander* superCommander)
{
    LWindow* window = CreateWindow(kLayoutId, superCommander);
    auto* dialog = dynamic_cast<TFindDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return dialog;
}

void TFindDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    textField_ = dynamic_cast<LEditField*>(FindPaneByID(kTextField));
    kindPopup_ = dynamic_cast<LPopupMenu*>(FindPaneByID(kKindPopup));
    magnifyBox_ = dynamic_cast<LControl*>(FindPaneByID(kMagnifyBox));
    panBox_ = dynamic_cast<LControl*>(FindPaneByID(kPanBox));
    spinPane_ = dynamic_cast<LIconPane*>(FindPaneByID(kSpinPane));
    AddFindCategories();
    SetPaneToolTips(*this, kHelpList, kFindDialogTips);
    LinkListenersToControls(this, this, kLayoutId);
}

void TFindDialog::AddFindCategories()
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    if (kindPopup_ == nullptr || types == nullptr) {
        return;
    }
    // The layer types number their items in a menu that holds the popup's
    // own items first.
    const platform::MenuRef kinds = platform::Menu::Create();
    const std::int16_t ownItems = kindPopup_->CountItems();
    for (std::int16_t item = 1; item <= ownItems; ++item) {
        LPascalString255 text;
        kindPopup_->GetItemText(item, text);
        platform::AppendMenu(kinds.get(), text.Text());
    }
    for (std::int32_t position = 1; position <= types->Count(); ++position) {
        types->TypeAt(position)->AddFindCategory(*kinds);
    }
    for (std::int16_t item = ownItems + 1; item <= platform::CountMItems(kinds.get()); ++item) {
        const std::string text = platform::GetMenuItemText(kinds.get(), item);
        kindPopup_->AppendItem(LPascalString255(text.data(), static_cast<std::int32_t>(text.size())));
    }
}

void TFindDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kFindButton:
        PlayApplicationSound(kSoundConfirm);
        Find();
        break;
    case kCancelButton:
        PlayApplicationSound(kSoundCancel);
        Hide();
        break;
    case kMagnifyBox:
    case kPanBox:
        if (PreferencesBlock* preferences = FindDialogPreferences(); preferences != nullptr && param != nullptr) {
            const std::uint8_t on = *static_cast<const std::int32_t*>(param) == 1 ? 1 : 0;
            (message == kPanBox ? preferences->panToFoundObjects : preferences->magnifyFoundObjects) = on;
            if (message == kPanBox) {
                TGotoDialog::MatchPanBoxes(on != 0);
            }
        }
        break;
    default:
        LDialogBox::ListenToMessage(message, param);
        break;
    }
}

void TFindDialog::Find()
{
    LPascalString255 text;
    if (textField_ != nullptr) {
        textField_->GetDescriptor(text);
    }
    const std::int32_t kind = kindPopup_ != nullptr ? kindPopup_->GetValue() : TFinderInterface::kAllKindsItem;
    TFinder::Instance().FindTypedText(text, static_cast<std::int16_t>(kind));
}

bool TFindDialog::ClaimsKeyChord(const platform::ToolboxEvent& event) const
{

    return IsControlLetterChord(event, platform::KeyName::kM) || IsControlLetterChord(event, platform::KeyName::kP);
}

bool TFindDialog::HandleKeyPress(const platform::ToolboxEvent& event)
{

    if (IsControlLetterChord(event, platform::KeyName::kM)) {
        ClickBox(magnifyBox_);
        return true;
    }
    if (IsControlLetterChord(event, platform::KeyName::kP)) {
        ClickBox(panBox_);
        return true;
    }
    return LDialogBox::HandleKeyPress(event);
}

void TFindDialog::ClickBox(LControl* box)
{
    if (box != nullptr && box->IsEnabled()) {
        box->SetValue(box->GetValue() == 1 ? 0 : 1);
    }
}

void TFindDialog::HideSelf()
{
    StoreClosedDialogFrame(kObjectDialogPlacementId, GetContentRectOnScreen());
    LDialogBox::HideSelf();
}

void TFindDialog::AttemptClose()
{
    Hide();
}

void TFindDialog::Open()
{
    Show();
    Select();
    // After the show, which hands the focus to the default button.
    if (textField_ != nullptr) {
        SwitchTarget(textField_);
        textField_->SelectAll();
    }
}

void TFindDialog::ShowFlags(bool magnify, bool pan)
{
    SetFindBoxQuietly(magnifyBox_, magnify);
    SetFindBoxQuietly(panBox_, pan);
}

void TFindDialog::SetPanBoxQuietly(bool pan)
{
    SetFindBoxQuietly(panBox_, pan);
}

void TFindDialog::ShowSpinner()
{
    if (spinPane_ != nullptr && IsVisible()) {
        spinPane_->Show();
    }
}

void TFindDialog::SpinSearchIcon()
{
    if (spinPane_ == nullptr || !IsVisible()) {
        return;
    }
    const std::uint32_t now = platform::Ticks();
    if (now < nextSpinTick_) {
        return;
    }
    spinIcon_ = spinIcon_ >= kLastSpinIcon ? kFirstSpinIcon : static_cast<std::int16_t>(spinIcon_ + 1);
    spinPane_->SetIconID(spinIcon_);
    UpdatePort();
    nextSpinTick_ = now + kSpinTicks;
    platform::PaintPendingWindows();
}

void TFindDialog::HideSpinner()
{
    if (spinPane_ == nullptr) {
        return;
    }
    // The frame is erased at once (hiding a pane redraws it without
    // erasing), so that a dialog hidden right after the search does not
    // show the spinner's last frame when it comes back.
    platform::ToolboxRect frame {};
    const bool framed = spinPane_->CalcPortFrameRect(frame);
    spinPane_->Hide();
    if (framed && IsVisible()) {
        InvalPortRect(frame);
        UpdatePort();
    }
}
