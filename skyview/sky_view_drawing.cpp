/*
 * Draws the sky view, to its window by way of an offscreen image or straight to a printer or
 * picture. DrawSelf leads through DrawPane and DrawThroughImage to DrawSky, which draws the layers
 * from the bottom up, then the feet, frame, marks and overlays, and at the end copies the image to
 * the window. The image has to be set up before DrawSky and released after it; when an exception
 * breaks that order, AbandonDrawing restores it. The flag drawingElsewhere_, set by DrawElsewhere,
 * decides throughout whether the image, busy cursor, overlays and outline take part.
 */
#include <cmath>
#include <exception>
#include <vector>

#include "astro/ports/sky_application.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/viewing_location.h"
#include "framework/application/application.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/clipped_pen.h"
#include "graphics/colour_constants.h"
#include "graphics/offscreen_image.h"
#include "platform/cursor_obscuring.h"
#include "platform/event_pump.h"
#include "platform/host_guard.h"
#include "platform/input_events.h"
#include "platform/pictures.h"
#include "platform/ticks.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "solarsystem/planets_layer.h"

namespace {

// The layer sub-id from which on layers lie over the body the observer
// stands on: that body is drawn before the first of them.
constexpr std::int32_t kFirstSubIdOverGround = 3000;

// A resting mouse hides the cursor after this many ticks.
constexpr std::uint32_t kCursorRestTicks = 100;
// The feet picture shows only in frames taller than this.
constexpr std::int16_t kFeetMinimumFrameHeight = 320;
// Colour icons of the markers at the zenith and the nadir.
constexpr std::int16_t kZenithIcon = 3500;
constexpr std::int16_t kNadirIcon = 3501;
constexpr std::int16_t kMarkIconSide = 32;
// The zenith icon's top lies this far above the zenith point.
constexpr std::int16_t kZenithIconRise = 15;

// These two are shared by all sky views, so the rest is timed for the mouse and not for each view.
platform::ToolboxPoint gRestingMouse {};
std::uint32_t gCursorDeadline = 0;

} // namespace

void TSkyView::DrawSelf()
{
    DrawPane();
}

void TSkyView::HideRestingCursor()
{
    // DrawPane runs this, so the rest is checked at drawings and not by a timer. A mouse that
    // moved before a drawing at tick 1000 gets the deadline 1100: a drawing at 1050 does nothing,
    // one at 1100 hides the cursor if it is over this view and sets the next deadline to 1200.
    const platform::ToolboxPoint mouse = platform::GlobalMousePosition();
    const std::uint32_t now = platform::Ticks();
    if (mouse != gRestingMouse) {
        gRestingMouse = mouse;
        gCursorDeadline = now + kCursorRestTicks;
        return;
    }
    if (now < gCursorDeadline) {
        return;
    }
    platform::ToolboxPoint local;
    if (ViewAtScreenPoint(mouse, local) == this) {
        platform::ObscureCursor();
        gCursorDeadline = now + kCursorRestTicks;
    }
}

void TSkyView::DrawPane()
{
    HideRestingCursor();
    const bool toScreen = !drawingElsewhere_;
    TBusyCursorInterface* cursor = toScreen ? BusyCursor() : nullptr;
    if (cursor != nullptr) {
        cursor->Start();
    }
    try {
        DrawThroughImage(kDrawFull);
    } catch (...) {
        // A failure ends here as a filled sky and a line in the log, so the code below still runs
        // and the busy cursor is stopped.
        ReportPaintFailure(std::current_exception());
    }
    // Only the active view refreshes the planets list, and only after drawing to the screen, so
    // printing leaves the palette alone.
    if (toScreen && ActiveSkyView() == this) {
        TPlanetsPaletteInterface* planets = PlanetsPalette();
        if (planets != nullptr && planets->IsShown()) {
            planets->RefreshList();
        }
    }
    if (cursor != nullptr) {
        cursor->Stop();
    }
}

