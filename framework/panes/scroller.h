#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "framework/controls/scroll_bar.h"
#include "framework/panes/view.h"

class LStream;

// Messages a scroller's bars broadcast while the user works them, each with
// the bar (an LScrollBar*) as parameter.
constexpr std::int32_t kMsgScrollBarMoved = 204;      // the thumb was let go; the value is set
constexpr std::int32_t kMsgScrollingStarts = 10100;   // before every user action on the bar
constexpr std::int32_t kMsgScrollingEnds = 10101;     // the mouse button went up on the bar

// The bar parts a scroller steps its view by.
constexpr std::int16_t kScrollPartLineUp = 20;
constexpr std::int16_t kScrollPartLineDown = 21;
constexpr std::int16_t kScrollPartPageUp = 22;
constexpr std::int16_t kScrollPartPageDown = 23;

// The scroller record that follows the pane and view records: 12 bytes,
// big-endian. A negative left (top) indent means no horizontal (vertical)
// bar.
struct SScrollerInfo {
    std::int16_t horizLeftIndent = -1;
    std::int16_t horizRightIndent = 0;
    std::int16_t vertTopIndent = -1;
    std::int16_t vertBottomIndent = 0;
    std::int32_t scrollingViewID = -1;
};

// A view holding one scrolling view and up to two native scroll bars along
// its right and bottom edges, which it keeps in step with the view's image:
// moving a bar scrolls the image, and any change of the image's size or
// position resets the bars. This class scrolls when the thumb is let go.
class LScroller : public LView, public LListener, public LScrollBarOwner {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("scrl");
    static constexpr std::int32_t kHorizontalBarID = -3;
    static constexpr std::int32_t kVerticalBarID = -4;
    static constexpr std::int16_t kBarThickness = 16;

    // The pane, view and scroller records; the scrolling view is installed
    // by FinishCreateSelf, found among the subpanes by its id.
    explicit LScroller(LStream& stream);
    // Indents as in the record; installs scrollingView (null for none yet)
    // at once and takes its id.
    LScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t horizLeftIndent,
              std::int16_t horizRightIndent, std::int16_t vertTopIndent, std::int16_t vertBottomIndent,
              LView* scrollingView);

    virtual void InstallView(LView* scrollingView);
    // The bars' ranges and values from the scrolling view's image, frame and
    // scroll position, in scroll units.
    virtual void AdjustScrollBars();
    // One of the kScrollPart steps on the vertical (horizontal) bar: a line
    // is one unit; a page is the visible extent less one pixel, in whole
    // units, at least one.
    virtual void VertScrollAction(std::int16_t part);
    virtual void HorizScrollAction(std::int16_t part);
    // The mouse wheel over the scroller: each line as a click in the arrow
    // of the bar on that axis. Answers false, doing nothing, when the
    // scroller has no bar on an axis that has lines to scroll.
    bool WheelScroll(std::int32_t horizontalLines, std::int32_t verticalLines);
    // The thumb is dragged to position; nothing here (the image follows when
    // the thumb is let go).
    virtual void ThumbTrack(std::int32_t position, LScrollBar* bar);

    // kMsgScrollBarMoved: scrolls the bar's axis to its value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void ScrollBarAction(LScrollBar& bar, platform::ScrollBarPart part, std::int32_t position) override;

    void FinishCreateSelf() override;
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void DrawSelf() override;
    void ActivateSelf() override;
    void SubImageChanged(LView* subView) override;
    // Fills the scroller one pixel inside its edges, clear of the bars.
    void ExpandSubPane(LPane* pane, bool horizontally, bool vertically) override;
    void RemoveSubPane(LPane* pane) override;

    LView* GetScrollingView() const { return scrollingView_; }
    LScrollBar* GetVerticalBar() const { return verticalBar_; }
    LScrollBar* GetHorizontalBar() const { return horizontalBar_; }

protected:
    void MakeScrollBars(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom);

private:
    void ScrollAxisBy(LScrollBar* bar, std::int16_t part, bool vertical);

    LView* scrollingView_ = nullptr;
    LScrollBar* verticalBar_ = nullptr;
    LScrollBar* horizontalBar_ = nullptr;
    std::int32_t scrollingViewID_ = -1;
};

// A scroller that also scrolls continuously while the thumb is dragged.
class LAutoScroller : public LScroller {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ascr");

    using LScroller::LScroller;

    // Scrolls the bar's axis to position units; the bar keeps its value.
    void ThumbTrack(std::int32_t position, LScrollBar* bar) override;
};

// A line or page step of bar goes to the scroller's vertical or horizontal
// action, by which of its bars it is; any other bar does nothing.
void DispatchScrollPart(LScroller* scroller, LScrollBar* bar, std::int16_t part);
