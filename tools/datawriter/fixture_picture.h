#pragma once

#include <cstdint>

#include "tools/datawriter/catalogue_file_writer.h"

namespace datawriter {

// A small picture for the tests' companions: one grey with a red top-left
// pixel, so that a test can tell which way round it was drawn.
CompanionPicture FixtureCompanionPicture(std::int16_t id, std::int32_t width, std::int32_t height,
                                         std::uint8_t grey);

} // namespace datawriter
