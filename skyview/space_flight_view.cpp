/*
 * Runs and draws the sky view of a space flight. SpendTime gives the base view its idle pass on a
 * shortened clock interval and then polls the keyboard, which steers the flight location and steps
 * the display's red. Drawing goes into the shared offscreen image: DrawFeetAndFrame copies in the
 * cockpit pictures, and FinishSkyDrawing paints the head-up display before the base class
 * finishes. The flight location is looked up from the sky state at each use and may be missing, in
 * which case steering and display are skipped.
 */
#include "skyview/space_flight_view.h"

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/ports/sky_application.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/space_flight_location.h"
#include "framework/application/application.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "graphics/blitter.h"
#include "graphics/offscreen_image.h"
#include "platform/input_events.h"
#include "platform/key_map.h"
#include "skyview/flight_hud.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"

namespace {

// Looking ahead along the flight (the local frame's -y), a little up.
constexpr double kFlightGazeAltitude = 0.15;
// This is three halves of pi, or 270 degrees, where the cosine is 0 and the sine is -1: hence the
// -y direction. The altitude of 0.15 radians is about 8.6 degrees.
constexpr double kFlightGazeAzimuth = 4.71238898038469;
constexpr double kStandardScale = -1.0;

// While the flight is the active sky view the loop waits at most one sleep
// unit for an event between passes, and the clock takes a real-time step
// every tick: the flight then runs at up to 60 frames a second and turns at
// the same rate on every machine.
constexpr std::int32_t kFlightSleepUnit = 1;
constexpr std::uint32_t kFlightRealTimeInterval = 1;

constexpr platform::FourCC kPictureType = platform::MakeFourCC("PICT");
// The cockpit pictures in the order they are drawn.
constexpr std::int16_t kCockpitPictures[] = {TSpaceFlightView::kCockpitTopLeft, TSpaceFlightView::kCockpitTopRight,
                                             TSpaceFlightView::kCockpitBottom};
// BlitRectKeyed copies without darkening at the full level.
constexpr std::int32_t kFullLevel = 0x10000;

constexpr TRGBColour kFasterThanLightColour {0, 0xFFFF, 0};
constexpr std::int16_t kHudTextSize = 9;

// The display's layout, in pixels from the frame's centre.
constexpr std::int16_t kBracketInner = 95;
constexpr std::int16_t kBracketDepth = 10;
constexpr std::int16_t kBracketTop = -68;
// Twice the 68 of kBracketTop, so the brackets run from 68 above the centre to 68 below it. Change
// the two together.
constexpr std::int16_t kBracketHeight = 136;
// The box is 82 wide and ends 8 pixels short of the left bracket's upright, which stands at -(95 +
// 10) = -105. It shares its top, -68, with the brackets and is 16 high.
constexpr std::int16_t kSpeedBoxLeft = -195;
constexpr std::int16_t kSpeedBoxRight = -113;
constexpr std::int16_t kSpeedBoxBottom = -52;
constexpr std::int16_t kSpeedBaseline = -56;
constexpr std::int16_t kSpeedTextInset = 3;
// The three lines under the speed box are 14 pixels apart.
constexpr std::int16_t kDistanceBaseline = -36;
constexpr std::int16_t kLongitudeBaseline = -22;
constexpr std::int16_t kLatitudeBaseline = -8;
// The ticks run from 101 to 106 and so cross the right bracket's upright at 105. Their labels
// begin 3 pixels further on, at 109.
constexpr std::int16_t kLadderTickLeft = 101;
constexpr std::int16_t kLadderTickLength = 5;
constexpr std::int16_t kLadderLabelRight = 3;
constexpr std::int16_t kLadderLabelDown = 4;
// This lies 14 pixels below the brackets' lower ends at 68.
constexpr std::int16_t kTapeBaseline = 82;

constexpr char kFasterThanLightText[] = "c<";
constexpr char kLongitudePrefix[] = "Phi ";
constexpr char kLatitudePrefix[] = "Theta ";

std::int16_t Offset(std::int16_t centre, std::int32_t offset)
{
    return static_cast<std::int16_t>(centre + offset);
}

// Restores the application's real-time interval when the idle task ends,
// also when it throws.
class RealTimeIntervalOverride {
public:
    // The application is looked up once and kept, so the destructor restores the object that was
    // changed. Without an application both do nothing.
    explicit RealTimeIntervalOverride(std::uint32_t interval) : application_(SkyApplication())
    {
        if (application_ != nullptr) {
            saved_ = application_->realTimeInterval;
            application_->realTimeInterval = interval;
        }
    }
    ~RealTimeIntervalOverride()
    {
        if (application_ != nullptr) {
            application_->realTimeInterval = saved_;
        }
    }
    // Copying is ruled out because a copy's destructor would write the saved interval back a
    // second time, possibly in the middle of another override.
    RealTimeIntervalOverride(const RealTimeIntervalOverride&) = delete;
    RealTimeIntervalOverride& operator=(const RealTimeIntervalOverride&) = delete;

private:
    TSkyApplicationInterface* application_;
    std::uint32_t saved_ = 0;
};

} // namespace

