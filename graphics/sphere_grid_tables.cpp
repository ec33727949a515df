/*
 * Builds sine and cosine tables for a grid's node columns and rows, and keeps two shared sets for
 * the whole program. The constructor fills four vectors and then publishes them as spans.
 * BuildSharedSphereGridTables must run before either shared accessor, which otherwise throws.
 */
#include "graphics/sphere_grid_tables.h"

#include <memory>
#include <new>
#include <numbers>

#include "astro/core/fixed_scalar.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

std::unique_ptr<SphereGridTableSet> gFineSphereTables;
std::unique_ptr<SphereGridTableSet> gCoarseSphereTables;

// Entry i of the sine and cosine tables holds the function of i x step.
void FillSinesAndCosines(double step, std::size_t entries, std::vector<Fract31>& sines,
                         std::vector<Fract31>& cosines)
{
    sines.resize(entries);
    cosines.resize(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        FixedSinCos(static_cast<double>(i) * step, sines[i], cosines[i]);
    }
}

const SphereGridTables& SharedTables(const std::unique_ptr<SphereGridTableSet>& set)
{
    if (!set) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return set->Tables();
}

} // namespace

SphereGridTableSet::SphereGridTableSet(std::int16_t columns, std::int16_t rows) : columns_(columns), rows_(rows)
{
    if (columns < 1 || rows < 1) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    try {
        // One entry more than there are columns closes the circle: with 144 columns the step is
        // 2.5 degrees and entry 144 stands at 360, so the last cell has both its edges.
        FillSinesAndCosines(2.0 * std::numbers::pi / columns, static_cast<std::size_t>(columns) + 1, columnSine_,
                            columnCosine_);
        FillSinesAndCosines(std::numbers::pi / rows, static_cast<std::size_t>(rows) + 1, rowSine_, rowCosine_);
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
    // The spans point into the vectors, so they are taken only after the last resize. The order is
    // the struct's: column cosine before sine, row sine before cosine.
    tables_ = {columnCosine_, columnSine_, rowSine_, rowCosine_};
}

void BuildSharedSphereGridTables()
{
    // Each set is tested by itself, so a call after a failed second build makes only the missing
    // one.
    if (!gFineSphereTables) {
        gFineSphereTables = std::make_unique<SphereGridTableSet>(kFineSphereColumns, kFineSphereRows);
    }
    if (!gCoarseSphereTables) {
        gCoarseSphereTables = std::make_unique<SphereGridTableSet>(kCoarseSphereColumns, kCoarseSphereRows);
    }
}

const SphereGridTables& FineSphereGridTables()
{
    return SharedTables(gFineSphereTables);
}

const SphereGridTables& CoarseSphereGridTables()
{
    return SharedTables(gCoarseSphereTables);
}
