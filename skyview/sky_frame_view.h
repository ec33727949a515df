#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/commander.h"
#include "framework/panes/scroller.h"
#include "skyview/scroll_actions.h"

class LScrollBar;
class LStream;
class TLocationStatusPane;
class TClockStatusPane;
class TSkyObjectSelection;
class TSkyState;
class TSkyView;

// The frame around a sky view: two scroll bars that turn the gaze (the
// vertical bar sets the altitude, the horizontal bar the azimuth) and, left
// of the horizontal bar, the location and time status panes. A run of scroll
// messages is one scroll sequence, drawn fast and undone as one step.
class TSkyFrameView : public LAutoScroller, public LCommander {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ScSc");
    static constexpr std::int32_t kPaneID = static_cast<std::int32_t>(platform::MakeFourCC("ScSc"));
    static constexpr std::int32_t kSkyViewID = static_cast<std::int32_t>(platform::MakeFourCC("SkyV"));
    static constexpr std::int32_t kLocationPaneID = static_cast<std::int32_t>(platform::MakeFourCC("LocD"));
    static constexpr std::int32_t kTimePaneID = static_cast<std::int32_t>(platform::MakeFourCC("TimD"));
    // The room the bars and the status strip take: the vertical bar's width
    // and the horizontal strip's height.
    static constexpr std::int16_t kScrollBarAllowanceWidth = 15;
    static constexpr std::int16_t kScrollBarAllowanceHeight = 16;
    // Below this width the status panes shrink to their icons.
    static constexpr std::int16_t kNarrowFrameWidth = 365;
    static constexpr std::int32_t kCmdScrollBars = 7003;

    // A frame for a new window: its sky view looks at gazeAltitude and
    // gazeAzimuth (radians) at scale pixels per radian.
    TSkyFrameView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, double gazeAltitude,
                  double gazeAzimuth, double scale);
    // A frame for a window read from a document: the sky view reads its
    // state from viewState, written at version.
    TSkyFrameView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, LStream& viewState,
                  std::int32_t version);
    ~TSkyFrameView() override;

    // The bars' values for a gaze: minus the altitude in whole degrees
    // (truncated toward zero), and 360 less the azimuth, brought into
    // [0, 360) degrees first, in whole degrees.
    static std::int32_t BarValueForAltitude(double altitude);
    static std::int32_t BarValueForAzimuth(double azimuth);

    TSkyView* GetSkyView() const { return skyView_; }
    TLocationStatusPane* GetLocationPane() const { return locationPane_; }
    TClockStatusPane* GetTimePane() const { return timePane_; }
    bool AreBarsShown() const { return barsShown_; }
    bool IsScrollSequenceRunning() const { return sequenceRunning_; }

    // Sets both bars from the gaze.
    void AdjustScrollBars() override;
    void VertScrollAction(std::int16_t part) override;
    void HorizScrollAction(std::int16_t part) override;
    void ThumbTrack(std::int32_t position, LScrollBar* bar) override;
    void ListenToMessage(std::int32_t message, void* param) override;
    // The scroller's resize, then the status strip's layout for the new
    // width.
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void DrawSelf() override;
    // The scroller shows its bars on activation: only while they are shown.
    void ActivateSelf() override;

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool ObeyCommand(std::int32_t command, void* param) override;

private:
    void FinishBuilding(bool newWindow);
    void BuildStatusStrip();
    void LayOutStatusStrip();
    void ShowBars(bool shown);
    void BeginScrollSequence();
    void EndScrollSequence();
    void SetGazeFromBar(LScrollBar* bar, std::int32_t value);
    void StepGaze(std::int16_t part, bool vertical);
    void DrawFast();
    void ListenToProjection();
    bool CanToggleBars();

    TSkyState& skyState_;
    TSkyView* skyView_ = nullptr;
    TLocationStatusPane* locationPane_ = nullptr;
    TClockStatusPane* timePane_ = nullptr;
    SavedGaze savedGaze_;
    std::unique_ptr<TSkyObjectSelection> savedSelection_;
    bool sequenceRunning_ = false;
    bool barsShown_ = true;
};