TSpaceFlightView::TSpaceFlightView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state)
    : TSkyView(paneInfo, viewInfo, state, kFlightGazeAltitude, kFlightGazeAzimuth, kStandardScale, true),
      hudColour_ {kHudStartRed, 0, 0}
{
    // An idler gets time when the loop finds no event waiting, a repeater on each pass, so the
    // flight keeps moving while events arrive. Leaving the idlers keeps the view from being run
    // from both queues.
    StopIdling();
    StartRepeating();
}

TSpaceFlightView::~TSpaceFlightView() = default;

bool TSpaceFlightView::HandleKeyPress(const platform::ToolboxEvent& /*event*/)
{
    return false;
}

void TSpaceFlightView::SpendTime(const platform::ToolboxEvent& event)
{
    {
        // The inner block ends the override before the keyboard is polled, so the short interval
        // applies to the base class's idle task and not to the steering.
        const RealTimeIntervalOverride interval(kFlightRealTimeInterval);
        TSkyView::SpendTime(event);
    }
    PollKeyboard();
}

void TSpaceFlightView::BecomeActiveSkyView()
{
    // The cast yields null when there is no application or it is of another type; the sleep time
    // is then left alone.
    if (auto* application = dynamic_cast<LApplication*>(gApplication)) {
        application->SetSleepTime(kFlightSleepUnit);
    }
}

void TSpaceFlightView::ActivateSelf()
{
    StopIdling();
    StartRepeating();
    TSkyView::ActivateSelf();
}

void TSpaceFlightView::DeactivateSelf()
{
    StopRepeating();
    StartIdling();
    TSkyView::DeactivateSelf();
}

void TSpaceFlightView::AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh)
{
    // The base class is not called, since the view's size must not change. If the surrounding
    // frame grows by 100 by 60, the view moves by 50 and 30.
    MoveBy(dw / 2, dh / 2, refresh);
}

void TSpaceFlightView::PollKeyboard()
{
    // One snapshot of the keys serves both the colour and the steering, so they agree within a
    // pass. The colour is stepped even without a flight location.
    const platform::KeyMap keys = platform::GetKeyMap();
    hudColour_.red = StepHudRed(hudColour_.red, keys);
    if (TSpaceFlightLocation* location = FlightLocation()) {
        location->HandleFlightKeys(keys);
    }
}

TSpaceFlightLocation* TSpaceFlightView::FlightLocation() const
{
    // Gives null both when the state has no viewing location and when it has one of another kind,
    // so callers have to test the result.
    return dynamic_cast<TSpaceFlightLocation*>(GetSkyStateObject().GetViewingLocation());
}

