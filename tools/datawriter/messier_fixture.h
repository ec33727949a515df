#pragma once

#include <filesystem>

#include "tools/datawriter/messier_file_writer.h"

namespace datawriter {

// A small Messier file for tests: all 110 objects on a ring along the
// equator (object n at right ascension 3n degrees), each a 20' square area
// with magnitude 5.00 + n / 100, distance 1000 n light years and type
// (n mod 9); M31 and M42 at their true places with tiny photographs
// ('PICT' 7531, 6 x 4 pixels, and 7542, 4 x 6 pixels: a red top-left
// pixel, the rest grey); M31 with designation NGC 224, M24 IC 4715, M45
// none.
MessierFileWriter MessierFixtureWriter();

} // namespace datawriter
