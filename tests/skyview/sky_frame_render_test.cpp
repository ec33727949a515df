#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_status_panes.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

constexpr std::int16_t kFrameRenderTemplate = 3110;
// The band around the sky view: the frame colour's grey.
constexpr int kFrameRenderBandGrey = 0x44;

class SkyFrameRenderTest : public SkyViewFixture {
protected:
    // A frame filling a window of that content size, painted.
    const QImage& PaintFrame(std::int16_t width, std::int16_t height)
    {
        windows_.AddTemplate({kFrameRenderTemplate, {40, 40, static_cast<std::int16_t>(40 + height),
                                                     static_cast<std::int16_t>(40 + width)}, 0, 0, "Sky", 0});
        auto* window = new LWindow(SkyViewWindows::Info(kFrameRenderTemplate, 2));
        window->Show();
        SPaneInfo info = window_test::PaneFrame(*window, -1, -1, static_cast<std::int16_t>(width + 2),
                                                static_cast<std::int16_t>(height + 2));
        info.bindings = {true, true, true, true};
        gDefaultSuperCommander = window;
        frame_ = new TSkyFrameView(info, SViewInfo {}, *state_, 0.3, 3.1, -1.0);
        frame_->FinishCreate();
        window->UpdatePort();
        return platform::BackingImageOf(*window->GetHostWindow());
    }

    static void Save(const QImage& image, const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skywindow" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
    }

    static bool IsBandGrey(QRgb pixel)
    {
        return qRed(pixel) == kFrameRenderBandGrey && qGreen(pixel) == kFrameRenderBandGrey
            && qBlue(pixel) == kFrameRenderBandGrey;
    }

    TSkyFrameView* frame_ = nullptr;
};

TEST_F(SkyFrameRenderTest, FrameDrawsSkyBandAndStatusStripWideAndNarrow)
{
    auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    surface->SetLatitude(0.9);
    surface->SetName("Greenwich Observatory");
    state_->SetViewingLocation(std::move(surface));
    // An evening in January: a night sky over the ground.
    state_->GetTimeFlow()->SetJulianDay(2451545.4, false);
    struct Case {
        const char* file;
        std::int16_t width;
        std::int16_t height;
    };
    const Case cases[] = {{"frame-narrow.png", 360, 300}, {"frame-wide.png", 800, 500}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const QImage& image = PaintFrame(test.width, test.height);
        ASSERT_FALSE(image.isNull());
        Save(image, test.file);
        // The content starts one pixel inside the frame: the sky view at
        // (2, 2) in the window, its band two pixels wide around it.
        const int viewRight = 2 + test.width + 2 - 21;
        const int viewBottom = 2 + test.height + 2 - 22;
        EXPECT_TRUE(IsBandGrey(image.pixel(1, test.height / 2)));
        EXPECT_TRUE(IsBandGrey(image.pixel(viewRight, test.height / 2)));
        EXPECT_TRUE(IsBandGrey(image.pixel(test.width / 2, viewBottom)));
        // The night sky above the horizon is dark, never the frame's grey.
        const QRgb sky = image.pixel(test.width / 2, test.height / 4);
        EXPECT_FALSE(IsBandGrey(sky));
        EXPECT_LT(qRed(sky) + qGreen(sky) + qBlue(sky), 150);
        // The status strip: the panes' backgrounds are light.
        const QRgb strip = image.pixel(3, test.height - 3);
        EXPECT_GT(qRed(strip) + qGreen(strip) + qBlue(strip), 450);
        // The panes' texts stay inside them: nothing dark right of the
        // strip's panes, where the horizontal bar lies.
        const int stripRight = test.width + 2 < TSkyFrameView::kNarrowFrameWidth ? 41 : 266;
        int dark = 0;
        for (int v = test.height - 16; v < test.height; ++v) {
            for (int h = stripRight; h < stripRight + 60; ++h) {
                const QRgb pixel = image.pixel(h, v);
                dark += qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 300 ? 1 : 0;
            }
        }
        EXPECT_EQ(dark, 0);
        delete frame_->GetContainingWindow();
    }
}

} // namespace