void TSkyView::DrawThroughImage(std::int16_t drawMode)
{
    if (!FocusDraw()) {
        return;
    }
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    platform::ToolboxRect screen;
    platform::ToolboxPoint originOnScreen;
    GetScreenFrame(screen, originOnScreen);
    const std::int16_t mode = drawingElsewhere_ ? TOffscreenImage::kModeRelease : TOffscreenImage::kModeAllocate;
    // On the screen there is no drawing without the image. Elsewhere the image is released on
    // purpose and the sky goes straight to the target, so the result of SetUp does not matter.
    if (!offscreenImage_->SetUp(mode, screen, originOnScreen, nullptr) && !drawingElsewhere_) {
        return;
    }
    DrawSky(frame, drawMode);
    FocusDraw();
    // An exception from DrawSky skips this release, so whoever catches it has to call
    // AbandonDrawing.
    offscreenImage_->SetUp(TOffscreenImage::kModeRelease, screen, originOnScreen, nullptr);
}

void TSkyView::ReportPaintFailure(const std::exception_ptr& failure)
{
    // The image is given up first, so that the fill that follows goes to the view itself and not
    // into the image.
    AbandonDrawing();
    FillSkyAfterFailure();
    WriteFailureLine(platform::FailureCode(failure), "the sky view's drawing");
}

void TSkyView::AbandonDrawing()
{
    // Each step tests its own state, so this works wherever the drawing broke off. Drawing into
    // the image has to end before the image is released.
    if (offscreenImage_->IsDrawing()) {
        offscreenImage_->EndDrawing();
    }
    if (offscreenImage_->IsOn()) {
        offscreenImage_->SetUp(TOffscreenImage::kModeRelease, {}, {}, nullptr);
    }
    // DrawSky clears these two flags only at its normal end, so they are cleared here for a
    // drawing that did not get there.
    inSkyDrawing_ = false;
    needsFullRedraw_ = false;
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Stop();
    }
}

void TSkyView::FillSkyAfterFailure()
{
    if (!FocusDraw()) {
        return;
    }
    platform::ToolboxRect sky;
    GetSkyRect(sky);
    // GetSkyRect answers in port coordinates, while painting uses the view's local ones.
    PortToLocalRect(sky);
    gDrawContext.SetForeColor(kSkyBackgroundColour);
    gDrawContext.PaintRect(sky);
}

void TSkyView::DrawSky(const platform::ToolboxRect& rect, std::int16_t mode)
{
    const bool fast = mode == kDrawFast;
    // The print scales mean nothing on the screen, so each screen drawing puts them back to 1
    // before anything is measured with them.
    if (!drawingElsewhere_) {
        printScale_ = 1.0;
        printPenSize_ = 1.0;
        labelScale_ = 1.0;
        if (!offscreenImage_->IsOn()) {
            return;
        }
    }
    // The shared pen's clip is set in the order top, left, bottom, right, and before the first
    // layer draws.
    gSkyPen.SetClipRect(LongRect(rect.top, rect.left, rect.bottom, rect.right));
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->PrepareObjectTests(*offscreenImage_);
    }
    inSkyDrawing_ = true;
    PrepareSkyDrawing();
    DrawLayers(rect, fast);
    DrawFeetAndFrame(rect);
    const TSkyApplicationInterface* application = SkyApplication();
    // The marks are drawn only in the fast mode; with no application object the default setting
    // decides.
    if (fast && (application != nullptr ? application->zenithNadirMarks : kDefaultZenithNadirMarks)) {
        DrawZenithNadirMarks(rect);
    }
    if (!drawingElsewhere_) {
        // A movie holds one frame for each change of the sky.
        const platform::ErrorCode frameError
            = needsFullRedraw_ && recording_ && !recordingPaused_ ? AddRecordingFrame() : platform::kNoError;
        DrawOverlays();
        if (frameError != platform::kNoError) {
            // The error waits until the overlays are drawn. The frame itself is taken before them,
            // when the image does not yet hold the recording status or the sub-panes.
            StopRecordingAfterFrameError(frameError);
        }
    }
    FinishSkyDrawing();
    inSkyDrawing_ = false;
    // Cleared once the change has been drawn, so drawing the same sky again adds no frame to a
    // movie.
    needsFullRedraw_ = false;
}