void TSpaceFlightView::DrawFeetAndFrame(const platform::ToolboxRect& /*rect*/)
{
    if (!GetSkyStateObject().GetSkyOptions().ShowsFeet()) {
        return;
    }
    TOffscreenImage& image = GetOffscreenImage();
    if (!image.IsOn()) {
        return;
    }
    // Each picture is drawn once, at full quality, into an image of the
    // offscreen image's format; one that fails to load stays empty.
    if (!cockpitLoaded_) {
        for (std::size_t index = 0; index < cockpit_.size(); ++index) {
            cockpit_[index].Load(kPictureType, kCockpitPictures[index], TPicture::kFull, &image);
        }
        // Set whether or not the pictures loaded, so a missing one is not looked for again on each
        // drawing; the loop below passes over it.
        cockpitLoaded_ = true;
    }
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    // The copies are keyed on black, expressed as a pixel value of the offscreen image, whose
    // format the pictures were loaded in.
    const std::uint32_t key = image.PixelValueFromRGB(kBlackColour);
    // The copies write the pixels directly, over what the layers painted.
    const bool painting = image.IsDrawing();
    if (painting) {
        image.BeginPixelAccess();
    }
    // The address is fetched after BeginPixelAccess and used before EndPixelAccess. The loop skips
    // with continue and does not return, so that the closing call is reached.
    std::uint8_t* base = image.GetBaseAddress();
    for (std::size_t index = 0; index < cockpit_.size(); ++index) {
        TOffscreenImage* picture = cockpit_[index].GetPixMap();
        if (picture == nullptr || base == nullptr) {
            continue;
        }
        platform::ToolboxRect source = cockpit_[index].GetFrame();
        const std::int32_t width = source.right - source.left;
        const std::int32_t height = source.bottom - source.top;
        // Points are given vertical first. In a frame from 0, 0 to 800 by 600, a top right picture
        // 200 wide goes to 0, 600, and a bottom one of 600 by 150 goes to 450, 100.
        platform::ToolboxPoint at {frame.top, frame.left};
        if (kCockpitPictures[index] == kCockpitTopRight) {
            at = {0, static_cast<std::int16_t>(frame.right - width)};
        } else if (kCockpitPictures[index] == kCockpitBottom) {
            at = {static_cast<std::int16_t>(frame.bottom - height),
                  static_cast<std::int16_t>((frame.right - frame.left - width) / 2)};
        }
        BlitRectKeyed(&image, base, at, picture, picture->GetBaseAddress(), source, key, kFullLevel);
    }
    if (painting) {
        image.EndPixelAccess();
    }
}

void TSpaceFlightView::FinishSkyDrawing()
{
    TOffscreenImage& image = GetOffscreenImage();
    if (image.IsOn() && FlightLocation() != nullptr) {
        // Drawing is begun and ended here just when it was not already under way, so the image is
        // left in the state it was found in.
        const bool wasDrawing = image.IsDrawing();
        if (!wasDrawing) {
            image.BeginDrawing();
        }
        DrawHud();
        if (!wasDrawing) {
            image.EndDrawing();
        }
    }
    TSkyView::FinishSkyDrawing();
}

void TSpaceFlightView::DrawHud()
{
    // Dereferenced without a test: FinishSkyDrawing has made sure that there is a flight location,
    // and any new caller has to do the same.
    TSpaceFlightLocation& location = *FlightLocation();
    // The two savers put the drawing and text state back when the method returns, so the font, pen
    // and colours set below do not leak into later drawing.
    const DrawStateSaver drawState;
    const TextStateSaver textState;
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    const auto cx = static_cast<std::int16_t>((frame.left + frame.right) / 2);
    const auto cy = static_cast<std::int16_t>((frame.top + frame.bottom) / 2);
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(kHudTextSize);
    gDrawContext.SetPenSize(1, 1);
    gDrawContext.SetForeColor(hudColour_);

    // Each Line is relative to the pen. The left bracket starts at -95, -68 from the centre, goes
    // out to -105, down to +68 and back in to -95; the right one mirrors it.
    gDrawContext.MoveTo(Offset(cx, -kBracketInner), Offset(cy, kBracketTop));
    gDrawContext.Line(-kBracketDepth, 0);
    gDrawContext.Line(0, kBracketHeight);
    gDrawContext.Line(kBracketDepth, 0);
    gDrawContext.MoveTo(Offset(cx, kBracketInner), Offset(cy, kBracketTop));
    gDrawContext.Line(kBracketDepth, 0);
    gDrawContext.Line(0, kBracketHeight);
    gDrawContext.Line(-kBracketDepth, 0);
    gDrawContext.FrameRect({Offset(cy, kBracketTop), Offset(cx, kSpeedBoxLeft), Offset(cy, kSpeedBoxBottom),
                            Offset(cx, kSpeedBoxRight)});

    DrawHudTexts(cx, cy, location);
    DrawHudScales(cx, cy);
}

