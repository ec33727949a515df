#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/input_events.h"
#include "platform/key_names.h"
#include "tests/graphics/image_test_support.h"
#include "tests/web/plug_in_fixture.h"

namespace {

constexpr std::int16_t kObjectTestImageSide = 40;

class PlugInObjectTests : public PlugInFolderTest {
protected:
    PlugInObjectTests() : image_(kObjectTestImageSide, kObjectTestImageSide) { image_.Begin(); }

    static PlugInObjectRecord RecordAt(std::int32_t h, std::int32_t v)
    {
        PlugInObjectRecord record;
        InitPlugInObjectRecord(record);
        record.screenH = static_cast<std::int16_t>(h);
        record.screenV = static_cast<std::int16_t>(v);
        record.identityCode = 77;
        return record;
    }
    std::uint32_t Red() { return image_.image.PixelValueFromRGB({0xFFFF, 0, 0}); }
    // Every pixel that is no longer white.
    std::vector<std::array<std::int32_t, 2>> MarkedPixels()
    {
        const std::uint32_t white = image_.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF});
        std::vector<std::array<std::int32_t, 2>> marked;
        for (std::int32_t v = 0; v < kObjectTestImageSide; ++v) {
            for (std::int32_t h = 0; h < kObjectTestImageSide; ++h) {
                if (image_.Pixel(h, v) != white) {
                    marked.push_back({h, v});
                }
            }
        }
        return marked;
    }

    image_test::SmallImage image_;
};

// A pass test answering 0 keeps its object test out of the pass: the
// drawing costs one flag test.
TEST_F(PlugInObjectTests, APassTestAnsweringNoKeepsTheObjectTestUncalled)
{
    ProbeCopy& probe = AddProbe("a.plug");
    probe.Script().giveObjectTest = 1;
    probe.Script().givePassTest = 1;
    probe.Script().acceptRule = kProbeAcceptAll;
    TPlugInManager& manager = Load();
    manager.PrepareObjectTests(image_.image);
    PlugInObjectRecord record = RecordAt(10, 10);
    manager.TestDrawnObject(record);
    EXPECT_EQ(probe.PassTestCount(), 1U);
    EXPECT_EQ(probe.ObjectTestCount(), 0U);
    EXPECT_TRUE(MarkedPixels().empty());

    probe.Script().passAnswer = 1;
    manager.PrepareObjectTests(image_.image);
    manager.TestDrawnObject(record);
    EXPECT_EQ(probe.ObjectTestCount(), 1U);
}

// The second plug-in's test sees the first's acceptance, and an accepted
// object gets the red chevron below it.
TEST_F(PlugInObjectTests, AcceptanceIsPassedOnAndMarkedWithTheChevron)
{
    ProbeCopy& first = AddProbe("a.plug");
    ProbeCopy& second = AddProbe("b.plug");
    first.Script().giveObjectTest = 1;
    first.Script().acceptRule = kProbeAcceptAll;
    second.Script().giveObjectTest = 1;
    second.Script().acceptRule = kProbeAcceptNone;
    TPlugInManager& manager = Load();
    manager.PrepareObjectTests(image_.image);
    PlugInObjectRecord record = RecordAt(20, 10);
    manager.TestDrawnObject(record);

    ASSERT_EQ(first.ObjectTestCount(), 1U);
    EXPECT_EQ(first.ObjectTestRecord(0).accepted, 0);
    EXPECT_EQ(first.ObjectTestRecord(0).identityCode, 77U);
    ASSERT_EQ(second.ObjectTestCount(), 1U);
    EXPECT_EQ(second.ObjectTestRecord(0).accepted, 1);
    const std::vector<std::array<std::int32_t, 2>> chevron = {{20, 14}, {19, 15}, {21, 15}, {18, 16}, {22, 16}};
    EXPECT_EQ(MarkedPixels(), chevron);
    for (const auto& pixel : chevron) {
        EXPECT_EQ(image_.Pixel(pixel[0], pixel[1]), Red());
    }
}

// Held markers wait until the layer has drawn its pictures: a picture drawn
// meanwhile over the marker's place does not cover it. A new drawing pass
// drops markers still held from an unfinished one.
TEST_F(PlugInObjectTests, HeldMarkersAreDrawnLast)
{
    ProbeCopy& probe = AddProbe("a.plug");
    probe.Script().giveObjectTest = 1;
    probe.Script().acceptRule = kProbeAcceptAll;
    TPlugInManager& manager = Load();
    manager.PrepareObjectTests(image_.image);
    manager.HoldMarkers();
    PlugInObjectRecord record = RecordAt(20, 10);
    manager.TestDrawnObject(record);
    EXPECT_TRUE(MarkedPixels().empty());
    const std::uint32_t disc = image_.image.PixelValueFromRGB({0, 0, 0xFFFF});
    image_.image.PutPixel(20, 14, disc);
    manager.DrawHeldMarkers();
    EXPECT_EQ(image_.Pixel(20, 14), Red());
    EXPECT_EQ(MarkedPixels().size(), 5U);

    image_.image.PutPixel(20, 14, disc);
    manager.HoldMarkers();
    manager.TestDrawnObject(record);
    manager.PrepareObjectTests(image_.image);
    manager.DrawHeldMarkers();
    EXPECT_EQ(image_.Pixel(20, 14), disc);
}

// Records at the image's corners and at the far ends of 16 bits put only
// the chevron's pixels that fall inside the image (the sanitizers watch the
// rest).
TEST_F(PlugInObjectTests, ChevronsOutsideTheImageWriteNothing)
{
    ProbeCopy& probe = AddProbe("a.plug");
    probe.Script().giveObjectTest = 1;
    probe.Script().acceptRule = kProbeAcceptAll;
    TPlugInManager& manager = Load();
    manager.PrepareObjectTests(image_.image);
    const std::int32_t far = kObjectTestImageSide - 1;
    for (const auto& at : std::vector<std::array<std::int32_t, 2>> {
                 {0, 0}, {far, 0}, {0, far}, {far, far}, {-32768, 32767}, {32767, -32768}}) {
        PlugInObjectRecord record = RecordAt(at[0], at[1]);
        manager.TestDrawnObject(record);
    }
    // Only the two top corners' chevrons lie partly inside.
    EXPECT_EQ(MarkedPixels(), (std::vector<std::array<std::int32_t, 2>> {
                                      {0, 4}, {far, 4}, {1, 5}, {far - 1, 5}, {2, 6}, {far - 2, 6}}));
}

// The I key counts for the drawing pass it was held at the start of.
TEST_F(PlugInObjectTests, TheIKeyCountsForOnePass)
{
    TPlugInManager& manager = Load();
    QWidget receiver;
    const auto send = [&receiver](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
        QCoreApplication::sendEvent(&receiver, &event);
    };
    send(QEvent::KeyPress);
    const bool pressedSeen = platform::IsKeyDown(platform::KeyName::kI);
    manager.PrepareObjectTests(image_.image);
    EXPECT_EQ(manager.IKeyHeld(), pressedSeen);
    send(QEvent::KeyRelease);
    platform::ReleaseAllInput();
    manager.PrepareObjectTests(image_.image);
    EXPECT_FALSE(manager.IKeyHeld());
    EXPECT_TRUE(pressedSeen) << "the platform saw no key press";
}

} // namespace
