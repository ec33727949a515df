#pragma once

#include <cstdint>
#include <filesystem>
#include <set>

#include "tools/datawriter/catalogue_file_writer.h"
#include "tools/datawriter/custom_catalogue_writer.h"

// The legend picture of the NGC and IC objects ('PICT' 16000 of the
// catalogue's companion), drawn with the program's drawing layer: for each
// symbol used, its print icon tinted with the symbol's colour (a white disc
// for the stars) and its name in DejaVu Sans, white on black, in two
// columns. The print icons come from the program's resource file.
inline constexpr std::int16_t kNgcIcLegendId = 16000;
inline constexpr std::int16_t kNgcIcLegendWidth = 400;
inline constexpr std::int16_t kNgcIcLegendHeight = 168;

datawriter::CompanionPicture DrawNgcIcLegend(const datawriter::CustomCatalogueHeader& header,
                                             const std::set<std::int8_t>& symbols,
                                             const std::filesystem::path& iconResources);