void TSkyView::PrepareSkyDrawing()
{
    if (selection_ != nullptr) {
        // Following the object can change the gaze, so it has to come before any layer is drawn;
        // the focus is then set again for the drawing.
        FollowLockedObject();
        FocusDraw();
    }
    gDrawContext.ResetPen();
    // When the sky is drawn elsewhere the image is off, and the layers draw straight to the
    // target.
    if (offscreenImage_->IsOn()) {
        offscreenImage_->BeginDrawing();
    }
}

void TSkyView::DrawLayers(const platform::ToolboxRect& rect, bool fast)
{
    // With no planets layer, or one of another type, this is null: the bodies and the ground body
    // are left out and the other layers are still drawn.
    auto* planets = dynamic_cast<TPlanetsLayer*>(skyState_.GetPlanetsLayer());
    if (planets != nullptr) {
        planets->DrawBodies(*this, *offscreenImage_, rect, fast);
    }
    DrawLayersInOrder(*this, skyState_, planets, *offscreenImage_, rect, fast);
}

void TSkyView::DrawLayersInOrder(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state,
                                 TPlanetsLayer* planets, TOffscreenImage& image, const Rect16& rect, bool fast)
{
    try {
        DrawEachLayer(view, state, planets, image, rect, fast);
    } catch (...) {
        // StartDrawing may have begun work for layers whose Draw was never reached, and that work
        // has to be given up before the exception goes on. All layers are told, also those already
        // drawn or never started, so AbandonStartedDrawing must cope with both.
        for (TSkyLayer* layer : state.GetLayers()) {
            layer->AbandonStartedDrawing();
        }
        throw;
    }
}

void TSkyView::DrawEachLayer(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state, TPlanetsLayer* planets,
                             TOffscreenImage& image, const Rect16& rect, bool fast)
{
    TBusyCursorInterface* cursor = BusyCursor();
    bool groundDrawn = false;
    bool firstLabelsDrawn = false;
    const std::vector<TSkyLayer*>& layers = state.GetLayers();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        TSkyLayer* layer = layers[index];
        // This relies on the layers being in order of sub-id. With 1000, 2500 and 3200 the ground
        // body comes just before 3200; if no layer reaches 3000, it is not drawn at all.
        if (!groundDrawn && layer->subId >= kFirstSubIdOverGround) {
            if (planets != nullptr) {
                planets->DrawGroundBody(view, image, rect, fast);
            }
            groundDrawn = true;
        }
        if (cursor != nullptr) {
            LPascalString255 name;
            layer->layerType->GetName(name);
            cursor->SetLayerName(name.Text());
            cursor->Check();
        }
        // True for one layer at most in a pass, the first that lies over the constellation names.
        // The names and one part of the selected labels go under that layer, the other part over
        // it.
        const bool firstHigh = !firstLabelsDrawn && layer->subId >= kFirstSubIdOverConstellationNames;
        if (firstHigh) {
            DrawConstellationLabels(state, view);
            state.DrawSelectedLabels(view, false);
            firstLabelsDrawn = true;
        }
        layer->Draw(view, image, rect, fast);
        if (firstHigh) {
            state.DrawSelectedLabels(view, true);
        }
        if (index == 0) {
            // The bottom layer, the sky's background, has worked out the
            // sky's colours and limit, which the layers over it read: each
            // may now begin what it can do before those under it are drawn,
            // on the drawing threads; its Draw ends it.
            for (std::size_t above = 1; above < layers.size(); ++above) {
                layers[above]->StartDrawing(view, image, rect, fast);
            }
        }
    }
}

void TSkyView::FinishSkyDrawing()
{
    // Drawing into the image has to end before the image is copied to the window below.
    if (offscreenImage_->IsDrawing()) {
        offscreenImage_->EndDrawing();
    }
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
    FocusDraw();
    if (offscreenImage_->IsOn()) {
        offscreenImage_->CopyToWindow(nullptr);
    }
    // The frame, the sky position at its centre and the scale are kept as they were for the sky
    // now shown.
    GetFrameRect32(frameRect_);
    projection_->ScreenToSky(FrameCentre(), kFrameEquatorJ2000, centreDirection_);
    lastScale_ = projection_->GetScale();
    // The copy replaced the pixels under the outline: it goes back on top.
    if (!drawingElsewhere_ && ShowsAreaOutline() && FocusDraw()) {
        areaOutline_.Draw();
    }
}

