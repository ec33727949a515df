/*
 * Paints the sky behind everything else in a view: paper for charts, black or a daylight colour
 * otherwise, with an optional glow along the horizon. Draw picks the colours and tries
 * DrawHorizonGlow, falling back to a plain fill. The glow is a vertical gradient in which each
 * pixel row has one colour, found from the sine of the altitude at that row. Draw leaves the
 * colours and the gradient in members, from which GetSkyColourAt later answers for a row, so its
 * answers describe the latest Draw.
 */
#include "skydata/background/background_layer.h"

#include <algorithm>
#include <cstdlib>

#include "astro/core/constants.h"
#include "astro/core/numerics.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/sky_application.h"
#include "astro/ports/solar_system_display.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/program_values.h"
#include "graphics/offscreen_image.h"
#include "skydata/background/background_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

constexpr TRGBColour kBlackSky {0, 0, 0};
constexpr TRGBColour kPaperSky {65535, 65535, 65535};
constexpr TRGBColour kPaperSecondSky {12000, 12000, 12000};
// Daylight colours need a screen of at least this many bits per pixel.
constexpr std::int16_t kLeastDaylightDepth = 4;
// The views wider than the field-of-view preference by more than this get no
// glow.
constexpr double kGlowFieldAllowance = 0.1;
// The glow is for observers near a body's surface: elevation in au over the
// body's radius.
constexpr double kHighestGlowElevation = 0.0033;
// The horizon band's half-width as a sine in 1.31 fixed point.
constexpr std::int32_t kBandHalfWidth31 = 429496729;
// 23 fraction bits from 31.
constexpr std::int32_t kFractionShift = 8;
// The glow's weights of the mean brightness per channel and its least
// brightening, 1.31.
constexpr Fract31 kGlowRedWeight = 190051;
constexpr Fract31 kGlowGreenWeight = 131070;
constexpr Fract31 kGlowBlueWeight = 242479;
constexpr Fract31 kLeastGlowRed = 8519;
constexpr Fract31 kLeastGlowGreen = 7208;
constexpr Fract31 kLeastGlowBlue = 24247;

// The sum is formed in 32 bits and capped, so a bright channel saturates at 65535 instead of
// wrapping round to dark.
std::uint16_t Brightened(std::uint16_t channel, Fract31 amount, Fract31 weight)
{
    return static_cast<std::uint16_t>(std::min<std::int32_t>(channel + MultiplyFract31(amount, weight), 65535));
}

void FillPlainly(const Rect16& update, const TRGBColour& colour)
{
    gDrawContext.SetForeColor(colour);
    gDrawContext.PaintRect(update);
}

} // namespace

TBackgroundLayer::TBackgroundLayer(TSkyStateLayersInterface& state, TSkyLayerType& type) : TSkyLayer(state, type)
{
    auto own = std::make_unique<TBackgroundOptions>();
    // Taken before the move below empties own. options owns the object; backgroundOptions is a
    // second, typed pointer to it.
    backgroundOptions = own.get();
    options = std::move(own);
}

bool TBackgroundLayer::PlanetsShown() const
{
    const TPlanetDisplayFlags* planets = skyState->GetPlanetOptions();
    return planets != nullptr && planets->PlanetsShown();
}

void TBackgroundLayer::Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update,
                            bool /*quick*/)
{
    // Reset before any return, so that GetSkyColourAt does not use the gradient of an earlier
    // draw.
    glowOn = false;
    if (skyView.IsPrinting() || skyView.IsChartView()) {
        skyColour = kPaperSky;
        skyColour2 = kPaperSecondSky;
        skyLimit = kNoSkyLimit;
        // When printing, the colours are set but nothing is painted.
        if (!skyView.IsPrinting()) {
            FillPlainly(update, kPaperSky);
        }
        return;
    }
    TViewingLocation* location = skyState->GetViewingLocation();
    if (PlanetsShown() && backgroundOptions->IsDaylight() && gScreenDepth >= kLeastDaylightDepth
        && location != nullptr) {
        location->GetSkyColours(&skyView, skyColour, skyColour2, skyLimit);
    } else {
        skyColour = kBlackSky;
        skyColour2 = kPaperSecondSky;
        skyLimit = kNoSkyLimit;
    }
    // True means that the rows are already painted; a plain fill after it would cover the glow.
    if (backgroundOptions->horizonGlow && DrawHorizonGlow(skyView, image, update)) {
        return;
    }
    FillPlainly(update, skyColour);
}

