/*
 * Checks how the rows of a popup menu's open list are painted. The fixture stores a menu with a
 * separator and one item and builds a popup on it; Row then has the combo box's own item delegate
 * paint one row into an image, without opening the list. The tests compare the pixels of that
 * image with the expected colours.
 */
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "framework/controls/popup_menu.h"
#include "platform/qt/native_child_qt.h"
#include "platform/toolbox_menus.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::WindowFixture;

constexpr std::int16_t kMenu = 310;
constexpr int kRowWidth = 80;
constexpr int kRowHeight = 16;

class PopupRows : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Menus are shared by id, so one left from an earlier test could stand in for the one
        // stored here. They are dropped again after each test for the same reason.
        platform::ForgetToolboxMenus();
        // The id is stored high byte first: 0x01 and 0x36 make 256 + 54 = 310, which must equal
        // kMenu. Each item then adds a length byte, its characters and two zero bytes, so the
        // separator takes 4 bytes.
        Bytes menu {0x01, 0x36, 0, 0, 2};   // id, no title, two items
        for (const std::string item : {"-", "Wide"}) {
            menu.push_back(static_cast<std::uint8_t>(item.size()));
            menu.insert(menu.end(), item.begin(), item.end());
            menu.insert(menu.end(), {0, 0});
        }
        AddResource(platform::MakeFourCC("MENU"), kMenu, menu);
        window_ = new LWindow(Info(window_test::kDocument, 2));
        SPaneInfo info;
        info.width = 200;
        info.height = 20;
        info.superView = window_;
        // Item 2 is selected, as item 1 is the separator.
        popup_ = new LPopupMenu(info, 0, 0, kMenu, 0, 1009, 0, LPascalString255(), 0, 2);
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        platform::ForgetToolboxMenus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One row of the open list as its delegate paints it, on red.
    QImage Row(int index, bool selected)
    {
        auto* combo = static_cast<QComboBox*>(platform::WidgetOf(*popup_->GetNativeControl()));
        QImage image(kRowWidth, kRowHeight, QImage::Format_RGB32);
        // Red is not expected in a painted row, so a red pixel left over marks a place the
        // delegate did not fill.
        image.fill(Qt::red);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kRowWidth, kRowHeight);
        option.palette = combo->palette();
        option.font = combo->font();
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        // Taken from the palette given to the delegate, so the expected colour follows the style
        // in use. rgb() is opaque and can be compared directly with the image's pixels.
        highlight_ = option.palette.color(QPalette::Highlight).rgb();
        combo->itemDelegate()->paint(&painter, option, combo->model()->index(index, 0));
        return image;
    }

    // Pixels of columns from ... to - 1 that are (or, with other, are not)
    // of the colour.
    static int CountInColumns(const QImage& image, int from, int to, QRgb colour, bool other = false)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = from; x < to; ++x) {
                // With other set the comparison is turned round: a white pixel counted against
                // white then adds 0 and a text pixel adds 1.
                count += (image.pixel(x, y) == colour) != other ? 1 : 0;
            }
        }
        return count;
    }

    LWindow* window_ = nullptr;
    LPopupMenu* popup_ = nullptr;
    QRgb highlight_ = 0;
};

TEST_F(PopupRows, ASeparatorIsALineAcrossTheMiddleOfItsRow)
{
    const QImage row = Row(0, false);
    for (int x = 0; x < kRowWidth; ++x) {
        // The line lies at y = 16 / 2 = 8 and spans all 80 columns without a gap. Row 2, well
        // above it, shows that the background is white and not the red underneath.
        EXPECT_EQ(row.pixel(x, kRowHeight / 2), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(row.pixel(x, 2), qRgb(255, 255, 255)) << x;
    }
}

TEST_F(PopupRows, AnItemIsFilledAndItsTextStartsFivePixelsIn)
{
    const QImage plain = Row(1, false);
    // Five columns of 16 pixels make 80, and all must be background.
    EXPECT_EQ(CountInColumns(plain, 0, 5, qRgb(255, 255, 255)), 5 * kRowHeight) << "nothing left of the text";
    EXPECT_EQ(CountInColumns(plain, 0, kRowWidth, qRgb(255, 0, 0)), 0) << "the whole row filled";
    EXPECT_GT(CountInColumns(plain, 5, kRowWidth, qRgb(255, 255, 255), true), 0) << "the text";

    const QImage selected = Row(1, true);
    EXPECT_EQ(CountInColumns(selected, 0, 5, highlight_), 5 * kRowHeight);
    EXPECT_GT(CountInColumns(selected, 5, kRowWidth, highlight_, true), 0) << "the text";
}

} // namespace
