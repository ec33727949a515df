/*
 * Runs a real plug-in library with a window of its own and checks what it draws, how clicks reach
 * it and how the window is hidden and shown. The fixture copies the library and its companion into
 * the scratch folder, opens it once more for its exported functions and lets the manager load it.
 * The tests then compare pixels and the front view's centre with the sample's constants, and read
 * from the library itself which calls arrived.
 */
#include "web/plug_in_window.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "platform/qt/host_window_qt.h"
#include "platform/shared_library.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/web/plug_in_sky_fixture.h"
#include "tests/web/plugins/window_sample.h"
#include "web/dll_plug_in.h"
#include "web/plug_in.h"

namespace {

// The sample window plug-in, with its companion, loaded by the program's
// manager from a scratch "Plug-ins" folder over a sky with a front view.
class PlugInWindowRender : public PlugInSkyTest {
protected:
    PlugInWindowRender()
    {
        View();
        for (const char* file : {"window.plug", "window.plug.qtr"}) {
            std::filesystem::copy_file(std::filesystem::path(ORVANTA_TEST_PLUGIN_DIR) / file,
                                       folder_.PlugInsFolder() / file);
        }
        // Opened from the copy, the same path the manager loads, since a library opened from
        // another path would have counters of its own.
        std::string error;
        EXPECT_TRUE(symbols_.Open(folder_.PlugInsFolder() / "window.plug", error)) << error;
        folder_.Load();
        plugIn_ = &PlugIn(0);
        // Null when the plug-in has no window of this type, so each test asserts on it before use.
        window_ = dynamic_cast<TPlugInWindow*>(plugIn_->GetWindow());
    }

    std::uint32_t ContentPixel(int h, int v)
    {
        // Carries out the drawing still due, so the pixel read is the current one. The mask then
        // drops the alpha byte: 0xFF102030 becomes 0x102030.
        window_->UpdatePort();
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(h, v) & 0xFFFFFFu;
    }
    std::int64_t Drawings() const
    {
        // The symbol comes without a type, so the cast has to repeat the exported function's
        // signature exactly; the compiler cannot check it.
        return reinterpret_cast<std::int64_t (*)()>(symbols_.Symbol("WindowSampleDrawings"))();
    }
    platform::ToolboxPoint LastClick() const
    {
        platform::ToolboxPoint point;
        // The vertical coordinate goes first, as in ToolboxPoint.
        reinterpret_cast<void (*)(std::int16_t*, std::int16_t*)>(symbols_.Symbol("WindowSampleLastClick"))(
            &point.v, &point.h);
        return point;
    }
    std::uint64_t Token() const
    {
        return reinterpret_cast<std::uint64_t (*)()>(symbols_.Symbol("WindowSampleToken"))();
    }
    // The front view's centre, equatorial of date.
    Vector3 Centre()
    {
        FixedVector3 centre;
        View().GetProjection()->GetGazeVector(kFrameEquatorOfDate, centre);
        return FixedToVector(centre);
    }
    bool WindowItemChecked()
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        folder_.Manager().FindCommandStatus(WindowCommand(), enabled, usesMark, mark, name);
        return enabled && usesMark && mark != 0;
    }
    std::int32_t WindowCommand() const { return TDllPlugIn::kWindowCommandBase + plugIn_->GetIndex(); }

    platform::SharedLibrary symbols_;
    // Neither this pointer nor the next is owned here, and neither may be used once the folder is
    // unloaded.
    TPlugIn* plugIn_ = nullptr;
    TPlugInWindow* window_ = nullptr;
};

TEST_F(PlugInWindowRender, TheWindowShowsThePlugInsDrawingAndHandsItTheClicks)
{
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(window_->IsFloating());
    EXPECT_EQ(window_->GetContentRectOnScreen(),
              (platform::ToolboxRect {kWindowSampleTop, kWindowSampleLeft, kWindowSampleTop + kWindowSampleHeight,
                                      kWindowSampleLeft + kWindowSampleWidth}));
    EXPECT_EQ(Token(), reinterpret_cast<std::uintptr_t>(window_));
    EXPECT_EQ(ContentPixel(1, 1), kWindowSampleFrameColour);
    EXPECT_EQ(ContentPixel(kWindowSampleWidth - 1, kWindowSampleHeight - 1), kWindowSampleFrameColour);
    EXPECT_EQ(ContentPixel(100, 10), kWindowSampleBand0);
    EXPECT_EQ(ContentPixel(100, kWindowSampleHeight - 10), kWindowSampleBand3);

    // A click in the left half: the plug-in gets the local point and asks
    // for its window to be drawn again, which brings the draw call again.
    const Vector3 centreBefore = Centre();
    const std::int64_t drawings = Drawings();
    ClickWindowAt(*window_, 60, 50);
    EXPECT_EQ(LastClick(), (platform::ToolboxPoint {50, 60})) << "the click in the window's local coordinates";
    // Reading the pixel also carries out the redraw asked for by the click, so the drawing count
    // is compared only after it.
    EXPECT_EQ(ContentPixel(60, 50), kWindowSampleMarkColour);
    EXPECT_GT(Drawings(), drawings) << "the redraw byte brings the draw call";
    EXPECT_NEAR(Centre().x, centreBefore.x, 1e-9) << "no request from the left half";
    EXPECT_TRUE(GrabWindowToPng(*window_, std::string(ORVANTA_TEST_OUTPUT_DIR) + "/web/plugin-window.png"));

    // A click in the right half also aims the front view at the plug-in's
    // equatorial position.
    ClickWindowAt(*window_, kWindowSampleWidth - 40, 100);
    // A unit vector: comparing components avoids the wrap of right ascension at 2 pi.
    const Vector3 aim = SphericalToCartesian({kWindowSampleAimRightAscension, kWindowSampleAimDeclination, 1.0});
    const Vector3 centre = Centre();
    EXPECT_NEAR(centre.x, aim.x, 1e-4);
    EXPECT_NEAR(centre.y, aim.y, 1e-4);
    EXPECT_NEAR(centre.z, aim.z, 1e-4);
}

TEST_F(PlugInWindowRender, TheCloseBoxHidesItTheWindowItemAndThePalettesShowIt)
{
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(WindowItemChecked());
    window_->AttemptClose();
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(plugIn_->GetWindow(), window_) << "closing only hides the window";
    EXPECT_FALSE(WindowItemChecked());
    EXPECT_TRUE(folder_.Manager().ObeyCommand(WindowCommand()));
    EXPECT_TRUE(window_->IsVisible());

    // The window is visible at this point, so the manager has something to hide and then to bring
    // back.
    folder_.Manager().HideFloatingWindows();
    EXPECT_FALSE(window_->IsVisible());
    folder_.Manager().ShowFloatingWindows();
    EXPECT_TRUE(window_->IsVisible());
}

} // namespace
