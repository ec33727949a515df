#pragma once

#include <filesystem>
#include <vector>

#include "tools/datawriter/custom_catalogue_writer.h"

namespace datawriter {

// A small custom catalogue for tests, "Test Objects" (id and sub-id 7700,
// default magnitude 14.00, no description), its objects around M31 on 5
// degree cells: prefixes "M " and "NGC ", field titles "Type", "URL" and
// "Other names"; M 31 named "Andromeda Galaxy" with a web address and
// "NGC 224" among its other names; an unnamed NGC 224; an object with
// neither name nor number; one without a magnitude; a star (symbol 8,
// which also names a picture); a picture symbol 9 ('PICT' 17009 in the
// companion); two objects numbered NGC 891 in one cell, the brighter
// "Twin One". The legend 'PICT' 16000 when asked for.
CustomCatalogueHeader CustomFixtureHeader();
std::vector<CustomObjectInput> CustomFixtureObjects();
inline constexpr std::int32_t kCustomFixtureLayerId = 7700;
// The 5-degree cells that the NGC and IC catalogue uses too.
CatalogueLayout CustomFiveDegreeLayout();

CatalogueFileWriter CustomFixtureWriter(const CustomCatalogueHeader& header, bool withLegend);
// Writes the fixture and its companion at path.
void WriteCustomFixture(const std::filesystem::path& path, bool withLegend);

} // namespace datawriter
