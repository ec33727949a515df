#include "skydata/star_plotter.h"

#include "framework/core/pascal_string.h"
#include "skydata/hit_rule.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/sky_object_selection.h"

namespace {

void OfferLabel(TStarPlotter& plotter, const TStarCatalogueFile& catalogue, const TRunStar& star)
{
    LPascalString255 label;
    const bool bayer = catalogue.StarLabel(star, plotter.StarOptions(), label);
    if (label.Length() != 0) {
        plotter.DrawLabel(star.direction, label, star.magnitude, bayer);
    }
}

void PlotSprites(TStarPlotter& plotter, const TStarCatalogueFile& catalogue, std::span<const TRunStar> stars)
{
    PlugInObjectRecord object;
    InitPlugInObjectRecord(object);
    object.layerId = plotter.LayerTypeId();
    TPlugInManager* manager = PlugInManager();
    const bool coloured = catalogue.HasStarColours();
    for (const TRunStar& star : stars) {
        Point16 point{};
        bool visible = false;
        const std::uint32_t colour = coloured ? plotter.StarColour(star.spectralCode) : 0;
        if (plotter.PlotStarSprite(star.direction, star.magnitude, colour, point, visible)) {
            OfferLabel(plotter, catalogue, star);
        }
        if (!visible || manager == nullptr) {
            continue;
        }
        object.direction[0] = star.direction.x;
        object.direction[1] = star.direction.y;
        object.direction[2] = star.direction.z;
        object.identityCode = DirectionIdentityCode(star.direction);
        object.magnitude = star.magnitude;
        object.screenV = point.v;
        object.screenH = point.h;
        if (catalogue.DescribeToPlugIns(star, object)) {
            manager->TestDrawnObject(object);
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

void TStarHitTest::TakeRun(std::span<const TRunStar> stars)
{
    for (const TRunStar& star : stars) {
        const std::int32_t distance = FixedVectorLength(FixedCrossProduct(star.direction, target_));
        if (!hasNearest_ || WithinHitRadius(bestDistance_, nearest_.magnitude, distance, star.magnitude, hitRadius_)) {
            nearest_ = star;
            hasNearest_ = true;
            bestDistance_ = distance;
        }
    }
}

std::unique_ptr<TSkyObjectSelection> TStarHitTest::TakeNearest(TStarCatalogueFile& catalogue,
                                                                std::int32_t& distance) const
{
    distance = hasNearest_ ? bestDistance_ : kNoHitDistance;
    if (!hasNearest_) {
        return nullptr;
    }
    return catalogue.MakeSelection(nearest_.record);
}
