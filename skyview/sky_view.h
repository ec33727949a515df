#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/view.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "platform/pictures.h"
#include "platform/toolbox_geometry.h"
#include "skyview/animated_move.h"
#include "skyview/area_outline.h"
#include "skyview/sky_view_link.h"

class LStream;
class TCompressionSettings;
class TMovieMedia;
class TOffscreenImage;
class TPlanetsLayer;
class TSkyObjectSelection;
class TSkyProjection;
class TSkyState;
class TSkyStateLayersInterface;

// The Moon's message to the views that show it.
inline constexpr std::int32_t kMsgMoonChanged = static_cast<std::int32_t>(platform::MakeFourCC("Moon"));

// Flip modes, the commands of the Flip menu.
inline constexpr std::int32_t kCmdFlipHorizontal = 5809;
inline constexpr std::int32_t kCmdFlipVertical = 5810;
inline constexpr std::int32_t kCmdFlipBoth = 5811;
inline constexpr std::int32_t kCmdFlipNone = 5812;

// Straight up and straight down in the gaze's frame (the orientation frame),
// 1.31 fractions: the zenith and the nadir of a view.
inline constexpr FixedVector3 kGazeStraightUp {0, 0, 0x7FFFFFFF};
inline constexpr FixedVector3 kGazeStraightDown {0, 0, -0x7FFFFFFF};

// How DrawSky draws: everything, or the less detailed drawing made while the
// user drags or the view moves.
inline constexpr std::int16_t kDrawFull = 1;
inline constexpr std::int16_t kDrawFast = 2;

