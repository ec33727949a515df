/*
 * Paints the rows of the list, each one whole: background, column separators, marks, triangle,
 * name and icons. Ordinary drawing and both kinds of highlighting end in the same row painter,
 * which gets the selected state as a flag, so a change of selection is a repaint. The painter
 * saves the drawing state and narrows the clip first, and the later layers need the background
 * down before them. Marks come from the list's own sky state, but the lock icon from the active
 * sky view.
 */
#include <cstdint>

#include "astro/body_ids.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"
#include "palettes/planet_list_layout.h"
#include "palettes/planet_list_pane.h"
#include "platform/draw_port.h"
#include "platform/regions.h"
#include "platform/rgb_colour.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr TRGBColour kPlanetListSelectedBackground {0x6318, 0x6318, 0x0000};
constexpr TRGBColour kPlanetListBackground {0x9999, 0x9999, 0x6666};
constexpr TRGBColour kPlanetListBlack {0, 0, 0};
constexpr TRGBColour kPlanetListWhite {0xFFFF, 0xFFFF, 0xFFFF};
// The name of a body below the horizon.
constexpr TRGBColour kPlanetListGreyText {20000, 20000, 20000};

// The separators, from the list's right edge: the middle one solid, the
// outer two grey.
constexpr std::int16_t kSolidSeparator = 21;
// Offsets are subtracted from the right edge: with that edge at 200 the grey lines stand at x =
// 189 and 169 and the solid one at 179, ten pixels apart like the click columns.
constexpr std::int16_t kGreySeparators[] = {11, 31};

// Where the marks stand, from the right edge, and their baselines above the
// cell's bottom.
struct PlanetListMarkPlace {
    std::int16_t dash;
    std::int16_t cross;
};
// Each pair is 10 more than the one before, one column width, so the marks stay in step with the
// columns that ClickColumn answers to.
constexpr PlanetListMarkPlace kCelestialPathMark {7, 9};
constexpr PlanetListMarkPlace kLocalPathMark {17, 19};
constexpr PlanetListMarkPlace kOrbitMark {27, 29};
constexpr std::int16_t kDashBaseline = 1;
constexpr std::int16_t kCrossBaseline = 3;

// The name: its baseline below the cell's top, its left margin, the room the
// triangle takes before it, and where it must end before the columns.
constexpr std::int16_t kNameBaseline = 9;
constexpr std::int16_t kNameMargin = 2;
constexpr std::int16_t kTriangleRoom = 14;
constexpr std::int16_t kNameEnd = 44;
// "You Are Here" stands this far after the name and above its baseline.
constexpr std::int16_t kYouAreHereGap = 2;
constexpr std::int16_t kYouAreHereRise = 7;
// The lock icon's square: left edge from the right edge, top above the
// baseline.
constexpr std::int16_t kLockIconLeft = 44;
constexpr std::int16_t kLockIconRise = 12;
constexpr std::int16_t kIconSquare = 32;

// Keeps later drawing inside the rectangle and the clip already set.
void ClipPlanetListCell(const platform::ToolboxRect& rect)
{
    const platform::RegionOwner cell(platform::NewRegion());
    const platform::RegionOwner current(platform::NewRegion());
    platform::CopyClipRegion(current.Get());
    platform::SetRectRegion(cell.Get(), rect);
    // The cell region is both a source and the result: it ends as the part of the row inside the
    // old clip, so the limit already set is narrowed and never widened.
    platform::IntersectRegions(current.Get(), cell.Get(), cell.Get());
    platform::SetClipRegion(cell.Get());
}

void DrawPlanetListMark(const platform::ToolboxRect& rect, const PlanetListMarkPlace& place, bool dash)
{
    if (dash) {
        gDrawContext.MoveTo(static_cast<std::int16_t>(rect.right - place.dash),
                            static_cast<std::int16_t>(rect.bottom - kDashBaseline));
        gDrawContext.DrawChar('-');
    } else {
        gDrawContext.MoveTo(static_cast<std::int16_t>(rect.right - place.cross),
                            static_cast<std::int16_t>(rect.bottom - kCrossBaseline));
        gDrawContext.DrawChar('x');
    }
}

