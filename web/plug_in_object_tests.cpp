/*
 * Lets plug-ins judge objects as they are drawn, and puts a small chevron under those accepted.
 * The tests are gathered from the plug-ins once they answer, narrowed for each pass to those that
 * want it, and run on the record of a drawn object. The marker is drawn at once or held for
 * DrawHeldMarkers. PrepareObjectTests must come first in a pass, since it sets the image and the
 * marker pixel that the drawing uses.
 */
#include <array>

#include "graphics/offscreen_image.h"
#include "platform/input_events.h"
#include "platform/key_names.h"
#include "platform/resource_manager.h"
#include "web/plug_in_manager.h"
#include "web/resource_file_keeper.h"

namespace {

// The marker of an accepted object: a small chevron below it, in the
// manager's marker colour.
struct ChevronPixel {
    std::int32_t dh;
    std::int32_t dv;
};
// Offsets from the object's point: for one at (100, 50) the tip is at (100, 54), and the arms end
// at (98, 56) and (102, 56).
constexpr std::array<ChevronPixel, 5> kChevronPixels {{{0, 4}, {-1, 5}, {1, 5}, {-2, 6}, {2, 6}}};

} // namespace

void TPlugInManager::CollectObjectTests()
{
    SendToAll([this](TPlugIn& plugIn) {
        PlugInObjectTestBlock block {};
        if (plugIn.Call(kPlugInObjectTests, &block) && block.objectTest != nullptr) {
            objectTests_.push_back({block.objectTest, block.passTest});
        }
    });
}

void TPlugInManager::PrepareObjectTests(TOffscreenImage& image)
{
    iKeyHeld_ = platform::IsKeyDown(platform::KeyName::kI);
    activeTests_.clear();
    heldMarkers_.clear();
    holdingMarkers_ = false;
    testsActive_ = false;
    // Returning here leaves testsActive_ false, so TestDrawnObject stops before it can reach
    // testImage_, which this pass has not set.
    if (objectTests_.empty() || !image.IsOn()) {
        return;
    }
    testImage_ = &image;
    markerPixel_ = image.PixelValueFromRGB(markerColour_);
    const TResourceFileKeeper keeper;
    for (const ObjectTest& test : objectTests_) {
        // A plug-in without a pass test tests in every pass.
        if (test.passTest == nullptr || test.passTest() != 0) {
            activeTests_.push_back(test.objectTest);
        }
    }
    testsActive_ = !activeTests_.empty();
}

void TPlugInManager::TestDrawnObject(PlugInObjectRecord& record)
{
    if (!testsActive_) {
        return;
    }
    bool accepted = false;
    {
        const TResourceFileKeeper keeper;
        for (const PlugInObjectTest test : activeTests_) {
            // Each test sees the verdict so far, but cannot take it back: after answers of 1 and
            // then 0, accepted is still true.
            record.accepted = accepted ? 1 : 0;
            test(&record);
            accepted = accepted || record.accepted != 0;
        }
    }
    if (!accepted) {
        return;
    }
    if (holdingMarkers_) {
        heldMarkers_.push_back({record.screenH, record.screenV});
        return;
    }
    DrawMarker(record.screenH, record.screenV);
}

void TPlugInManager::DrawHeldMarkers()
{
    holdingMarkers_ = false;
    for (const HeldMarker& marker : heldMarkers_) {
        DrawMarker(marker.h, marker.v);
    }
    heldMarkers_.clear();
}

void TPlugInManager::DrawMarker(std::int16_t h, std::int16_t v) const
{
    // Points outside the image, however far, are passed over.
    for (const ChevronPixel& pixel : kChevronPixels) {
        testImage_->PutPixel(h + pixel.dh, v + pixel.dv, markerPixel_);
    }
}
