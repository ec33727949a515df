/*
 * Draws sky views into a window's backing image and judges the result by its pixels and by the
 * state the view holds afterwards. The drawing code is reached in three ways: through a paint,
 * through DrawClipped and through DrawThroughImage with a mode. For the zenith mark and the feet,
 * a reference drawing is compared with one made under other settings, and the differing pixels are
 * counted inside and outside a rectangle. The next drawing changes the same backing image, so an
 * image that is needed later has to be copied first. A busy cursor that throws takes the place of
 * the normal one to test how a failure is cleaned up.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "astro/viewing_location.h"
#include "graphics/clipped_pen.h"
#include "graphics/colour_constants.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// A busy cursor whose layer step fails, as a layer that throws would: the
// failure comes from inside the drawing of the layers.
class FailingDrawBusyCursor : public ViewBusyCursor {
public:
    void Check() override { platform::ThrowCode(platform::kCodeNilObject); }
};

// Masks off the alpha byte, so that 0xFF336699 and 0x00336699 both give 0x336699 and compare as
// the same colour.
std::uint32_t Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Drops the low eight bits of each channel and packs the rest in the order QImage uses, which
// makes the two overloads comparable: red 0x8000, green 0x4000 and blue 0xFFFF give 0x8040FF.
std::uint32_t Rgb(const TRGBColour& colour)
{
    return (static_cast<std::uint32_t>(colour.red >> 8) << 16) | (static_cast<std::uint32_t>(colour.green >> 8) << 8)
           | (colour.blue >> 8);
}

void SavePng(const QImage& image, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
}

// Pixels that differ between two images inside and outside a rectangle.
struct DrawingDifference {
    int inside = 0;
    int outside = 0;
};

// Walks the pixels of the first image, so the second must be at least as large. The rectangle is
// in image coordinates, not in those of the view.
DrawingDifference Differences(const QImage& a, const QImage& b, const QRect& within)
{
    DrawingDifference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (Rgb(a, x, y) != Rgb(b, x, y)) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment lands in the struct.
                ++(within.contains(x, y) ? difference.inside : difference.outside);
            }
        }
    }
    return difference;
}

class SkyViewDrawingTest : public SkyViewFixture {
protected:
    // Window content 700 x 500.
    static constexpr std::int16_t kLargeDocument = 140;

    SkyViewDrawingTest()
    {
        // The bounds run top, left, bottom, right: 520 - 20 = 500 rows and 720 - 20 = 700 columns.
        // The template must be registered before MakeLargeWindow asks for it.
        windows_.AddTemplate({kLargeDocument, {20, 20, 520, 720}, 0, 0, "Large", 0});
    }

    // The window is allocated with new and handed out as a reference; a test that makes several of
    // them deletes each one through its address.
    LWindow& MakeLargeWindow()
    {
        auto* window = new LWindow(SkyViewWindows::Info(kLargeDocument, 2));
        window->Show();
        return *window;
    }

    // The view's frame in its window's backing image.
    static QRect ViewRect(TSkyView& view)
    {
        platform::ToolboxRect frame;
        view.CalcPortFrameRect(frame);
        // QRect takes a width and height, and its right() and bottom() are the last pixels inside.
        // Edges 10 and 410 give a width of 400 and a right() of 409, which is why loops over the
        // frame use <=.
        return QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    }
};

TEST_F(SkyViewDrawingTest, APaintDrawsTheSkyThroughTheImageAndRecordsTheDrawing)
{
    ViewBusyCursor cursor;
    // Declared after the cursor, so it is destroyed first and the installed pointer never outlives
    // the object it points to.
    const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
    ViewPlugInManager plugIns;
    const platform::ScopedInstall<TPlugInManagerInterface> installedPlugIns(&plugIns);
    TSkyView& view = MakeShownView(400.0);
    // Three values other than 1, so that the checks for 1.0 further down show that the paint
    // itself resets them.
    view.SetPrintScales(2.0, 3.0, 4.0);
    view.InvalidateSky();
    const QImage painted = Paint(view).copy();
    SavePng(painted, "unit-paint.png");

    const QRect frame = ViewRect(view);
    int white = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            white += Rgb(painted, x, y) == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_LT(white, frame.width() * frame.height() / 10) << "the sky covers the frame";
    // Two pixels up and left of the frame's corner the window must still be white, which shows
    // that the sky was clipped to the view.
    EXPECT_EQ(Rgb(painted, frame.left() - 2, frame.top() - 2), 0xFFFFFFu) << "nothing beyond the frame";

    EXPECT_FALSE(view.IsFullRedraw());
    EXPECT_EQ(view.GetPrintScale(), 1.0);
    EXPECT_EQ(view.GetPrintPenSize(), 1.0);
    EXPECT_EQ(view.GetLabelScale(), 1.0);
    EXPECT_EQ(view.GetLastScale(), 400.0);
    EXPECT_FALSE(view.GetOffscreenImage().IsOn()) << "released after the copy";
    EXPECT_FALSE(cursor.running);
    EXPECT_FALSE(cursor.layerNames.empty());
    EXPECT_EQ(cursor.layerNames.size(), state_->GetLayers().size()) << "one name per layer";
    EXPECT_EQ(plugIns.preparations, 1);
    EXPECT_EQ(gSkyPen.GetClipRect(), (LongRect {0, 0, kViewHeight, kViewWidth}));

    Rect16 lastFrame;
    FixedVector3 centre;
    double scale = 0.0;
    view.GetLastFullDrawing(lastFrame, centre, scale);
    EXPECT_EQ(lastFrame, (Rect16 {0, 0, kViewHeight, kViewWidth}));
    FixedVector3 expected;
    // Points are given vertical first. The recorded centre must be the sky direction under the
    // middle pixel of the frame.
    ASSERT_TRUE(view.GetProjection()->ScreenToSky({kViewHeight / 2, kViewWidth / 2}, 4, expected));
    EXPECT_EQ(centre.x, expected.x);
    EXPECT_EQ(centre.z, expected.z);
}

TEST_F(SkyViewDrawingTest, AFailingPaintLeavesTheSkyInTheBackgroundColour)
{
    FailingDrawBusyCursor cursor;
    const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
    TSkyView& view = MakeShownView();
    view.InvalidateSky();
    const QImage& painted = Paint(view);
    const QRect frame = ViewRect(view);
    // The cursor throws during the layers, yet the frame must not keep a half-drawn sky. The
    // middle and a spot near the lower left corner are sampled for the plain background.
    EXPECT_EQ(Rgb(painted, frame.center().x(), frame.center().y()), Rgb(kSkyBackgroundColour));
    EXPECT_EQ(Rgb(painted, frame.left() + 1, frame.bottom() - 1), Rgb(kSkyBackgroundColour));
    EXPECT_FALSE(view.IsFullRedraw());
    EXPECT_FALSE(cursor.running);
    EXPECT_FALSE(view.GetOffscreenImage().IsOn());
}

TEST_F(SkyViewDrawingTest, ClippedDrawingDrawsDirectlyWithAScaledBorderAndNoFeet)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    // Set after the paint, since a paint puts the print scales back to 1 and the border would then
    // not be scaled.
    view.SetPrintScales(1.0, 3.0, 1.0);
    ASSERT_TRUE(view.FocusDraw());
    view.DrawClipped(false);
    const QImage& drawn = platform::BackingImageOf(*view.GetContainingWindow()->GetHostWindow());
    SavePng(drawn, "unit-clipped.png");
    const QRect frame = ViewRect(view);
    const int middle = frame.center().y();
    // The two outermost columns on the left are checked at mid-height, so a border only one pixel
    // wide would fail.
    for (int inset = 0; inset < 2; ++inset) {
        EXPECT_EQ(Rgb(drawn, frame.left() + inset, middle), Rgb(kSkyFrameColour)) << inset;
    }
    EXPECT_FALSE(view.IsDrawingElsewhere());
    EXPECT_FALSE(view.GetOffscreenImage().IsOn());

    FailingDrawBusyCursor cursor;
    const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
    // The exception must be handled inside DrawClipped, because one that escaped would fail the
    // test before the flag is read.
    view.DrawClipped(false);
    EXPECT_FALSE(view.IsDrawingElsewhere()) << "cleared after a failure too";
}

TEST_F(SkyViewDrawingTest, ZenithAndNadirMarksOnlyInFastDrawingsWithThePreference)
{
    LWindow& window = MakeLargeWindow();
    // Looking up, so that the zenith lies in the frame.
    TSkyView& view = MakeView(window, 300.0, true, 400, 300);
    view.GetProjection()->SetGazeDirection(state_->GetReferenceFrames()->GetFrameCode(),
                                           SphericalPosition(3.0, 1.3, 1.0), false);
    LongPoint zenith;
    ASSERT_TRUE(view.GetProjection()->OrientationVectorToScreen(kGazeStraightUp, zenith));
    // The mark's box starts 15 rows above the zenith, with its left edge on the zenith's column. A
    // zenith at row 100, column 200 gives rows 85 to 116 and columns 200 to 231, before the shift
    // to port coordinates.
    platform::ToolboxPoint corner {static_cast<std::int16_t>(zenith.v - 15), static_cast<std::int16_t>(zenith.h)};
    view.LocalToPortPoint(corner);
    const QRect icon(corner.h, corner.v, 32, 32);

    const auto drawn = [&](std::int16_t mode) {
        view.DrawThroughImage(mode);
        return platform::BackingImageOf(*window.GetHostWindow()).copy();
    };
    struct Case {
        bool preference;
        std::int16_t mode;
        bool marked;
    };
    const Case cases[] = {{true, kDrawFast, true}, {false, kDrawFast, false}, {true, kDrawFull, false}};
    application_.zenithNadirMarks = false;
    // The reference is a fast drawing without the mark. The full drawing is compared with it too,
    // so the check allows up to 20 differing pixels in the box before it counts as marked.
    const QImage plain = drawn(kDrawFast);
    for (const Case& test : cases) {
        application_.zenithNadirMarks = test.preference;
        const QImage image = drawn(test.mode);
        const DrawingDifference difference = Differences(plain, image, icon);
        EXPECT_EQ(difference.inside > 20, test.marked) << test.preference << " " << test.mode;
        if (test.marked) {
            SavePng(image, "unit-zenith-mark.png");
        }
    }
}

TEST_F(SkyViewDrawingTest, FeetOnlyUnflippedOnTheScreenOutOfChartViewInTallFrames)
{
    struct Case {
        bool feet;
        std::int32_t flip;
        bool chart;
        std::int16_t height;
        bool drawn;
    };
    // The first case meets every condition for the feet; each of the others breaks just one, so a
    // failure points to the condition that was ignored.
    const Case cases[] = {
        {true, kCmdFlipNone, false, 400, true},      {false, kCmdFlipNone, false, 400, false},
        {true, kCmdFlipVertical, false, 400, false}, {true, kCmdFlipNone, true, 400, false},
        {true, kCmdFlipNone, false, 320, false},
    };
    // The shell measures the pictures' heights at start.
    application_.groundPictureHeight = 160;
    application_.observerPictureHeight = 160;
    for (const Case& test : cases) {
        LWindow& window = MakeLargeWindow();
        TSkyView& view = MakeView(window, 150.0, true, 500, test.height);
        view.SetFlipMode(test.flip);
        state_->GetSkyOptions().chartView = test.chart;
        // Looking down, so that the nadir lies in the frame.
        view.GetProjection()->SetGazeDirection(state_->GetReferenceFrames()->GetFrameCode(),
                                               SphericalPosition(3.0, -1.4, 1.0), false);
        // Drawing once with the flag cleared and once with it set leaves the feet as the only
        // difference. When the case has no feet, the flag stays clear and the two images must
        // match.
        state_->GetSkyOptions().ClearFeetFlag();
        view.DrawThroughImage(kDrawFull);
        const QImage without = platform::BackingImageOf(*window.GetHostWindow()).copy();
        if (test.feet) {
            state_->GetSkyOptions().SetFeetFlag();
        }
        view.DrawThroughImage(kDrawFull);
        const QImage with = platform::BackingImageOf(*window.GetHostWindow()).copy();

        const DrawingDifference difference = Differences(without, with, ViewRect(view));
        EXPECT_EQ(difference.inside > 100, test.drawn)
            << test.feet << " " << test.flip << " " << test.chart << " " << test.height;
        EXPECT_EQ(difference.outside, 0);
        if (test.drawn) {
            SavePng(with, "unit-feet.png");
            LongPoint nadir;
            ASSERT_TRUE(view.GetProjection()->OrientationVectorToScreen(kGazeStraightDown, nadir));
            std::int16_t id = 0;
            std::int16_t offset = 0;
            state_->GetViewingLocation()->GetObserverPicture(id, offset);
            // The picture's top row, counted from the nadir: with the nadir at row 210, a height
            // of 400 and an offset of 100, it is 210 + 200 - 100 = 310.
            const std::int32_t top = nadir.v + test.height / 2 - offset;
            platform::ToolboxPoint topLeft {static_cast<std::int16_t>(top), static_cast<std::int16_t>(nadir.h)};
            view.LocalToPortPoint(topLeft);
            // Nothing of the picture above its top row.
            const QRect above(0, 0, with.width(), topLeft.v);
            EXPECT_EQ(Differences(without, with, above).inside, 0);
        }
        // Each case builds its own window, and neither reference may be used from here on.
        delete &window;
        state_->GetSkyOptions().chartView = false;
    }
}

} // namespace
