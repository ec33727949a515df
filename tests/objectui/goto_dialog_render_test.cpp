#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <filesystem>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/commands/commander.h"
#include "objectui/goto_dialog.h"
#include "platform/deferred_destruction.h"
#include "platform/window_grab.h"
#include "skyview/sky_view.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/tools_palette_fixture.h"

namespace {

// The dialog as it opens over a view aimed at the Orion Nebula (5 h 35.3 m,
// -5° 23'), grabbed with its native fields and buttons.
class GotoDialogPicture : public ToolsPaletteFixture {
protected:
    ~GotoDialogPicture() override
    {
        LCommander::SwitchTarget(app_.get());
        TGotoDialog::DeleteAll();
        platform::DestroyDeferredObjects();
    }
};

TEST_F(GotoDialogPicture, OpensWithTheGazeInItsFields)
{
    TSkyView& view = ActiveView();
    const SphericalPosition nebula {83.825 * kRadiansPerDegree, (-5.0 - 23.0 / 60.0) * kRadiansPerDegree, 1.0};
    view.GetProjection()->SetGazeVector(kFrameEquatorJ2000, VectorToFixed(SphericalToCartesian(nebula)), false);
    TGotoDialog& dialog = *TGotoDialog::Open();
    dialog.UpdatePort();

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / "goto-dialog.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(platform::GrabWindowToPng(*dialog.GetHostWindow(), path.string(), platform::GrabArea::ClientArea))
        << path;
    const QImage grab = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), QSize(380, 142));
    // Text in the caption, in each of the four fields and on "Centre".
    for (const QRect& place : {QRect(13, 13, 200, 19), QRect(167, 49, 52, 16), QRect(239, 49, 52, 16),
                               QRect(167, 68, 52, 16), QRect(239, 68, 52, 16), QRect(302, 116, 66, 16)}) {
        EXPECT_GE(PaletteInkPixels(grab, place), 10) << place.x() << ", " << place.y();
    }
}

} // namespace