platform::ToolboxRect PlanetListIconSquare(std::int16_t left, std::int16_t top)
{
    // The order is top, left, bottom, right: left 156 and top -3 give {-3, 156, 29, 188}.
    return {top, left, static_cast<std::int16_t>(top + kIconSquare), static_cast<std::int16_t>(left + kIconSquare)};
}

} // namespace

void TPlanetListPane::GetFlagRect(const STableCell& cell, platform::ToolboxRect& rect) const
{
    LItemTableView::GetFlagRect(cell, rect);
    const TableIndexT item = GetItemList().ItemIndexOfVisible(cell.row);
    const auto shift = static_cast<std::int16_t>(planet_list::kNestingIndent * GetItemList().DepthOf(item));
    // Both edges move by the same amount, so the triangle keeps its width; at depth 2 it moves 20
    // pixels, as the name does in DrawRow.
    rect.left = static_cast<std::int16_t>(rect.left + shift);
    rect.right = static_cast<std::int16_t>(rect.right + shift);
}

void TPlanetListPane::DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect)
{
    DrawRow(cell.row, localRect, CellIsSelected(cell));
}

void TPlanetListPane::DrawActiveHilite(const STableCell& cell, bool hilite)
{
    platform::ToolboxRect rect;
    // DrawRow neither focuses the pane nor sets the text traits, so both are done here first. A
    // hilite of false repaints the row in its ordinary colours, which is how a highlight is
    // removed.
    if (IsValidCell(cell) && FocusDraw() && GetCellLocalRect(cell, rect)) {
        SetTextTraits(GetTextTraitsID());
        DrawRow(cell.row, rect, hilite);
    }
}

void TPlanetListPane::DrawInactiveHilite(const STableCell& cell, bool hilite)
{
    DrawActiveHilite(cell, hilite);
}

void TPlanetListPane::DrawRow(TableIndexT row, const platform::ToolboxRect& rect, bool highlighted)
{
    const TableIndexT item = GetItemList().ItemIndexOfVisible(row);
    if (item == 0) {
        return;
    }
    // The two savers must exist before the clip is narrowed and the colours change, since their
    // destructors put back the caller's state on every return below.
    const DrawStateSaver savedState;
    const ClipRegionSaver savedClip;
    ClipPlanetListCell(rect);
    gDrawContext.SetForeColor(highlighted ? kPlanetListSelectedBackground : kPlanetListBackground);
    gDrawContext.PaintRect(rect);
    gDrawContext.SetForeColor(kPlanetListBlack);
    // A line includes its end point, while the rectangle's bottom edge lies just outside it, so
    // the lines stop one pixel higher.
    const auto bottom = static_cast<std::int16_t>(rect.bottom - 1);
    gDrawContext.MoveTo(static_cast<std::int16_t>(rect.right - kSolidSeparator), rect.top);
    gDrawContext.LineTo(static_cast<std::int16_t>(rect.right - kSolidSeparator), bottom);
    gDrawContext.SetPenPattern(CurrentDrawingGlobals().gray);
    for (const std::int16_t separator : kGreySeparators) {
        gDrawContext.MoveTo(static_cast<std::int16_t>(rect.right - separator), rect.top);
        gDrawContext.LineTo(static_cast<std::int16_t>(rect.right - separator), bottom);
    }
    gDrawContext.ResetPen();

    const RowData data = DataOfItem(item);
    const TSolarBody* body = skyState_ != nullptr ? skyState_->FindBody(data.bodyId) : nullptr;
    DrawMarks(rect, body, data.bodyId);
    DrawFlag(STableCell {row, 1}, item);

    const TSolarBodyRecord* record = RecordOfItem(item);
    // An item whose record is gone keeps its background, marks and triangle but gets no name or
    // lock icon.
    if (record == nullptr) {
        return;
    }
    const auto depth = static_cast<std::int16_t>(GetItemList().DepthOf(item));
    // With rect.left 0, rect.right 200 and depth 2 the name starts at 2 + 20 + 14 = 36 and may
    // take 200 - 44 - 36 = 120 pixels.
    const auto left = static_cast<std::int16_t>(rect.left + kNameMargin + planet_list::kNestingIndent * depth +
                                                kTriangleRoom);
    const auto baseline = static_cast<std::int16_t>(rect.top + kNameBaseline);
    LPascalString255 name;
    name = record->GetName().c_str();
    TruncatePStringToWidth(static_cast<std::int16_t>(rect.right - kNameEnd - left), name);
    // Selection wins over shading: the name of a selected body below the horizon is white, not
    // grey.
    if (highlighted) {
        gDrawContext.SetForeColor(kPlanetListWhite);
    } else {
        gDrawContext.SetForeColor(data.visible == 0 ? kPlanetListGreyText : kPlanetListBlack);
    }
    gDrawContext.MoveTo(left, baseline);
    gDrawContext.DrawString(name.RawString());
    if (body != nullptr && body->IsObserverBody()) {
        const auto iconLeft = static_cast<std::int16_t>(left + gDrawContext.StringWidth(name.RawString()) +
                                                        kYouAreHereGap);
        gDrawContext.DrawIcon(planet_list::kYouAreHereIcon,
                              PlanetListIconSquare(iconLeft, static_cast<std::int16_t>(baseline - kYouAreHereRise)));
    }
    DrawLockIcon(rect, item, record);
}

