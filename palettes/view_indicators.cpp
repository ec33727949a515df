/*
 * Draws the active sky view's horizontal field of view and changes it through a popup menu.
 * DrawSelf keeps the angle it measured in lastHorizontal_, and PrepareMenu writes that kept angle,
 * not a fresh one, into the last item. A click runs PopUp, which prepares the menu, shows it and
 * hands a nonzero choice to DoCommand. DoCommand parses the angle out of the item's text, so the
 * texts in the menu resource are the preset values themselves.
 */
#include "palettes/view_indicators.h"

#include <numbers>
#include <utility>

#include "skyview/ports/online_images.h"
#include "astro/angle_format.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/depth_colours.h"
#include "palettes/view_indicators_support.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

// The unit mark after the field of view: larger and lower than the number.
constexpr std::int16_t kUnitMarkTextSize = 15;
constexpr std::int16_t kUnitMarkDrop = 3;
// The icon shown when an online image of the field can be had.
constexpr std::int16_t kOnlineImageIcon = 8000;
constexpr std::int16_t kOnlineImageIconSize = 32;

} // namespace

void TIndicatorView::ClickSelf(const MouseDownRecord& /*record*/)
{
    PopUp();
}

void TIndicatorView::RightClickSelf(const MouseDownRecord& /*record*/)
{
    PopUp();
}

void TIndicatorView::ListenToMessage(std::int32_t /*message*/, void* /*param*/) {}

TFieldOfViewPopup::TFieldOfViewPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : TIndicatorView(paneInfo, viewInfo), menu_(LoadFirstSubmenu(kFieldOfViewMenuName))
{
}

TFieldOfViewPopup::TFieldOfViewPopup(LStream& stream)
    : TIndicatorView(stream), menu_(LoadFirstSubmenu(kFieldOfViewMenuName))
{
}

TFieldOfViewPopup::~TFieldOfViewPopup() = default;

void TFieldOfViewPopup::DrawSelf()
{
    TSkyView* view = ActiveSkyView();
    platform::ToolboxRect frame;
    if (view == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    view->GetFieldOfView(lastHorizontal_, lastVertical_);
    LPascalString255 text;
    FormatAngleCompact(lastHorizontal_, text);
    // Both savers must exist before the traits, colour and text size are changed; their
    // destructors restore the shared draw context at the end of the function.
    const TextStateSaver savedText;
    const ColourStateSaver savedColours;
    SetTextTraits(kIndicatorTextTraits);
    SetForeColourByDepth();
    // The width is that of the whole text in the indicator's traits, so it has to be taken after
    // SetTextTraits and before the unit mark's size is set.
    const platform::ToolboxPoint origin = IndicatorTextOrigin(frame, gDrawContext.StringWidth(text.RawString()));
    gDrawContext.MoveTo(origin.h, origin.v);
    if (text.Length() > 0) {
        // TextPtr counts from 0 and Substring from 1: in a text of three characters the mark is
        // byte 2 and the number is characters 1 and 2.
        const char unitMark = static_cast<char>(text.TextPtr()[text.Length() - 1]);
        const LPascalString255 number = text.Substring(1, text.Length() - 1);
        gDrawContext.DrawString(number.RawString());
        gDrawContext.SetTextSize(kUnitMarkTextSize);
        // Move is relative to the pen, which DrawString left at the end of the number.
        gDrawContext.Move(0, kUnitMarkDrop);
        gDrawContext.DrawChar(unitMark);
    }
    if (OnlineImageAvailable(*view)) {
        gDrawContext.DrawIcon(kOnlineImageIcon,
                              {frame.top, frame.left, static_cast<std::int16_t>(frame.top + kOnlineImageIconSize),
                               static_cast<std::int16_t>(frame.left + kOnlineImageIconSize)});
    }
}

void TFieldOfViewPopup::PrepareMenu(TSkyView& view)
{
    if (menu_ == nullptr) {
        return;
    }
    // A full circle is the limit unless the preference forbids the maximum zoom out; then the call
    // below overwrites it with the horizontal angle at the default scale. The vertical angle is
    // not used.
    double widest = 2.0 * std::numbers::pi;
    if (LoadedPreferenceRecords().preferences.allowMaximumZoomOut == 0) {
        double vertical = 0.0;
        view.FieldOfViewForScale(1.0 / view.GetProjection()->GetDefaultScale(), widest, vertical);
    }
    const std::int16_t count = menu_->CountItems();
    // The loop stops short of the last item, which holds the present angle: with 10 items, 1 to 9
    // are compared. Items are enabled as well as disabled, because the menu object is kept between
    // popups and the limit can change.
    for (std::int16_t item = 1; item < count; ++item) {
        LPascalString255 text;
        menu_->GetItemText(item, text);
        if (ParseAngleText(text) > widest) {
            menu_->DisableItem(item);
        } else {
            menu_->EnableItem(item);
        }
    }
    LPascalString255 current;
    FormatAngleCompact(lastHorizontal_, current);
    menu_->SetItemText(count, current);
}

void TFieldOfViewPopup::PopUp()
{
    TSkyView* view = ActiveSkyView();
    if (view == nullptr || menu_ == nullptr) {
        return;
    }
    PrepareMenu(*view);
    const std::int32_t command = PopUpAbovePane(*menu_, *this);
    if (command != 0) {
        DoCommand(command);
    }
}

void TFieldOfViewPopup::DoCommand(std::int32_t command)
{
    TSkyView* view = ActiveSkyView();
    // The last item only displays the present angle and is refused here: with 10 items, commands 1
    // to 9 pass.
    if (view == nullptr || menu_ == nullptr || command < 1 || command >= menu_->CountItems()) {
        return;
    }
    LPascalString255 text;
    menu_->GetItemText(static_cast<std::int16_t>(command), text);
    const double fieldOfView = ParseAngleText(text);
    // A separator's text holds no angle.
    if (!(fieldOfView > 0.0)) {
        return;
    }
    // The old angle, gaze and selection have to be taken before SetFieldOfView, since the zoom
    // action carries them as the state from before the change.
    const double previous = view->GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(*view);
    const TSkyObjectSelection* selection = view->GetViewSelection();
    std::unique_ptr<TSkyObjectSelection> selectionCopy = CopyOfSelection(selection);
    view->SetFieldOfView(fieldOfView);
    TSkyState& state = view->GetSkyStateObject();
    state.SetChanged(true);
    state.PostAction(std::make_unique<TZoomAction>(state, *view, gaze, std::move(selectionCopy), previous,
                                                   kMagnificationChangeItem, true));
}
