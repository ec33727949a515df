#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "framework/panes/pane.h"
#include "platform/bitmap.h"
#include "platform/toolbox_geometry.h"
#include "skyview/sky_drag_sources.h"

class TSkyObjectSelection;
class TSkyState;
class TSkyView;

// The status panes' icons and tool tips.
inline constexpr std::int16_t kTimeStatusIconID = 2300;
inline constexpr std::int16_t kLocationStatusIconID = 2301;
// The tool tips' list as panes name it: STR# 3023 holds the texts.
inline constexpr std::int16_t kStatusPaneHelpList = 2023;
inline constexpr std::int16_t kLocationStatusHelpIndex = 1;
inline constexpr std::int16_t kTimeStatusHelpIndex = 2;
// The time flow icons, one for each flow mode 10110-10113.
inline constexpr std::int16_t kFlowIconRewind = 8010;
inline constexpr std::int16_t kFlowIconStop = 8020;
inline constexpr std::int16_t kFlowIconPlay = 8030;
inline constexpr std::int16_t kFlowIconSystemPlay = 8040;
// The text width of the location pane's name.
inline constexpr std::int16_t kLocationNameWidth = 77;
// The command a double click on a time pane sends to its sky state.
inline constexpr std::int32_t kCmdToggleTimePalette = 4001;

// A small pane of a status strip: an icon at the left and, in the
// subclasses, a text beside it on a common baseline.
class TSkyStatusPane : public LPane {
public:
    TSkyStatusPane(const SPaneInfo& paneInfo, std::int16_t iconId);

    // Middle of the frame plus 3: the baseline of the pane's text.
    std::int16_t TextBaseline() const;
    // Where the icon goes: its top-left at (left + 5, baseline - 8).
    platform::ToolboxRect IconRect() const;

    // Draws within the pane's frame only.
    void Draw(platform::RegionHandle region) override;
    void DrawSelf() override;

private:
    std::int16_t iconId_;
};

// The date and time of a sky, or of its own Julian day and object (the info
// windows' panes, which have no sky state), with the time flow's icon when
// showFlow is set. Dragged, it gives its time (and its flow when it shows
// it) to the sky it is dropped on.
class TTimeStatusPane : public TSkyStatusPane, public TTimeDragSource {
public:
    TTimeStatusPane(const SPaneInfo& paneInfo, TSkyState* state, bool showFlow);

    TSkyState* GetSkyState() const { return skyState_; }

    // The time shown: universal and local Julian days and whether the
    // universal one shows.
    void SetTimes(double universalJulianDay, double localJulianDay, bool universalTime);
    double UniversalJulianDay() const { return universalJulianDay_; }
    double LocalJulianDay() const { return localJulianDay_; }
    bool ShowsUniversalTime() const { return universalTime_; }
    std::int32_t FlowMode() const { return flowMode_; }
    std::int32_t StepCount() const { return stepCount_; }
    std::uint8_t StepUnit() const { return stepUnit_; }
    void SetObject(TSkyObjectSelection* object) { object_ = object; }

    // The date and time texts that the pane draws.
    void GetTimeTexts(LPascalString& dateText, LPascalString& timeText) const;
    // The flow icon for the flow mode (0 for none).
    static std::int16_t FlowIconFor(std::int32_t flowMode);

    void DrawSelf() override;
    // A double click sends kCmdToggleTimePalette to the sky state; a single
    // click drags the pane's time when drags are supported.
    void ClickSelf(const MouseDownRecord& record) override;

    // TTimeDragSource
    TSkyState* DragSkyState() override { return skyState_; }
    double DragUniversalJulianDay() override { return universalJulianDay_; }
    bool CarriesFlow() override { return showFlow_; }
    std::int32_t DragFlowMode() override { return flowMode_; }
    std::int32_t DragStepCount() override { return stepCount_; }
    std::uint8_t DragStepUnit() override { return stepUnit_; }
    TSkyObjectSelection* DragObject() override { return object_; }

protected:
    void SetFlow(std::int32_t flowMode, std::int32_t stepCount, std::uint8_t stepUnit);
    void DrawTimeText();

private:
    TSkyState* skyState_;
    bool showFlow_;
    bool universalTime_ = false;
    double universalJulianDay_ = 0.0;
    double localJulianDay_ = 0.0;
    std::int32_t flowMode_ = 0;
    std::int32_t stepCount_ = 0;
    std::uint8_t stepUnit_ = 0;
    TSkyObjectSelection* object_ = nullptr;
};

// A time pane that follows its sky state's clock and location.
class TClockStatusPane : public TTimeStatusPane, public LListener {
public:
    TClockStatusPane(const SPaneInfo& paneInfo, TSkyState& state, bool showFlow);
    ~TClockStatusPane() override;

    void ListenToMessage(std::int32_t message, void* param) override;

private:
    void ReadLocation();
    void ReadTime();
    void ReadFlow();
    void ReadStep();
    void UpdateLocalTime();

    TSkyState& state_;
};

// The name of a sky's viewing location, cut to kLocationNameWidth pixels.
// Dragged, it gives the location (and with Alt the view's gaze) to the sky
// it is dropped on.
class TLocationStatusPane : public TSkyStatusPane, public LListener, public TLocationDragSource {
public:
    TLocationStatusPane(const SPaneInfo& paneInfo, TSkyState& state, TSkyView* view);
    ~TLocationStatusPane() override;

    TSkyState& GetSkyState() const { return state_; }
    TSkyView* GetSkyView() const { return view_; }
    // The name as drawn.
    void GetShownName(LPascalString& name) const;

    void ListenToMessage(std::int32_t message, void* param) override;
    void DrawSelf() override;
    // A double click opens the Location dialog for the sky state; a single
    // click drags the location when drags are supported.
    void ClickSelf(const MouseDownRecord& record) override;

    // TLocationDragSource
    TSkyState* DragSkyState() override { return &state_; }
    TSkyView* DragSkyView() override { return view_; }

private:
    TSkyState& state_;
    TSkyView* view_;
};
