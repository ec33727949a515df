#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "astro/ports/scenery_library.h"
#include "framework/io/file.h"
#include "graphics/picture.h"
#include "platform/rgb_colour.h"

class TOffscreenImage;

// One scenery-set file ('xSCN', ".scen"): its 'SCEN' 128 record (the set's
// id, the daylight and the sun-down ground colours) and the pictures of its
// five kinds of scenery object, 'PICT' 14201 to 14205. The file's resources
// stay open for reading while the set exists.
class TScenerySet : public TScenerySetInterface, public LFile {
public:
    static constexpr std::int32_t kObjectTypeCount = 5;
    static constexpr std::int16_t kFirstObjectPictureId = 14201;

    // Opens the file's resources and reads its 'SCEN' 128; a file without
    // one is a set with id 1 and no colours. Throws the resource error of a
    // file whose resources cannot be opened, and 'asrt' for a 'SCEN' 128
    // shorter than its 16 bytes.
    explicit TScenerySet(const platform::FileSpec& spec);
    ~TScenerySet() override;

    // Loads the five object pictures at full size for drawing into the
    // image, from this set's file alone; nothing when its resources are not
    // open.
    void LoadPictures(TOffscreenImage& image);
    // Releases the five pictures.
    void ReleasePictures();
    // The picture of object type 0 to 4 while loaded; null for another type
    // or a picture that did not load.
    TPicture* GetObjectPicture(std::int32_t type);

    std::int32_t sceneryId = 1;
    // Set when the file gives the two ground colours.
    bool hasGroundColours = false;
    TRGBColour daylightGroundColour {};
    TRGBColour sunDownGroundColour {};

private:
    std::array<TPicture, kObjectTypeCount> pictures_;
    std::array<bool, kObjectTypeCount> loaded_ {};
};
