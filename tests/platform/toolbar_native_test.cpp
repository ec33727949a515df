/*
 * Checks NativeToolbar both through its own methods and through the Qt widgets it creates. The
 * helpers at the top find the QToolBar inside the client widget, read a button's icon, send
 * tool-tip events and operate the context menu. Button positions count separators too and match
 * the positions of the QToolBar's actions, so one index serves both sides. The tests cover images,
 * tool tips and the customisation list, whose entries add or remove buttons.
 */
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/bitmap_qt.h"
#include "platform/toolbar_native.h"
#include "tests/platform/host_test_support.h"

namespace {

using host_test::HostTest;

// Cells 0 to 3 exist, so this number is also the first cell index past the strip.
constexpr int kToolbarStripCells = 4;

// A strip of solid cells, each its own colour, so a button's image tells
// which cell it came from.
QRgb ToolbarCellColour(int cell)
{
    // Steps of 80 degrees give hues 0, 80, 160 and 240, far enough apart that no two cells share a
    // colour.
    return QColor::fromHsv(cell * 80, 200, 220).rgb();
}

platform::Bitmap ToolbarTestStrip()
{
    QImage strip(kToolbarStripCells * platform::NativeToolbar::kImageSide, platform::NativeToolbar::kImageSide,
            QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&strip);
    for (int cell = 0; cell < kToolbarStripCells; ++cell) {
        painter.fillRect(cell * platform::NativeToolbar::kImageSide, 0, platform::NativeToolbar::kImageSide,
                platform::NativeToolbar::kImageSide, ToolbarCellColour(cell));
    }
    // Painting has to end before the strip is converted into a bitmap.
    painter.end();
    return platform::BitmapFromQtImage(strip);
}

QToolBar* ToolbarWidget(platform::HostWindow& window)
{
    // The search takes the first QToolBar under the client widget, so a window under test should
    // hold a single toolbar. The result belongs to that widget and is null if there is none.
    return platform::ClientWidgetOf(window)->findChild<QToolBar*>();
}

// The centre pixel of the icon a button shows (ARGB); 0 for a blank one.
QRgb ToolbarIconCentre(platform::HostWindow& window, int index)
{
    const QList<QAction*> actions = ToolbarWidget(window)->actions();
    // The centre is taken from the size actually returned, since the pixmap can differ from the
    // size asked for.
    const QImage image = actions.at(index)->icon().pixmap(platform::NativeToolbar::kImageSide).toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// What a tool-tip event over a button shows, through the button widget;
// kToolbarNoNewTip when the event shows nothing new.
constexpr const char* kToolbarNoNewTip = "(no new tip)";

QString ToolbarTipShown(platform::HostWindow& window, int index)
{
    platform::FrameWidgetOf(window)->show();
    QToolBar* bar = ToolbarWidget(window);
    QWidget* button = bar->widgetForAction(bar->actions().at(index));
    // A known text is planted first. If the event shows nothing, text() still returns it, which
    // tells a refused tip from one that was shown.
    QToolTip::showText(button->mapToGlobal(QPoint(2, 2)), kToolbarNoNewTip, button);
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    // The event goes to the button and not to the bar, as a hovering pointer would send it.
    QApplication::sendEvent(button, &event);
    return QToolTip::text();
}

struct ToolbarMenuEntry {
    QString text;
    bool checked;

    friend bool operator==(const ToolbarMenuEntry&, const ToolbarMenuEntry&) = default;
};

// Opens the toolbar's context menu as a right click does, notes its entries
// and chooses the entry `choose` with the keyboard (or closes it with
// Escape when it is -1).
std::vector<ToolbarMenuEntry> ToolbarMenuChoose(platform::HostWindow& window, int choose)
{
    platform::FrameWidgetOf(window)->show();
    std::vector<ToolbarMenuEntry> entries;
    // Fires inside the menu's own event loop; goes unfired, with the helper,
    // when no menu opens.
    QTimer inMenu;
    inMenu.setSingleShot(true);
    // The captured locals stay valid because sendEvent below does not return until the menu has
    // closed. A failed ASSERT leaves just this lambda, not the helper.
    QObject::connect(&inMenu, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Texts and check marks are copied before the key is sent, so they show the state
            // before the choice takes effect.
            entries.push_back({action->text(), action->isChecked()});
        }
        if (choose >= 0) {
            // Return triggers the active entry, so the wanted one has to be made active first.
            menu->setActiveAction(menu->actions().at(choose));
        }
        QKeyEvent key(QEvent::KeyPress, choose >= 0 ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
    // The timer must be started before the click is sent, because the menu's loop blocks inside
    // sendEvent and nothing after that line could close it.
    inMenu.start(0);
    QToolBar* bar = ToolbarWidget(window);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bar, &click);
    return entries;
}

using NativeToolbarTest = HostTest;

TEST_F(NativeToolbarTest, ButtonsShowTheirCellOfTheStripOrABlankImage)
{
    auto window = MakeWindow();
    platform::NativeToolbar toolbar(*window);
    toolbar.AddButton(10, 2, "Two");
    toolbar.SetImageStrip(ToolbarTestStrip());   // given after a button: it follows
    toolbar.AddSeparator();
    toolbar.AddButton(11, 0, "Zero");
    toolbar.AddButton(12, -1, "None");
    toolbar.AddButton(13, kToolbarStripCells, "Past the strip");
    toolbar.AddButton(14, "Text only");

    EXPECT_EQ(ToolbarIconCentre(*window, 0), ToolbarCellColour(2));
    EXPECT_EQ(ToolbarIconCentre(*window, 2), ToolbarCellColour(0));
    // Both a cell of -1 and one past the strip's end give a fully transparent centre, and so would
    // a missing image.
    EXPECT_EQ(qAlpha(ToolbarIconCentre(*window, 3)), 0);
    EXPECT_EQ(qAlpha(ToolbarIconCentre(*window, 4)), 0);
    // The separator takes up position 1 and reports -1, as does the button added without an image.
    // The button past the strip keeps the index it was given, although nothing can be drawn for
    // it.
    const std::vector<std::int32_t> images {2, -1, 0, -1, kToolbarStripCells, -1};
    for (std::int32_t index = 0; index < toolbar.ButtonCount(); ++index) {
        EXPECT_EQ(toolbar.ButtonImage(index), images[static_cast<std::size_t>(index)]) << index;
    }
    // A separator has command 0.
    EXPECT_EQ(toolbar.ButtonCommand(1), 0);
}

TEST_F(NativeToolbarTest, ToolTipsAreFixedOrAskedAndFollowTheGate)
{
    auto window = MakeWindow();
    platform::NativeToolbar toolbar(*window);
    toolbar.AddButton(111, 3, "Undo");
    toolbar.AddSeparator();
    toolbar.AddButton(102, 5, "New");
    std::string undoText = "Undo Zoom";
    std::vector<std::int32_t> asked;
    // Returning nullopt means the asker has no text of its own, and the button's fixed text is
    // used, as for command 102 below.
    toolbar.SetToolTipAsker([&](std::int32_t command) -> std::optional<std::string> {
        asked.push_back(command);
        return command == 111 ? std::optional<std::string>(undoText) : std::nullopt;
    });

    EXPECT_EQ(toolbar.ButtonToolTip(0), "Undo Zoom");
    EXPECT_EQ(toolbar.ButtonToolTip(1), "");
    EXPECT_EQ(toolbar.ButtonToolTip(2), "New");
    undoText = "Undo Scroll";   // asked again each time, never cached
    EXPECT_EQ(ToolbarTipShown(*window, 0), "Undo Scroll");
    EXPECT_EQ(ToolbarTipShown(*window, 2), "New");
    // The first pair comes from the direct ButtonToolTip calls and the second from the two tip
    // events. The separator between the buttons was never asked about.
    EXPECT_EQ(asked, (std::vector<std::int32_t> {111, 102, 111, 102}));

    bool wanted = false;
    // The gate is consulted when a tip is about to be shown, so changing wanted takes effect
    // without setting the gate again.
    toolbar.SetToolTipGate([&] { return wanted; });
    EXPECT_EQ(toolbar.ToolTipToShow(0), std::nullopt);
    EXPECT_EQ(ToolbarTipShown(*window, 2), kToolbarNoNewTip);
    EXPECT_EQ(toolbar.ButtonToolTip(2), "New");   // the text stays readable
    wanted = true;
    EXPECT_EQ(toolbar.ToolTipToShow(2), "New");
    // An open gate does not give the separator a tip, as it has no text.
    EXPECT_EQ(toolbar.ToolTipToShow(1), std::nullopt);
}

TEST_F(NativeToolbarTest, TheCustomisationMenuAddsAtTheEndAndRemoves)
{
    auto window = MakeWindow();
    platform::NativeToolbar toolbar(*window);
    toolbar.SetImageStrip(ToolbarTestStrip());
    std::vector<std::int32_t> clicked;
    toolbar.SetCommandHandler([&](std::int32_t command) { clicked.push_back(command); });
    toolbar.AddButton(102, 1, "New");
    toolbar.AddSeparator();
    toolbar.AddButton(103, 2, "Open");
    // Each entry holds a command, an image cell and a text that serves both as the menu entry and
    // as the new button's tool tip.
    toolbar.SetCustomisationList({{112, 0, "Cut"}, {102, 1, "New"}, {103, 2, "Open"}, {6124, 3, "Zenith (Z)"}});

    EXPECT_EQ(toolbar.CustomisationMenuTexts(), (std::vector<std::string> {"Cut", "New", "Open", "Zenith (Z)"}));
    // An entry is checked when a button with its command is on the bar: 102 and 103 are, 112 and
    // 6124 are not.
    const std::vector<bool> checkedBefore {false, true, true, false};
    for (std::int32_t entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(toolbar.IsCustomisationEntryChecked(entry), checkedBefore[static_cast<std::size_t>(entry)]) << entry;
    }

    toolbar.ChooseCustomisationEntry(3);   // added at the end with its image and tool tip
    ASSERT_EQ(toolbar.ButtonCount(), 4);
    EXPECT_EQ(toolbar.ButtonCommand(3), 6124);
    EXPECT_EQ(toolbar.ButtonImage(3), 3);
    EXPECT_EQ(toolbar.ButtonToolTip(3), "Zenith (Z)");
    EXPECT_EQ(ToolbarIconCentre(*window, 3), ToolbarCellColour(3));
    EXPECT_EQ(ToolbarTipShown(*window, 3), "Zenith (Z)");
    EXPECT_TRUE(toolbar.IsCustomisationEntryChecked(3));
    // The handler was set before this button existed, so buttons added from the list must use it
    // as well.
    toolbar.ClickButton(3);
    EXPECT_EQ(clicked, (std::vector<std::int32_t> {6124}));

    toolbar.ChooseCustomisationEntry(1);   // removed; the others move up
    // Entry 1 is command 102, the first button. Without it the separator moves to position 0,
    // followed by 103 and 6124.
    ASSERT_EQ(toolbar.ButtonCount(), 3);
    EXPECT_EQ(toolbar.ButtonCommand(0), 0);
    EXPECT_EQ(toolbar.ButtonCommand(1), 103);
    EXPECT_EQ(toolbar.ButtonCommand(2), 6124);
    EXPECT_FALSE(toolbar.IsCustomisationEntryChecked(1));
    // The Qt bar is checked too, since the toolbar's own list could shrink while the widget still
    // showed the old button.
    EXPECT_EQ(ToolbarWidget(*window)->actions().size(), 3);

    // The list has entries 0 to 3, so 4 and -1 lie just outside it and must change nothing.
    toolbar.ChooseCustomisationEntry(4);   // no such entry
    toolbar.ChooseCustomisationEntry(-1);
    EXPECT_EQ(toolbar.ButtonCount(), 3);
}

TEST_F(NativeToolbarTest, TheContextMenuListsTheOffersCheckedWhenPresentAndActsOnTheChoice)
{
    auto window = MakeWindow();
    platform::NativeToolbar toolbar(*window);
    toolbar.AddButton(102, 1, "New");
    EXPECT_TRUE(ToolbarMenuChoose(*window, -1).empty());   // nothing offered: no menu at all

    toolbar.SetCustomisationList({{112, 0, "Cut"}, {102, 1, "New"}});
    const std::vector<ToolbarMenuEntry> entries = ToolbarMenuChoose(*window, 0);
    // Cut is still unchecked here because the entries were noted before it was chosen. Its button
    // appears in the count that follows.
    EXPECT_EQ(entries, (std::vector<ToolbarMenuEntry> {{"Cut", false}, {"New", true}}));
    ASSERT_EQ(toolbar.ButtonCount(), 2);
    EXPECT_EQ(toolbar.ButtonCommand(1), 112);

    // Entry 1 is New, which is on the bar, so choosing it removes the button and leaves 112 alone
    // at position 0.
    ToolbarMenuChoose(*window, 1);
    ASSERT_EQ(toolbar.ButtonCount(), 1);
    EXPECT_EQ(toolbar.ButtonCommand(0), 112);
    ToolbarMenuChoose(*window, -1);   // closed without a choice
    EXPECT_EQ(toolbar.ButtonCount(), 1);
}

} // namespace
