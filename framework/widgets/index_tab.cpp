/*
 * Draws a row of folder tabs above a box, finds the tab under a released mouse button and brings
 * up the matching panel. SelectTab records the new and previous tab, marks their strips for
 * redrawing, then lets ShowSelectedPanel scroll the tabbed view and broadcast. Widths and offsets
 * are measured lazily: a width of -1 marks a tab as unmeasured, and drawing, clicking and
 * selecting each call CalcTabWidthsIfNeeded before using them. DrawSelf also records how many tabs
 * fitted, which limits the tabs that MouseUp tests. The string-list variant just fills in the
 * titles.
 */
#include "framework/widgets/index_tab.h"

#include <algorithm>

#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/line_segments.h"
#include "platform/big_endian_reader.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/rgb_colour.h"

namespace {

constexpr TRGBColour kShadowGrey {0x7777, 0x7777, 0x7777};
constexpr TRGBColour kInnerShadowGrey {0xBBBB, 0xBBBB, 0xBBBB};
constexpr TRGBColour kSelectedFill {0xDDDD, 0xDDDD, 0xDDDD};
constexpr TRGBColour kTabFill {0xAAAA, 0xAAAA, 0xAAAA};

// Tab geometry from the tab's top: the height that takes clicks, the strip
// a selection change redraws, the baseline of the title, the box's top line.
constexpr std::int16_t kTabHitBottom = 20;
// Covers rows top to top + 21, the lowest row DrawTab paints.
constexpr std::int16_t kTabStripHeight = 22;
constexpr std::int16_t kTitleBaseline = 15;
// Split by the centring in DrawTabTitle, this leaves about 20 pixels on either side for the
// slanted edges.
constexpr std::int16_t kTitlePadding = 40;

// The outline of a tab's left side, rising from (h, v): one pixel up, five
// steps of one right and three up, and three pixels diagonally to the top
// edge's row.
void LeftSide(std::int32_t h, std::int32_t v)
{
    // From (x0, top + 20) the path reaches (x0 + 5, top + 4) after the five steps and ends at (x0
    // + 8, top + 1), one pixel short of the top edge that DrawTab adds.
    gDrawContext.MoveTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    ContinueLineTo(h, v - 1);
    v -= 1;
    for (int step = 0; step < 5; ++step) {
        ContinueLineTo(h + 1, v - 1);
        ContinueLineTo(h + 1, v - 3);
        h += 1;
        v -= 3;
    }
    ContinueLineTo(h + 3, v - 3);
}

// The outline of a tab's right side, falling from (h, v): three pixels
// diagonally, two down, four steps of one right and three down, and a last
// step of one right and one down.
void RightSide(std::int32_t h, std::int32_t v)
{
    // From (x1 - 9, top + 1) the path passes (x1 - 6, top + 6) and ends at (x1 - 1, top + 19),
    // just above the box's top line.
    gDrawContext.MoveTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    ContinueLineTo(h + 3, v + 3);
    h += 3;
    v += 3;
    ContinueLineTo(h, v + 2);
    v += 2;
    for (int step = 0; step < 4; ++step) {
        ContinueLineTo(h + 1, v + 1);
        ContinueLineTo(h + 1, v + 3);
        h += 1;
        v += 3;
    }
    ContinueLineTo(h + 1, v + 1);
}

} // namespace

LAGAIndexTab::LAGAIndexTab(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t tabbedViewID,
                           std::int16_t textTraitsID, bool drawBottomLine)
    : LView(paneInfo, viewInfo), textTraitsID_(textTraitsID), tabbedViewID_(tabbedViewID), drawBottomLine_(drawBottomLine)
{
    // The member initialiser gives 0, which would count as measured, so -1 is written to force a
    // measurement.
    widths_.fill(-1);
}

LAGAIndexTab::LAGAIndexTab(LStream& stream) : LView(stream)
{
    tabbedViewID_ = static_cast<std::int32_t>(stream.ReadInt32());
    textTraitsID_ = stream.ReadSInt16();
    drawBottomLine_ = stream.ReadUInt8() != 0;
    widths_.fill(-1);
}

bool LAGAIndexTab::SetTabCount(std::int16_t count)
{
    if (count > kMaxTabs || count < 0) {
        return false;
    }
    tabCount_ = count;
    widths_.fill(-1);
    return true;
}

