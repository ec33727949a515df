/*
 * Fills a settings panel from one options object and writes each control's change straight back
 * into it. SetUpFromOptions keeps a pointer to the object, lets the base class set up the shared
 * panes, fills the panel's own panes and then chooses between the legend picture and a shorter set
 * of tab titles. HandleControl receives messages numbered by pane id and changes the same object,
 * which must therefore outlive the panel's use of it.
 */
#include "skydata/custom/custom_objects_options_view.h"

#include "framework/panes/layout_reader.h"
#include "framework/widgets/index_tab.h"
#include "platform/resource_manager.h"
#include "platform/screen_depth.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/custom/legend_pane.h"

namespace {

// STR# 3027, the panel's help texts (read as list 2027 + 1000).
constexpr std::int16_t kCustomHelpList = 2027;
constexpr std::int16_t kBrightnessHelpItem = 1;
constexpr std::int16_t kBrightnessDisabledHelpItem = 2;
constexpr std::int16_t kLimitHelpItem = 3;
constexpr std::int16_t kLabelCountHelpItem = 4;
constexpr std::int16_t kLabelCountDisabledHelpItem = 5;
// STR# 2006: the tab titles without "Legend".
constexpr std::int16_t kTitlesWithoutLegend = 2006;

constexpr std::int32_t kCustomDescriptionPane = PaneIdOf("Desc");
constexpr std::int32_t kCustomTabsPane = PaneIdOf("LeTa");
constexpr std::int32_t kCustomLimitPane = PaneIdOf("Igno");
constexpr std::int32_t kCustomLabelCountPane = PaneIdOf("Numb");
constexpr std::int32_t kCustomBrightnessPane = PaneIdOf("Brig");
constexpr std::int32_t kCustomLegendPane = PaneIdOf("Lege");
constexpr platform::FourCC kCustomLegendType = platform::MakeFourCC("PICT");

// Screens of fewer bits than this cannot show dimmed symbols.
constexpr int kCustomShallowestBlendingScreen = 9;

// Whether the resource file itself holds the legend picture.
bool HoldsLegend(platform::FileRef file)
{
    if (file == 0) {
        return false;
    }
    // The lookup searches only the current resource file, so the given file is made current for
    // the call and the previous one put back afterwards.
    const platform::FileRef previous = platform::CurrentResourceFile();
    platform::UseResourceFile(file);
    const platform::Handle legend = platform::LookUpResourceInCurrentFile(kCustomLegendType, kCustomLegendPictureId);
    // Only the presence of the picture matters, so it is released at once; the return below
    // compares the pointer with null and does not read through it.
    if (legend != nullptr) {
        platform::ReleaseResource(legend);
    }
    if (previous != 0) {
        platform::UseResourceFile(previous);
    }
    return legend != nullptr;
}

} // namespace

TCustomObjectsOptionsView::TCustomObjectsOptionsView(LStream& stream) : TOptionsView(stream) {}

void TCustomObjectsOptionsView::SetUpFromOptions(TCustomObjectsOptions& set, std::int16_t helpItem)
{
    custom_ = &set;
    SetUp(set, helpItem);
    const TCustomCatalogue* catalogue = FindCustomCatalogue(set.id);
    if (catalogue != nullptr) {
        SetDescriptorForPaneID(kCustomDescriptionPane, catalogue->Description());
    }
    if (LPane* brightness = FindPaneByID(kCustomBrightnessPane)) {
        // A depth of 8 is below 9 and disables the pane, a depth of 16 leaves it alone. This must
        // come before the help text is chosen, because that choice reads the enabled state.
        if (GetScreenDepth() < kCustomShallowestBlendingScreen) {
            brightness->Disable();
        }
        brightness->SetValue(set.brightness);
        brightness->SetHelpTextFromResource(kCustomHelpList,
                                            brightness->GetEnabledState() == kStateOn ? kBrightnessHelpItem
                                                                                      : kBrightnessDisabledHelpItem,
                                            kBrightnessDisabledHelpItem);
    }
    if (LPane* labels = FindPaneByID(kCustomLabelCountPane)) {
        labels->SetValue(set.labelCount);
        labels->SetHelpTextFromResource(kCustomHelpList, kLabelCountHelpItem, kLabelCountDisabledHelpItem);
    }
    if (LPane* limit = FindPaneByID(kCustomLimitPane)) {
        limit->SetValue(set.limitByMagnitude ? 1 : 0);
        limit->SetHelpTextFromResource(kCustomHelpList, kLimitHelpItem);
    }
    // Without a catalogue the file is 0, so HoldsLegend says no and the tab titles without a
    // legend are loaded.
    const platform::FileRef file = catalogue != nullptr ? catalogue->ResourceFile() : 0;
    if (HoldsLegend(file)) {
        if (auto* legend = dynamic_cast<TLegendPane*>(FindPaneByID(kCustomLegendPane))) {
            legend->SetResourceFile(file);
        }
    } else if (auto* tabs = dynamic_cast<LSTRxAGAIndexTab*>(FindPaneByID(kCustomTabsPane))) {
        tabs->LoadTitles(kTitlesWithoutLegend);
    }
    // Linked after the values are set, so the SetValue calls above do not come back through this
    // link as changes.
    LinkListenersToControls(this, this, kLayoutId);
}

void TCustomObjectsOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    // Until SetUpFromOptions has run, every message is dropped, including those the base class
    // would handle.
    if (custom_ == nullptr) {
        return;
    }
    switch (message) {
    case kCustomLabelCountPane:
        custom_->labelCount = static_cast<std::int16_t>(value);
        return;
    case kCustomBrightnessPane:
        custom_->brightness = value;
        return;
    case kCustomLimitPane:
        // Only 1 counts as on, matching the 1 or 0 that SetUpFromOptions puts into the pane.
        custom_->limitByMagnitude = value == 1;
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}
