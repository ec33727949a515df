/*
 * Runs the erase, border and paint attachments through a small host and checks the pixels they
 * leave on the test image. A test adds one attachment to the host, which sends the shared frame
 * along with the draw message and hands back the answer on whether it may draw itself. Two of the
 * tests also snapshot the pen and colours before drawing and compare them afterwards, because an
 * attachment borrows a draw state that later drawing relies on.
 */
#include <gtest/gtest.h>

#include "framework/core/attachable.h"
#include "framework/drawing/drawing_attachments.h"
#include "tests/framework/draw_test_support.h"
#include "tests/support/device_colours.h"

namespace {

using draw_test::kBlack;
using draw_test::kWhite;
using platform::DeviceRect;
using platform::ToolboxRect;

constexpr ToolboxRect kFrame {10, 10, 20, 20};
constexpr TRGBColour kRgbRed {0xFFFF, 0, 0};
constexpr TRGBColour kRgbBlue {0, 0, 0xFFFF};
constexpr TRGBColour kRgbYellow {0xFFFF, 0xFFFF, 0};

// A pane stand-in: sends the draw message with its frame and answers whether
// it may draw itself.
class FramedHost : public LAttachable {
public:
    bool Draw()
    {
        // kFrame is constant, so the message carries a pointer to a local copy, which lives until
        // ExecuteAttachments returns.
        ToolboxRect frame = kFrame;
        return ExecuteAttachments(kMsgAttachDraw, &frame);
    }
};

class DrawingAttachmentsTest : public draw_test::DrawingTest {
protected:
    // The 2 by 2 size shows in the pixels: the border comes out two pixels thick and the painted
    // area starts two pixels inside the frame.
    platform::PenState WidePen(const platform::Pattern& pattern)
    {
        platform::PenState pen;
        pen.location = {3, 4};
        pen.size = {2, 2};
        pen.mode = platform::kModePatternCopy;
        pen.pattern = pattern;
        return pen;
    }

    // The pen and colours as the drawing layer reports them.
    struct State {
        platform::PenState pen;
        TRGBColour fore;
        TRGBColour back;
    };
    State CurrentState()
    {
        State state;
        platform::ReadPenState(state.pen);
        state.fore = gDrawContext.GetPort()->foreColour;
        gDrawContext.GetBackColor(state.back);
        return state;
    }
    void ExpectSameState(const State& before)
    {
        const State after = CurrentState();
        EXPECT_EQ(after.pen.location, before.pen.location);
        EXPECT_EQ(after.pen.size, before.pen.size);
        EXPECT_EQ(after.pen.mode, before.pen.mode);
        EXPECT_EQ(after.pen.pattern, before.pen.pattern);
        EXPECT_EQ(after.fore, before.fore);
        EXPECT_EQ(after.back, before.back);
    }

    FramedHost host_;
};

TEST_F(DrawingAttachmentsTest, EraseCoversTheFrameWithTheBackground)
{
    // The image is blackened first, since erasing to white on a white image would leave nothing
    // for ChangedBounds to find.
    gDrawContext.FillRectWithPattern({0, 0, 40, 40}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    host_.AddAttachment(new LEraseAttachment(false));
    EXPECT_FALSE(host_.Draw());
    EXPECT_EQ(ChangedBounds(kBlack), (DeviceRect {10, 10, 20, 20}));
}

TEST_F(DrawingAttachmentsTest, BorderFramesWithItsPenAndColoursAndRestoresTheState)
{
    const platform::PenState pen = WidePen({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    host_.AddAttachment(new LBorderAttachment(&pen, &kRgbRed, nullptr));
    const State before = CurrentState();
    EXPECT_TRUE(host_.Draw());
    // A two-pixel outline starting at the frame's top-left, red throughout.
    EXPECT_EQ(ChangedBounds(kWhite).left, 10);
    EXPECT_EQ(ChangedBounds(kWhite).top, 10);
    EXPECT_EQ(Image().PixelAt(11, 11), kDeviceRed);
    // The outline takes pixels 10 and 11, so 12 is the first one inside it.
    EXPECT_EQ(Image().PixelAt(12, 12), kWhite);
    EXPECT_EQ(CountPixels([](platform::DeviceColour colour) { return colour != kWhite && colour != kDeviceRed; }), 0);
    ExpectSameState(before);
}

TEST_F(DrawingAttachmentsTest, BorderWithoutPenOrColoursDrawsAOnePixelBlackFrame)
{
    host_.AddAttachment(new LBorderAttachment(nullptr, nullptr, nullptr));
    host_.Draw();
    EXPECT_EQ(ChangedBounds(kWhite), (DeviceRect {10, 10, 19, 19}));
    // A 10 by 10 outline has 4 * 10 - 4 = 36 pixels, each corner counted once.
    EXPECT_EQ(CountPixels([](platform::DeviceColour colour) { return colour == kBlack; }), 36);
}

TEST_F(DrawingAttachmentsTest, PaintFillsTheInsetFrameWithThePenPatternInBothColours)
{
    // Alternating 0xAA and 0x55 rows make a checkerboard. The inset area is 10 - 2 * 2 = 6 pixels
    // on a side, so its 36 pixels split into 18 blue and 18 yellow.
    const platform::PenState pen = WidePen({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
    host_.AddAttachment(new LPaintAttachment(&pen, &kRgbBlue, &kRgbYellow));
    const State before = CurrentState();
    host_.Draw();
    EXPECT_EQ(ChangedBounds(kWhite), (DeviceRect {12, 12, 17, 17}));
    EXPECT_EQ(CountPixels([](platform::DeviceColour colour) { return colour == kDeviceBlue; }), 18);
    EXPECT_EQ(CountPixels([](platform::DeviceColour colour) { return colour == kDeviceYellow; }), 18);
    ExpectSameState(before);
}

TEST_F(DrawingAttachmentsTest, OtherMessagesDrawNothing)
{
    host_.AddAttachment(new LBorderAttachment(nullptr, nullptr, nullptr, false));
    ToolboxRect frame = kFrame;
    // A click leaves the answer true, even though the attachment was built with false as its last
    // argument.
    EXPECT_TRUE(host_.ExecuteAttachments(kMsgAttachClick, &frame));
    // Four corners of -1 mean that no pixel changed.
    EXPECT_EQ(ChangedBounds(kWhite), (DeviceRect {-1, -1, -1, -1}));
}

} // namespace
