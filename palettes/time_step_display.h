#pragma once

#include <cstdint>

#include "palettes/stepper_view.h"

class TSkyState;
class TStepCountField;
class TStepUnitField;

// The Time palette's read-out of the time step of the front sky's time
// flow: a count from 1 to 999 and a unit, from seconds to years. Every
// accepted key or arrow sets the flow's step at once; one visit to the
// fields that leaves a different step becomes one undoable 'TSTE' action.
class TTimeStepDisplay : public TBufferedStepperView {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("TSte");
    // The arrows stand this far left of the display's right edge, one pixel
    // below its top.
    static constexpr std::int16_t kArrowInset = 12;
    static constexpr std::int16_t kArrowTop = 1;

    // Built with arrows over the view record, under the pane id 'TSte', with
    // its tab group and its two fields (count first), then aimed at the sky
    // state (none for null).
    TTimeStepDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target);
    ~TTimeStepDisplay() override;

    // The step being edited.
    std::int32_t EditedCount() const { return stepCount_; }
    std::uint8_t EditedUnit() const { return stepUnit_; }
    void SetEditedCount(std::int32_t count) { stepCount_ = count; }
    void SetEditedUnit(std::uint8_t unit) { stepUnit_ = unit; }

    // The flow's step becomes the edited one and the sky is marked changed.
    void Apply() override;
    // The edited step becomes the flow's.
    void Load() override;
    // The arrows show, and the flow's step is remembered as the visit's
    // start.
    void ShowArrows() override;
    // The arrows hide; while a sky is shown, a step that differs from the
    // visit's start is posted to it as one undoable change.
    void HideArrows() override;

    TStepCountField& CountField() const { return *countField_; }
    TStepUnitField& UnitField() const { return *unitField_; }

private:
    TSkyState* SkyState() const;

    TStepCountField* countField_ = nullptr;
    TStepUnitField* unitField_ = nullptr;
    std::int32_t stepCount_ = 1;
    std::uint8_t stepUnit_ = 1;
    std::int32_t countAtEditStart_ = 1;
    std::uint8_t unitAtEditStart_ = 1;
};
