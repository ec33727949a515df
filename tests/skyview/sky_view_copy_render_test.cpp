/*
 * Copies an outlined part of a painted sky view to the clipboard and compares it with pixels taken
 * from the window beforehand. The fixture holds the tick count constant, stops the time flow and
 * counts beeps through a hook. The test's three stages, no area, an area and a missing clipboard,
 * run in this order because each reads the clipboard or the beep count as the earlier ones left
 * it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <filesystem>

#include "astro/time_flow.h"
#include "platform/beep.h"
#include "platform/clipboard_image.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/ticks.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// The picture area of a painted sky view, copied to the clipboard.
class SkyViewCopyTest : public SkyViewFixture {
protected:
    SkyViewCopyTest()
    {
        platform::SetTickSourceForTesting([] { return 9000u; });
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        platform::SetBeepHookForTesting([this] { ++beeps_; });
    }
    ~SkyViewCopyTest() override
    {
        // The hook holds a pointer to this object, so it must be replaced before the object is
        // gone, or a later beep would write through a dangling pointer.
        platform::SetBeepHookForTesting({});
        platform::SetClipboardMissingForTesting(false);
        platform::SetTickSourceForTesting({});
    }

    // The clipboard's picture as 32-bit pixels without alpha.
    static QImage ClipboardPicture()
    {
        return platform::QtImageOf(platform::ClipboardImage()).convertToFormat(QImage::Format_RGB32);
    }

    int beeps_ = 0;
};

TEST_F(SkyViewCopyTest, CopiesTheAreaInsideTheOutlineFromTheBackingImage)
{
    TSkyView& view = MakeShownView();
    // Taken before the outline is drawn and detached with copy(), so later drawing in the window
    // can't change the expected pixels.
    const QImage sky = Paint(view).copy();
    // Something else on the clipboard first, which the copy replaces.
    QImage marker(4, 4, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::red);
    ASSERT_TRUE(platform::PutImageOnClipboard(platform::BitmapFromQtImage(marker)));

    view.CopyPictureArea();
    EXPECT_EQ(ClipboardPicture().size(), QSize(4, 4)) << "no picture area: nothing is copied";

    const platform::ToolboxRect area {30, 40, 130, 200};   // 160 x 100
    view.DrawFeedbackOutline(area);
    view.CopyPictureArea();
    const QImage copied = ClipboardPicture();
    ASSERT_EQ(copied.size(), QSize(158, 98)) << "the outline itself is left out";
    // Each edge moves in by one, so 129 - 31 = 98 rows and 199 - 41 = 158 columns remain.
    platform::ToolboxRect inside = {31, 41, 129, 199};
    view.LocalToPortRect(inside);
    const QImage expected = sky.copy(QRect(inside.left, inside.top, 158, 98)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, expected) << "pixel for pixel the sky under the area";
    EXPECT_EQ(beeps_, 0);

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / "copied-area.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(copied.save(QString::fromStdString(path.string()), "PNG")) << path;

    platform::SetClipboardMissingForTesting(true);
    view.CopyPictureArea();
    EXPECT_EQ(beeps_, 1) << "no clipboard: a beep";
}

} // namespace
