#pragma once

#include <cstdint>
#include <vector>

#include "skydata/stars/star_catalogue_file.h"

// Adds a run's stars, as the catalogue's DecodeRunInto writes them, after
// those that stars holds, and their directions after directions: a drawing
// pass's arrays as the batch fills them, run after run.
inline void AppendDecodedRun(const TStarCatalogueFile& catalogue, const std::uint8_t* records,
                             std::int32_t byteCount, std::int16_t faintestMagnitude, std::vector<TRunStar>& stars,
                             std::vector<FixedVector3>& directions)
{
    const std::size_t before = stars.size();
    stars.resize(before + catalogue.MostStarsOfRun(byteCount));
    directions.resize(stars.size());
    const std::size_t written = catalogue.DecodeRunInto(records, byteCount, faintestMagnitude, stars.data() + before,
                                                        directions.data() + before);
    stars.resize(before + written);
    directions.resize(before + written);
}
