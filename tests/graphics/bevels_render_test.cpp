/*
 * Draws bevelled panels and frames into a small white image and compares single pixels with the
 * expected colours, at full screen depth and at lowered ones. The drawing functions are tested
 * directly first, then through the pane attachments that are run with a draw message. Drawing
 * accumulates within a test, so many checks rely on what the step before left behind.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/bevels.h"
#include "platform/screen_depth.h"
#include "tests/graphics/image_test_support.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kKhaki = 0x9A9A66;   // 0x9999 rounds up to 0x9A

// Horizontal position first, unlike the rectangles in these tests, which give top and left first.
struct Expected {
    std::int32_t h;
    std::int32_t v;
    std::uint32_t pixel;
};

// A white 40 x 20 pane-sized image, drawn into; the screen depth lowered
// for a test when asked.
class BevelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas_.ok);
        canvas_.image.BeginDrawing();
    }
    void TearDown() override
    {
        // The depth is set outside the fixture, so it is put back to 0 here or a lowered one would
        // reach the next test.
        platform::SetScreenDepthForTesting(0);
        canvas_.image.EndDrawing();
    }

    void Check(const Expected* expected, std::size_t count, const char* what)
    {
        // Asked for on each call, since the tests draw again between checks.
        canvas_.image.BeginPixelAccess();
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(canvas_.Pixel(expected[i].h, expected[i].v), expected[i].pixel)
                << what << " at " << expected[i].h << ", " << expected[i].v;
        }
    }

    image_test::SmallImage canvas_ {40, 20};
};

TEST_F(BevelTest, ABevelRectIsASunkenDarkPanel)
{
    DrawBevelRect({2, 2, 18, 38});
    // Right and bottom are exclusive here: the panel's last column is 37 and its last row 17. The
    // outer edge is darker at the bottom right than at the top left, with a lighter line just
    // inside at 3.
    const Expected deep[] = {{20, 10, 0x444444}, {2, 10, 0x222222}, {20, 2, 0x222222}, {20, 17, 0x111111},
                             {37, 10, 0x111111}, {3, 10, 0x555555}, {20, 3, 0x555555}, {20, 0, kWhite}};
    Check(deep, std::size(deep), "deep");

    platform::SetScreenDepthForTesting(6);
    DrawBevelRect({2, 2, 18, 38});
    const Expected khaki[] = {{20, 10, kKhaki}};
    Check(khaki, std::size(khaki), "6 bits");

    platform::SetScreenDepthForTesting(2);
    DrawBevelRect({2, 2, 18, 38});
    // The edge pixels are checked too, as the whole panel has to go and not just its middle.
    const Expected erased[] = {{20, 10, kWhite}, {2, 10, kWhite}, {20, 17, kWhite}};
    Check(erased, std::size(erased), "2 bits");
}

TEST_F(BevelTest, ABevelFrameCutsItsTopRightCornerOnlyWhenAsked)
{
    DrawBevelFrame({2, 2, 18, 38}, true);
    // Unlike the panel, the frame draws on the right and bottom coordinates themselves, column 38
    // and row 18.
    const Expected cut[] = {{2, 2, 0x444444}, {38, 2, 0x444444}, {2, 18, 0x444444}, {38, 18, 0x444444},
                            {2, 10, kBlack},  {20, 2, kBlack},   {38, 10, kBlack},  {20, 18, kBlack},
                            {3, 10, 0x333300}, {20, 3, 0x333300}, {20, 10, kKhaki}};
    Check(cut, std::size(cut), "cut");

    DrawBevelFrame({2, 2, 18, 38}, false);
    // Drawn over the cut frame, so the top right corner must turn from 0x444444 to black while the
    // top left one keeps its colour.
    const Expected square[] = {{38, 2, kBlack}, {2, 2, 0x444444}};
    Check(square, std::size(square), "square");

    platform::SetScreenDepthForTesting(3);
    // A colour used nowhere else, so white in the middle proves that the frame erased it.
    canvas_.image.GetDevice()->FillRectangle({0, 0, 40, 20}, platform::DeviceBrush::Solid(0x123456));
    DrawBevelFrame({2, 2, 18, 38}, true);
    const Expected shallow[] = {{20, 10, kWhite}, {2, 10, kBlack}, {20, 18, kBlack}};
    Check(shallow, std::size(shallow), "3 bits: erased, then the black frame");
}

TEST_F(BevelTest, TheAttachmentsFrameOrFillThePane)
{
    platform::ToolboxRect frame {0, 0, 20, 40};

    TRaisedFrameAttachment raised(true, false);
    EXPECT_FALSE(raised.Execute(kMsgAttachDraw, &frame)) << "its execute-host flag";
    const Expected raisedPixels[] = {{20, 10, 0xEFEFEF}, {0, 10, kWhite}, {20, 0, kWhite}, {39, 10, kBlack},
                                     {38, 10, 0x919191}, {20, 19, 0x919191}, {39, 19, kBlack}};
    Check(raisedPixels, std::size(raisedPixels), "raised");

    TLineFrameAttachment line;
    EXPECT_TRUE(line.Execute(kMsgAttachDraw, &frame));
    const Expected grey[] = {{0, 0, 0xC0C0C0}, {39, 19, 0xC0C0C0}};
    Check(grey, std::size(grey), "line frame");

    TBevelFrameAttachment bevel;
    bevel.Execute(kMsgAttachDraw, &frame);
    // The attachment keeps the frame inside the pane: its black lines fall on column 39 and row
    // 19, the last of the 40 x 20 area.
    const Expected bevelled[] = {{0, 10, kBlack}, {39, 10, kBlack}, {20, 19, kBlack}, {20, 10, kKhaki}, {39, 0, 0x444444}};
    Check(bevelled, std::size(bevelled), "bevel frame");

    TInsetFrameAttachment inset(false);
    EXPECT_FALSE(inset.Execute(kMsgAttachDraw, &frame));
    // The pixels of the bevel frame just drawn must still be there.
    Check(bevelled, std::size(bevelled), "inset draws nothing");

    // The two attachments give up at different depths: at 4 bits the line frame only erases while
    // the raised one still draws, and at 3 bits the raised one erases as well.
    platform::SetScreenDepthForTesting(4);
    line.Execute(kMsgAttachDraw, &frame);
    const Expected lineErased[] = {{39, 19, kWhite}, {20, 10, kWhite}};
    Check(lineErased, std::size(lineErased), "4 bits: the line frame erases");
    raised.Execute(kMsgAttachDraw, &frame);
    const Expected stillRaised[] = {{20, 10, 0xEFEFEF}};
    Check(stillRaised, std::size(stillRaised), "4 bits: the raised frame draws");
    platform::SetScreenDepthForTesting(3);
    raised.Execute(kMsgAttachDraw, &frame);
    const Expected erased[] = {{20, 10, kWhite}, {38, 10, kWhite}};
    Check(erased, std::size(erased), "3 bits: the raised frame erases");
}

} // namespace
