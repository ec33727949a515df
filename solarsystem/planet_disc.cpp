/*
 * Draws one body's disc in layers from back to front: axis stubs and rings behind, the surface,
 * its dark side, the dithered terminator, cast shadows and the grid, then the stubs and rings in
 * front. The projection is set up first from gBodyDrawState, because the bounds, phase and shading
 * all read gBodyProjection. Shading the dark side leaves the terminator's points in a shared list,
 * which the dither uses and which is emptied before the next body. Texture, chart mode and level
 * of detail decide which layers are drawn.
 */
#include "solarsystem/planet_disc.h"

#include <algorithm>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/background/background_layer.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/body_shade_colour.h"
#include "solarsystem/body_shadows.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/disc_outline.h"
#include "solarsystem/feature_outlines.h"
#include "solarsystem/phase_shape.h"
#include "solarsystem/planet_disc_rules.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/terminator_dither.h"

namespace {

// Guides are drawn on discs of more than this radius.
constexpr std::uint32_t kSmallestGuidedRadius = 20;
// Shadows are cast on discs of more than this size.
constexpr std::uint32_t kSmallestShadowedDisc = 5;

const TPlanetOptions& ViewPlanetOptions(TSkyViewLayersInterface& view)
{
    // The cast is unchecked: the view's planets layer must already hold options, and they must be
    // TPlanetOptions.
    return static_cast<const TPlanetOptions&>(*ViewPlanetsLayer(view).options);
}

bool ChartOrPrint(const TSkyViewLayersInterface& view)
{
    return view.IsPrinting() || view.IsChartView();
}

bool EightBitImage(const TOffscreenImage* image)
{
    return image != nullptr && image->IsOn() && image->PixelBytes() == 1;
}

const TBackgroundLayer* ViewBackgroundLayer(TSkyViewLayersInterface& view)
{
    return dynamic_cast<const TBackgroundLayer*>(view.GetSkyState().FindLayerEntry(kBackgroundLayerId));
}

// The dark side: the phase shape's polygon, or the whole disc when it is all
// dark. Charts and prints then outline the disc.
void ShadeDarkSide(TSolarBody& body, bool chartOrPrint)
{
    // The cosine alone gives a first answer. For a near body BuildPhaseShape may replace it with
    // all lit or all dark, so the tests below use the updated phase; all lit draws no shade.
    DiscPhase phase = PhaseForCosine(gBodyProjection.phaseCosine);
    PhaseShape shape;
    if (phase == DiscPhase::kPartlyLit) {
        shape = BuildPhaseShape(body);
        phase = shape.phase;
    }
    if (phase == DiscPhase::kPartlyLit && shape.polygon != nullptr) {
        SetBodyShadeColour(body, kShadeDarkSide);
        shape.polygon->Paint();
    } else if (phase == DiscPhase::kAllDark) {
        const BodyShade shade = ChooseBodyShade(BodyShadeSceneOf(body), kShadeDarkSide);
        SetBodyShadeColour(body, kShadeDarkSide);
        DrawPlainDisc(body, false, true, shade.colour);
    }
    gDrawContext.ResetPen();
    shape.polygon.reset();
    // The outline comes after the shade, because the dark polygon reaches past the disc's edge and
    // would cover a line drawn earlier.
    if (chartOrPrint) {
        DrawPlainDisc(body, false, false, kBlackColour);
    }
}

} // namespace

void SetUpBodyDiscProjection(TSolarBody& body, TSkyViewLayersInterface& view)
{
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    BodyProjectionInput input;
    input.projection = projection;
    input.centre.v = gBodyDrawState.centreV;
    input.centre.h = gBodyDrawState.centreH;
    // The sizes are unsigned, so they are capped before the cast; a larger value would otherwise
    // turn negative.
    input.size = static_cast<std::int32_t>(std::min<std::uint32_t>(gBodyDrawState.size, INT32_MAX));
    input.halfSize = static_cast<std::int32_t>(std::min<std::uint32_t>(gBodyDrawState.halfSize, INT32_MAX));
    input.time = gBodyDrawState.time;
    input.phaseStyle = ViewPlanetOptions(view).phaseStyle;
    // Only the lighting step is handed the input; the frames and projection steps take just the
    // body, so the order of these three calls matters.
    PrepareBodyLighting(body, input);
    BuildBodyFrames(body);
    SetUpBodyProjection(body);
}

// Uses the limb distance from gBodyProjection, so SetUpBodyDiscProjection must have run for this
// same body.
Rect16 GetDiscBounds(const TSolarBody& body)
{
    return DiscBounds(gBodyDrawState.centreV, gBodyDrawState.centreH, gBodyDrawState.size, gBodyProjection.limbDistance,
                      body.GetRecord()->GetRadius());
}

