/*
 * Picks the colour, pen mode and pattern for the unlit or shadowed parts of a body's disc.
 * SetBodyShadeColour gathers a scene from the view, the planet options and the background layer,
 * has a shade chosen for it, and puts the result on the shared drawing context. The choice reads
 * only its arguments, so the same scene gives the same shade. The pen stays changed afterwards,
 * and resetting it is left to the caller.
 */
#include "solarsystem/body_shade_colour.h"

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "platform/draw_port.h"
#include "skydata/background/background_layer.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

constexpr TRGBColour kDarkSideGrey {0x0AAA, 0x0AAA, 0x0AAA};
constexpr TRGBColour kPenumbraGrey {0x4000, 0x4000, 0x4000};
constexpr TRGBColour kMoonUmbraColour {10000, 0x8000, 0x8000};
constexpr TRGBColour kEarthPenumbraColour {0x2000, 0x2000, 0x2400};

BodyShade DarkSideShade(const BodyShadeScene& scene)
{
    if (scene.chartOrPrint) {
        return {kBlackColour, platform::kModePatternCopy, true};
    }
    if (scene.phaseStyle == kPhaseSharpGood && scene.skyLimit == kNoSkyLimit) {
        return {kDarkSideGrey, platform::kModePatternCopy, false};
    }
    return {scene.skyColour, platform::kModePatternCopy, false};
}

} // namespace

BodyShade ChooseBodyShade(const BodyShadeScene& scene, std::int32_t element)
{
    const bool blendedMoon = scene.bodyId == kMoonId && scene.renderedSurface;
    // The Earth comes first because its penumbra subtracts whether or not surfaces are rendered.
    // Its dark side falls through to the switch.
    if (scene.bodyId == kEarthId) {
        if (element == kShadeUmbra) {
            return {kDarkSideGrey, platform::kModePatternCopy, false};
        }
        if (element == kShadePenumbra) {
            return {kEarthPenumbraColour, platform::kModeSubtract, false};
        }
    }
    switch (element) {
    case kShadePenumbra:
        return {kPenumbraGrey, blendedMoon ? platform::kModeSubtract : platform::kModePatternCopy, false};
    case kShadeUmbra:
        return blendedMoon ? BodyShade {kMoonUmbraColour, platform::kModeSubtract, false}
                           : BodyShade {kDarkSideGrey, platform::kModePatternCopy, false};
    // The ring shadow has no case of its own and takes the dark side's shade.
    default:
        return DarkSideShade(scene);
    }
}

BodyShadeScene BodyShadeSceneOf(const TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const auto& options = static_cast<const TPlanetOptions&>(*ViewPlanetsLayer(view).options);
    BodyShadeScene scene;
    scene.bodyId = body.GetId();
    scene.chartOrPrint = view.IsPrinting() || view.IsChartView();
    scene.phaseStyle = options.phaseStyle;
    scene.renderedSurface = options.renderedSurface;
    // These values stand when the view has no background layer: off charts and print, the dark
    // side is then dark grey with the sharp phase style and black otherwise.
    scene.skyLimit = kNoSkyLimit;
    scene.skyColour = kBlackColour;
    if (const auto* background =
            dynamic_cast<const TBackgroundLayer*>(view.GetSkyState().FindLayerEntry(kBackgroundLayerId))) {
        scene.skyLimit = background->skyLimit;
        scene.skyColour = background->skyColour;
    }
    return scene;
}

void SetBodyShadeColour(const TSolarBody& body, std::int32_t element)
{
    const BodyShade shade = ChooseBodyShade(BodyShadeSceneOf(body), element);
    gDrawContext.SetForeColor(shade.colour);
    gDrawContext.SetPenMode(shade.penMode);
    // Nothing sets a solid pattern here, so the other shades rely on the pen already having one.
    if (shade.lightGreyPattern) {
        gDrawContext.SetPenPattern(CurrentDrawingGlobals().lightGray);
    }
}
