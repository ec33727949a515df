/*
 * Draws one solar-system body at a given place in a view. DrawSolarBodyDispatch leaves out bodies
 * whose option set is not shown, prepares the drawing and chooses a way to draw from the body's
 * radius and distance and the observer's elevation. A near body is drawn as horizon, inside or
 * full disc and gets no labels; a far one is drawn by its type, then given its symbol and name.
 * Preparation has to come first, since the later steps read place and size from the shared
 * gBodyDrawState. The result is true for a far body drawn as a full disc, or when DrawComet
 * returns true.
 */
#include "solarsystem/body_dispatch.h"

#include "astro/orbit_elements.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"
#include "astro/ports/sky_state.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "skydata/layers/label_text.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_dispatch_rules.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_inside.h"
#include "solarsystem/body_symbol.h"
#include "solarsystem/comet_drawing.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// Keeps the view in the body for its drawing and forgets it afterwards,
// however the drawing ends.
class BodyDrawingScope {
public:
    // If BeginDrawing throws, the destructor does not run and EndDrawing is not called.
    BodyDrawingScope(TSolarBody& body, TSkyViewLayersInterface& view) : body_(body) { body_.BeginDrawing(view); }
    ~BodyDrawingScope() { body_.EndDrawing(); }
    // A copy would end the drawing of the same body twice.
    BodyDrawingScope(const BodyDrawingScope&) = delete;
    BodyDrawingScope& operator=(const BodyDrawingScope&) = delete;

private:
    TSolarBody& body_;
};

bool IsCometBody(const TSolarBody& body)
{
    return body.GetRecord()->GetBodyType() == kBodyComet;
}

// The set that shows and colours the body: the comet set for comets, the
// planet set for every other kind.
const TOptionSet& KindOptions(const TPlanetsLayer& layer, const TSolarBody& body)
{
    // The cast gives both branches one type, so the reference returned is to the layer's own set
    // and not to a temporary.
    return IsCometBody(body) ? static_cast<const TOptionSet&>(*layer.cometOptions) : *layer.options;
}

BodyDistanceScene DistanceScene(const TSolarBody& body)
{
    BodyDistanceScene scene;
    scene.radius = body.GetRecord()->GetRadius();
    scene.distance = body.GetDistance();
    scene.standsOnSurface = body.IsObserverBody();
    // Elevation matters only for the body the observer stands on; for others the viewing location
    // is not even asked for.
    if (scene.standsOnSurface) {
        scene.elevationMetres = body.GetSkyState()->GetViewingLocation()->GetElevation();
    }
    return scene;
}

void DrawNearBody(TSolarBody& body, TSkyViewLayersInterface& view, BodyDrawWay way)
{
    switch (way) {
    case BodyDrawWay::kHorizon:
        body.DrawHorizon();
        break;
    case BodyDrawWay::kInside: {
        LongRect frame;
        view.GetFrameRect(frame);
        DrawBodyInside(body.GetRecord()->GetName(), ClampRectTo16(frame), view.GetLabelScale());
        break;
    }
    case BodyDrawWay::kFullDisc:
        body.DrawFullDisc();
        break;
    // kFar ends here undrawn; the dispatcher sends such bodies to DrawFarBody instead.
    default:
        break;
    }
}

bool DrawFarBody(TSolarBody& body, bool quick)
{
    switch (body.GetRecord()->GetBodyType()) {
    case kBodyArtificialSatellite:
    case kBodyPlanetoid:
        DrawSmallBodyPicture(body);
        return false;
    case kBodyComet:
        return DrawComet(body, quick);
    default:
        // The limit itself still counts as star-like: a body of exactly that size is drawn as a
        // star, and only a larger one as a disc.
        if (gBodyDrawState.size <= kLargestStarLikeBody) {
            body.DrawAsStar();
            return false;
        }
        body.DrawFullDisc();
        return true;
    }
}

