#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "graphics/picture.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/constellations/constellation_options.h"

class LFileStream;
class LStream;
class TOffscreenImage;
class TSkyLayerTypeList;
class TSkyProjection;

// The constellation areas, numbered 0 to 88 in alphabetical order of their
// Latin names (Serpens in two parts).
inline constexpr std::int32_t kConstellationAreaCount = 89;
// The constellation picture file: its kind byte, then one record of 74 bytes
// per constellation in constellation order.
inline constexpr std::int32_t kConstellationPictureRecordSize = 74;
inline constexpr std::int32_t kConstellationPictureFileSize =
    1 + kConstellationAreaCount * kConstellationPictureRecordSize;

// One constellation's classical picture and where it lies on the sky: the
// 'PICT' resource of that id in the picture file's companion, warped onto
// the J2000.0 directions of its top-left, top-right and bottom-left corners
// (the bottom-right corner only sizes it).
class TConstellationPicture {
public:
    // Scales are whole factors in this range; larger ones overflow the
    // corner arithmetic.
    static constexpr std::int32_t kSmallestScale = 1;
    static constexpr std::int32_t kLargestScale = 100;
    // The value both kept fields hold when no file set them.
    static constexpr std::int32_t kDefaultKeptValue = 1000;

    TConstellationPicture() = default;
    virtual ~TConstellationPicture();
    TConstellationPicture(const TConstellationPicture&) = delete;
    TConstellationPicture& operator=(const TConstellationPicture&) = delete;

    // Reads one 74-byte record. A direction whose length strays more than 1 %
    // from one, or a scale outside 1 to 100, is refused with the stream-data
    // error ('asrt').
    void ReadFrom(LStream& stream);

    // Warps the picture into the image: keyed on black, and blended at the
    // brightness (16.16) on images of more than 8 bits per pixel. The
    // picture loads at the smallest of three sizes that the quality option
    // (1 "Draft", 2 "Better", 3 "Best") and its size on the screen call for,
    // one size smaller under the quality flag. False when nothing was drawn:
    // a corner does not project, the picture is over 3000 pixels across,
    // misses the clip rectangle, is under 15 pixels, cannot be loaded, has an
    // empty frame or would be magnified 11 times or more.
    bool Draw(TSkyProjection& projection, TOffscreenImage& image, const LongRect& clip, std::int32_t quality,
              std::int32_t brightness, bool qualityFlag);

    TPicture picture;
    // The anchor A, then corners C1 (top-left), C2 (top-right), C3
    // (bottom-left) and C4 (bottom-right); J2000.0 unit vectors.
    FixedVector3 anchor{};
    std::array<FixedVector3, 4> corners{};
    std::int32_t firstKeptValue = kDefaultKeptValue;
    std::int32_t secondKeptValue = kDefaultKeptValue;
    std::int16_t pictureId = 0;
    std::int32_t scale = 1;
    // The size of the last picture loaded at its scale; -1 until one was.
    std::int32_t loadedWidth = -1;
    std::int32_t loadedHeight = -1;
};

// The 89 constellation pictures and the kind-9 data file they were read
// from, kept open so that its companion stays in the resource chain. The
// constellation data owns one set.
class TConstellationPictureSet {
public:
    TConstellationPictureSet();
    ~TConstellationPictureSet();
    TConstellationPictureSet(const TConstellationPictureSet&) = delete;
    TConstellationPictureSet& operator=(const TConstellationPictureSet&) = delete;

    // Takes over a picture file standing after its kind byte: reads the 89
    // records and opens the file's companion read-only. A second file is
    // left to its caller, who closes it. A file shorter than 6,587 bytes or
    // with a refused record throws the stream-data error and leaves the set
    // as it was.
    void ReadPictureData(std::unique_ptr<LFileStream>& file);
    // Set once a picture file was read.
    bool HasPictures() const { return pictures_ != nullptr; }
    // Picture n (0 to 88) of the file read; null when none was read or n is
    // outside that range.
    TConstellationPicture* Picture(std::int32_t number);
    // Draws picture n as TConstellationPicture::Draw does; false when no
    // file was read or n is outside 0 to 88.
    bool DrawPicture(std::int32_t number, TSkyProjection& projection, TOffscreenImage& image, const LongRect& clip,
                     std::int32_t quality, std::int32_t brightness, bool qualityFlag);

private:
    std::unique_ptr<std::array<TConstellationPicture, kConstellationAreaCount>> pictures_;
    std::unique_ptr<LFileStream> file_;
};

// What the layer type of id 6000 offers the data-folder loader: the picture
// set of its constellation data. The constellation layer type derives from
// it beside TSkyLayerType.
class TConstellationPictureOwner {
public:
    virtual ~TConstellationPictureOwner() = default;
    virtual TConstellationPictureSet& GetConstellationPictures() = 0;
};

// The loader's reader of kind 9: the file goes to the pictures of the layer
// type of id 6000 when the list has one that owns pictures; otherwise, and
// when pictures were read already, the file is closed.
void ReadConstellationPictureFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream,
                                  ECatalogueAccess access);
