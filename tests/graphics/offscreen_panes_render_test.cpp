/*
 * Renders views and pictures in a host window and compares the window's backing image with what
 * they should show. Whether a view goes through an offscreen image depends on
 * ScopedGraphicsServices being alive, so a test chooses the path by creating it or not. Showing
 * the window and calling UpdatePort brings the drawing into the backing image before it is read.
 */
#include <QImage>

#include <cstdint>
#include <memory>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/picture.h"
#include "framework/panes/offscreen_view.h"
#include "graphics/offscreen_image.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// Draws an asymmetric figure over its frame: red, a blue cross bar near the
// top-left and a green square towards the bottom-right, in local
// coordinates of its scrolled image.
class FigureView : public LOffscreenView {
public:
    using LOffscreenView::LOffscreenView;

    // Measures everything from the local frame, which scrolling moves away from (0, 0), so a wrong
    // origin in the offscreen image shifts the figure. The uneven margins also make a flipped or
    // swapped axis visible.
    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.SetForeColor(TRGBColour {0xFFFF, 0, 0});
        gDrawContext.PaintRect(frame);
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0xFFFF});
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 3), static_cast<std::int16_t>(frame.top + 5));
        gDrawContext.LineTo(static_cast<std::int16_t>(frame.left + 30), static_cast<std::int16_t>(frame.top + 5));
        gDrawContext.SetForeColor(TRGBColour {0, 0xFFFF, 0});
        gDrawContext.PaintRect({static_cast<std::int16_t>(frame.bottom - 15), static_cast<std::int16_t>(frame.right - 20),
                                static_cast<std::int16_t>(frame.bottom - 4), static_cast<std::int16_t>(frame.right - 6)});
    }
};

class OffscreenPanes : public WindowFixture {
protected:
    void AddView(LWindow& window)
    {
        SPaneInfo info;
        info.width = 60;
        info.height = 45;
        info.left = 20;
        info.top = 30;
        info.superView = &window;
        // The image is twice as large as the 60 x 45 frame, which leaves room for the scroll
        // below. The view is attached through info.superView and is not deleted here.
        auto* view = new FigureView(info, SViewInfo {120, 90, 0, 0, 1, 1, 0});
        view->FinishCreate();
        view->ScrollImageTo(7, 4, false);
        window.Show();
    }

    // Gives the top-left of a freshly drawn window, with or without the graphics services. The
    // services are declared before the window so that they outlive it, and copy() makes pixels
    // that remain valid once the window is gone.
    QImage Drawn(bool withImages)
    {
        std::unique_ptr<ScopedGraphicsServices> services;
        if (withImages) {
            services = std::make_unique<ScopedGraphicsServices>();
        }
        LWindow window(Info(kDocument, 2));
        AddView(window);
        window.UpdatePort();
        return platform::BackingImageOf(*window.GetHostWindow()).copy(0, 0, 100, 90);
    }
};

TEST_F(OffscreenPanes, AViewDrawsThroughARealImageTheSamePixelsAsDirectly)
{
    const QImage direct = Drawn(false);
    const QImage offscreen = Drawn(true);
    // Guards against two equally blank windows passing the comparison. Position (30, 50) is 10
    // across and 20 down in the frame, clear of the bar on row 5 and of the green square.
    ASSERT_EQ((direct.pixel(30, 50) & 0xFFFFFF), 0xFF0000u) << "the view drew";
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            // The top byte is masked off because just the colours have to agree. Differences are
            // counted, so a mismatch gives one failure and not thousands.
            differing += (direct.pixel(x, y) & 0xFFFFFF) != (offscreen.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(OffscreenPanes, AFailedImageEndsInDrawingDirectly)
{
    const ScopedGraphicsServices services;
    // The next two allocations fail, which leaves the view without an image. It must then draw
    // straight into the window, and red at (30, 50) shows that it did.
    TOffscreenImage::FailAllocationsForTesting(2);
    LWindow window(Info(kDocument, 2));
    AddView(window);
    window.UpdatePort();
    // Cleared before the check so that no leftover failure reaches a later test.
    TOffscreenImage::FailAllocationsForTesting(0);
    EXPECT_EQ(platform::BackingImageOf(*window.GetHostWindow()).pixel(30, 50) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(OffscreenPanes, APictureShowsItsPictureScaledIntoItsFrame)
{
    const ScopedGraphicsServices services;
    platform::FileSpec spec;
    spec.path = ORVANTA_GRAPHICS_PICTURES_FILE;
    // The file has to be open before the picture looks up resource 128, and it is closed after the
    // inner block has destroyed the window and its picture.
    const platform::FileRef pictures = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(pictures, 0);
    {
        LWindow window(Info(kDocument, 2));
        SPaneInfo info;
        info.width = 80;   // twice the picture's 40 x 20
        info.height = 40;
        info.left = 10;
        info.top = 20;
        info.userCon = LPicture::kUserConScaledPicture;
        info.superView = &window;
        auto* picture = new LPicture(info, SViewInfo {80, 40, 0, 0, 1, 1, 0}, 128);
        picture->FinishCreate();
        window.Show();
        window.UpdatePort();
        const QImage& image = platform::BackingImageOf(*window.GetHostWindow());
        EXPECT_EQ(image.pixel(12, 22) & 0xFFFFFF, 0xFF0000u) << "the marked corner, top-left";
        // The 4 x 4 red block becomes 8 x 8 at double size, covering columns 10 to 17 and rows 20
        // to 27. So (16, 26) is still red and (19, 29) is past it.
        EXPECT_EQ(image.pixel(16, 26) & 0xFFFFFF, 0xFF0000u) << "scaled to 8 x 8";
        EXPECT_NE(image.pixel(19, 29) & 0xFFFFFF, 0xFF0000u);
        // The last pixel of the frame: 10 + 80 - 1 = 89 and 20 + 40 - 1 = 59. The tolerance leaves
        // room for blending during scaling.
        const QRgb far = image.pixel(89, 59);
        EXPECT_NEAR(qGreen(far), 190, 12) << "the bottom-right of the pattern";
        EXPECT_NEAR(qBlue(far), 234, 12);
        // Column 90 and row 60 are the first ones outside the frame, so they catch a picture drawn
        // one pixel too large.
        EXPECT_EQ(image.pixel(90, 40) & 0xFFFFFF, 0xFFFFFFu) << "nothing beyond the frame";
        EXPECT_EQ(image.pixel(30, 60) & 0xFFFFFF, 0xFFFFFFu);
    }
    platform::CloseResourceFile(pictures);
}

} // namespace
