/*
 * Runs the Mouse Info palette behind the same calls as other plug-ins. The initialise call fills
 * the block with the window's template, place and visibility; MakeWindow builds the window from
 * such a block, and hover calls then pass the object on to it. window_ is null until MakeWindow
 * has run, and while it is null hover calls and switch updates do nothing. Changes of visibility
 * made here end in ShowStateOnSwitch, after the window itself has changed.
 */
#include "web/mouse_info_plug_in.h"

#include "app/palette_placements.h"
#include "app/sky_application.h"
#include "astro/ports/preference_records.h"
#include "framework/core/pascal_string.h"
#include "platform/screen_metrics.h"
#include "skyview/ports/palettes.h"
#include "web/dll_plug_in.h"
#include "web/mouse_info_window.h"

namespace {

// STR# 10013 item 6: the Window menu's item.
constexpr std::int16_t kMouseInfoWindowItemText = 6;

// Values beyond 16 bits stop at the nearer limit: 40000 gives 32767, where a plain cast could wrap
// round to -25536.
std::int16_t MouseInfoClamped16(std::int32_t value)
{
    constexpr std::int32_t kLowest = -32768;
    constexpr std::int32_t kHighest = 32767;
    return static_cast<std::int16_t>(value < kLowest ? kLowest : (value > kHighest ? kHighest : value));
}

} // namespace

void DefaultMouseInfoPlacement(WindowPlacement& placement, const platform::DeviceRect& availableArea)
{
    // For an available area with its bottom at 1080 and its left at 0, this gives top 959 and left
    // 14. Bottom and right are not set, as the initialise answer works out the size from the
    // window's constants.
    placement.top = MouseInfoClamped16(availableArea.bottom - TMouseInfoPlugIn::kDefaultDistanceFromBottom);
    placement.left = MouseInfoClamped16(availableArea.left + TMouseInfoPlugIn::kDefaultLeft);
    placement.shown = 0;
    placement.state = 0;
}

TMouseInfoPlugIn::TMouseInfoPlugIn() : TPlugIn("Mouse Info") {}

TMouseInfoPlugIn::~TMouseInfoPlugIn()
{
    // Cleared before the window is destroyed, so that a call arriving here meanwhile finds no
    // window instead of one half gone.
    window_ = nullptr;
    DeleteWindow();
}

LWindow* TMouseInfoPlugIn::MakeWindow(const PlugInInitBlock& block, std::uint32_t attributes)
{
    // The unique_ptr deletes the window if placing it throws; window_ is set only once it is
    // placed.
    auto window = std::make_unique<TMouseInfoWindow>(block.windowTemplateId, attributes, *this);
    PlacePlugInWindow(*window, block);
    window_ = window.release();
    ShowStateOnSwitch();
    return window_;
}

void TMouseInfoPlugIn::AddWindowItem(std::int16_t index, const LPascalString& /*text*/)
{
    AppendPlugInWindowItem(index, LPascalString255(kMouseInfoTextList, kMouseInfoWindowItemText));
}

void TMouseInfoPlugIn::ToggleWindow()
{
    TPlugIn::ToggleWindow();
    ShowStateOnSwitch();
}

std::int32_t TMouseInfoPlugIn::DoOperation(std::int32_t selector, void* block)
{
    switch (selector) {
    case kPlugInInitialise:
        if (block != nullptr) {
            AnswerInitialise(*static_cast<PlugInInitBlock*>(block));
        }
        break;
    case kPlugInHoverChanged:
        // A null block is passed on and means that no object is under the mouse.
        if (window_ != nullptr) {
            window_->SetHoverObject(static_cast<const PlugInObjectInfo*>(block));
        }
        break;
    default:
        break;
    }
    return 0;
}

void TMouseInfoPlugIn::AnswerInitialise(PlugInInitBlock& block) const
{
    WindowPlacement placement {};
    TSkyApplication* application = TheSkyApplication();
    if (application == nullptr || !application->LoadWindowPlacement(kMouseInfoPlacementId, placement)) {
        // Cleared again before the defaults go in, so that nothing a failed load wrote remains.
        placement = {};
        DefaultMouseInfoPlacement(placement, platform::AvailableScreenArea());
    }
    block.wantsWindow = 1;
    block.windowTemplateId = kWindowTemplate;
    block.windowFloats = 1;
    block.windowVisible = placement.shown != 0 ? 1 : 0;
    // The frame's order is top, left, bottom, right: a placement at 959, 14 gives 959, 14, 997,
    // 354. A stored bottom and right are not used.
    block.windowFrame[0] = placement.top;
    block.windowFrame[1] = placement.left;
    block.windowFrame[2] = MouseInfoClamped16(placement.top + TMouseInfoWindow::kHeight);
    block.windowFrame[3] = MouseInfoClamped16(placement.left + TMouseInfoWindow::kWidth);
}

LWindow* TMouseInfoPlugIn::PaletteWindow()
{
    return window_;
}

void TMouseInfoPlugIn::WindowClosed()
{
    ShowStateOnSwitch();
}

void TMouseInfoPlugIn::ShowStateOnSwitch() const
{
    // Set after the window changed: the switch then finds the window as it
    // would make it, and neither plays its sound nor shows or hides it.
    if (TToolsPaletteInterface* tools = ToolsPalette(); tools != nullptr && window_ != nullptr) {
        tools->SetPaletteButton(EPaletteButton::kMouseInfo, window_->IsVisible());
    }
}

std::unique_ptr<TPlugIn> MakeMouseInfoPlugIn()
{
    return std::make_unique<TMouseInfoPlugIn>();
}
