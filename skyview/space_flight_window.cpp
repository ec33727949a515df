#include "skyview/space_flight_window.h"

#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/space_flight_view.h"

namespace {

constexpr std::int16_t kFlightViewWidth = 640;
constexpr std::int16_t kFlightViewHeight = 320;

} // namespace

TSpaceFlightWindow::TSpaceFlightWindow(const SWindowInfo& info, TSkyState& state) : TSkyDocumentWindow(info, state)
{
    SPaneInfo paneInfo;
    paneInfo.width = kFlightViewWidth;
    paneInfo.height = kFlightViewHeight;
    paneInfo.bindings = {true, true, true, true};
    paneInfo.superView = this;
    flightView_ = new TSpaceFlightView(paneInfo, SViewInfo {}, state);
    flightView_->SetSuperCommander(this);
    flightView_->FinishCreate();
    // No feet stand under a point in space. The command is obeyed only
    // while they show, so that a document saved in flight opens with the
    // flag it was saved with.
    if (state.GetSkyOptions().ShowsFeet()) {
        state.ObeyCommand(kCmdFeet, nullptr);
    }
    SetScreenMode(kFullScreen);
}

TSpaceFlightWindow::~TSpaceFlightWindow() = default;

void TSpaceFlightWindow::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    TSkyDocumentWindow::ResizeFrameBy(dw, dh, refresh);
    Refresh();
}
