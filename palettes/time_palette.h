#pragma once

#include <cstdint>

#include "astro/ports/time_palette.h"
#include "framework/core/listener.h"
#include "palettes/floating_palette.h"
#include "platform/four_cc.h"
#include "platform/installed.h"

class LControl;
class LView;
class TDateTimeDisplay;
class TSkyState;
class TTimeStepDisplay;

// The floating palette in which the user reads and sets the time of the
// active sky view: the date and time display, the time-step display, the
// "Julian..." button, the buttons that set the time to now and step it back
// or forward, and the four flow buttons. It follows the active sky view;
// every change it makes is an undoable action of that view's sky state.
// Without a sky view the flow buttons choose the mode new sky views start
// with.
//
// Built from its layout; the panes belong to the window and the palette
// keeps pointers only (null for a pane the layout lacks). Installed as the
// Time palette while it lives.
class TTimePalette : public TFloatingPalette, public LListener, public TTimePaletteInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FloT");
    // The layout and its list of the controls the palette hears.
    static constexpr std::int16_t kLayoutId = 1502;

    explicit TTimePalette(LStream& stream);
    ~TTimePalette() override;

    // Tool tips, the two displays inside their placeholders, then listening.
    void FinishCreateSelf() override;
    // The panes cover the palette; it draws nothing of its own.
    void DrawSelf() override {}
    // A click on the background ends editing in the displays.
    void ClickSelf(const MouseDownRecord& record) override;
    // The controls' messages; each first ends editing in the displays.
    void ListenToMessage(std::int32_t message, void* param) override;

    // The Time palette's operations.
    void TimeChanged(LWindow* skyWindow) override;
    void StepChanged() override;
    void ShowFlowMode() override;
    void ActiveSkyViewChanged() override;
    // Acts as that flow button turned on.
    void SetFlowMode(std::int32_t mode) override;
    void StorePlacement(WindowPlacement& placement) override { StorePlacementOf(placement); }

    // Opens the Julian-date dialog for the active sky view; nothing without
    // one.
    void OpenJulianDateDialog();

    TDateTimeDisplay* GetDateTimeDisplay() const { return dateTime_; }
    TTimeStepDisplay* GetTimeStepDisplay() const { return timeStep_; }

protected:
    // Turns the Tools palette's Time switch off, which hides this palette;
    // without a Tools palette, hides it itself.
    void CloseBoxClicked() override;

private:
    struct Panes {
        LControl* setToNow = nullptr;
        LControl* stepBack = nullptr;
        LControl* stepForward = nullptr;
        LControl* julianDate = nullptr;
        LControl* reverse = nullptr;
        LControl* stop = nullptr;
        LControl* forward = nullptr;
        LControl* realTime = nullptr;
        LView* dateTimeArea = nullptr;
        LView* timeStepArea = nullptr;
    };

    void FindPanes();
    void SetToolTips();
    void MakeDisplays();
    // Enables the controls that need a sky view, shows the flow mode and
    // aims both displays at the active view's sky state.
    void FollowActiveSkyView();
    void EnableSkyControls(bool enable);
    // The reactions of ListenToMessage.
    void FlowButtonTurnedOn(std::int32_t mode);
    void SetTimeToNow(TSkyState& state);
    void StepTime(TSkyState& state, bool forward);
    LControl* FlowButton(std::int32_t mode) const;

    Panes panes_;
    TDateTimeDisplay* dateTime_ = nullptr;
    TTimeStepDisplay* timeStep_ = nullptr;
    platform::ScopedInstall<TTimePaletteInterface> installed_ {this};
};