void TSpaceFlightView::DrawHudTexts(std::int16_t cx, std::int16_t cy, TSpaceFlightLocation& location)
{
    LPascalString255 text;
    // Read once, so that the faster-than-light mark and the figure describe the same speed.
    const double speed = location.GetSpeed();
    if (IsFasterThanLight(speed)) {
        gDrawContext.SetForeColor(kFasterThanLightColour);
        // The mark ends at -195 - 3 = -198, just outside the box's left edge, while the speed ends
        // at -113 - 3 = -116, just inside the right one.
        DrawPStringAligned(Offset(cx, kSpeedBoxLeft - kSpeedTextInset), Offset(cy, kSpeedBaseline),
                           LPascalString255(kFasterThanLightText), kTextEndsAtPoint);
    }
    // The colour has to be set again because the mark may have left it green. The speed has a red
    // of its own, derived from the display's.
    gDrawContext.SetForeColor({HudSpeedRed(hudColour_.red), hudColour_.green, hudColour_.blue});
    FormatHudSpeed(speed, text);
    DrawPStringAligned(Offset(cx, kSpeedBoxRight - kSpeedTextInset), Offset(cy, kSpeedBaseline), text,
                       kTextEndsAtPoint);

    // Back to the display's colour for the lines below and also for DrawHudScales, which runs next
    // and sets no colour itself.
    gDrawContext.SetForeColor(hudColour_);
    Vector3 position;
    location.GetEclipticPosition(position, 0.0);
    const SphericalPosition ecliptic = CartesianToSpherical(position);
    FormatHudDistance(ecliptic.distance, text);
    DrawPStringAligned(Offset(cx, kSpeedBoxRight), Offset(cy, kDistanceBaseline), text, kTextEndsAtPoint);
    FormatHudAngle(kLongitudePrefix, ecliptic.longitude, text);
    DrawPStringAligned(Offset(cx, kSpeedBoxRight), Offset(cy, kLongitudeBaseline), text, kTextEndsAtPoint);
    FormatHudAngle(kLatitudePrefix, ecliptic.latitude, text);
    DrawPStringAligned(Offset(cx, kSpeedBoxRight), Offset(cy, kLatitudeBaseline), text, kTextEndsAtPoint);
}

HudHeading TSpaceFlightView::GetNoseHeading() const
{
    TSpaceFlightLocation* location = FlightLocation();
    if (location == nullptr) {
        return {};
    }
    // The flight moves against its velocity (time running forward), so the
    // nose points along -velocity. The velocity is a row of the local
    // frame, given in the equator of date.
    Vector3 velocity;
    location->GetVelocity(velocity);
    // The conversion between frames works on fixed-point vectors. The result starts as a copy of
    // the nose, so without reference frames the unconverted direction is used.
    const FixedVector3 nose = VectorToFixed({-velocity.x, -velocity.y, -velocity.z});
    FixedVector3 ecliptic = nose;
    if (TReferenceFrames* frames = GetSkyStateObject().GetReferenceFrames()) {
        frames->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEclipticOfDate, nose, ecliptic);
    }
    return HudHeadingOfNose(FixedToVector(ecliptic));
}

void TSpaceFlightView::DrawHudScales(std::int16_t cx, std::int16_t cy)
{
    const HudHeading heading = GetNoseHeading();

    LPascalString255 text;
    for (const HudMark& mark : PitchLadderMarks(heading.pitch)) {
        gDrawContext.MoveTo(Offset(cx, kLadderTickLeft), Offset(cy, mark.offset));
        gDrawContext.Line(kLadderTickLength, 0);
        // The move starts from the tick's right end, where Line left the pen, and puts the label's
        // baseline 4 pixels below the tick to centre the figures on it roughly.
        gDrawContext.Move(kLadderLabelRight, kLadderLabelDown);
        text.AssignNumber(mark.value);
        gDrawContext.DrawString(text.RawString());
    }
    for (const HudMark& mark : HeadingTapeMarks(heading.heading)) {
        // The labels of the tape have no ticks: each begins at its mark's offset from the centre,
        // on one common baseline.
        text.AssignNumber(mark.value);
        DrawPStringAligned(Offset(cx, mark.offset), Offset(cy, kTapeBaseline), text, kTextStartsAtPoint);
    }
}