// Returns whether the texture was really drawn, which can be false even when useTexture is true.
// In that case the plain disc is drawn instead, as a white fill with a black outline on charts and
// prints and in the body's colour elsewhere. The caller bases its shading and dithering on the
// result, not on its request.
bool DrawBodySurface(TSolarBody& body, const Rect16& bounds, bool useTexture)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const TPlanetOptions& options = ViewPlanetOptions(view);
    bool textured = false;
    if (useTexture) {
        const TBackgroundLayer* background = ViewBackgroundLayer(view);
        // The texture is given the sky's colour at the row of the disc's centre, or black when the
        // view has no background layer.
        const TRGBColour shade = background != nullptr ? background->GetSkyColourAt(gBodyDrawState.centreV) : kBlackColour;
        textured = DrawBodySurfaceTexture(body, options.showAtmosphere, bounds, shade);
    }
    if (!textured) {
        if (ChartOrPrint(view)) {
            DrawPlainDisc(body, false, true, kWhiteColour);
            DrawPlainDisc(body, false, false, kBlackColour);
        } else {
            DrawPlainDisc(body, false, true,
                          PlainDiscColour(body.GetId(), body.GetRecord()->GetBodyColour(), gScreenDepth));
        }
        if (!gBodyDrawState.lessDetail) {
            DrawBodySurfaceFeatures(body);
        }
    }
    gDrawContext.ResetPen();
    return textured;
}

void DrawSolarBodyFullDisc(TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const TPlanetOptions& options = ViewPlanetOptions(view);
    TOffscreenImage* image = gBodyDrawState.image;
    // A named object, so the clip lasts until the function returns and also covers the rings and
    // stubs drawn at the end.
    const DiscPenClip penClip(image);
    SetUpBodyDiscProjection(body, view);

    const bool guides = !gBodyDrawState.lessDetail && options.showGuides && gBodyDrawState.halfSize > kSmallestGuidedRadius;
    const bool stubs = guides && options.showPoleSticks;
    if (stubs) {
        DrawBodyAxisStubs(body, false);
    }
    bool frontPending = false;
    if (body.HasRings()) {
        PrepareRingLighting(body);
        // A false result means that the front part of the rings is still to come; it must wait
        // until the disc is finished, or the disc would cover it.
        frontPending = !body.DrawRingsBehind(view);
    }

    const bool imageOn = image != nullptr && image->IsOn();
    const bool chartOrPrint = ChartOrPrint(view);
    const TSolarBodyRecord& record = *body.GetRecord();
    DiscTextureScene textureScene;
    textureScene.imageOn = imageOn;
    textureScene.lessDetail = gBodyDrawState.lessDetail;
    textureScene.chartOrPrint = chartOrPrint;
    textureScene.hasTexture = record.GetTexture() != nullptr;
    textureScene.renderedSurface = options.renderedSurface;
    textureScene.size = gBodyDrawState.size;
    textureScene.distance = body.GetDistance();
    textureScene.radius = record.GetRadius();
    const bool useTexture = DiscTextureWanted(textureScene);

    const Rect16 bounds = GetDiscBounds(body);
    // Without an image the clip is empty, so the whole block below is skipped while the stubs and
    // rings are still drawn. This is also why the dither can use image without a null test.
    const Rect16 clip = image != nullptr ? IntersectRect16(bounds, image->GetFrame()) : Rect16 {};
    if (bounds.bottom > bounds.top && bounds.right > bounds.left && clip.bottom > clip.top && clip.right > clip.left) {
        const bool textured = DrawBodySurface(body, bounds, useTexture);
        const bool eightBit = EightBitImage(image);
        // Shading has to precede the dither, since building the phase shape is what fills
        // gTerminatorPoints. If shading is not wanted, the dither finds no points from this disc.
        if (DiscShadingWanted(options.phaseStyle, textured, eightBit)) {
            ShadeDarkSide(body, chartOrPrint);
        }
        DiscDitherScene ditherScene;
        ditherScene.imageOn = imageOn;
        ditherScene.chartOrPrint = chartOrPrint;
        ditherScene.lessDetail = gBodyDrawState.lessDetail;
        ditherScene.size = gBodyDrawState.size;
        ditherScene.phaseStyle = options.phaseStyle;
        ditherScene.eightBitImage = eightBit;
        ditherScene.textured = textured;
        if (DiscDitherWanted(ditherScene)) {
            const BodyShade shade = ChooseBodyShade(BodyShadeSceneOf(body), kShadeDarkSide);
            TerminatorDitherScene scene;
            scene.size = gBodyDrawState.size;
            scene.phaseCosine = gBodyProjection.phaseCosine;
            scene.pixel = image->PixelValueFromRGB(shade.colour);
            DitherTerminator(gTerminatorPoints.points.data(), gTerminatorPoints.count, *image, clip, scene);
        }
        gTerminatorPoints.Reset();
        // Cast shadows need a size of at least 6, and the Sun never receives them. They are drawn
        // over the shaded and dithered surface but under the grid.
        if (!gBodyDrawState.lessDetail && options.showCastShadows && gBodyDrawState.size > kSmallestShadowedDisc &&
            body.GetId() != kSunId) {
            DrawBodyShadows(body, true, false);
        }
        if (guides && SurfaceGridWanted(options)) {
            DrawBodySurfaceGrid(body, clip, SurfaceGridRequestFor(options, body.GetId(), gBodyDrawState.halfSize));
        }
    }
    // Repeated outside the block, so that the list is also empty when the disc lay outside the
    // image and the reset above was not reached.
    gTerminatorPoints.Reset();
    if (stubs) {
        DrawBodyAxisStubs(body, true);
    }
    // Last of all, so the near part of the rings lies over both the disc and the front stubs.
    if (frontPending) {
        body.DrawRingsInFront(view);
    }
}
