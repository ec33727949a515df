/*
 * Decodes a Messier record and provides the object's texts, identity code, label direction and dot
 * symbol. Read fills the fields in stream order and then derives the apparent radius from the
 * corners, so the other methods expect it to have run. DrawSymbol stores the image, dot size,
 * pixel value and clip rectangle in members, which PlotDot then uses for each dot of the pattern
 * chosen by type code.
 */
#include "skydata/messier/messier_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "astro/core/angle_between.h"
#include "astro/sky_messages.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/stream.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/catalogue/unit_direction.h"
#include "skydata/ports/sky_view.h"

namespace {

// STR# 13000 items 111 to 113: " (", ")" and "M".
constexpr std::int16_t kMessierNameOpenItem = 111;
constexpr std::int16_t kMessierNameCloseItem = 112;
constexpr std::int16_t kMessierNumberPrefixItem = 113;
// The texts of types 0 to 8; the others read item 4, which is empty.
constexpr std::uint8_t kLastMessierTypeWithText = 8;
constexpr std::int16_t kUntypedMessierTextItem = 4;

// M43's label stands apart from M42's, north-east of its centre.
constexpr std::int16_t kMairansNebula = 43;
// A 1.31 unit vector in the equator of J2000.0, near right ascension 83.9 degrees and declination
// -5.3 degrees.
constexpr FixedVector3 kMairansLabelDirection{228037787, 2126100844, -198443844};

// The symbol dots by type code, (dv, dh) in dot sizes.
struct MessierSymbolDot {
    // Positive dv goes down and positive dh goes right.
    int dv;
    int dh;
};
constexpr MessierSymbolDot kRemnantDots[] = {{0, 0},   {-1, -1}, {-1, 1}, {1, -1}, {1, 1},  {-2, -2}, {-2, 2},
                                      {2, -2},  {2, 2},   {-3, -3}, {-3, 3}, {3, -3}, {3, 3},  {-4, -4},
                                      {-4, 4},  {4, -4},  {4, 4}};
// Eight dots on the edge of a 5 by 5 square, the centre and four inner diagonal dots. Open
// clusters use the eight alone; nebulous clusters add two of the inner ones.
constexpr MessierSymbolDot kGlobularDots[] = {{0, 0},  {-2, -2}, {-2, 0}, {-2, 2}, {0, 2},   {2, -2}, {0, -2},
                                       {2, 2},  {2, 0},   {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr MessierSymbolDot kOpenClusterDots[] = {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0}};
constexpr MessierSymbolDot kNebulousClusterDots[] = {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2},
                                              {0, -2},  {2, 2},  {2, 0},  {-1, 1}, {1, -1}};
constexpr MessierSymbolDot kDiffuseNebulaDots[] = {{-2, 0}, {-3, 1}, {0, 2}, {1, 3}, {0, -2}, {-1, -3}, {2, 0}, {3, -1}};
constexpr MessierSymbolDot kPlanetaryDots[] = {{0, 0},  {-2, -2}, {-3, 1}, {-3, -1}, {-2, 2}, {1, 3}, {-1, 3},
                                        {2, -2}, {-1, -3}, {1, -3}, {2, 2},   {3, -1}, {3, 1}};
constexpr MessierSymbolDot kGalaxyDots[] = {{0, 0},  {-1, 1}, {-2, 2}, {-3, 1}, {-3, -1}, {-2, -2},
                                     {1, -1}, {2, -2}, {3, -1}, {3, 1},  {2, 2}};
constexpr MessierSymbolDot kDoubleStarDots[] = {{0, 0}, {-1, -1}};
constexpr MessierSymbolDot kPointDots[] = {{0, 0}};

std::span<const MessierSymbolDot> MessierSymbolDotsOf(std::uint8_t typeCode)
{
    switch (typeCode) {
    case 0: return kRemnantDots;
    case 1: return kGlobularDots;
    case 2: return kOpenClusterDots;
    case 3: return kDoubleStarDots;
    case 4: return kNebulousClusterDots;
    case 5: return kDiffuseNebulaDots;
    case 6: return kPlanetaryDots;
    case 7: return kGalaxyDots;
    case 8: return kDoubleStarDots;
    // Read accepts any type byte, so codes from 9 up need a pattern too: a single dot.
    default: return kPointDots;
    }
}

float ReadMessierFloat(LStream& stream)
{
    // The stream holds the bits of a float, so they are copied and not converted: 0x3F800000
    // becomes 1.0.
    const auto bits = static_cast<std::uint32_t>(stream.ReadSInt32());
    float value = 0.0F;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

MessierObject::~MessierObject() = default;

void MessierObject::Read(LStream& stream)
{
    // The fields fill 84 bytes: five directions of 12, the size in 4, two single bytes, four
    // 16-bit values, a 4-byte float and 6 spare bytes. Reading fewer or more would shift the
    // records that follow.
    centre = ReadUnitDirection(stream);
    for (FixedVector3& corner : corners) {
        corner = ReadUnitDirection(stream);
    }
    nominalSize = stream.ReadSInt32();
    if (nominalSize <= 0) {
        // The magnified field of view divides by it.
        platform::ThrowCode(platform::kCodeAssertion);
    }
    typeCode = stream.ReadUInt8();
    designation = static_cast<EMessierDesignation>(stream.ReadUInt8());
    number = stream.ReadSInt16();
    magnitude100 = stream.ReadSInt16();
    designationNumber = stream.ReadSInt16();
    pictureId = stream.ReadSInt16();
    distance = ReadMessierFloat(stream);
    // A NaN would pass through the cap in the layer's distance conversion and leave its cast to an
    // integer undefined.
    if (!std::isfinite(distance) || distance < 0.0F) {
        distance = 0.0F;
    }
    for (std::uint8_t& byte : spare) {
        byte = stream.ReadUInt8();
    }
    ComputeApparentSize();
    cachedPictureHeight = -1;
    cachedPictureWidth = -1;
}

void MessierObject::ComputeApparentSize()
{
    // Corners more than two radians apart would overflow the 1.31 angle.
    const double radius = std::min(AngleBetweenUnitVectors(corners[0], corners[3]) / 2.0, 1.0);
    // Corners 0.02 radian apart give a radius of 0.01, stored as 21474836.
    apparentRadius = static_cast<std::int32_t>(std::trunc(radius * kFract31One));
}

FixedVector3 MessierObject::GetLabelDirection() const
{
    return number == kMairansNebula ? kMairansLabelDirection : centre;
}

void MessierObject::GetName(LPascalString& out, bool withNumber, bool withName) const
{
    out = "";
    if (withNumber) {
        out.Append(LPascalString255(kMessierNamesList, kMessierNumberPrefixItem));
        out.Append(LPascalString255(static_cast<std::int32_t>(number)));
    }
    if (withName) {
        const LPascalString255 name(kMessierNamesList, number);
        // Without this test a nameless object would be labelled with empty brackets.
        if (name.Length() > 0) {
            out.Append(LPascalString255(kMessierNamesList, kMessierNameOpenItem));
            out.Append(name);
            out.Append(LPascalString255(kMessierNamesList, kMessierNameCloseItem));
        }
    }
}

void MessierObject::GetDesignationText(LPascalString& out) const
{
    switch (designation) {
    case EMessierDesignation::kNGC: out = "NGC "; break;
    case EMessierDesignation::kIC: out = "IC "; break;
    default: out = ""; return;
    }
    out.Append(LPascalString255(static_cast<std::int32_t>(designationNumber)));
}

void MessierObject::GetKindName(LPascalString& out) const
{
    // Type 0 reads item 1 and type 8 reads item 9. Type 3 lands on item 4 as well, so it has no
    // text either.
    const std::int16_t item = typeCode <= kLastMessierTypeWithText ? static_cast<std::int16_t>(typeCode + 1) : kUntypedMessierTextItem;
    out = LPascalString255(kMessierTypeTextsList, item);
}

std::uint32_t MessierObject::GetIdentityCode() const
{
    // The number is added into the upper 16 bits: M42 gives 0x4D760000, with the lower half left
    // zero. Going through an unsigned 16-bit value keeps sign extension out of the shift.
    return kMessierIdentityBase + (static_cast<std::uint32_t>(static_cast<std::uint16_t>(number)) << 16);
}

void MessierObject::DrawSymbol(TSkyViewLayersInterface& view, Point16 point, TOffscreenImage& image,
                               const Rect16& update, const TRGBColour& colour)
{
    symbolImage_ = &image;
    symbolPrinting_ = view.IsPrinting();
    dotSize_ = symbolPrinting_ ? static_cast<std::int32_t>(view.GetPrintPenSize()) : 1;
    // The pixel value is needed only on the screen path; PlotDot does not read it when printing.
    if (!symbolPrinting_) {
        symbolPixel_ = image.PixelValueFromRGB(colour);
    }
    symbolClip_ = update;
    for (const MessierSymbolDot& dot : MessierSymbolDotsOf(typeCode)) {
        PlotDot(point, dot.dv, dot.dh);
    }
}

void MessierObject::PlotDot(Point16 point, int dv, int dh)
{
    // With the point at v 100, h 200 and a dot size of 3, the dot (-2, 2) lands at v 94, h 206,
    // and its printed oval ends at 97, 209.
    const std::int32_t v = point.v + dv * dotSize_;
    const std::int32_t h = point.h + dh * dotSize_;
    if (v < symbolClip_.top || v >= symbolClip_.bottom || h < symbolClip_.left || h >= symbolClip_.right) {
        return;
    }
    if (symbolPrinting_) {
        const platform::ToolboxRect oval{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h),
                                         static_cast<std::int16_t>(v + dotSize_),
                                         static_cast<std::int16_t>(h + dotSize_)};
        gDrawContext.PaintOval(oval);
        return;
    }
    // PutPixel takes h first, unlike Point16, which is built with v first.
    symbolImage_->PutPixel(h, v, symbolPixel_);
}
