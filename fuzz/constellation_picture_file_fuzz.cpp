// A constellation picture file of these bytes, handed by the loader to a
// layer type of id 6000 that owns a picture set, then every record checked.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skydata/constellations/constellation_picture.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"

namespace {

// Being both a layer type and a picture owner, it can sit in the list and still offer its picture
// set to the reader. The set is public so that the harness can inspect it afterwards.
class FuzzPictureOwner : public TSkyLayerType, public TConstellationPictureOwner {
public:
    FuzzPictureOwner() : TSkyLayerType(0, 6, kConstellationLayerId, kConstellationLayerId) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface&) override { return nullptr; }
    TConstellationPictureSet& GetConstellationPictures() override { return pictures; }
    TConstellationPictureSet pictures;
};

// Takes 2147483647 as 1.0, so (2147483647, 0, 0) has length 1. Squares are formed as doubles
// because three of them, each near 2^62, could overflow a 64-bit integer. The one percent margin
// allows for rounding; a zero vector fails.
bool NearUnitLength(const FixedVector3& v)
{
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                    static_cast<double>(v.z) * v.z) /
                          2147483647.0;
    return length >= 0.99 && length <= 1.01;
}

} // namespace

FUZZ_INITIALISE(constellation_picture_file)
{
    RegisterSkyDataClasses();
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(constellation_picture_file)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("Constellation Art.ssd", data, size);
    TSkyLayerTypeList list;
    auto owner = std::make_unique<FuzzPictureOwner>();
    // Taken before the move below empties owner. The object itself stays where it is, owned by the
    // list, so the reference is good while the list lives.
    TConstellationPictureSet& pictures = owner->pictures;
    list.AppendLayerType(std::move(owner));
    try {
        // A CodeException is an accepted answer to malformed bytes; an exception of another type
        // escapes and counts as a finding.
        list.ReadDataFile(path, nullptr, ECatalogueAccess::kLoaded);
    } catch (const platform::CodeException&) {
        return 0;
    }
    if (!pictures.HasPictures()) {
        return 0;
    }
    // Pictures accepted from a file shorter than the full size would mean that records were made
    // from bytes it does not have.
    if (size < static_cast<std::size_t>(kConstellationPictureFileSize)) {
        std::abort();
    }
    for (std::int32_t number = 0; number < kConstellationAreaCount; ++number) {
        const TConstellationPicture& picture = *pictures.Picture(number);
        if (picture.scale < TConstellationPicture::kSmallestScale ||
            picture.scale > TConstellationPicture::kLargestScale || !NearUnitLength(picture.anchor)) {
            std::abort();
        }
        for (const FixedVector3& corner : picture.corners) {
            if (!NearUnitLength(corner)) {
                std::abort();
            }
        }
    }
    // Valid numbers end at kConstellationAreaCount - 1, so the first one beyond must give null.
    if (pictures.Picture(kConstellationAreaCount) != nullptr) {
        std::abort();
    }
    return 0;
}
