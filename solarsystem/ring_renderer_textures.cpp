/*
 * Decides whether the rings are drawn from pictures, and manages those pictures and the image's
 * pixel access. Loading fills a working texture per ring from a lit or unlit picture and a shadow
 * picture, using the ring lighting, which must be prepared beforehand. Success for all rings
 * leaves the textured state on and pixel access open. Pausing and resuming then switch the access
 * between the passes, and ending clears both. One flag records whether access is open, so that
 * begins and ends stay paired.
 */
#include "solarsystem/ring_renderer.h"

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "graphics/offscreen_image.h"
#include "platform/bitmap.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/ring_texture.h"

namespace {

constexpr std::int32_t kSmallestTexturedRings = 5;
constexpr std::int32_t kLargestTexturedRings = 10000;
constexpr double kNearestTexturedRings = 1.02;

RingTexturePixels RingPixelsOf(TPicture& picture)
{
    TOffscreenImage* image = picture.GetPixMap();
    const platform::ToolboxRect& frame = picture.GetFrame();
    // The empty result has no rows, which SameRingPictureSize rejects, so a picture without pixels
    // leads to flat drawing.
    if (image == nullptr || picture.GetRowTable() == nullptr) {
        return {};
    }
    return {picture.GetRowTable(), frame.right - frame.left, frame.bottom - frame.top, image->PixelBytes()};
}

bool SameRingPictureSize(const RingTexturePixels& a, const RingTexturePixels& b)
{
    return a.rows != nullptr && b.rows != nullptr && a.width == b.width && a.height == b.height &&
           a.pixelBytes == b.pixelBytes && a.width > 0 && a.height > 0;
}

} // namespace

// Both size limits are included, but the distance must be greater than its limit: for a radius of
// 60000 it must exceed 61200. Distance and radius have to be in the same unit.
bool RingTexturesWanted(const RingTextureConditions& conditions)
{
    return conditions.imageOn && !conditions.chartOrPrinting && !conditions.lessDetail && conditions.renderedSurface &&
           conditions.apparentSize >= kSmallestTexturedRings && conditions.apparentSize <= kLargestTexturedRings &&
           conditions.observerDistance > kNearestTexturedRings * conditions.bodyRadius;
}

bool ShouldUseRingTextures(TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    const auto& planets = static_cast<const TPlanetOptions&>(*ViewPlanetsLayer(view).options);
    RingTextureConditions conditions;
    conditions.imageOn = gBodyDrawState.image != nullptr && gBodyDrawState.image->IsOn();
    conditions.chartOrPrinting = view.IsChartView() || view.IsPrinting();
    conditions.lessDetail = gBodyDrawState.lessDetail;
    conditions.renderedSurface = planets.renderedSurface;
    conditions.apparentSize = body.GetApparentSize(*projection);
    conditions.observerDistance = body.GetDistance();
    conditions.bodyRadius = body.GetRecord()->GetRadius();
    return RingTexturesWanted(conditions);
}

void TRingRenderer::LoadRingTextures()
{
    TOffscreenImage* sky = gBodyDrawState.image;
    // From here on the flag also carries failure: once a ring fails, the rings after it are not
    // loaded, though their pictures are still released.
    textured_ = sky != nullptr && sky->IsOn();
    const bool lit = gRingLighting.litSideSeen;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const RingDescription& ring = kRingDescriptions[i];
        RingPictures& pictures = pictures_[i];
        if (textured_) {
            // The working texture is loaded from the shadow picture, which gives it that picture's
            // size before the bake.
            bool loaded = pictures.working.Load(platform::kPictureResourceType, ring.shadowPictureId, TPicture::kFull, sky);
            // Each load stands before the && so that it runs even when an earlier one failed.
            loaded = pictures.shadow.Load(platform::kPictureResourceType, ring.shadowPictureId, TPicture::kFull, sky) &&
                     loaded;
            RingPicture& variant = lit ? pictures.lit : pictures.unlit;
            loaded = variant.Load(platform::kPictureResourceType, lit ? ring.litPictureId : ring.unlitPictureId,
                                  TPicture::kFull, sky) &&
                     loaded;
            if (loaded) {
                // The bake reads the shadow's reach from the members, so the radii and reach of
                // this ring must be set first. The screen edges are not needed for it.
                SetRing(ring);
                SetShadowReach(ring.limitInner, ring.limitOuter);
                loaded = PrepareRingTexture(pictures, lit);
            }
            textured_ = loaded;
        }
        // Only the working texture is read while drawing, so the three sources can go after the
        // bake.
        pictures.shadow.Release();
        pictures.lit.Release();
        pictures.unlit.Release();
    }
    // The state is on only if the image was found at the top, so the pointer is not null here.
    if (textured_) {
        sky->BeginPixelAccess();
        pixelAccess_ = true;
    }
}

bool TRingRenderer::PrepareRingTexture(RingPictures& pictures, bool lit)
{
    const RingTexturePixels working = RingPixelsOf(pictures.working);
    const RingTexturePixels variant = RingPixelsOf(lit ? pictures.lit : pictures.unlit);
    const RingTexturePixels shadow = RingPixelsOf(pictures.shadow);
    // The bake takes a single width for the shadow columns, so all three pictures must agree in
    // size and pixel depth.
    if (!SameRingPictureSize(working, variant) || !SameRingPictureSize(working, shadow)) {
        return false;
    }
    BakeRingTexture(working, variant, shadow,
                    RingShadowColumnsFor(shadowInner_, shadowOuter_, gRingLighting.sunInRingPlane, working.width));
    // Comes after the bake so that the padding is made from the finished rows.
    pictures.working.PadPictureRows();
    return true;
}

void TRingRenderer::PurgePictures()
{
    // The textured state ends before the images go, so that no band is drawn from a purged
    // texture.
    EndTexturedRings();
    for (RingPictures& pictures : pictures_) {
        pictures.working.Purge();
        pictures.lit.Purge();
        pictures.unlit.Purge();
        pictures.shadow.Purge();
    }
}

void TRingRenderer::PauseTexturedRings()
{
    // The flag keeps a second call from ending the access twice, as when the drawing is ended
    // after a pause. It is cleared even if the image is gone.
    if (pixelAccess_ && gBodyDrawState.image != nullptr) {
        gBodyDrawState.image->EndPixelAccess();
    }
    pixelAccess_ = false;
}

void TRingRenderer::ResumeTexturedRings()
{
    // The image is checked again because it may have been switched off or replaced since the first
    // pass.
    if (textured_ && !pixelAccess_ && gBodyDrawState.image != nullptr && gBodyDrawState.image->IsOn()) {
        gBodyDrawState.image->BeginPixelAccess();
        pixelAccess_ = true;
    }
}

void TRingRenderer::EndTexturedRings()
{
    // Access is closed first; clearing the textured state then makes the next bands flat until
    // textures are loaded again.
    PauseTexturedRings();
    textured_ = false;
}
