/*
 * Tests TrackPopupMenuAt in two ways. With a ScriptedPopupAnswer alive no user is needed: the
 * script gives the answer and records what was asked. Without one a real QMenu runs its own event
 * loop, so the work on it is queued beforehand with a timer and happens inside the call. The
 * fixture installs a menu handler throughout, to show that a popup's choice comes back only as the
 * return value.
 */
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "platform/installed.h"
#include "platform/popup_menu.h"
#include "platform/qt/text_encoding_qt.h"
#include "tests/platform/host_test_support.h"
#include "tests/support/menu_items.h"

namespace {

using menu_items::MenuOf;
using menu_items::Opening;
using menu_items::Plain;
using menu_items::Separator;
using platform::PopupAlignment;
using platform::ToolboxPoint;

// Notes every call: the popup must never reach it.
struct PopupMenuHandlerSpy final : platform::MenuHandler {
    int calls = 0;
    void MenuOpening(platform::Menu&) override { ++calls; }
    void ItemChosen(platform::Menu&, std::int32_t) override { ++calls; }
};

// Notes the presses and releases its window is told of.
struct PopupMenuClickSpy final : host_test::RecordingClient {
    int ups = 0;
    void MouseUp(platform::MouseButton, ToolboxPoint, const platform::ToolboxEvent&) override { ++ups; }
};

// "Wide" (1), a separator, "Narrow" (3, grayed), "Current" (4, checked) and
// "More" opening "Deep" (6) and "Gone" (7, grayed).
platform::MenuRef PopupMenuSample()
{
    return MenuOf({Plain("Wide", 1), Separator(), Plain("Narrow", 3, platform::kMenuItemGrayed),
                   Plain("Current", 4, platform::kMenuItemChecked),
                   Opening("More", MenuOf({Plain("Deep", 6), Plain("Gone", 7, platform::kMenuItemGrayed)}))});
}

class PopupMenuTest : public host_test::HostTest {
protected:
    PopupMenuHandlerSpy handler_;
    // Declared after handler_ and so destroyed before it, which keeps the installed pointer from
    // outliving the handler.
    platform::ScopedInstall<platform::MenuHandler> installed_ {&handler_};
};

TEST_F(PopupMenuTest, TheScriptedFormAnswersWhatAUserCouldChooseAndRecordsEachPopup)
{
    const platform::MenuRef menu = PopupMenuSample();
    struct Case {
        std::int32_t command;
        std::int32_t answer;
    };
    const Case cases[] = {
        {1, 1}, {4, 4}, {6, 6},  // plain, checked, in a submenu
        {3, 0}, {7, 0},          // grayed items are never chosen
        {0, 0}, {2, 0}, {99, 0}, // a dismissal, the separator's place, no such item
    };
    // The starting 0 is replaced before each call in the loop.
    platform::ScriptedPopupAnswer script(0);
    for (const Case& c : cases) {
        script.SetCommand(c.command);
        EXPECT_EQ(platform::TrackPopupMenuAt(menu, {40, 30}, PopupAlignment::kBottomAligned), c.answer) << c.command;
    }
    {
        // A second script takes over while it lives and keeps its own record, hence the single
        // entry below.
        platform::ScriptedPopupAnswer inner(1);
        EXPECT_EQ(platform::TrackPopupMenuAt(menu, {5, 6}, PopupAlignment::kBelowRight), 1) << "the newest answers";
        ASSERT_EQ(inner.Shown().size(), 1U);
        EXPECT_EQ(inner.Shown()[0].screenPoint, (ToolboxPoint {5, 6}));
        EXPECT_EQ(inner.Shown()[0].alignment, PopupAlignment::kBelowRight);
    }
    EXPECT_EQ(platform::TrackPopupMenuAt(nullptr, {0, 0}, PopupAlignment::kBelowRight), 0);
    ASSERT_EQ(script.Shown().size(), std::size(cases) + 1);
    EXPECT_EQ(script.Shown()[0].menu, menu);
    EXPECT_EQ(script.Shown()[0].screenPoint, (ToolboxPoint {40, 30}));
    EXPECT_EQ(script.Shown()[0].alignment, PopupAlignment::kBottomAligned);
    // With the inner script gone, the outer one is in force again.
    EXPECT_EQ(platform::ScriptedPopupAnswer::Current(), &script);
    EXPECT_EQ(handler_.calls, 0);
}

// What the real popup showed, seen from inside its loop.
struct ShownPopupMenu {
    QRect geometry;
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    std::vector<bool> checked;
};

// Once the popup's loop runs: notes what it shows, then works it.
void WhenThePopupShows(ShownPopupMenu& shown, std::function<void(QMenu&)> work)
{
    // The call that opens the popup blocks until it closes, so this must be queued first; the
    // timer fires once the popup's loop runs. The record is held by reference and must outlive
    // that loop, while the work is moved in because the parameter is gone by then.
    QTimer::singleShot(0, [&shown, work = std::move(work)] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failure here leaves only the timer's function, not the test that queued it.
        ASSERT_NE(popup, nullptr);
        shown.geometry = popup->geometry();
        for (const QAction* action : popup->actions()) {
            // A separator is noted as "-", so that it keeps its place in the lists.
            shown.texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            shown.enabled.push_back(action->isEnabled());
            shown.checked.push_back(action->isChecked());
        }
        work(*popup);
    });
}

