#include "solarsystem/feature_outlines.h"

#include "astro/core/fixed_vector.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "graphics/global_sky_grid.h"
#include "platform/big_endian_reader.h"
#include "skydata/cell_visitor.h"
#include "skydata/data_folder_reading.h"
#include "skydata/sky_grid_cells.h"
#include "solarsystem/body_projection.h"

namespace {

constexpr std::size_t kOutlineHeadBytes = 8;
constexpr std::size_t kOutlinePointBytes = 16;
constexpr TRGBColour kFeatureColour {0x6666, 0x3333, 0};
constexpr std::int16_t kFewestFeatureColourBits = 8;

// Hands each cell's block of outlines to the body.
class FeatureOutlineVisitor : public TCellVisitor {
public:
    explicit FeatureOutlineVisitor(TSolarBody& body) : body_(body) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        if (byteCount > 0) {
            DrawFeatureOutlines(body_, records, static_cast<std::size_t>(byteCount));
        }
    }

private:
    TSolarBody& body_;
};

FixedVector3 ReadOutlinePoint(platform::BigEndianReader& reader)
{
    FixedVector3 point;
    point.x = reader.ReadInt32();
    point.y = reader.ReadInt32();
    point.z = reader.ReadInt32();
    reader.Read32();
    return point;
}

} // namespace

std::int32_t DrawFeatureOutlines(TSolarBody& body, const std::uint8_t* block, std::size_t size)
{
    if (block == nullptr) {
        return 0;
    }
    platform::BigEndianReader reader(block, size);
    if (!reader.Holds(4)) {
        return 0;
    }
    const std::uint32_t outlines = reader.Read32();
    std::int32_t filled = 0;
    for (std::uint32_t outline = 0; outline < outlines && reader.Holds(kOutlineHeadBytes); ++outline) {
        reader.Read32();
        const std::uint32_t points = reader.Read32();
        if (points == 0 || !reader.Holds(static_cast<std::size_t>(points) * kOutlinePointBytes)) {
            break;
        }
        LPolygon region(true);
        LongPoint first;
        bool front = !ProjectOutlinePoint(body, ReadOutlinePoint(reader), first);
        gSkyPen.SetCurrentPoint(first);
        LongPoint pixel;
        for (std::uint32_t point = 1; point < points; ++point) {
            front = !ProjectOutlinePoint(body, ReadOutlinePoint(reader), pixel) || front;
            gSkyPen.LineToClamped(pixel);
        }
        if (front) {
            gSkyPen.LineToClamped(first);
            region.Close();
            region.Paint();
            ++filled;
        } else {
            region.Close();
        }
    }
    return filled;
}

void DrawBodySurfaceFeatures(TSolarBody& body)
{
    if (body.GetId() != kEarthId || gEarthExtrasCatalogue == nullptr || gGlobalSkyGrid == nullptr) {
        return;
    }
    if (gScreenDepth >= kFewestFeatureColourBits) {
        gDrawContext.SetForeColor(kFeatureColour);
    } else {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.SetBackColor(kWhiteColour);
        gDrawContext.SetPenPattern(CurrentDrawingGlobals().gray);
    }
    gGlobalSkyGrid->MarkAllVisible();
    TSkyGridCells cells(*gGlobalSkyGrid);
    FeatureOutlineVisitor visitor(body);
    gEarthExtrasCatalogue->VisitAll(nullptr, cells, visitor);
}
