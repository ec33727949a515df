#include "solarsystem/scenery_drawing.h"

#include <algorithm>
#include <cmath>

#include "astro/core/constants.h"
#include "astro/core/fixed_scalar.h"
#include "astro/core/fixed_vector.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/scenery_library.h"
#include "astro/ports/sky_state.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/core/truncation.h"
#include "framework/drawing/draw_context.h"
#include "graphics/colour_constants.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/ports/sky_view.h"
#include "skydata/horizon/scenery_set.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_point_buffer.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/scenery_scatter.h"

namespace {

// Scenery is left out of views zoomed in so far that the nominal object
// would be 1001 pixels or more.
constexpr std::int32_t kLargestScenerySize = 1001;
// The unit of the scatter's distances, 100 km, in au: the eye's height
// is measured in it.
constexpr double kSceneryUnit = 6.68e-07;
// The scatter's nearest distance, 0.0005 in 1.31: an object at inverse
// radius m stands 0.0005 m times the nominal size high.
constexpr Fract31 kSceneryObjectHeight = 1073741;
// The shadow colour of the countryside set (id 1); other sets shade with
// half their daylight colour.
constexpr std::int32_t kCountrysideSceneryId = 1;
constexpr TRGBColour kCountrysideShadow {0, 0x3333, 0};

// Loads the set's pictures for the image and releases them however the
// drawing ends.
class LoadedSceneryPictures {
public:
    LoadedSceneryPictures(TScenerySet& set, TOffscreenImage& image) : set_(set) { set_.LoadPictures(image); }
    ~LoadedSceneryPictures() { set_.ReleasePictures(); }
    LoadedSceneryPictures(const LoadedSceneryPictures&) = delete;
    LoadedSceneryPictures& operator=(const LoadedSceneryPictures&) = delete;

private:
    TScenerySet& set_;
};

// Keeps pixel access to the image, with its row table, for the scope.
class SceneryPixelAccess {
public:
    explicit SceneryPixelAccess(TOffscreenImage& image) : image_(image)
    {
        image_.BeginPixelAccess();
        image_.BuildRowTable();
    }
    ~SceneryPixelAccess() { image_.EndPixelAccess(); }
    SceneryPixelAccess(const SceneryPixelAccess&) = delete;
    SceneryPixelAccess& operator=(const SceneryPixelAccess&) = delete;

private:
    TOffscreenImage& image_;
};

const TPlanetSurfaceLocation* SurfaceLocation(const TSolarBody& body)
{
    const TSkyStateInterface* state = body.GetSkyState();
    return state != nullptr ? dynamic_cast<const TPlanetSurfaceLocation*>(state->GetViewingLocation()) : nullptr;
}

// The azimuth of a local direction in [0, 2 pi), 16.16 radians.
Fixed16 LocalAzimuth(const FixedVector3& direction)
{
    const Fixed16 azimuth = FixedAtan2(direction.x, direction.y);
    return azimuth < 0 ? azimuth + kSceneryFullTurn : azimuth;
}

// The observer's eye over the ground in view space: the nadir direction at
// the length of the elevation (at least 1 m) in the scatter's unit.
FixedVector3 EyeVector(const TSolarBody& body, TSkyProjection& projection, double elevation)
{
    Vector3 nadir = body.GetObserverVector();
    const double length = VectorLength(nadir);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {};
    }
    nadir = ScaleVector(nadir, elevation / kSceneryUnit / length);
    return projection.FrameToViewVector(kFrameEquatorOfDate, VectorToFixed(nadir));
}

// The value the image holds where a one-pixel line in the colour is drawn:
// drawn at the image's first pixel, read back and the pixel restored.
std::uint32_t ProbeGroundPixel(TOffscreenImage& image, const TRGBColour& ground)
{
    const std::int32_t h = image.OriginLeft();
    const std::int32_t v = image.OriginTop();
    std::uint8_t* address = nullptr;
    const std::uint32_t saved = image.GetPixel(h, v, address);
    gDrawContext.SetForeColor(ground);
    gDrawContext.SetPenSize(1, 1);
    gDrawContext.MoveTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    gDrawContext.LineTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    const std::uint32_t probed = image.GetPixel(h, v, address);
    image.PutPixel(h, v, saved);
    return probed;
}

std::uint32_t ShadowPixel(const TOffscreenImage& image, const TScenerySet& set)
{
    if (set.sceneryId == kCountrysideSceneryId) {
        return image.PixelValueFromRGB(kCountrysideShadow);
    }
    const TRGBColour& daylight = set.daylightGroundColour;
    const auto half = [](std::uint16_t channel) { return static_cast<std::uint16_t>(channel / 2); };
    return image.PixelValueFromRGB({half(daylight.red), half(daylight.green), half(daylight.blue)});
}

// A vector of the nominal object size scaled to the object's size.
LongPoint ScaleToObject(const LongPoint& vector, std::int16_t size, std::int32_t nominal)
{
    const auto scale = [&](std::int32_t component) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(component) * size / nominal);
    };
    return {scale(vector.v), scale(vector.h)};
}

