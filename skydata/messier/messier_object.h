#pragma once

#include <array>
#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "framework/core/pascal_string.h"
#include "graphics/picture.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class LStream;
class TOffscreenImage;
class TSkyProjection;
class TSkyViewLayersInterface;

// The Messier catalogue: objects 1 to 110, one 84-byte record each after
// the data file's kind byte.
inline constexpr std::int16_t kMessierObjectCount = 110;
inline constexpr std::int32_t kMessierRecordSize = 84;
// STR# 13000: the common names by number, then " (", ")" and "M".
inline constexpr std::int16_t kMessierNamesList = 13000;
// STR# 10045: the type texts, item type code + 1.
inline constexpr std::int16_t kMessierTypeTextsList = 10045;
// The upper half of every Messier identity code, "ML".
inline constexpr std::uint32_t kMessierIdentityBase = 0x4D4C0000;

// The picture drawn for objects too small on the screen for their own
// photograph: a soft grey glow.
inline constexpr std::int16_t kGenericDeepSkyPictureId = 14091;
// The shared picture of that id; null until CreateGenericDeepSkyPicture.
inline TPicture* gGenericDeepSkyPicture = nullptr;
// Makes gGenericDeepSkyPicture once; it lasts until the program ends.
void CreateGenericDeepSkyPicture();

// The catalogue of an object's designation (the record's byte 65).
enum class EMessierDesignation : std::uint8_t {
    kNone = 0,
    kNGC = 1,
    kIC = 2,
};

// Where a photograph goes in the image: the picture loaded for it (the
// object's own or the generic one), its four corners on the screen and
// the blitter's step for the quality; no picture when the object is not
// drawn as a photograph.
struct MessierPicturePlacement {
    TPicture* picture = nullptr;
    std::array<FixedPoint, 4> points{};
    std::int32_t step = 1;
};

// An object's area on the screen: its four corners (24.8, clamped), or the
// oval that stands for it when it is small, and whether it is large enough
// to be filled.
struct MessierAreaPlacement {
    std::array<LongPoint, 4> points{};
    platform::ToolboxRect oval{};
    bool isOval = false;
    bool fillable = false;
};

// One Messier object: its record (centre, the four corners of its
// photograph on the sky, nominal size, type, number, magnitude, picture,
// distance, designation), its own photograph, and the apparent radius
// worked out from the corners.
class MessierObject {
public:
    MessierObject() = default;
    virtual ~MessierObject();
    MessierObject(const MessierObject&) = delete;
    MessierObject& operator=(const MessierObject&) = delete;

    // Reads one record. A direction that is not of unit length, or a nominal
    // size that is not positive, is refused with the stream-data error; a
    // distance that is not finite or is negative reads as 0.
    void Read(LStream& stream);
    // Half the angle between corners 1 and 4, as a 1.31 angle (at most one
    // radian).
    void ComputeApparentSize();

    // Where the label, symbol, hit test and selection of the object lie:
    // the centre, except for M43, whose label stands clear of M42's.
    FixedVector3 GetLabelDirection() const;
    // "M42", "M42 (Orion Nebula)" or " (Orion Nebula)" by the two switches;
    // empty for a nameless object without numbers.
    void GetName(LPascalString& out, bool withNumber, bool withName) const;
    // "NGC 1976", "IC 4715" or empty.
    void GetDesignationText(LPascalString& out) const;
    // The text of the type code; empty for types without one.
    void GetKindName(LPascalString& out) const;
    std::uint32_t GetIdentityCode() const;

    // Loads the photograph for the object and works out where it goes: its
    // own, or the generic picture for objects under 22 pixels across. False
    // when it will not be drawn: the object is off the update rectangle,
    // over 3000 pixels across, its picture cannot be loaded, has an empty
    // frame or would be magnified more than 15 times. On true the picture
    // keeps its row table until it is released after BlitPicture.
    bool PlacePicture(TSkyProjection& projection, TOffscreenImage& image, const Rect16& update,
                      std::int32_t quality, MessierPicturePlacement& placement);
    // Warps a placed picture onto the object's corners in the image, keyed
    // on black and blended at the brightness (16.16) on deep images.
    static void BlitPicture(TOffscreenImage& image, const MessierPicturePlacement& placement,
                            std::int32_t brightness);
    // Works out the object's area on the screen: a smoothed outline of its
    // four corners, or an oval when it is under 7 pixels across (without
    // fill under 3). False when a corner or the centre cannot be projected.
    bool PlaceArea(TSkyProjection& projection, MessierAreaPlacement& area) const;
    // Paints a placed area in the colour, through the drawing context.
    static void FillArea(const MessierAreaPlacement& area, const TRGBColour& colour);
    // Draws a placed area's outline in the colour.
    static void FrameArea(const MessierAreaPlacement& area, const TRGBColour& colour);

    // The dot pattern of the type, centred on the point: dots of the view's
    // print pen size (one pixel on the screen), set as pixels of the
    // colour in the image, or painted as ovals in the current foreground
    // colour when printing; dots outside the update rectangle are left out.
    void DrawSymbol(TSkyViewLayersInterface& view, Point16 point, TOffscreenImage& image, const Rect16& update,
                    const TRGBColour& colour);

    TPicture picture;
    std::int32_t cachedPictureHeight = -1;
    std::int32_t cachedPictureWidth = -1;
    std::array<FixedVector3, 4> corners{};
    FixedVector3 centre{};
    std::int32_t nominalSize = 0;
    std::uint8_t typeCode = 0;
    EMessierDesignation designation = EMessierDesignation::kNone;
    std::int16_t number = 0;
    std::int16_t magnitude100 = 0;
    std::int16_t designationNumber = 0;
    std::int16_t pictureId = 0;
    float distance = 0.0F;
    std::array<std::uint8_t, 6> spare{};
    std::int32_t apparentRadius = 0;

private:
    // One dot of the symbol, dh and dv in dot sizes from the point.
    void PlotDot(Point16 point, int dv, int dh);

    TOffscreenImage* symbolImage_ = nullptr;
    bool symbolPrinting_ = false;
    std::int32_t dotSize_ = 1;
    std::uint32_t symbolPixel_ = 0;
    Rect16 symbolClip_{};
};