void TSkyView::StartAreaOutline(const platform::ToolboxRect& rect, bool& shown)
{
    // One outline object serves each use of it, so a picture outline still showing is taken away
    // first, even if there turns out to be no window.
    EraseFeedbackOutline();
    LWindow* window = GetSkyWindow();
    if (window == nullptr) {
        return;
    }
    shown = true;
    // A view that is not revealed clips the drawing away; its next sky
    // drawing shows the outline.
    FocusDraw();
    areaOutline_.Start(*window, rect);
}

void TSkyView::StopAreaOutline(bool& shown)
{
    if (!shown) {
        return;
    }
    // The flag goes down even if the view cannot be focused, so later sky drawings do not bring
    // the outline back.
    shown = false;
    if (FocusDraw()) {
        areaOutline_.Animate(true);
    }
}

void TSkyView::DrawFeedbackOutline(const platform::ToolboxRect& rect)
{
    StartAreaOutline(rect, pictureOutlineShown_);
}

void TSkyView::EraseFeedbackOutline()
{
    StopAreaOutline(pictureOutlineShown_);
}

void TSkyView::DrawOverlays()
{
    if (recording_ && !drawingElsewhere_) {
        DrawRecordingStatus();
    }
    // Sub-panes are counted from 1, and GetItem returns false past the last. They are drawn after
    // the recording status and so lie over it.
    for (std::int32_t index = 1;; ++index) {
        LPane* pane = nullptr;
        if (!GetSubPanes().GetItem(index, &pane)) {
            break;
        }
        pane->Draw(nullptr);
    }
}

Point16 TSkyView::FrameCentre() const
{
    LongRect frame;
    GetFrameRect32(frame);
    // The point is given as vertical, then horizontal: a frame from 0, 0 to bottom 300, right 400
    // gives 150, 200.
    return {static_cast<std::int16_t>((frame.topLeft.v + frame.bottomRight.v) / 2),
            static_cast<std::int16_t>((frame.topLeft.h + frame.bottomRight.h) / 2)};
}

void TSkyView::DrawFeetAndFrame(const platform::ToolboxRect& rect)
{
    const bool chart = IsChartView();
    // The feet are left out of flipped views, of charts and of anything drawn elsewhere.
    if (skyState_.GetSkyOptions().ShowsFeet() && !projection_->IsFlippedHorizontally()
        && !projection_->IsFlippedVertically() && !drawingElsewhere_ && !chart) {
        DrawFeet(rect);
    }
    if (drawingElsewhere_ || chart) {
        if (drawingElsewhere_) {
            // Rounds to the nearest whole pen: 1.4 gives 1 and 1.5 gives 2.
            const auto pen = static_cast<std::int16_t>(std::trunc(printPenSize_ + 0.5));
            gDrawContext.SetPenSize(pen, pen);
        }
        gDrawContext.SetForeColor(kSkyFrameColour);
        gDrawContext.FrameRect(rect);
        // The pen goes back to one pixel so that what is drawn next does not inherit the print
        // width.
        gDrawContext.SetPenSize(1, 1);
    }
}