// A moon whose orbit spans too few pixels beside its planet for a label of
// its own; a body without an orbit is never crowded out.
bool LabelCrowdedOut(const TSolarBody& body, const TSkyProjection& projection)
{
    const TSolarBody* parent = body.GetParentBody();
    const TOrbitElements* elements = body.GetRecord()->GetElements();
    // The aphelion distance, the farthest the body gets from its parent, stands for the width of
    // the orbit.
    return parent != nullptr && elements != nullptr &&
           MoonLabelCrowded(elements->GetAphelionDistance(), parent->GetDistance(), projection.GetScale());
}

void DrawBodyLabels(const TSolarBody& body, TSkyViewLayersInterface& view, const TPlanetsLayer& layer)
{
    const TOptionSet& kindSet = KindOptions(layer, body);
    const bool chart = view.IsPrinting() || view.IsChartView();
    // Symbol and name both use this colour; the dispatcher's ColourStateSaver puts the old one
    // back.
    gDrawContext.SetForeColor(chart ? kindSet.chartColour : kindSet.colour);
    LongPoint centre;
    centre.v = gBodyDrawState.centreV;
    centre.h = gBodyDrawState.centreH;
    // Centres can lie beyond 16 bits when the view is strongly magnified, and a plain cast would
    // turn 40000 into -25536, on the other side of the view.
    Point16 point = ClampPointTo16(centre);
    const TSolarBodyRecord& record = *body.GetRecord();
    // The cast is unchecked: layer.options has to point to a TPlanetOptions.
    const auto& planets = static_cast<const TPlanetOptions&>(*layer.options);
    const double scale = view.GetLabelScale();
    const bool labelled = !record.IsHidden();
    // The planet set decides about symbols for comets too, while a comet's name follows the comet
    // set.
    if (labelled && planets.labelsShown && planets.showSymbols) {
        DrawBodySymbol(record, point, scale);
    }
    const bool nameWanted =
        labelled && (IsCometBody(body) ? layer.cometOptions->labelsShown : planets.labelsShown && planets.showNames);
    TSkyProjection* projection = view.GetProjection();
    // A crowded moon loses only its name, as its symbol has been drawn by now.
    if (!nameWanted || projection == nullptr || LabelCrowdedOut(body, *projection)) {
        return;
    }
    // Moves the label from the centre by half the body's size, so that the name starts at its
    // right edge: centre 100 and size 31 give 115.
    point.h = static_cast<std::int16_t>(point.h + static_cast<std::int32_t>(gBodyDrawState.size / 2));
    const LTextStyle* traits = IsCometBody(body) ? layer.cometOptions->textStyle.get() : layer.GetTextTraits();
    if (traits == nullptr) {
        return;
    }
    const std::int16_t style = LabelMarkPreference() != 0 ? kLabelPointer : kLabelNoMark;
    DrawLabelText(point, LPascalString255(record.GetName().c_str()), style, *traits, scale);
}

} // namespace

bool DrawSolarBodyDispatch(TSolarBody& body, TSkyViewLayersInterface& view, std::int32_t centreV,
                           std::int32_t centreH, double T, bool quick)
{
    const TPlanetsLayer& layer = ViewPlanetsLayer(view);
    // Tested before any drawing state is touched, so leaving here needs no clean-up.
    if (!KindOptions(layer, body).shown) {
        return false;
    }
    // Declared before the drawing scope and so destroyed after it: EndDrawing runs first, then the
    // colours are restored, on every way out.
    const ColourStateSaver colours;
    const BodyDrawingScope drawing(body, view);
    PrepareBodyDrawing(body, centreV, centreH, T, quick);
    const BodyDrawWay way = ChooseBodyDrawWay(DistanceScene(body));
    if (way != BodyDrawWay::kFar) {
        DrawNearBody(body, view, way);
        return false;
    }
    const bool disc = DrawFarBody(body, quick);
    DrawBodyLabels(body, view, layer);
    return disc;
}