void LAGAIndexTab::SetTabTitle(std::int16_t index, const LPascalString& title)
{
    if (index >= 0 && index < tabCount_) {
        titles_[static_cast<std::size_t>(index)] = title;
        widths_[static_cast<std::size_t>(index)] = -1;
    }
}

void LAGAIndexTab::GetTabTitle(std::int16_t index, LPascalString& title) const
{
    if (index >= 0 && index < tabCount_) {
        title = titles_[static_cast<std::size_t>(index)];
    } else {
        title = "";
    }
}

void LAGAIndexTab::SelectTab(std::int16_t index)
{
    if (index < 0 || index >= tabCount_ || index == selectedTab_) {
        return;
    }
    previousTab_ = selectedTab_;
    selectedTab_ = index;
    // The strips below are computed from widths_ and offsets_, so these must be current first.
    CalcTabWidthsIfNeeded();
    // The old selection can lie past the count after SetTabCount lowered it; its strip is then
    // skipped, as CalcTabWidths measures just the tabs below the count.
    if (previousTab_ < tabCount_) {
        InvalidateTabStrip(previousTab_, 3);
    }
    InvalidateTabStrip(selectedTab_, 5);
    ShowSelectedPanel(true);
    LCommander::SetUpdateCommandStatus(true);
}

std::int16_t LAGAIndexTab::GetSelectedTab() const
{
    return selectedTab_;
}

std::int16_t LAGAIndexTab::GetPreviousTab() const
{
    return previousTab_;
}

void LAGAIndexTab::InvalidateTabStrip(std::int16_t index, std::int16_t extraRight)
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    const std::int32_t offset = frame.left + offsets_[static_cast<std::size_t>(index)];
    // For tab 0 with a width of 100, drawing ends at frame.left + 102; with 3 extra the strip ends
    // at frame.left + 103, its right edge being exclusive.
    platform::ToolboxRect strip {frame.top, static_cast<std::int16_t>(offset - 2),
                                 static_cast<std::int16_t>(frame.top + kTabStripHeight),
                                 static_cast<std::int16_t>(offset + widths_[static_cast<std::size_t>(index)] + extraRight)};
    LocalToPortRect(strip);
    InvalPortRect(strip);
}

void LAGAIndexTab::ShowSelectedPanel(bool refresh)
{
    // Without a tabbed view, whether through an id of 0, a missing pane or a pane that is not a
    // view, nothing is broadcast either.
    if (tabbedViewID_ == 0) {
        return;
    }
    auto* tabbedView = dynamic_cast<LView*>(FindPaneByID(tabbedViewID_));
    if (tabbedView == nullptr) {
        return;
    }
    SPoint32 unit;
    tabbedView->GetScrollUnit(unit);
    // With a vertical scroll unit of 300, tab 2 scrolls to 600.
    tabbedView->ScrollImageTo(0, selectedTab_ * unit.v, refresh);
    // Listeners get a pointer to this local copy, so it is valid just during the broadcast.
    std::int16_t selected = selectedTab_;
    BroadcastMessage(GetPaneID(), &selected);
}

void LAGAIndexTab::FinishCreateSelf()
{
    ShowSelectedPanel(false);
}

void LAGAIndexTab::CalcTabWidths()
{
    // This can run outside drawing, from SelectTab or MouseUp, so the text state is saved around
    // the measuring.
    TextStateSaver textState;
    SetTextTraits(textTraitsID_);
    std::int32_t offset = 0;
    for (std::int16_t index = 0; index < tabCount_; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // Titles 30 and 50 pixels wide give widths 70 and 90 and offsets 0 and 71.
        widths_[slot] = static_cast<std::int16_t>(gDrawContext.StringWidth(titles_[slot].RawString()) + kTitlePadding);
        offsets_[slot] = static_cast<std::int16_t>(offset);
        offset += widths_[slot] + 1;
    }
}

void LAGAIndexTab::CalcTabWidthsIfNeeded()
{
    const auto end = widths_.begin() + tabCount_;
    // One unmeasured tab makes CalcTabWidths redo the whole row, because a new width shifts the
    // offsets of the tabs after it.
    if (std::any_of(widths_.begin(), end, [](std::int16_t width) { return width < 0; })) {
        CalcTabWidths();
    }
}

