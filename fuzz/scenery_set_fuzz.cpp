// A scenery-set file of these bytes, opened as the scenery library opens
// each set, its 'SCEN' 128 read, then its object pictures loaded for drawing
// into an image, asked for and released.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "skydata/horizon/scenery_set.h"

FUZZ_INITIALISE(scenery_set)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(scenery_set)
{
    platform::FileSpec spec;
    if (platform::MakeFileSpec(fuzz::WriteScratchFile("Fuzz.scen", data, size), spec) != platform::kNoError) {
        return 0;
    }
    try {
        TScenerySet set(spec);
        TOffscreenImage image;
        if (image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 32, 32}, {0, 0}, nullptr)) {
            set.LoadPictures(image);
            for (std::int32_t type = 0; type < TScenerySet::kObjectTypeCount; ++type) {
                if (TPicture* picture = set.GetObjectPicture(type)) {
                    std::int32_t height = 0;
                    std::int32_t width = 0;
                    picture->GetScaledSize(height, width);
                }
            }
            set.ReleasePictures();
        }
    } catch (const platform::CodeException&) {
    }
    return 0;
}
