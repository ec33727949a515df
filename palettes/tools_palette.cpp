/*
 * Builds the tools palette out of its layout and holds its small drawing helpers. FinishCreateSelf
 * runs the whole set-up: FindPanes fills panes_, and the later steps read that cache instead of
 * searching the layout again. A pane the layout lacks stays null there, so the code that uses a
 * cached pane has to allow for null. The location read-out is the one pane made here in code.
 */
#include "palettes/tools_palette.h"

#include "app/palette_placements.h"
#include "framework/application/movie_readiness.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/drawing/drawing_attachments.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "framework/panes/view.h"
#include "graphics/bevels.h"
#include "graphics/colour_constants.h"
#include "palettes/location_readout.h"
#include "palettes/pane_tool_tips.h"
#include "palettes/tools_palette_panes.h"
#include "platform/draw_port.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The frame and border of the screen-mode area.
constexpr TRGBColour kScreenAreaLine = kGrey6666;
constexpr TRGBColour kScreenAreaBack = kGreyBBBB;

} // namespace

TToolsPalette::TToolsPalette(LStream& stream) : TFloatingPalette(stream, kToolsPlacementId) {}

TToolsPalette::~TToolsPalette() = default;

// The order matters. FindPanes comes before the steps that read panes_, and the switches get their
// starting values before the palette is linked to its controls, so those values do not come back
// as clicks that show or hide palettes.
void TToolsPalette::FinishCreateSelf()
{
    TFloatingPalette::FinishCreateSelf();
    FindPanes();
    SetToolTips();
    // Done before any tool is chosen, because SetTool ignores a tool whose button is disabled.
    if (!IsQuickTimeReady()) {
        EnablePane(panes_.tools[kMovieTool], false);
    }
    SetUpPaletteSwitches();
    MakeLocationReadout();
    AttachFrames();
    LinkListenersToControls(this, this, kLayoutId);
    // The grabber goes first so that a tool is in force even when the saved one cannot be taken.
    SetTool(kGrabberTool);
    RestoreTool();
    // The controls that need a sky view start as the active one allows.
    ActiveSkyViewChanged();
}

void TToolsPalette::FindPanes()
{
    // The index is the tool number in both arrays, so kToolPanes and panes_.tools must keep the
    // same order.
    for (std::size_t tool = 0; tool < kToolPanes.size(); ++tool) {
        panes_.tools[tool] = dynamic_cast<LControl*>(FindPaneByID(kToolPanes[tool].paneID));
    }
    // The cast gives null for a missing pane and also for one that is not a control.
    const auto control = [this](platform::FourCC id) { return dynamic_cast<LControl*>(FindPaneByID(id)); };
    panes_.timeSwitch = control(kTimeSwitchPane);
    panes_.planetsSwitch = control(kPlanetsSwitchPane);
    panes_.mouseInfoSwitch = control(kMouseInfoSwitchPane);
    panes_.togglerSwitch = control(kTogglerSwitchPane);
    panes_.home = control(kHomePane);
    panes_.locationButton = control(kLocationButtonPane);
    panes_.elevationUp = control(kElevationUpPane);
    panes_.elevationDown = control(kElevationDownPane);
    panes_.zoomIn = control(kZoomInPane);
    panes_.zoomOut = control(kZoomOutPane);
    panes_.standardField = control(kStandardFieldPane);
    panes_.elevationIndicator = FindPaneByID(kElevationIndicatorPane);
    panes_.fieldOfViewIndicator = FindPaneByID(kFieldOfViewIndicatorPane);
    panes_.locationArea = dynamic_cast<LView*>(FindPaneByID(kLocationAreaPane));
    panes_.screenArea = FindPaneByID(kScreenAreaPane);
    for (std::size_t mode = 0; mode < kScreenModePanes.size(); ++mode) {
        panes_.screenModes[mode] = control(kScreenModePanes[mode]);
    }
}

void TToolsPalette::SetToolTips()
{
    for (std::size_t tool = 0; tool < kToolPanes.size(); ++tool) {
        if (LPane* pane = panes_.tools[tool]) {
            pane->SetHelpTextFromResource(kToolsPaletteHelpList, kToolPanes[tool].toolTip);
        }
    }
    SetPaneToolTips(*this, kToolsPaletteHelpList, kPaneToolTips);
}

void TToolsPalette::MakeLocationReadout()
{
    if (panes_.locationArea == nullptr) {
        return;
    }
    // The read-out takes the size of the area it sits in, and its image the same size, so there is
    // nothing to scroll.
    SDimension16 size;
    panes_.locationArea->GetFrameSize(size);
    SPaneInfo paneInfo;
    paneInfo.width = size.width;
    paneInfo.height = size.height;
    paneInfo.superView = panes_.locationArea;
    SViewInfo viewInfo;
    viewInfo.imageWidth = size.width;
    viewInfo.imageHeight = size.height;
    TSkyView* view = ActiveSkyView();
    // The read-out and its fields join the palette; commanders built later
    // join what they joined before.
    LCommander* const defaultSuperCommander = gDefaultSuperCommander;
    gDefaultSuperCommander = this;
    // Without an active view the read-out starts with no sky state; ActiveSkyViewChanged gives it
    // one later through SetTarget.
    readout_ = new TLocationReadout(paneInfo, viewInfo, view != nullptr ? &view->GetSkyStateObject() : nullptr);
    readout_->FinishCreate();
    // Put back at once, or commanders built afterwards would end up under this palette.
    gDefaultSuperCommander = defaultSuperCommander;
}

void TToolsPalette::AttachFrames()
{
    for (LPane* indicator : {panes_.elevationIndicator, panes_.fieldOfViewIndicator}) {
        if (indicator != nullptr) {
            indicator->AddAttachment(new TBevelFrameAttachment);
        }
    }
    if (panes_.screenArea != nullptr) {
        panes_.screenArea->AddAttachment(new TLineFrameAttachment);
        platform::PenState pen;
        pen.size = {1, 1};
        panes_.screenArea->AddAttachment(new LBorderAttachment(&pen, &kScreenAreaLine, &kScreenAreaBack));
    }
}

void TToolsPalette::DrawSelf() {}

void TToolsPalette::ClickHome()
{
    // Goes through the button, so the command takes the path of a real click: ListenToMessage
    // hears the pane's message and sends kCmdReturnHomeView.
    if (panes_.home != nullptr) {
        panes_.home->SimulateHotSpotClick(1);
    }
}

void TToolsPalette::RefreshLocation()
{
    if (readout_ != nullptr) {
        TStepperView& view = *readout_;
        view.Load();
        view.Refresh();
    }
}

// Draws at once instead of waiting for the next update event. Null is accepted, so callers can
// pass a cached pane unchecked. FocusDraw is tested last because it changes the drawing port,
// which a hidden pane has no need of.
void TToolsPalette::DrawNow(LPane* pane)
{
    if (pane != nullptr && pane->IsVisible() && pane->FocusDraw()) {
        pane->Draw(nullptr);
    }
}
