#pragma once

#include <array>
#include <memory>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "skyview/sky_tracker.h"
#include "skyview/sky_tracker_labels.h"

class TSkyObjectSelection;

// The position angle (radians, 0 to 2 pi) of direction b about direction a,
// both unit vectors: the angle between the great circle from a to the pole
// and the one from a to b. A normal of zero length stands for the pole; a
// result that is not a number gives 0.
double PositionAngle(const Vector3& a, const Vector3& b);

// The texts the measuring tool showed last: the angular separation and the
// position angle (empty when not shown), in the drawing's character set.
struct MeasuringLabelTexts {
    std::string separation;
    std::string positionAngle;
};

// The angular separation tool: a line from the press to the pointer, with
// the angle between the two sky directions and the position angle of the
// end about the start. Both ends snap to an object near them unless Alt is
// held, and the objects' names show.
class TMeasuringTracker : public TSkyViewTracker {
public:
    TMeasuringTracker(TSkyView& view, platform::ToolboxPoint anchor);
    // Puts back whatever the labels covered.
    ~TMeasuringTracker() override;

    // The texts of the last measuring drag, as its last pass showed them;
    // a new drag starts with both empty.
    static const MeasuringLabelTexts& LastLabelTexts();

    // The end snaps to an object whose screen position lies within this many
    // pixels of the pointer; a line shows once an extent passes kLineExtent.
    static constexpr std::int16_t kSnapDistance = 10;
    static constexpr std::int16_t kLineExtent = 4;

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void End() override;
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    void DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    bool MouseReleased() override;

private:
    enum Label { kStartLabel, kEndLabel, kSeparationLabel, kPositionAngleLabel, kLabelCount };

    // Saves under the object's name label and draws it; false when the
    // object gives no label metrics.
    bool ShowNameLabel(TSkyObjectSelection& object, TTrackerLabel& label);
    void RestoreLabels();
    void ShowSeparation(platform::ToolboxPoint anchor, platform::ToolboxPoint point, const FixedVector3* end);
    void ShowPositionAngle(platform::ToolboxPoint anchor, const FixedVector3& end);

    std::unique_ptr<TSkyObjectSelection> startObject_;
    FixedVector3 startDirection_ {};
    bool startFound_ = false;
    std::array<TTrackerLabel, kLabelCount> labels_;
};