void TPlanetListPane::DrawMarks(const platform::ToolboxRect& rect, const TSolarBody* body, std::int32_t bodyId)
{
    gDrawContext.SetForeColor(kPlanetListBlack);
    // Tested by id and not through the body, so the Sun keeps its dash even without a sky state.
    if (bodyId == kSunId) {
        DrawPlanetListMark(rect, kOrbitMark, true);
    } else if (body != nullptr && body->GetShowOrbit()) {
        DrawPlanetListMark(rect, kOrbitMark, false);
    }
    if (body == nullptr) {
        return;
    }
    if (body->IsObserverBody()) {
        DrawPlanetListMark(rect, kCelestialPathMark, true);
        DrawPlanetListMark(rect, kLocalPathMark, true);
        return;
    }
    if (body->GetTrailA() != nullptr) {
        DrawPlanetListMark(rect, kCelestialPathMark, false);
    }
    if (body->GetTrailB() != nullptr) {
        DrawPlanetListMark(rect, kLocalPathMark, false);
    }
}

void TPlanetListPane::DrawLockIcon(const platform::ToolboxRect& rect, TableIndexT item, const TSolarBodyRecord* record)
{
    TSkyView* view = ActiveSkyView();
    const TSkyObjectSelection* locked = view != nullptr ? view->GetViewSelection() : nullptr;
    if (locked == nullptr || !locked->IsSolarSystemBody()) {
        return;
    }
    const TSolarBodyRecord* lockedRecord = locked->FindBodyRecord();
    std::int16_t icon = 0;
    // DrawRow has already returned for a null record, so a lock whose record is not found matches
    // no row here.
    if (lockedRecord == record) {
        icon = planet_list::kLockIcon;
    } else if (GetItemList().CanExpand(item) && !GetItemList().IsExpanded(item)) {
        // Only a collapsed row stands in for a locked body inside it. With Jupiter collapsed and
        // one of its satellites locked, the walk from the satellite's parent meets Jupiter at
        // once. An expanded ancestor is not considered, since a row nested below it can carry the
        // icon.
        for (const TSolarBodyNode* node = lockedRecord != nullptr ? lockedRecord->GetParent() : nullptr;
             node != nullptr; node = node->GetParent()) {
            if (node == record) {
                icon = planet_list::kLockInsideIcon;
                break;
            }
        }
    }
    if (icon != 0) {
        // At a row top of 0 the square starts at 0 + 9 - 12 = -3 and is 32 pixels tall, so it
        // depends on the clip set in DrawRow to stay inside the row.
        const auto top = static_cast<std::int16_t>(rect.top + kNameBaseline - kLockIconRise);
        gDrawContext.DrawIcon(icon, PlanetListIconSquare(static_cast<std::int16_t>(rect.right - kLockIconLeft), top));
    }
}
