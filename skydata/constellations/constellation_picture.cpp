/*
 * Reads the placing records of the classical constellation pictures and draws a picture into an
 * offscreen image where its corners fall on the screen. Draw goes from cheap tests to costly ones:
 * rough size and clipping, exact corners, loading at a fitting size, then the blit. The picture is
 * released after each drawing, and only its size is remembered, to choose the load size next time.
 * The set takes over the file with its resource fork and must have read its records before it can
 * give out a picture.
 */
#include "skydata/constellations/constellation_picture.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/io/file_stream.h"
#include "framework/ports/busy_cursor.h"
#include "framework/ports/program_values.h"
#include "graphics/blitter.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "skydata/catalogue/unit_direction.h"
#include "skydata/layers/sky_layer_type_list.h"

namespace {

// Pictures over this many pixels across (|dx| + |dy| of corners C1 and C4,
// times the scale) are not drawn.
constexpr std::int64_t kLargestConstellationPicture = 3000;
// Pictures whose size (16.16) is below 15 pixels are not drawn.
constexpr std::int64_t kSmallestConstellationPicture = std::int64_t{15} << 16;
// The sizes at which pictures load at full and half size while no picture
// was loaded yet.
constexpr std::int32_t kDefaultConstellationFullSize = 300;
// Pictures magnified this many times or more are not drawn.
constexpr std::int64_t kMostConstellationMagnification = 11;
constexpr platform::FourCC kConstellationPictureType = platform::MakeFourCC("PICT");
constexpr TRGBColour kConstellationKeyBlack{0, 0, 0};
constexpr std::int32_t kFullBrightness = 0x10000;
constexpr std::int16_t kIndexedScreenDepth = 8;

// The step passed to the blitter: quality 1 gives 3, quality 2 gives 2, and any other value gives
// 1, the finest.
std::int32_t ConstellationStepOfQuality(std::int32_t quality)
{
    switch (quality) {
    case 1: return 3;
    case 2: return 2;
    default: return 1;
    }
}

// Holds far-off points at the 32-bit limits, where a plain cast would wrap them to the other side
// of the screen.
Fixed16 ClampedFixed(std::int64_t value)
{
    return static_cast<Fixed16>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ClampedLong(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The direction's screen point in 16.16, or false when it does not project.
bool ProjectFixed(TSkyProjection& projection, const FixedVector3& direction, FixedPoint& point)
{
    LongPoint tested;
    if (!projection.SkyToScreenTested(kFrameEquatorJ2000, direction, tested)) {
        return false;
    }
    // The tested point has 8 fraction bits, so 256 brings it to 16.16: 640, which is 2.5 pixels,
    // becomes 163840. The product is made in 64 bits and then clamped.
    point = FixedPoint{ClampedFixed(std::int64_t{tested.v} * 256), ClampedFixed(std::int64_t{tested.h} * 256)};
    return true;
}

} // namespace

TConstellationPicture::~TConstellationPicture() = default;

void TConstellationPicture::ReadFrom(LStream& stream)
{
    anchor = ReadUnitDirection(stream);
    for (FixedVector3& corner : corners) {
        corner = ReadUnitDirection(stream);
    }
    firstKeptValue = stream.ReadSInt32();
    pictureId = stream.ReadSInt16();
    scale = stream.ReadSInt32();
    secondKeptValue = stream.ReadSInt32();
    // Draw multiplies by scale without testing it again, so a record out of range is refused here.
    // The exception leaves ReadPictureData before it has stored anything.
    if (scale < kSmallestScale || scale > kLargestScale) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

// Answers true only when the picture was blitted. False covers a corner that does not project, a
// size out of range, a place outside the clip and a failed load alike.
bool TConstellationPicture::Draw(TSkyProjection& projection, TOffscreenImage& image, const LongRect& clip,
                                 std::int32_t quality, std::int32_t brightness, bool qualityFlag)
{
    std::int64_t full = std::int64_t{kDefaultConstellationFullSize} << 16;
    std::int64_t half = std::int64_t{kDefaultConstellationFullSize / 2} << 16;
    // A width of -1 means no load so far. The thresholds are then 300 and 150 pixels; later they
    // are the larger side of the loaded picture and half of it.
    if (loadedWidth != -1) {
        const std::int64_t larger = std::max(loadedWidth, loadedHeight);
        full = larger << 16;
        half = (larger / 2) << 16;
    }

    LongPoint first;
    LongPoint last;
    if (!projection.SkyToScreenLong(kFrameEquatorJ2000, corners[0], first) ||
        !projection.SkyToScreenLong(kFrameEquatorJ2000, corners[3], last)) {
        return false;
    }
    // A rough size in whole pixels: corners 200 across and 100 down at scale 2 give 600, and so a
    // test square reaching 300 each way from their middle.
    const std::int64_t extent =
        (std::llabs(std::int64_t{last.h} - first.h) + std::llabs(std::int64_t{last.v} - first.v)) * scale;
    if (extent > kLargestConstellationPicture) {
        return false;
    }
    const std::int64_t middleV = (std::int64_t{first.v} + last.v) / 2;
    const std::int64_t middleH = (std::int64_t{first.h} + last.h) / 2;
    const std::int64_t halfSide = extent / 2;
    const LongRect square(ClampedLong(middleV - halfSide), ClampedLong(middleH - halfSide),
                          ClampedLong(middleV + halfSide), ClampedLong(middleH + halfSide));
    if (IsEmptyRect32(IntersectRect32(square, clip))) {
        return false;
    }

    FixedPoint centre;
    if (!ProjectFixed(projection, anchor, centre)) {
        return false;
    }
    std::array<FixedPoint, 4> points{};
    for (std::size_t index = 0; index < corners.size(); ++index) {
        if (!ProjectFixed(projection, corners[index], points[index])) {
            return false;
        }
        if (scale > 1) {
            // Enlarges the picture about its anchor, which stays in place: with the centre at 100,
            // a corner at 130 and scale 3 the corner moves to 190.
            points[index].v = ClampedFixed(centre.v + (std::int64_t{points[index].v} - centre.v) * scale);
            points[index].h = ClampedFixed(centre.h + (std::int64_t{points[index].h} - centre.h) * scale);
        }
    }
    const std::int64_t dv = std::llabs(std::int64_t{points[3].v} - points[0].v);
    const std::int64_t dh = std::llabs(std::int64_t{points[3].h} - points[0].h);
    // Estimates the diagonal without a square root, as the larger side plus a quarter of the
    // smaller: 400 and 300 give 475, where the true length is 500.
    const std::int64_t size = std::max(dv, dh) + std::min(dv, dh) / 4;
    if (size < kSmallestConstellationPicture) {
        return false;
    }

    const std::int32_t step = ConstellationStepOfQuality(quality);
    // A coarser step needs less detail in the source. A size of 400 pixels at step 2 counts as
    // 200, which lies between the first thresholds of 150 and 300 and so loads at half size.
    const std::int64_t perStep = size / step;
    std::uint8_t level = perStep < half ? TPicture::kQuarter : perStep < full ? TPicture::kHalf : TPicture::kFull;
    if (qualityFlag && level > TPicture::kQuarter) {
        // One size smaller; the test above keeps it from going below a quarter. This relies on the
        // level constants being consecutive.
        --level;
    }
    if (!picture.Load(kConstellationPictureType, pictureId, level, &image)) {
        return false;
    }
    std::int32_t height = 0;
    std::int32_t width = 0;
    picture.GetScaledSize(height, width);
    // Kept after the release for the next call's thresholds, and stored even when the
    // magnification test below turns the picture down.
    loadedHeight = height;
    loadedWidth = width;
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }

    const FixedRect& frame = picture.GetFixedFrame();
    // Width plus height of the frame, in 16.16 like size, so their quotient is a plain number. A
    // frame of 20 by 20 pixels gives 40: a size of 440 makes 11 and is refused, while 439 makes 10
    // and is drawn.
    const std::int64_t frameSpan = (std::int64_t{frame.right} - frame.left) + (std::int64_t{frame.bottom} - frame.top);
    // An empty frame would divide by zero; such a picture is never drawn.
    if (frameSpan <= 0 || size / frameSpan >= kMostConstellationMagnification) {
        // Each path after a successful Load must release the picture, this one included.
        picture.Release();
        return false;
    }
    TOffscreenImage* source = picture.GetPixMap();
    // Images follow the screen's depth; on screens of 8 bits or fewer the
    // picture is copied at full strength.
    const bool blend = image.PixelBytes() > 1 && gScreenDepth > kIndexedScreenDepth && brightness < kFullBrightness;
    // Takes the first three corners only; the fourth has served for the size. Black is passed as
    // the key in the image's own pixel form.
    BlitQuad(&image, image.GetBaseAddress(), points[0], points[1], points[2], source, source->GetBaseAddress(), frame,
             picture.GetRowTable(), step, image.PixelValueFromRGB(kConstellationKeyBlack),
             blend ? kBlitBlend : kBlitKeyed, brightness, 0, 0, false);
    picture.Release();
    return true;
}

TConstellationPictureSet::TConstellationPictureSet() = default;

TConstellationPictureSet::~TConstellationPictureSet() = default;

// Takes the file over only on success. When the records were read before, or when a check or a
// read throws, the caller still owns the stream.
void TConstellationPictureSet::ReadPictureData(std::unique_ptr<LFileStream>& file)
{
    if (pictures_ != nullptr) {
        return;
    }
    // Checked before the array is allocated, so a file that is too short fails at once and not
    // halfway through the records.
    file->CheckBytesLeft(std::uint64_t{kConstellationAreaCount} * kConstellationPictureRecordSize);
    auto pictures = std::make_unique<std::array<TConstellationPicture, kConstellationAreaCount>>();
    for (TConstellationPicture& picture : *pictures) {
        picture.ReadFrom(*file);
    }
    // Without its companion the pictures are simply not drawn.
    try {
        file->OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    } catch (const platform::CodeException&) {
    }
    // The members are set only after everything that can throw, so a failed read leaves the set
    // empty and open to another try. The file is kept because closing it would close the resource
    // fork opened above.
    pictures_ = std::move(pictures);
    file_ = std::move(file);
}

TConstellationPicture* TConstellationPictureSet::Picture(std::int32_t number)
{
    // Null stands both for a number out of range and for records not yet read; DrawPicture turns
    // either into false.
    if (pictures_ == nullptr || number < 0 || number >= kConstellationAreaCount) {
        return nullptr;
    }
    return &(*pictures_)[static_cast<std::size_t>(number)];
}

bool TConstellationPictureSet::DrawPicture(std::int32_t number, TSkyProjection& projection, TOffscreenImage& image,
                                           const LongRect& clip, std::int32_t quality, std::int32_t brightness,
                                           bool qualityFlag)
{
    TConstellationPicture* picture = Picture(number);
    return picture != nullptr && picture->Draw(projection, image, clip, quality, brightness, qualityFlag);
}

void ReadConstellationPictureFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream,
                                  ECatalogueAccess /*access*/)
{
    // Casts across to the picture owner interface, so this code need not know the layer type's
    // class. When there is no such type, the stream stays with the caller.
    auto* owner = dynamic_cast<TConstellationPictureOwner*>(list.FindLayerType(kConstellationLayerId));
    if (owner != nullptr) {
        owner->GetConstellationPictures().ReadPictureData(stream);
    }
}