void TSkyView::DrawFeet(const platform::ToolboxRect& rect)
{
    LongPoint nadir;
    if (!projection_->OrientationVectorToScreen(kGazeStraightDown, nadir)) {
        return;
    }
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    // The nadir has to lie in the frame, and a frame 320 high gets no feet while one 321 high
    // does.
    if (!LongPointInLongRect(WidenRect(frame), nadir) || frame.bottom - frame.top <= kFeetMinimumFrameHeight) {
        return;
    }
    const TViewingLocation* location = skyState_.GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    std::int16_t pictureId = 0;
    std::int16_t offset = 0;
    location->GetObserverPicture(pictureId, offset);
    // The picture starts half the frame's bottom below the nadir, less the location's offset: with
    // the nadir at 100, a bottom of 400 and an offset of 50, the top is 100 + 200 - 50 = 250.
    const std::int32_t top = nadir.v + frame.bottom / 2 - offset;
    if (top >= rect.bottom) {
        return;
    }
    // The picture is kept until another id is asked for. The id is noted even when nothing was
    // loaded, so a missing picture is not looked for again at each drawing.
    if (pictureId != feetPictureId_) {
        feetPicture_.Reset(platform::LoadPicture(pictureId));
        feetPictureId_ = pictureId;
    }
    if (feetPicture_.Get() == nullptr) {
        return;
    }
    const platform::ToolboxRect bounds = platform::PictureFrame(feetPicture_.Get());
    const std::int32_t width = bounds.right - bounds.left;
    const std::int32_t height = bounds.bottom - bounds.top;
    // Centred on the nadir: at 300 a picture 100 wide runs from 250 to 350.
    const std::int32_t left = nadir.h - width / 2;
    platform::DrawPicture(feetPicture_.Get(), ClampRectTo16(LongRect(top, left, top + height, left + width)));
}

void TSkyView::DrawZenithNadirMarks(const platform::ToolboxRect& rect)
{
    const LongRect area = WidenRect(rect);
    LongPoint zenith;
    if (projection_->OrientationVectorToScreen(kGazeStraightUp, zenith) && LongPointInLongRect(area, zenith)) {
        const std::int32_t top = zenith.v - kZenithIconRise;
        // The zenith touches the icon's left edge: for a zenith at vertical 100, horizontal 200
        // the icon covers 85 to 117 down and 200 to 232 across.
        gDrawContext.DrawIcon(kZenithIcon,
                              ClampRectTo16(LongRect(top, zenith.h, top + kMarkIconSide, zenith.h + kMarkIconSide)));
    }
    LongPoint nadir;
    if (projection_->OrientationVectorToScreen(kGazeStraightDown, nadir) && LongPointInLongRect(area, nadir)) {
        // The nadir is the icon's lower right corner: at vertical 100, horizontal 200 it covers 68
        // to 100 down and 168 to 200 across.
        const LongRect icon(nadir.v - kMarkIconSide, nadir.h - kMarkIconSide, nadir.v, nadir.h);
        gDrawContext.DrawIcon(kNadirIcon, ClampRectTo16(icon));
    }
}

void TSkyView::RefreshSelectionMark()
{
    Draw(nullptr);
}

void TSkyView::DrawClipped(bool colourPrinter)
{
    // A failure is not passed on: DrawPane deals with it and the caller does not hear of it.
    DrawElsewhere(colourPrinter, false);
}

void TSkyView::PrintPanelSelf(const SPanelSpec& /*panel*/)
{
    // The sky prints on paper whatever the page held: while printing the
    // background layer paints nothing.
    platform::ToolboxRect frame;
    CalcLocalFrameRect(frame);
    gDrawContext.SetForeColor(kWhiteColour);
    gDrawContext.PaintRect(frame);
    // Here a failure is passed on, so that whoever is printing learns that the page did not come
    // out.
    DrawElsewhere(false, true);
}

void TSkyView::DrawElsewhere(bool colourPrinter, bool passFailureOn)
{
    // Both flags have to be set before the drawing starts, as the layers, the frame and the image
    // setup depend on them.
    drawingElsewhere_ = true;
    colourPrinter_ = colourPrinter;
    std::exception_ptr failure;
    {
        // The savers put the target's colours, pen, text and clip back as
        // they were.
        const DrawStateSaver drawState;
        const TextStateSaver textState;
        const ClipRegionSaver clip;
        if (passFailureOn) {
            try {
                DrawThroughImage(kDrawFull);
            } catch (...) {
                // The exception is held and not thrown on from here, so that the savers run and
                // the flags go back to false first; only then does it leave the method.
                failure = std::current_exception();
                AbandonDrawing();
            }
        } else {
            DrawPane();
        }
    }
    FocusDraw();
    drawingElsewhere_ = false;
    colourPrinter_ = false;
    if (failure != nullptr) {
        std::rethrow_exception(failure);
    }
}
