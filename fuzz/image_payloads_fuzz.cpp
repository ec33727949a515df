// Image payloads. The first byte chooses the form (its value modulo three):
// a 'PICT' (frame head and PNG), a 'cicn' or bitmap (PNG) loaded through the
// resource chain, or a 'CURS' payload (hot spot and PNG) as the cursor code
// decodes it.

#include "fuzz/fuzz_support.h"
#include "platform/bitmap.h"
#include "platform/pictures.h"

namespace {

constexpr std::size_t kHotSpotBytes = 4;

} // namespace

FUZZ_INITIALISE(image_payloads)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(image_payloads)
{
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* payload = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 3) {
    case 0: platform::DisposePicture(platform::PictureFromBytes(payload, length)); break;
    case 1: {
        const fuzz::ScratchResourceFile file({fuzz::Resource(platform::MakeFourCC("cicn"), 128, payload, length)});
        platform::DisposeColourIcon(platform::LoadColourIcon(128));
        break;
    }
    default:
        if (length >= kHotSpotBytes) {
            platform::DecodeImageData(payload + kHotSpotBytes, length - kHotSpotBytes);
        }
        break;
    }
    return 0;
}