void LAGAIndexTab::DrawTabTitle(const LPascalString& title, std::int16_t left, std::int16_t width,
                                std::int16_t baseline)
{
    gDrawContext.SetForeColor(kBlackColour);
    const std::int16_t titleWidth = gDrawContext.StringWidth(title.RawString());
    // A title 30 wide in a tab 70 wide starts 20 pixels in.
    gDrawContext.MoveTo(static_cast<std::int16_t>(left + (width - titleWidth) / 2), baseline);
    gDrawContext.DrawString(title.RawString());
}

void LAGAIndexTab::DrawBox(const platform::ToolboxRect& box)
{
    const std::int32_t left = box.left;
    const std::int32_t right = box.right;
    const std::int32_t bottom = box.bottom;
    const std::int32_t top = box.top;

    gDrawContext.SetForeColor(kBlackColour);
    DrawLineSegment(left, top + 21, left, bottom - 2);
    if (drawBottomLine_) {
        DrawLineSegment(left + 1, bottom - 1, right - 1, bottom - 1);
    }
    DrawLineSegment(right - 1, bottom - 1, right - 1, top + 21);
    DrawLineSegment(right - 2, top + 20, left + 1, top + 20);

    gDrawContext.SetForeColor(kWhiteColour);
    DrawLineSegment(left + 1, bottom - 2, left + 1, top + 21);
    ContinueLineTo(right - 3, top + 21);

    gDrawContext.SetForeColor(kShadowGrey);
    if (drawBottomLine_) {
        DrawLineSegment(left + 2, bottom, right - 1, bottom);
    }
    DrawLineSegment(right, bottom - 1, right, top + 22);

    gDrawContext.SetForeColor(kInnerShadowGrey);
    if (drawBottomLine_) {
        DrawLineSegment(left + 2, bottom - 2, right - 2, bottom - 2);
    }
    DrawLineSegment(right - 2, bottom - 2, right - 2, top + 21);
}

void LAGAIndexTab::DrawTab(std::int16_t index, std::int32_t x0, std::int32_t x1, std::int32_t top)
{
    const bool selected = index == selectedTab_;
    // The trapezoid (x0 + 1, top + 20), (x0 + 7, top + 2), (x1 - 9, top + 2),
    // (x1 - 1, top + 20), filled row by row.
    gDrawContext.SetForeColor(selected ? kSelectedFill : kTabFill);
    // Row 0 runs from x0 + 7 to x1 - 9, row 9 from x0 + 4 to x1 - 5, and row 18 from x0 + 1 to x1
    // - 1. The fill comes first because the edges are drawn over it.
    for (std::int32_t row = 0; row <= 18; ++row) {
        const std::int32_t v = top + 2 + row;
        const std::int32_t from = x0 + 7 - (row * 6) / 18;
        const std::int32_t to = x1 - 9 + (row * 8) / 18;
        DrawLineSegment(from, v, to, v);
    }

    gDrawContext.SetForeColor(kBlackColour);
    LeftSide(x0, top + 20);
    gDrawContext.SetForeColor(kWhiteColour);
    LeftSide(x0 + 1, top + 20);

    gDrawContext.SetForeColor(kShadowGrey);
    RightSide(x1 - 10, top + 1);
    gDrawContext.SetForeColor(kBlackColour);
    RightSide(x1 - 9, top + 1);

    DrawLineSegment(x0 + 9, top + 1, x1 - 10, top + 1);
    gDrawContext.SetForeColor(kWhiteColour);
    DrawLineSegment(x0 + 9, top + 2, x1 - 10, top + 2);

    if (selected) {
        // These two rows cover the black and white top lines of the box, so the selected tab opens
        // into it; DrawBox must therefore have run first.
        gDrawContext.SetForeColor(kSelectedFill);
        DrawLineSegment(x0 + 2, top + 20, x1 - 2, top + 20);
        DrawLineSegment(x0 + 2, top + 21, x1 - 2, top + 21);
    } else {
        gDrawContext.SetForeColor(kBlackColour);
        DrawLineSegment(x0 + 1, top + 20, x1 - 2, top + 20);
        gDrawContext.SetForeColor(kWhiteColour);
        DrawLineSegment(x0 + 2, top + 21, x1 - 2, top + 21);
    }

    DrawTabTitle(titles_[static_cast<std::size_t>(index)], static_cast<std::int16_t>(x0),
                 widths_[static_cast<std::size_t>(index)], static_cast<std::int16_t>(top + kTitleBaseline));
}

