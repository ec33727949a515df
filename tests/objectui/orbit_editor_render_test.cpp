/*
 * Draws whole editors to PNG files, reads them back and counts inked pixels or distinct colours in
 * fixed rectangles. One test opens a shipped planet read-only, the other a new satellite showing
 * its two-line elements. Both check the 610 x 530 image size first, since the rectangles are fixed
 * places in a client area of that size. Lower bounds show that a part was drawn, and a count of
 * zero shows that it is absent.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSet>
#include <QString>

#include <filesystem>
#include <string>

#include "astro/body_ids.h"
#include "framework/controls/edit_field.h"
#include "framework/widgets/index_tab.h"
#include "objectui/element_pane.h"
#include "platform/window_grab.h"
#include "tests/objectui/orbit_editor_fixture.h"
#include "tests/palettes/palette_pixels.h"

namespace {

// Client-area places of the layout: the preview, the read-only icon and
// note, Cancel and Save, and the element page below the style popups.
const QRect kEditorRenderScene(10, 10, 590, 216);
const QRect kEditorRenderIcon(10, 496, 32, 32);
const QRect kEditorRenderNote(50, 498, 360, 30);
const QRect kEditorRenderCancel(436, 500, 76, 20);
const QRect kEditorRenderSave(524, 500, 76, 20);
// Covers rows 282 to 486, as a QRect's bottom is top + height - 1; the empty area checked in the
// two-line test, rows 416 to 481, lies inside it.
const QRect kEditorRenderElementPage(15, 257 + 25, 580, 205);

class OrbitEditorRenderTest : public OrbitEditorFixture {
protected:
    // The editor's client area as drawn, written under test-output/objectui/.
    static QImage Grab(TOrbitEditor& editor, const std::string& name)
    {
        // Pending updates are drawn before the grab, or it could miss the last change.
        editor.UpdatePort();
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / name;
        std::filesystem::create_directories(path.parent_path());
        // ASSERT_TRUE would not compile in a function that returns a value; an unreadable PNG
        // gives a null image, which the callers' size check stops.
        EXPECT_TRUE(platform::GrabWindowToPng(*editor.GetHostWindow(), path.string(), platform::GrabArea::ClientArea))
                << path;
        return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    }
    // How many colours the rectangle holds: a drawn sky has many, an empty
    // one its background's.
    static int Colours(const QImage& image, const QRect& rect)
    {
        QSet<QRgb> colours;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        return static_cast<int>(colours.size());
    }
};

TEST_F(OrbitEditorRenderTest, AShippedBodyShowsItsNoteIconAndOkWithoutCancel)
{
    TOrbitEditor& editor = Open(IdNamed("Mars"), false, true);
    const QImage grab = Grab(editor, "orbit-editor-read-only.png");
    ASSERT_EQ(grab.size(), QSize(610, 530));
    EXPECT_GE(PaletteInkPixels(grab, kEditorRenderIcon), 100) << "the read-only icon";
    EXPECT_GE(PaletteInkPixels(grab, kEditorRenderNote), 150) << "the note";
    EXPECT_GE(PaletteInkPixels(grab, kEditorRenderSave), 20) << "\"OK\"";
    // Two pixels are left off each side, leaving 438 to 509 across and 502 to 517 down, so marks
    // along the edge do not count.
    EXPECT_LE(PaletteInkPixels(grab, kEditorRenderCancel.adjusted(2, 2, -2, -2)), 0) << "no Cancel";
    EXPECT_GE(Colours(grab, kEditorRenderScene), 4) << "the preview";
}

TEST_F(OrbitEditorRenderTest, TheTwoLinePageShowsTheLinesTheButtonAndThePreview)
{
    TOrbitEditor& editor = Open(kEarthId, true, false);
    Choose(editor, TOrbitEditor::kKindPopup, kBodyArtificialSatellite);
    PaneOf<LAGAIndexTab>(editor, TOrbitEditor::kIndexTab).SelectTab(TOrbitEditor::kElementsPage);
    Choose(editor, TOrbitEditor::kStylePopup, kElementStyleTwoLine);
    // Fetched only now, because the style choice replaces the pane that the kind had shown.
    TElementPane* pane = editor.GetElementPane();
    ASSERT_NE(pane, nullptr);
    auto* lineOne = dynamic_cast<LEditField*>(pane->FindPaneByID(kLineOnePane));
    auto* lineTwo = dynamic_cast<LEditField*>(pane->FindPaneByID(kLineTwoPane));
    ASSERT_NE(lineOne, nullptr);
    ASSERT_NE(lineTwo, nullptr);
    // Keep the spacing, as the format goes by columns. Each line ends in a checksum, the digit sum
    // with a minus counted as 1, modulo 10: 171 gives 1 here and 229 gives 9 below.
    lineOne->SetDescriptor(LPascalString255("1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701"));
    lineTwo->SetDescriptor(LPascalString255("2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649"));
    // Hands the message straight to the pane, without a simulated click.
    static_cast<LListener&>(*pane).ListenToMessage(kSetElementsPane, nullptr);
    EXPECT_EQ(beeps_, 0) << "the ISS lines are taken";

    const QImage grab = Grab(editor, "orbit-editor-two-line.png");
    ASSERT_EQ(grab.size(), QSize(610, 530));
    EXPECT_GE(PaletteInkPixels(grab, kEditorRenderElementPage), 600) << "both lines and the button";
    // Below the button the page is empty: nothing is left of the first page
    // or of the AMSAT pane that the kind showed before.
    EXPECT_EQ(PaletteInkPixels(grab, QRect(20, 416, 570, 66)), 0);
    EXPECT_GE(Colours(grab, kEditorRenderScene), 4) << "the preview";
    EXPECT_EQ(PaletteInkPixels(grab, kEditorRenderIcon), 0) << "no read-only icon";
    EXPECT_GE(PaletteInkPixels(grab, kEditorRenderCancel), 20) << "Cancel";
}

} // namespace
