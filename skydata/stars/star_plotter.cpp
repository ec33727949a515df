/*
 * Plots a run of decoded stars in one of three styles and acts on what the plotter reports about
 * each. PlotStarRun picks the loop; the plotter's answer decides whether OfferLabel asks the
 * catalogue for a text. In the sprite pass a separate visible flag decides whether the star goes
 * to the plug-ins, so a star can reach them without a label. The chart and dot passes do not
 * involve the plug-ins.
 */
#include "skydata/stars/star_plotter.h"

#include "framework/core/pascal_string.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/plug_ins.h"

void OfferLabel(TStarPlotter& plotter, const TStarCatalogueFile& catalogue, const TRunStar& star)
{
    LPascalString255 label;
    const bool bayer = catalogue.StarLabel(star, plotter.StarOptions(), label);
    // A star for which the catalogue forms no text stops here, so an empty label never reaches the
    // label list.
    if (label.Length() != 0) {
        plotter.DrawLabel(star.direction, label, star.magnitude, bayer);
    }
}

TStarPlugInOffer::TStarPlugInOffer(const TStarPlotter& plotter) : manager_(ActiveObjectTests())
{
    InitPlugInObjectRecord(object_);
    object_.layerId = plotter.LayerTypeId();
}

// One record serves the whole run: the constructor sets the layer id once, and each call
// overwrites direction, identity, magnitude and screen point before the catalogue is asked to
// describe the star. A false answer keeps the star from the plug-ins.
void TStarPlugInOffer::Offer(const TStarCatalogueFile& catalogue, const TRunStar& star, Point16 point)
{
    if (manager_ == nullptr) {
        return;
    }
    object_.direction[0] = star.direction.x;
    object_.direction[1] = star.direction.y;
    object_.direction[2] = star.direction.z;
    object_.identityCode = DirectionIdentityCode(star.direction);
    object_.magnitude = star.magnitude;
    object_.screenV = point.v;
    object_.screenH = point.h;
    if (catalogue.DescribeToPlugIns(star, object_)) {
        manager_->TestDrawnObject(object_);
    }
}

namespace {

void PlotSprites(TStarPlotter& plotter, const TStarCatalogueFile& catalogue, std::span<const TRunStar> stars)
{
    TStarPlugInOffer plugIns(plotter);
    const bool coloured = catalogue.HasStarColours();
    for (const TRunStar& star : stars) {
        Point16 point{};
        bool visible = false;
        const std::uint32_t colour = coloured ? plotter.StarColour(star.spectralCode) : 0;
        if (plotter.PlotStarSprite(star.direction, star.magnitude, colour, point, visible)) {
            OfferLabel(plotter, catalogue, star);
        }
        if (visible) {
            plugIns.Offer(catalogue, star, point);
        }
    }
}

} // namespace

void PlotStarRun(TStarPlotter& plotter, const TStarCatalogueFile& catalogue, EStarPass pass,
                 std::span<const TRunStar> stars)
{
    switch (pass) {
    case EStarPass::kChart:
        for (const TRunStar& star : stars) {
            if (plotter.PlotStarChart(star.direction, star.magnitude)) {
                OfferLabel(plotter, catalogue, star);
            }
        }
        return;
    case EStarPass::kDots:
        // Labels are offered in this reverse order too, unlike in the other two passes.
        for (auto star = stars.rbegin(); star != stars.rend(); ++star) {
            if (plotter.PlotStarDot(star->direction, star->magnitude)) {
                OfferLabel(plotter, catalogue, *star);
            }
        }
        return;
    case EStarPass::kSprites:
        PlotSprites(plotter, catalogue, stars);
        return;
    }
}
