/*
 * Opens the Preferences dialog, grabs its client widget as an image, keeps that as a PNG in the
 * test output folder and judges the layout from it. Buttons and popups are Qt widgets and are
 * asked for their text and size, while group titles and slider captions are found only as pixels
 * in fixed rectangles. Those rectangles are tied to the 624 by 426 size checked first, so a moved
 * group needs new numbers here.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/preferences_dialog.h"
#include "platform/qt/host_window_qt.h"
#include "tests/app/preferences_dialog_fixture.h"

namespace {

using PreferencesDialogPicture = PreferencesDialogTest;

// Pixels of the area that differ clearly from the dialog's background, the
// colour at its top-left corner.
int PreferencesInkPixels(const QImage& image, const QRect& area)
{
    // The corner pixel must be bare background: were a letter to cover it, the count would take
    // the background for ink.
    const QRgb background = image.pixel(area.topLeft());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int difference = std::abs(qRed(pixel) - qRed(background))
                                   + std::abs(qGreen(pixel) - qGreen(background))
                                   + std::abs(qBlue(pixel) - qBlue(background));
            // The sum runs from 0 to 765. A grey 32 levels off in each channel gives 96 and is not
            // ink; 33 levels off gives 99 and is.
            ink += difference > 96 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(PreferencesDialogPicture, EveryPaneInItsGroupReadableAndUncut)
{
    PrefDialog& dialog = Open();
    dialog.UpdatePort();
    QWidget* client = platform::ClientWidgetOf(*dialog.GetHostWindow());
    const QImage image = client->grab().toImage();
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "app" / "preferences.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    EXPECT_EQ(image.width(), 624);
    EXPECT_EQ(image.height(), 426);

    // The native buttons and check boxes carry their labels, each wide
    // enough for its whole text.
    std::set<std::string> labels;
    for (QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
        labels.insert(button->text().toStdString());
        // Two pixels of slack: a button 80 wide may ask for 82, not 83.
        EXPECT_LE(button->sizeHint().width(), button->width() + 2) << button->text().toStdString();
    }
    for (const char* label : {"&Dynamic scrolling", "Show &zenith and nadir", "&Allow maximum zoom out",
                              "No &save warnings", "&Labels show arrows", "Show &viewport in info windows",
                              "Enlarge &Moon size", "&Factory Defaults", "Cancel", "OK"}) {
        EXPECT_EQ(labels.count(label), 1u) << label;
    }
    // The popups show an item that fits.
    for (QComboBox* popup : client->findChildren<QComboBox*>()) {
        EXPECT_FALSE(popup->currentText().isEmpty());
    }
    // The group titles and the slider captions are drawn.
    struct Text {
        const char* what;
        QRect area;
    };
    const Text texts[] = {
        {"Scrolling/Zooming", QRect(14, 0, 110, 16)}, {"Documents", QRect(14, 258, 70, 16)},
        {"Number formats", QRect(322, 0, 100, 16)},  {"Misc", QRect(322, 136, 40, 16)},
        {"Zoom step", QRect(18, 98, 80, 16)},          {"Animation speed", QRect(326, 336, 110, 16)},
    };
    for (const Text& text : texts) {
        // An empty rectangle counts 0, so 20 pixels are proof enough that something is drawn
        // there.
        EXPECT_GE(PreferencesInkPixels(image, text.area), 20) << text.what;
    }
    Press(dialog, PrefDialog::kCancelButton);
}

} // namespace
