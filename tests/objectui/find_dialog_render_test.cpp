#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/controls/edit_field.h"
#include "framework/controls/popup_menu.h"
#include "framework/windows/window.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "platform/qt/host_window_qt.h"
#include "tests/objectui/finder_fixture.h"

namespace {

class FindDialogRenderTest : public FinderFixture {};

// Whether some pixel of the rectangle (left, top, width, height) of the
// image passes the test.
template <typename Test>
bool FindDialogAnyPixel(const QImage& image, int left, int top, int width, int height, Test test)
{
    for (int y = top; y < top + height && y < image.height(); ++y) {
        for (int x = left; x < left + width && x < image.width(); ++x) {
            if (test(QColor(image.pixel(x, y)))) {
                return true;
            }
        }
    }
    return false;
}

// The dialog as the program builds it, with a text, the kind
// "Constellation" and the search spinner turning: written whole to
// test-output/objectui/find-dialog.png for a person to look at; its
// captions' dark text and the spinner's gold dot are found in its image.
TEST_F(FindDialogRenderTest, TheDialogDrawsItsCaptionsAndTheTurningSpinner)
{
    Finder().OpenDialog(View());
    TFindDialog& dialog = Finder().GetFindDialog();
    dialog.GetTextField()->SetDescriptor(LPascalString255("orion"));
    LPopupMenu& kinds = *dialog.GetKindPopup();
    for (std::int16_t item = 1; item <= kinds.CountItems(); ++item) {
        LPascalString255 text;
        kinds.GetItemText(item, text);
        if (std::string(text.Text()) == "Constellation") {
            kinds.SetValue(item);
        }
    }
    ASSERT_NE(kinds.GetValue(), 1) << "the popup holds \"Constellation\"";
    dialog.ShowSpinner();
    for (int frame = 0; frame < 3; ++frame) {
        dialog.SpinSearchIcon();
        ticks_ += TFindDialog::kSpinTicks;
    }
    dialog.UpdatePort();

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / "find-dialog.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(GrabWindowToPng(dialog, path.string())) << path;

    const QImage image = platform::BackingImageOf(*dialog.GetHostWindow()).copy();
    const auto dark = [](const QColor& colour) { return colour.lightness() < 80; };
    const auto gold = [](const QColor& colour) {
        return colour.red() > 180 && colour.green() > 120 && colour.blue() < 110;
    };
    EXPECT_TRUE(FindDialogAnyPixel(image, 13, 13, 35, 19, dark)) << "\"Find\"";
    EXPECT_TRUE(FindDialogAnyPixel(image, 13, 48, 258, 19, dark)) << "\"Name contains or catalogue number is\"";
    EXPECT_TRUE(FindDialogAnyPixel(image, 417, 8, 32, 32, gold)) << "the spinner's bright dot";

    // The end of a search erases the spinner at once, so that the dialog
    // shown again later does not keep its last frame.
    dialog.HideSpinner();
    const QImage after = platform::BackingImageOf(*dialog.GetHostWindow()).copy();
    EXPECT_FALSE(FindDialogAnyPixel(after, 417, 8, 32, 32, gold)) << "the spinner is erased";
}

} // namespace
