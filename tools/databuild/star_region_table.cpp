/*
 * Runs the star build as far as the faint stars' counts by large region, then writes the
 * subdivision made from them as text. Each step feeds the next, and the join must come before the
 * collection because its claimed flags decide which records count as faint.
 */
#include "tools/databuild/star_region_table.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/databuild/gsc_region_subdivision.h"
#include "tools/databuild/star_catalogue_build.h"
#include "tools/databuild/star_faint_files.h"

void BuildGSCRegionTable(const std::filesystem::path& root, const std::filesystem::path& stringsFile,
                         const std::filesystem::path& table)
{
    const StarSources sources = ReadStarSources(root, stringsFile);
    const BrightStarJoin join = JoinBrightStars(sources);
    const auto counts = CountFaintStarsByLargeRegion(CollectFaintStars(sources, join.claimed));
    const std::string text = GSCRegionTableText(SubdivideGSCRegions(counts));
    // Opening empties an existing table, so it waits until the text is complete; a failed open
    // shows up at the write below.
    std::ofstream stream(table, std::ios::binary | std::ios::trunc);
    if (!stream.write(text.data(), static_cast<std::streamsize>(text.size()))) {
        throw std::runtime_error("cannot write " + table.string());
    }
    std::printf("%s: the subdivision of %d large regions\n", table.string().c_str(), kGSCLargeRegionCount);
}