// The index counts separators too, so in the sample menu 2 is "Narrow" and 3 is "Current". Press
// and release are both sent directly to the popup, wherever the real pointer is.
void ClickPopupAction(QMenu& popup, int index)
{
    const QPoint at = popup.actionGeometry(popup.actions().at(index)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, popup.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
    // The held buttons are those after the event: left for the press, none for the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, popup.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &release);
}

void PressEscapeInPopup(QMenu& popup)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&popup, &escape);
}

TEST_F(PopupMenuTest, TheRealPopupShowsTheModelAndAnswersTheClickedItem)
{
    ShownPopupMenu shown;
    WhenThePopupShows(shown, [](QMenu& popup) { ClickPopupAction(popup, 3); });
    // The point is vertical first: 300 down and 200 across, which is QPoint(200, 300) below.
    EXPECT_EQ(platform::TrackPopupMenuAt(PopupMenuSample(), {300, 200}, PopupAlignment::kBelowRight), 4);
    EXPECT_EQ(shown.texts, (std::vector<std::string> {"Wide", "-", "Narrow", "Current", "More"}));
    // The separator counts as enabled in Qt; only "Narrow" is not.
    EXPECT_EQ(shown.enabled, (std::vector<bool> {true, true, false, true, true}));
    EXPECT_EQ(shown.checked, (std::vector<bool> {false, false, false, true, false}));
    EXPECT_EQ(shown.geometry.topLeft(), QPoint(200, 300)) << "below and to the right of the point";
    EXPECT_EQ(handler_.calls, 0);
}

TEST_F(PopupMenuTest, TheRealPopupAnswersZeroWhenDismissedOrAGrayedItemIsClicked)
{
    ShownPopupMenu shown;
    // A click on a grayed item leaves the popup open, so Escape is needed to end its loop. Had the
    // click chosen the item, the answer would be 3.
    WhenThePopupShows(shown, [](QMenu& popup) {
        ClickPopupAction(popup, 2);
        PressEscapeInPopup(popup);
    });
    EXPECT_EQ(platform::TrackPopupMenuAt(PopupMenuSample(), {300, 200}, PopupAlignment::kBottomAligned), 0);
    EXPECT_EQ(shown.geometry.left(), 200);
    // Top plus height, because QRect::bottom() is one less than the edge meant here.
    EXPECT_EQ(shown.geometry.top() + shown.geometry.height(), 300) << "its bottom at the point";
    // Nothing is queued to close a popup this time, so the call has to return by itself.
    EXPECT_EQ(platform::TrackPopupMenuAt(platform::Menu::Create(), {300, 200}, PopupAlignment::kBelowRight), 0)
        << "an empty menu shows nothing";
    EXPECT_EQ(handler_.calls, 0);
}

TEST_F(PopupMenuTest, TheClickThatDismissesThePopupReachesNoWindow)
{
    // Declared before the window, so that it is still there when the window is destroyed.
    PopupMenuClickSpy client;
    auto window = MakeWindow(host_test::DocumentSpec({400, 100, 700, 300}), &client);
    QWidget* frame = platform::FrameWidgetOf(*window);
    frame->show();
    // A widget has a window handle only once its native window exists, so the frame is shown
    // first.
    QWindow* handle = frame->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint inside = platform::ClientWidgetOf(*window)->mapTo(frame, QPoint(100, 100));
    // A control: the same click at the same point must arrive when no popup is open, or the empty
    // record at the end would mean nothing.
    QTest::mouseClick(handle, Qt::LeftButton, {}, inside);
    ASSERT_EQ(client.downs.size(), 1U) << "a click without a popup reaches the window";
    ASSERT_EQ(client.ups, 1);
    // Forgets the control click, so the final checks count only what happens from the popup on.
    client.downs.clear();
    client.ups = 0;

    ShownPopupMenu shown;
    // The press goes to the window behind, not to the popup, and ends the popup's loop with 0.
    WhenThePopupShows(shown, [handle, inside](QMenu&) { QTest::mousePress(handle, Qt::LeftButton, {}, inside); });
    EXPECT_EQ(platform::TrackPopupMenuAt(PopupMenuSample(), {50, 50}, PopupAlignment::kBelowRight), 0);
    // The release comes after the popup has closed, when it could reach the window as a release
    // without a press; events still queued are delivered before the check.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inside);
    QApplication::processEvents();
    EXPECT_TRUE(client.downs.empty());
    EXPECT_EQ(client.ups, 0);
}

} // namespace
