#pragma once

#include "skyview/area_outline.h"
#include "skyview/sky_tracker.h"
#include "skyview/sky_tracker_labels.h"

// The point moved towards the anchor until its horizontal and vertical
// distances from it are multiples of 4 pixels.
platform::ToolboxPoint RoundedFromAnchor(platform::ToolboxPoint anchor, platform::ToolboxPoint point);

// A rectangle dragged open in marching ants, with its size in pixels
// beside it. Unless Alt is held, its sides are multiples of 4 pixels.
class TRectangleTracker : public TSkyViewTracker {
public:
    using TSkyViewTracker::TSkyViewTracker;

    const platform::ToolboxRect& GetRect() const { return rect_; }

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void End() override;
    void ConstrainPoint(platform::ToolboxPoint anchor, platform::ToolboxPoint& point) override;
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    void DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;

    // A resting mouse moves the ants on, this often.
    static constexpr std::uint32_t kAntsTicks = 4;

private:
    platform::ToolboxRect rect_ {};
    TAreaOutline ants_;
    TTrackerSizeLabels labels_ {[](std::int16_t extent, LPascalString& text) { text.AssignNumber(extent); }};
};

// The picture tool: a rectangle of at least 6 x 6 pixels becomes the marked
// picture area.
class TPictureTracker : public TRectangleTracker {
public:
    using TRectangleTracker::TRectangleTracker;

    static constexpr std::int16_t kSmallestPicture = 6;

protected:
    void End() override;
};

// The movie tool: the rectangle leaves room below it for the recording's
// 19-pixel strip, and one wider than 100 and taller than 80 pixels starts
// recording; a smaller one only beeps.
class TMovieTracker : public TRectangleTracker {
public:
    using TRectangleTracker::TRectangleTracker;

    static constexpr std::int16_t kStripHeight = 19;
    static constexpr std::int16_t kNarrowestMovie = 100;
    static constexpr std::int16_t kLowestMovie = 80;

    // The lowest the rectangle's bottom may lie in a frame of that bottom.
    static std::int16_t LowestBottom(std::int16_t frameBottom)
    {
        return static_cast<std::int16_t>(frameBottom - kStripHeight);
    }

protected:
    void Begin() override;
    void End() override;
    void ConstrainPoint(platform::ToolboxPoint anchor, platform::ToolboxPoint& point) override;
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;

private:
    std::int16_t lowestBottom_ = 0;
};
