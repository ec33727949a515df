#pragma once

#include <array>
#include <cstdint>

#include "framework/core/listener.h"
#include "framework/panes/view.h"
#include "platform/four_cc.h"

class LBroadcaster;
class TRiseSetTimePane;
class TSkyObjectSelection;
class TSkyState;
class TSkyView;

// The position section of an information window: for which time and place
// the information holds, when the object rises, stands highest and sets
// there, where it stands, and a small sky view of its own. Everything
// follows the window's shown sky state. The three times are searched
// lazily, once after each change of the state's location, time or daylight
// saving, when a time pane is next drawn.
class TRiseSetView : public LView, public LListener {
public:
    static constexpr platform::FourCC kPaneID = platform::MakeFourCC("RSVw");
    static constexpr platform::FourCC kViewportID = platform::MakeFourCC("SkyV");
    static constexpr platform::FourCC kClockPaneID = platform::MakeFourCC("TimD");
    static constexpr platform::FourCC kLocationPaneID = platform::MakeFourCC("LocD");
    // The section's size, and its place: 8 in from the window's left, its
    // top this far above the bottom of the window's frame.
    static constexpr std::int16_t kWidth = 417;
    static constexpr std::int16_t kHeight = 173;
    static constexpr std::int16_t kLeft = 8;
    static constexpr std::int16_t kDistanceFromBottom = 180;
    // The small sky view, when the viewport preference is on.
    static constexpr std::int16_t kViewportWidth = 167;
    static constexpr std::int16_t kViewportHeight = 144;

    // Builds the section inside paneInfo's superview for the object (the
    // window's, not owned) of the shown state, searching in searchState.
    // With showViewport the small sky view is brought to the object and
    // locked on a copy of it, no wider than the source view (when there is
    // one); without it the view is made 0 x 0 and counts as none, so the
    // location pane offers no gaze with its location.
    TRiseSetView(const SPaneInfo& paneInfo, TSkyObjectSelection& object, TSkyState& state, TSkyState& searchState,
                 TSkyView* sourceView, bool showViewport);
    ~TRiseSetView() override;

    // Whether the three times are up to date.
    bool IsComputed() const { return computed_; }
    // Searches the rise, highest point and set after the shown state's
    // moment at its location, and sets the panes' times and modes. A search
    // that fails shows "Unknown" in all three panes and is reported on
    // standard error; an object the state no longer has shows "Unknown"
    // too. Either way the times count as computed until the next change.
    void RefreshRiseTransitSet();
    void RefreshTimePanes();

    // The small sky view; 0 x 0 without the viewport preference.
    TSkyView* GetViewport() const { return viewport_; }
    // The rise (0), highest-point (1) and set (2) panes.
    TRiseSetTimePane& GetTimePane(std::size_t index) const { return *timePanes_.at(index); }

    void ListenToMessage(std::int32_t message, void* param) override;
    // The frame lines around the section and around the position values.
    void DrawSelf() override;

private:
    void BuildTimeRows();
    void BuildPositionRows();
    void BuildViewport(TSkyView* sourceView, bool showViewport);
    // A caption of the information texts in the traits, at the frame.
    void MakeCaption(std::int16_t textIndex, std::int16_t textTraits, std::int16_t left, std::int16_t top,
                     std::int16_t width);
    // A framed box for one status pane.
    LView* MakeBox(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height);

    TSkyObjectSelection& object_;
    TSkyState* state_;
    LBroadcaster* stateBroadcaster_;
    TSkyState& searchState_;
    TSkyView* viewport_ = nullptr;
    std::array<TRiseSetTimePane*, 3> timePanes_ {};
    bool computed_ = false;
};