void LAGAIndexTab::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!IsVisible() || !CalcLocalFrameRect(frame)) {
        return;
    }
    DrawStateSaver saved;
    TextStateSaver textState;
    SetTextTraits(textTraitsID_);
    CalcTabWidthsIfNeeded();
    // DrawBox paints its shadow on the right and bottom coordinates themselves, which in the full
    // frame lie just outside it.
    frame.right = static_cast<std::int16_t>(frame.right - 1);
    frame.bottom = static_cast<std::int16_t>(frame.bottom - 1);
    DrawBox(frame);

    std::int32_t x0 = frame.left + 3;
    std::int16_t drawn = 0;
    for (std::int16_t index = 0; index < tabCount_; ++index) {
        const std::int32_t x1 = x0 + widths_[static_cast<std::size_t>(index)];
        // The first tab that does not fit ends the row, even if a narrower one follows. With
        // frame.left at 0 and frame.right at 200, tabs 90 wide end at 93 and 183, and a third is
        // left out.
        if (x1 > frame.right) {
            break;
        }
        DrawTab(index, x0, x1, frame.top);
        ++drawn;
        x0 = x1;
    }
    drawnTabs_ = drawn;
}

std::int16_t LAGAIndexTab::ClickableTabCount() const
{
    // The count may have been lowered since the last drawing, so the smaller number applies.
    return drawnTabs_ < 0 ? tabCount_ : std::min(drawnTabs_, tabCount_);
}

void LAGAIndexTab::MouseUp(const platform::ToolboxEvent& event)
{
    LView::MouseUp(event);
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    // event.where is global while frame is local, so the point is converted by way of port
    // coordinates.
    platform::ToolboxPoint point = event.where;
    GlobalToPortPoint(point);
    PortToLocalPoint(point);
    CalcTabWidthsIfNeeded();
    const std::int16_t count = ClickableTabCount();
    for (std::int16_t index = 0; index < count; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        const platform::ToolboxRect hit {static_cast<std::int16_t>(frame.top + (index == selectedTab_ ? 0 : 2)),
                                         static_cast<std::int16_t>(frame.left + offsets_[slot]),
                                         static_cast<std::int16_t>(frame.top + kTabHitBottom),
                                         static_cast<std::int16_t>(frame.left + offsets_[slot] + widths_[slot])};
        if (PointInQDRect(point, hit)) {
            SelectTab(index);
            return;
        }
    }
}

LSTRxAGAIndexTab::LSTRxAGAIndexTab(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t tabbedViewID,
                                   std::int16_t textTraitsID, bool drawBottomLine, std::int16_t listID)
    : LAGAIndexTab(paneInfo, viewInfo, tabbedViewID, textTraitsID, drawBottomLine)
{
    LoadTitles(listID);
}

LSTRxAGAIndexTab::LSTRxAGAIndexTab(LStream& stream) : LAGAIndexTab(stream)
{
    LoadTitles(stream.ReadSInt16());
}

void LSTRxAGAIndexTab::LoadTitles(std::int16_t listID)
{
    const platform::Handle list = platform::LookUpResource(platform::MakeFourCC("STR#"), listID);
    if (list == nullptr) {
        return;
    }
    platform::BigEndianReader reader(*list, static_cast<std::size_t>(platform::HandleSize(list)));
    const std::int16_t items = reader.ReadInt16();
    if (reader.Failed()) {
        return;
    }
    // A list of 14 titles gives 10 tabs, and a negative count gives none.
    const auto count = static_cast<std::int16_t>(std::clamp<std::int16_t>(items, 0, kMaxTabs));
    // The count must be set first, as SetTabTitle ignores an index not below it.
    SetTabCount(count);
    for (std::int16_t index = 0; index < count; ++index) {
        LPascalString255 title;
        // String list items are numbered from 1, tabs from 0.
        title.AssignIndexedString(listID, static_cast<std::int16_t>(index + 1));
        SetTabTitle(index, title);
    }
}

void RegisterIndexTabClasses()
{
    RegisterClassCreator(LAGAIndexTab::kClassID, CreateFromStream<LAGAIndexTab>);
    RegisterClassCreator(LSTRxAGAIndexTab::kClassID, CreateFromStream<LSTRxAGAIndexTab>);
}
