#include "skydata/options/options_view.h"

TOptionsView::TOptionsView(LStream& stream) : LView(stream) {}

void TOptionsView::ListenToMessage(std::int32_t message, void* param)
{
    HandleControl(message, param != nullptr ? *static_cast<const std::int32_t*>(param) : 0);
}

void TOptionsView::SetUp(TOptionSet& set, std::int16_t helpItem)
{
    optionSet = &set;
    platform::Installed<TCommonOptionPanes>::Get().SetUp(*this, set, helpItem);
}

void TOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (IsCommonPane(message)) {
        platform::Installed<TCommonOptionPanes>::Get().HandleControl(*this, message, value);
    }
}

bool TOptionsView::IsCommonPane(std::int32_t message)
{
    switch (message) {
    case kShowPane:
    case kLessDetailPane:
    case kLabelsPane:
    case kFontPane:
    case kSizePane:
    case kColourPane:
        return true;
    default:
        return false;
    }
}

void TOptionsView::ShowStateHelpTexts(std::int16_t list, std::span<const PaneHelpTexts> panes)
{
    for (const PaneHelpTexts& help : panes) {
        LPane* pane = FindPaneByID(help.pane);
        if (pane == nullptr) {
            continue;
        }
        const std::int16_t disabledItem = help.disabledItem != 0 ? help.disabledItem : help.enabledItem;
        pane->SetHelpTextFromResource(list, pane->GetEnabledState() == kStateOn ? help.enabledItem : disabledItem,
                                      disabledItem);
    }
}
