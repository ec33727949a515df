#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/view.h"

class TFloatField;
class TPainterSlider;

// A painter slider ('Slid', 0 .. 1000) paired with a real-number field
// ('Edit') kept in step over a real range: the slider's 1000 steps divide
// the range. Whenever either side changes, the view broadcasts its pane id
// with the causing message number (kMsgSliderTracking, 'Slid' or 'Edit') as
// the parameter itself, an integer rather than a pointer.
//
// The layout record is the view record, then the field's width in pixels
// and its number of decimals (16-bit each).
class TEditableSlider : public LView, public LListener, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ESli");
    static constexpr std::int32_t kSliderID = static_cast<std::int32_t>(platform::MakeFourCC("Slid"));
    static constexpr std::int32_t kFieldID = static_cast<std::int32_t>(platform::MakeFourCC("Edit"));
    static constexpr std::int32_t kSteps = 1000;
    static constexpr std::int16_t kFieldTextTraits = 131;

    explicit TEditableSlider(LStream& stream);

    // Store the bound and the step; nothing is redrawn.
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    void SetRangeAndValue(double value, double minimum, double maximum);
    // The field shows the value; the slider goes to the step at or below it
    // (pinned at the ends; step 0 while the range is empty). Nothing is
    // broadcast.
    void SetValue(double value);
    // What the field shows, read as a number.
    double GetValue();
    // The value limited to the range (a minimum above the maximum limits
    // nothing).
    // A value typed into the field is limited when the focus leaves the
    // field or Return is pressed in it, and the field then shows it.
    double LimitToRange(double value) const;
    // The pane's whole-number value, for callers that know only the pane:
    // set as the real value above; read as what the field shows, rounded to
    // the nearest whole number.
    void SetValue(std::int32_t value) override;
    std::int32_t GetValue() const override;

    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    TFloatField* GetField() const { return field_; }
    TPainterSlider* GetSlider() const { return slider_; }

    // Searches for the deepest subpane stop here.
    LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) override;
    void ListenToMessage(std::int32_t message, void* param) override;

    // The broadcast parameter read back as the causing message number.
    static std::int32_t CauseOf(void* param);

private:
    // The slider step for a real value, clamped to 0 .. kSteps; 0 for an
    // empty range or a value that is not a number.
    std::int32_t StepOf(double value) const;
    void BroadcastCause(std::int32_t cause);

    TFloatField* field_ = nullptr;
    TPainterSlider* slider_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double step_ = 0.0;
    // One side is being set to match the other (or both from SetValue):
    // what that side broadcasts meanwhile is an echo, not the user's doing,
    // and would overwrite the side that caused it.
    bool syncing_ = false;
};