void PlaceObjects(TSkyProjection& projection, const FixedVector3& eye, std::int32_t nearLimit,
                  std::int32_t nominal, TSceneryScatter& scatter, TBodyPointBuffer& buffer)
{
    FixedMatrix3 gaze;
    projection.GetMatrix(gaze);
    FixedVector3 point;
    std::int32_t inverseRadius = 0;
    std::int32_t type = 0;
    while (scatter.Next(point, inverseRadius, type)) {
        const std::int64_t scale = static_cast<std::int64_t>(nominal) * std::min(inverseRadius, nearLimit);
        const Fract31 size = MultiplyFract31(kSceneryObjectHeight, static_cast<Fract31>(std::min<std::int64_t>(scale, INT32_MAX)));
        FixedVector3 direction = FixedAddVectors(FixedMatrixTimesVector(gaze, point), eye);
        FixedNormalizeVector(direction);
        Point16 screen;
        if (projection.SkyToScreenShortRaw(direction, screen)) {
            buffer.Add({screen, static_cast<std::int16_t>(std::min<Fract31>(size, INT16_MAX)), type});
        }
    }
}

} // namespace

std::int32_t SceneryNominalSize(const TSkyProjection& projection)
{
    return MultiplyFract31(kSceneryAngularSize, projection.GetIntegerScale());
}

double ObserverElevation(const TSolarBody& body)
{
    const TPlanetSurfaceLocation* location = SurfaceLocation(body);
    return location != nullptr ? location->GetElevation() * kAuPerMetre : 0.0;
}

TScenerySet* LocationScenerySet(const TSolarBody& body)
{
    const TPlanetSurfaceLocation* location = SurfaceLocation(body);
    TSceneryLibraryInterface* library = SceneryLibrary();
    if (location == nullptr || library == nullptr) {
        return nullptr;
    }
    return dynamic_cast<TScenerySet*>(library->FindSet(location->GetSceneryId()));
}

bool ShouldDrawScenery(const TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const THorizonOptions* horizon = ViewPlanetsLayer(view).horizonOptions.get();
    return horizon != nullptr && horizon->showScenery && !gBodyDrawState.hideScenery && !view.IsChartView() &&
           !view.IsPrinting();
}

void DrawBodyScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right, bool sunDown,
                     bool shadows, const TRGBColour& ground)
{
    TScenerySet* set = LocationScenerySet(body);
    if (set == nullptr) {
        return;
    }
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    const std::int32_t nominal = SceneryNominalSize(*projection);
    if (nominal >= kLargestScenerySize || nominal <= 0) {
        return;
    }
    platform::ThrowIfNull(gBodyDrawState.image, platform::kCodeNilObject);
    TOffscreenImage& image = *gBodyDrawState.image;
    const LoadedSceneryPictures pictures(*set, image);

    // At least 1 m; a value that is not a number counts as 1 m too.
    const double raised = ObserverElevation(body);
    const double elevation = raised >= kAuPerMetre ? raised : kAuPerMetre;
    const FixedVector3 eye = EyeVector(body, *projection, elevation);
    const std::int32_t nearLimit = TruncateToInt32(kSceneryUnit / elevation);
    LongPoint shadow;
    LongPoint cross;
    if (shadows) {
        body.GetShadowVectors(shadow, cross);
    }

    TBodyPointBuffer buffer;
    TSceneryScatter* scatter = TSceneryScatter::Get();
    if (!buffer.HasStorage() || scatter == nullptr) {
        return;
    }
    const Fixed16 leftAzimuth = LocalAzimuth(left);
    const Fixed16 rightAzimuth = LocalAzimuth(right);
    if (projection->IsFlippedHorizontally()) {
        scatter->SetRange(leftAzimuth, rightAzimuth);
    } else {
        scatter->SetRange(rightAzimuth, leftAzimuth);
    }
    PlaceObjects(*projection, eye, nearLimit, nominal, *scatter, buffer);

    if (buffer.Count() > 0) {
        const SceneryPixelAccess access(image);
        if (shadows) {
            const std::uint32_t key = image.PixelValueFromRGB(kBlackColour);
            const std::uint32_t groundPixel = ProbeGroundPixel(image, ground);
            const std::uint32_t shadowPixel = ShadowPixel(image, *set);
            for (std::int32_t i = 0; i < buffer.Count(); ++i) {
                BodyPointEntry entry;
                buffer.Get(i, entry);
                body.DrawSceneryShadow(entry.point, entry.size, entry.type, ScaleToObject(shadow, entry.size, nominal),
                                       ScaleToObject(cross, entry.size, nominal), key, groundPixel, shadowPixel);
            }
        }
        for (std::int32_t i = 0; i < buffer.Count(); ++i) {
            BodyPointEntry entry;
            buffer.Get(i, entry);
            body.DrawSceneryObject(entry.point, entry.size, entry.type, sunDown);
        }
    }
    gDrawContext.SetPenSize(1, 1);
}

TPicture* BodySceneryPicture(TSolarBody& body, std::int32_t type)
{
    TScenerySet* set = LocationScenerySet(body);
    return set != nullptr ? set->GetObjectPicture(type) : nullptr;
}