// The pane that shows one sky state through one projection. Every layer of
// the sky draws into the view's offscreen image, which is then copied to the
// window once. One sky view of the program is the active one, which the
// palettes, the menus and the plug-ins follow.
class TSkyView : public LView,
                 public LBroadcaster,
                 public LListener,
                 public LCommander,
                 public LPeriodical,
                 public TSkyViewLinkInterface,
                 private TAnimatedMoveHost {
public:
    // Looks at altitude and azimuth (radians, the orientation frame) at scale
    // pixels per radian (-1.0 for the standard scale), flipped as the
    // application's default flip mode says. tracksActivity makes the view the
    // active sky view when it is activated or clicked.
    TSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, double altitude,
             double azimuth, double scale, bool tracksActivity);
    // Reads the flip mode, gaze, field of view and selection from the view
    // state record of a document of that version.
    TSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, std::int32_t version,
             LStream& stream, bool tracksActivity);
    ~TSkyView() override;

    // The view-state record: the flip mode, the gaze's altitude and azimuth,
    // the horizontal field of view and the selected object. Reading throws
    // 'asrt' on a short or damaged record; a selected object that cannot be
    // made back leaves the view without selection.
    virtual void ReadViewState(LStream& stream, std::int32_t version);
    virtual void WriteViewState(LStream& stream, std::int32_t version);

    // Draws the sky into the offscreen image and copies it to the window:
    // kDrawFull or kDrawFast.
    virtual void DrawSky(const platform::ToolboxRect& rect, std::int16_t mode);
    virtual void PrepareSkyDrawing();
    virtual void FinishSkyDrawing();
    // Draws the subpanes over the sky.
    virtual void DrawOverlays();
    // The part of the window the sky fills: the superview's frame.
    virtual void GetSkyRect(platform::ToolboxRect& rect);
    virtual void DrawZenithNadirMarks(const platform::ToolboxRect& rect);
    virtual void DrawFeetAndFrame(const platform::ToolboxRect& rect);
    virtual void GetFrameSize(SDimension16& size) const;
    virtual void GetFrameRect32(LongRect& rect) const;
    virtual void GetFrameRect16(platform::ToolboxRect& rect) const;
    void ListenToMessage(std::int32_t message, void* param) override;
    // The idle task: the clock's tick while no full redraw is pending.
    void SpendTime(const platform::ToolboxEvent& event) override;
    // Called when the view becomes the active sky view.
    virtual void BecomeActiveSkyView();

    // Replaces the projection by one of that kind (4802, or 4813-4815 for
    // the flipped ones) looking at altitude and azimuth at scale; the same
    // kind again or an unknown kind changes nothing.
    void SetProjectionKind(std::int32_t kind, double altitude, double azimuth, double scale);
    std::int32_t GetFlipMode() const { return flipMode_; }
    // Sets the flip mode and the projection kind that goes with it, keeping
    // the gaze and the scale.
    void SetFlipMode(std::int32_t flipMode);

    // Marks the view for a full redraw and invalidates it.
    void InvalidateSky();
    // Draws the view at once, outside the paint cycle.
    void RefreshSelectionMark();
    // Draws the sky at once in that mode (kDrawFull or kDrawFast) through
    // the offscreen image, which is released afterwards; directly while
    // drawing elsewhere. Nothing when the view cannot be focused or the
    // image cannot be had.
    void DrawThroughImage(std::int16_t mode);
    // The sky view under a screen point, with the point in that view's local
    // coordinates; null when none is there.
    static TSkyView* ViewAtScreenPoint(platform::ToolboxPoint screenPoint, platform::ToolboxPoint& localPoint);
    // Draws into the current drawing target instead of the window (printing):
    // directly, clipped to the frame, outlined.
    void DrawClipped(bool colourPrinter);

    bool TracksActivity() const { return tracksActivity_; }
    void SetNeedsFullRedraw(bool needed) { needsFullRedraw_ = needed; }
    // Set while the view prints or draws into another target than its window.
    bool IsDrawingElsewhere() const { return drawingElsewhere_; }
    // Sets the print scale, pen size and label scale of the next drawing
    // elsewhere.
    void SetPrintScales(double printScale, double printPenSize, double labelScale);
    TSkyState& GetSkyStateObject() const { return skyState_; }
    // The scale at the last drawing.
    double GetLastScale() const { return lastScale_; }

    // Field of view, centring and zoom.
    // The field of view at radiansPerPixel: the frame's width and height
    // times it, each at most pi.
    void FieldOfViewForScale(double radiansPerPixel, double& horizontal, double& vertical) const;
    double ScaleForFieldOfView(double horizontal) const;
    // Gives the projection the scale (force lifts the application's scale
    // limit meanwhile); zooming in to half a degree in real time selects the
    // view centre, so that the view keeps its sky point while the sky turns.
    void ApplyFieldOfView(double scale, bool force);
    // Either field of view wider than 60 degrees.
    bool ExceedsFieldLimit() const;
    // One zoom step of the zoom-step preference (twice with Shift, half with
    // Alt, four times more for a big step); answers whether the scale
    // changed, so that loops of steps stop when it does not.
    bool ZoomStep(bool zoomIn, bool bigStep, bool showZoomRects);
    // Back to the standard scale, undoably.
    void ResetMagnification();
    void CentreOnScreenPoint(platform::ToolboxPoint localPoint);
    // Turns the gaze at once to a direction (frame code 4); straight down when
    // the selected object is the body the observer stands on.
    void PointAt(const FixedVector3& direction);
    // Turns to a direction (frame code 4), zooming to targetScale with zoom;
    // true when the user aborted an animated move.
    bool CentreOnPosition(const FixedVector3& direction, bool zoom, bool animate, double targetScale);
    // As CentreOnPosition, for a direction in the local frame.
    bool CentreOnLocalDirection(const FixedVector3& direction, bool zoom, bool animate, double targetScale);
    // Centres the object, exactly or to within a pixel; true when aborted.
    bool BringObjectIntoView(TSkyObjectSelection& object, bool exact, bool zoom, bool animate);
    // Centres the object undoably (text item undoIndex), optionally selecting
    // a copy in the sky state and in the view.
    void CentreObject(const TSkyObjectSelection* object, std::int16_t undoIndex, bool exact, bool zoom,
                      bool animate, bool selectInState, bool reselect);
    // Selects, in the view, the sky point at the view centre.
    void SelectViewCentre();

    // The picture area's outline. DrawFeedbackOutline marks the rectangle
    // (local coordinates) with the animated dotted outline, hiding any
    // outline shown before; EraseFeedbackOutline takes a shown outline off
    // the window again, leaving every pixel as it was.
    void DrawFeedbackOutline(const platform::ToolboxRect& rect);
    void EraseFeedbackOutline();
    bool IsPictureOutlineShown() const { return pictureOutlineShown_; }

    // Clicks and the hit test. HitTest answers the best object within six
    // pixels of the local point (null when none) and its distance in pixels
    // (0x7FFF when none), choosing by the hit rule among the layers' hit
    // candidates.
    std::unique_ptr<TSkyObjectSelection> HitTest(platform::ToolboxPoint localPoint, std::int16_t& pixelDistance);
    void ClickSelf(const MouseDownRecord& record) override;
    void RightClickSelf(const MouseDownRecord& record) override;
    void AdjustCursorSelf(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event) override;

    // Movie recording and the picture area's copy.
    // Puts the area inside the picture outline, less the outline itself, on
    // the clipboard as an image, from the window's backing image; a beep
    // when there is no clipboard. Nothing while no picture area is marked.
    void CopyPictureArea();
    // Records every full drawing of the sky inside the rectangle (local
    // coordinates) into a movie file the user chooses. The view records only
    // once every step succeeded; a cancelled dialog leaves it as it was, and
    // a failure undoes every step and is thrown on.
    void StartRecording(const platform::ToolboxRect& rect);
    // Completes the movie file; nothing when no recording runs. The view
    // stops recording in any case; a failure to complete the file (which
    // then leaves any older file of that name as it was) is thrown after.
    void FinishRecording();
    // Draws the strip under the recording rectangle with the frame count.
    void DrawRecordingStatus();
    bool IsRecording() const { return recording_; }
    bool IsRecordingPaused() const { return recordingPaused_; }
    // Whether any sky view of the program records a movie.
    static bool AnyViewRecording();
    // The strip under a recording rectangle that holds the buttons and the
    // status text.
    static platform::ToolboxRect RecordingStrip(const platform::ToolboxRect& recordingRect);
    // Draws a sky's layers into the image in the order a sky view shows
    // them, once the planets layer has made its bodies' draw list
    // (DrawBodies): every layer in list order (sorted by sub-id), with the
    // ground body before the first layer from sub-id 3000 on and, before the
    // first from the constellation names' threshold on, the constellation
    // names and the first range of the state's selected labels, the second
    // range right after that layer. The busy cursor is told each layer's
    // name. Once the bottom layer (the background) is drawn, every layer
    // over it may start the work it can do without those under it
    // (StartDrawing); when the drawing fails, each is told to abandon that
    // work.
    static void DrawLayersInOrder(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state,
                                  TPlanetsLayer* planets, TOffscreenImage& image, const Rect16& rect, bool fast);

    // TSkyViewInterface
    bool IsRedrawPending() const override { return needsFullRedraw_; }
    LWindow* GetSkyWindow() const override;
    bool IsDrawingDirectly() const override { return drawingElsewhere_; }
    void GetFrameRect(LongRect& rect) const override { GetFrameRect32(rect); }
    TSkyProjection* GetProjection() const override { return projection_.get(); }
    TSkyClock* GetClock() const override;
    double GetMarginScale() const override { return labelScale_; }
    // TSkyViewGraphicsInterface
    bool IsPrinting() const override { return drawingElsewhere_; }
    double GetLabelScale() const override { return labelScale_; }
    double GetPrintPenSize() const override { return printPenSize_; }
    // TSkyViewLayersInterface
    TSkyStateLayersInterface& GetSkyState() const override;
    void Refresh() override;
    TOffscreenImage& GetOffscreenImage() const override { return *offscreenImage_; }
    bool IsColourPrinter() const override { return colourPrinter_; }
    double GetPrintScale() const override { return printScale_; }
    bool IsFullRedraw() const override { return needsFullRedraw_; }
    void GetLastFullDrawing(Rect16& frame, FixedVector3& centre, double& scale) const override;
    void GetInfoRect(Rect16& rect) const override;
    void GetTopViewFrame(Rect16& rect) const override;
    bool IsChartView() const override;
    bool ProjectWithOffset(FixedVector3& left, FixedVector3& right, std::int32_t z) const override;
    void GetFieldOfView(double& horizontal, double& vertical) const override;
    // TSkyViewLinkInterface
    void SetFieldOfView(double fieldOfView) override;
    double GetFieldOfViewValue() const override;
    TSkyObjectSelection* GetViewSelection() const override { return selection_.get(); }
    // Replaces the view's selection; a new object is brought into view first
    // (with magnify at the object's best scale, with animate in a move the
    // user can abort, and then it is not kept).
    void SetSelection(std::unique_ptr<TSkyObjectSelection> object, bool magnify, bool animate) override;

    // LPane
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void DrawSelf() override;
    // Printed as drawn clipped, on white paper; a failed drawing passes on,
    // so that the job is aborted rather than a blank page printed.
    void PrintPanelSelf(const SPanelSpec& panel) override;
    void ActivateSelf() override;

    // LCommander: the view's commands and keys. The status of each command
    // comes from this view's own projection and sky, and every command is
    // disabled while a modal window is active. Plain arrows, '+', '=', '-'
    // and the letters N, S, E, W and Z are the view's keys; with Control a
    // key is left to the menus.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool ObeyCommand(std::int32_t command, void* param) override;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;

