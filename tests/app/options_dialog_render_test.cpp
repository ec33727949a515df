#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/clustered_checkbox.h"
#include "platform/qt/host_window_qt.h"
#include "tests/app/options_dialog_fixture.h"

namespace {

constexpr std::int32_t kPictureStarsSetId = 9000;
// The strip above the content in which the pictures show the title, as a
// window frame would.
constexpr int kOptionsTitleStripHeight = 24;

class OptionsDialogPictures : public OptionsDialogFixture {
protected:
    // The dialog as the screen shows it, native controls included, under a
    // strip holding its title.
    static QImage Paint(TOptionsDialog& dialog)
    {
        dialog.UpdatePort();
        const QImage content = platform::ClientWidgetOf(*dialog.GetHostWindow())->grab().toImage();
        QImage framed(content.width(), content.height() + kOptionsTitleStripHeight, QImage::Format_RGB32);
        framed.fill(QColor(0x33, 0x55, 0x88));
        QPainter painter(&framed);
        LPascalString255 title;
        dialog.GetDescriptor(title);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, framed.width(), kOptionsTitleStripHeight), Qt::AlignCenter,
                         QString::fromLatin1(title.Text().data(), static_cast<int>(title.Length())));
        painter.drawImage(0, kOptionsTitleStripHeight, content);
        return framed;
    }
    static void Save(const QImage& image, const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "app" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << name;
    }
    // Dark pixels in the rectangle of the content: drawn text.
    static int InkPixels(const QImage& framed, const QRect& inContent)
    {
        int ink = 0;
        const QRect area = inContent.translated(0, kOptionsTitleStripHeight).intersected(framed.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = framed.pixel(x, y);
                ink += qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 110 ? 1 : 0;
            }
        }
        return ink;
    }
    // The frame of the dialog's pane in its content.
    static QRect PaneRect(TOptionsDialog& dialog, std::int32_t paneId)
    {
        LPane* pane = dialog.FindPaneByID(paneId);
        EXPECT_NE(pane, nullptr) << paneId;
        platform::ToolboxRect frame {};
        if (pane != nullptr) {
            pane->CalcPortFrameRect(frame);
        }
        return QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    }
    // The titles of the dialog's native buttons, each found with ink in
    // its frame.
    static std::vector<std::string> ButtonTitles(TOptionsDialog& dialog, const QImage& framed)
    {
        std::vector<std::string> titles;
        const QWidget* client = platform::ClientWidgetOf(*dialog.GetHostWindow());
        for (const QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
            if (!button->isHidden() && InkPixels(framed, button->geometry()) >= 20) {
                titles.push_back(button->text().toStdString());
            }
        }
        return titles;
    }
    static bool Has(const std::vector<std::string>& titles, const std::string& title)
    {
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }
};

TEST_F(OptionsDialogPictures, TheStarsPanelOfASky)
{
    std::unique_ptr<TSkyState> state = MakeState();
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kPictureStarsSetId);
    // Labels on, so that the panes inside their cluster show enabled.
    dynamic_cast<TClusteredCheckbox&>(PanelPane(*dialog, TOptionsView::kLabelsPane)).GetCheckBox()->SetValue(1);
    const QImage image = Paint(*dialog);
    Save(image, "options-stars.png");

    EXPECT_EQ(image.width(), 420);
    EXPECT_EQ(image.height(), 314 + kOptionsTitleStripHeight);
    const std::vector<std::string> titles = ButtonTitles(*dialog, image);
    for (const char* title : {"Apply", "Cancel", "OK", "Set Colour", "Show stars"}) {
        EXPECT_TRUE(Has(titles, title)) << title;
    }
    // The caption "Options:" left of the popup, which shows "Stars".
    const QRect popup = PaneRect(*dialog, TOptionSetPopup::kPaneID);
    EXPECT_GE(InkPixels(image, QRect(12, 11, popup.left() - 12, 20)), 30) << "the caption";
    const auto* box = qobject_cast<const QComboBox*>(platform::WidgetOf(*dialog->Popup().GetNativeControl()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText().toStdString(), "Stars");
    EXPECT_GE(InkPixels(image, popup), 30) << "the popup's text";
    // The panel's font popup holds the installed families and shows one.
    const auto& fonts = dynamic_cast<TFontPopup&>(PanelPane(*dialog, TOptionsView::kFontPane));
    const auto* fontBox = qobject_cast<const QComboBox*>(platform::WidgetOf(*fonts.GetNativeControl()));
    ASSERT_NE(fontBox, nullptr);
    EXPECT_GT(fontBox->count(), 0);
    EXPECT_FALSE(fontBox->currentText().isEmpty());
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
}

TEST_F(OptionsDialogPictures, TheDefaultOptionsWithoutApply)
{
    TOptionsDialog* dialog = OpenOptions(nullptr);
    ASSERT_NE(dialog, nullptr);
    const QImage image = Paint(*dialog);
    Save(image, "options-default.png");

    LPascalString255 title;
    dialog->GetDescriptor(title);
    EXPECT_EQ(title.Text(), "Default Options");
    const std::vector<std::string> titles = ButtonTitles(*dialog, image);
    EXPECT_TRUE(Has(titles, "Cancel"));
    EXPECT_TRUE(Has(titles, "OK"));
    EXPECT_FALSE(Has(titles, "Apply"));
    // The popup names the set whose panel is shown.
    const auto* box = qobject_cast<const QComboBox*>(platform::WidgetOf(*dialog->Popup().GetNativeControl()));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(dialog->ShownSet(), nullptr);
    EXPECT_FALSE(box->currentText().isEmpty());
    EXPECT_EQ(box->currentText().toStdString(), dialog->ShownSet()->name.Text());
    // The shown panel fills the room between the popup and the buttons.
    EXPECT_GE(InkPixels(image, QRect(0, TOptionsDialog::kPanelTop, 420, 251)), 200);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
}

} // namespace