bool TBackgroundLayer::GlowApplies(TSkyViewLayersInterface& skyView, TOffscreenImage& image) const
{
    if (image.PixelBytes() <= 1 || !backgroundOptions->IsDaylight() || !backgroundOptions->horizonGlow
        || !PlanetsShown() || !skyState->IsHorizonShown()) {
        return false;
    }
    // The cast gives null for a missing location as well as for one of another kind, so a single
    // test covers both.
    const auto* surface = dynamic_cast<const TPlanetSurfaceLocation*>(skyState->GetViewingLocation());
    if (surface == nullptr || !surface->HasDaylightSky() || !skyView.GetProjection()->IsLocalView()) {
        return false;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    skyView.GetFieldOfView(horizontal, vertical);
    const TSkyApplicationInterface* application = SkyApplication();
    const double widest = application != nullptr ? application->widestFieldOfView : kDefaultWidestFieldOfView;
    if (std::max(horizontal, vertical) > widest + kGlowFieldAllowance) {
        return false;
    }
    // The elevation in metres is converted to au to match the radius. For a radius of 6378 km the
    // limit lies near 21 km. The radius is tested first, which keeps the division from meeting
    // zero.
    const TSolarBodyRecord* record = surface->GetBodyRecord();
    return record != nullptr && record->GetRadius() > 0.0
        && surface->GetElevation() * kAuPerMetre / record->GetRadius() <= kHighestGlowElevation;
}

bool TBackgroundLayer::DrawHorizonGlow(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update)
{
    if (!GlowApplies(skyView, image)) {
        return false;
    }
    LongRect frame;
    skyView.GetFrameRect(frame);
    // Only the middle column is measured; its altitudes stand for the whole width of each row.
    const std::int32_t middle = (frame.topLeft.h + frame.bottomRight.h) / 2;
    TSkyProjection& viewProjection = *skyView.GetProjection();
    FixedVector3 bottom;
    FixedVector3 top;
    const auto edge = [middle](std::int32_t v) {
        // The vertical coordinate comes first in the point.
        return Point16 {static_cast<std::int16_t>(v), static_cast<std::int16_t>(middle)};
    };
    if (!viewProjection.ScreenToSky(edge(frame.bottomRight.v), kFrameLocal, bottom)
        || !viewProjection.ScreenToSky(edge(frame.topLeft.v), kFrameLocal, top)) {
        return false;
    }
    const std::int32_t zb = bottom.z;
    const std::int32_t zt = top.z;
    // Tests whether the view's range of altitude sines overlaps the band around the horizon.
    // Unflipped, -0.1 at the bottom and 0.5 at the top overlap a half-width of 0.2, while 0.3 and
    // 0.8 do not. In a flipped view the top edge has the lower altitude, so the two ends swap
    // roles.
    const bool crosses = viewProjection.IsFlippedVertically()
        ? zt <= kBandHalfWidth31 && zb >= -kBandHalfWidth31
        : zb <= kBandHalfWidth31 && zt >= -kBandHalfWidth31;
    if (!crosses) {
        FillPlainly(update, skyColour);
        return false;
    }
    // A view without height has no slope; it is filled plainly.
    if (frame.bottomRight.v == frame.topLeft.v) {
        return false;
    }
    const std::int32_t depthBytes = image.PixelBytes();
    // FillGlowRows can write only 2-byte and 4-byte pixels.
    if (depthBytes != 2 && depthBytes != 4) {
        return false;
    }
    glowOn = true;
    // Dividing by 256 goes from 31 fraction bits to 23, the scale that GlowColourAt expects.
    glowBottom = zb / 256;
    viewTop = frame.topLeft.v;
    viewBottom = frame.bottomRight.v;
    // The change in z for each row upwards, negative in a flipped view. With -1000000 at the
    // bottom, 2000000 at the top and 600 rows it is 5000, so z reaches 0, the horizon, 200 rows
    // above the bottom.
    glowSlope = (zt / 256 - zb / 256) / (viewBottom - viewTop);
    image.BeginPixelAccess();
    const std::uint32_t value = image.PixelValueFromRGB(skyColour);
    // A 2-byte pixel is repeated in both halves of the word: 0x7C1F becomes 0x7C1F7C1F. Narrowing
    // it to 16 bits in FillGlowRows gives the same pixel back.
    skyPixel = depthBytes == 4 ? value : (value | value << 16);
    FillGlowRows(image, update);
    image.EndPixelAccess();
    return true;
}

void TBackgroundLayer::FillGlowRows(TOffscreenImage& image, const Rect16& update)
{
    // The rows are written straight into pixel memory, so the update must first be cut to the
    // image's bounds.
    const platform::ToolboxRect& bounds = image.GetFrame();
    const std::int32_t top = std::max<std::int32_t>(update.top, bounds.top);
    const std::int32_t bottom = std::min<std::int32_t>(update.bottom, bounds.bottom);
    const std::int32_t left = std::max<std::int32_t>(update.left, bounds.left);
    const std::int32_t right = std::min<std::int32_t>(update.right, bounds.right);
    if (top >= bottom || left >= right) {
        return;
    }
    const bool wide = image.PixelBytes() == 4;
    // Measured from the bottom of the view, not of the update, so a partial redraw gives each row
    // the colour it has in a full one.
    std::int32_t z = glowBottom + (viewBottom - top) * glowSlope;
    for (std::int32_t y = top; y < bottom; ++y, z -= glowSlope) {
        // Outside the band the prepared pixel saves a colour conversion for each row.
        const std::uint32_t pixel = std::abs(z) > kGlowBandHalfWidth ? skyPixel
                                                                      : image.PixelValueFromRGB(GlowColourAt(z));
        image.SetPixelCursor(left, y);
        std::uint8_t* cursor = image.PixelCursor();
        if (wide) {
            std::fill_n(reinterpret_cast<std::uint32_t*>(cursor), right - left, pixel);
        } else {
            std::fill_n(reinterpret_cast<std::uint16_t*>(cursor), right - left, static_cast<std::uint16_t>(pixel));
        }
    }
}

TRGBColour TBackgroundLayer::GlowColourAt(std::int32_t z) const
{
    if (std::abs(z) > kGlowBandHalfWidth) {
        return skyColour;
    }
    // Zero at the band's edge and greatest at the horizon, so the glow fades without a step. The
    // shift returns from 23 to 31 fraction bits.
    const Fract31 amount = (kGlowBandHalfWidth - std::abs(z)) << kFractionShift;
    const std::int32_t sum = skyColour.red + skyColour.green + skyColour.blue;
    // Takes 5/16 of the channel sum, a little under the mean, and scales it to 1.31. White gives
    // 61438 << 15 = 2013200384, which still fits in 31 bits.
    const Fract31 brightness = ((sum >> 4) + (sum >> 2)) << 15;
    // The lower limits keep a glow on a black sky, where the brightness is 0 and would cancel all
    // three weights.
    const Fract31 red = std::max(MultiplyFract31(brightness, kGlowRedWeight), kLeastGlowRed);
    const Fract31 green = std::max(MultiplyFract31(brightness, kGlowGreenWeight), kLeastGlowGreen);
    const Fract31 blue = std::max(MultiplyFract31(brightness, kGlowBlueWeight), kLeastGlowBlue);
    return TRGBColour {Brightened(skyColour.red, amount, red), Brightened(skyColour.green, amount, green),
                       Brightened(skyColour.blue, amount, blue)};
}

TRGBColour TBackgroundLayer::GetSkyColourAt(std::int32_t row) const
{
    if (!glowOn) {
        return skyColour;
    }
    // The same formula as in FillGlowRows, so the answer matches the painted row; the two must
    // change together.
    return GlowColourAt(glowBottom + (viewBottom - row) * glowSlope);
}

TBackgroundLayerType::TBackgroundLayerType() : TSkyLayerType(0, kSkyWideOptionGroup, kLayerId, kLayerId)
{
    // Two separate objects, so that changing the current options leaves the defaults alone.
    currentOptions = std::make_unique<TBackgroundOptions>();
    defaultOptions = std::make_unique<TBackgroundOptions>();
}

std::unique_ptr<TSkyLayer> TBackgroundLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TBackgroundLayer>(state, *this);
}