private:
    // The zoom, elevation and move commands: sets the offscreen image up
    // over the frame and answers false, with nothing posted or changed, when
    // it cannot be had. Otherwise posts the step's undoable action (unless
    // the sky's last action has its tag, so that a run of steps undoes in
    // one), takes the step, draws the sky fully and releases the image.
    bool ObeyDrawnStep(std::int32_t command, void* param);

protected:
    // The view's drawing from the paint cycle: hides a resting cursor, draws
    // the sky through the offscreen image, and keeps any failure inside.
    void DrawPane();

private:
    void InitSkyView(double altitude, double azimuth, double scale);
    // Before each drawing, turns the gaze to the object the view is locked
    // on, at once and exactly; asks for the view to be drawn again only
    // when that moved the gaze.
    void FollowLockedObject();
    // The drawing of each layer in order, as DrawLayersInOrder tells.
    static void DrawEachLayer(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state,
                              TPlanetsLayer* planets, TOffscreenImage& image, const Rect16& rect, bool fast);
    // A click of a tool that drags (grabber, location scroller, magnifier,
    // measuring, picture and movie tools): runs its tracker and posts its
    // action. inside says whether the click lies on the projected sky.
    void TrackToolClick(std::uint8_t tool, const MouseDownRecord& record, bool inside);
    // The trackers that redraw the sky while they drag raise the
    // tracker-drag flag, which the layers read to draw less.
    friend class TViewTracker;
    bool IsTrackerDragging() const override { return trackerDragging_; }
    void SetTrackerDragging(bool dragging) { trackerDragging_ = dragging; }
    bool trackerDragging_ = false;
    // A picture area is marked or a recording runs: the area outline shows.
    bool ShowsAreaOutline() const { return pictureOutlineShown_ || movieOutlineShown_; }
    // The movie area's outline, from the start of a recording to its end.
    void ShowMovieOutline(const platform::ToolboxRect& rect);
    void HideMovieOutline();
    // The picture area's and the movie area's outline are one area outline,
    // each with its flag: starting it takes a picture area's outline off
    // first and raises the flag; stopping it lowers a raised flag.
    void StartAreaOutline(const platform::ToolboxRect& rect, bool& shown);
    void StopAreaOutline(bool& shown);
    // Asks for the movie file in the save dialog; false when cancelled.
    bool AskMovieFile(std::filesystem::path& file);
    // Adds the recording rectangle of the drawing as a frame; the error.
    platform::ErrorCode AddRecordingFrame();
    // Ends a recording whose frame could not be added, telling the user.
    void StopRecordingAfterFrameError(platform::ErrorCode error);
    // Stops recording and completes the movie, releasing the compression
    // settings; the movie's error.
    platform::ErrorCode EndMovie();
    // The end of a recording when the view is destroyed.
    void EndRecordingOnDestruction() noexcept;
    void MakeRecordingButtons();
    void RemoveRecordingButtons();
    // The window's minimum size: enough for the recording rectangle and its
    // strip while recording, else the sky window's own.
    void SetRecordingSizeLimits(bool recording);
    void HideRestingCursor();
    void InvalidateUnlessDrawing();
    void ReportPaintFailure(const std::exception_ptr& failure);
    // Ends a drawing that failed: the image is released and no redraw is
    // pending.
    void AbandonDrawing();
    // The drawing of DrawClipped; with passFailureOn a failure is not kept
    // inside but thrown on once the view is back to its own drawing.
    void DrawElsewhere(bool colourPrinter, bool passFailureOn);
    void DrawLayers(const platform::ToolboxRect& rect, bool fast);
    void DrawFeet(const platform::ToolboxRect& rect);
    // The local frame's centre point.
    Point16 FrameCentre() const;
    void FillSkyAfterFailure();
    void UpdatePlanetsPaletteRow(TSkyObjectSelection* object);
    bool ShouldFollowCentre(double oldScale) const;
    bool StandsOnSelectedBody() const;
    void LocalToScreenRect(platform::ToolboxRect& rect) const;
    std::int32_t ProjectionKindForFlip(std::int32_t flipMode) const;

    // TAnimatedMoveHost: the animated moves and zooms of CentreOnPosition.
    TSkyProjection& GetMoveProjection() override { return *projection_; }
    bool FocusForMove() override;
    bool SetUpMoveImage() override;
    void ReleaseMoveImage() override;
    void DrawMoveFrame() override;
    bool ZoomMoveStep(bool zoomIn) override;
    void RedrawFieldOfViewIndicator() override;
    void RaiseDrawingStamp() override;
    double GetPanningSpeed() override;
    // The frame in screen coordinates, and where the local origin lies on
    // the screen, for the offscreen image.
    void GetScreenFrame(platform::ToolboxRect& screen, platform::ToolboxPoint& originOnScreen) const;

    bool colourPrinter_ = false;
    double printScale_ = 1.0;
    double printPenSize_ = 1.0;
    double labelScale_ = 1.0;
    bool drawingElsewhere_ = false;
    std::int32_t flipMode_ = kCmdFlipNone;
    std::unique_ptr<TSkyProjection> projection_;
    FixedVector3 centreDirection_ {};
    LongRect frameRect_ {};
    double lastScale_ = 0.0;
    // The start of every click: the view becomes the active sky view, is
    // focused and leaves the command target to the application; answers
    // whether the point lies on the projected sky.
    bool StartClick(platform::ToolboxPoint localPoint);
    // The click of the selection tools and of unknown tools. With 'a' held
    // the click only keeps a preference (StoreChordPreference).
    void SelectionToolClick(const MouseDownRecord& record, bool inside);
    // With 'a' held, 'z' keeps the gaze as the home gaze and 'm' the field
    // of view as the standard one, with a beep.
    void StoreChordPreference();
    std::unique_ptr<TSkyObjectSelection> selection_;
    bool pictureOutlineShown_ = false;
    TAreaOutline areaOutline_;
    bool movieOutlineShown_ = false;
    bool recording_ = false;
    bool recordingPaused_ = false;
    std::unique_ptr<TMovieMedia> movieMedia_;
    platform::ToolboxRect recordingRect_ {};
    std::unique_ptr<TCompressionSettings> compressionSettings_;
    std::unique_ptr<TOffscreenImage> offscreenImage_;
    TSkyState& skyState_;
    bool tracksActivity_;
    bool needsFullRedraw_ = true;
    // The feet picture last asked for and its id (the picture stays null
    // when it could not be loaded), so that a drawing does not load it again.
    platform::PictureOwner feetPicture_;
    std::int16_t feetPictureId_ = 0;
    // Set while DrawSky runs: the gaze it sets to keep the selected object
    // centred needs no further drawing.
    bool inSkyDrawing_ = false;
};

// The sky view the palettes, menus and plug-ins follow; null when none.
TSkyView* ActiveSkyView();
// Makes the view (or none) the active sky view.
void SetActiveSkyView(TSkyView* view);
