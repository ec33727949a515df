/*
 * Checks which keys make the program tell a window again where the mouse rests, as the cursor
 * shape may depend on them. Two windows are used: the mouse is placed over one and the keys are
 * sent to the other, so the test can tell the window under the mouse from the one receiving keys.
 * The mouse move must come first, since it decides which window counts as being under the mouse.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <vector>

#include "host_test_support.h"
#include "platform/input_events.h"

namespace {

using host_test::HostTest;

// Records where its window was told the mouse rests.
struct CursorClient final : host_test::RecordingClient {
    std::vector<platform::ToolboxPoint> moves;
    void MouseMoved(platform::ToolboxPoint portPoint, const platform::ToolboxEvent&) override
    {
        moves.push_back(portPoint);
    }
};

void SendKey(QWidget* receiver, QEvent::Type type, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // sendEvent delivers before it returns, so the event can live on the stack and the recorded
    // moves can be checked right after the call.
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(receiver, &event);
}

class CursorKeysTest : public HostTest {};

TEST_F(CursorKeysTest, ShiftControlAndSpaceReadjustTheCursorOfTheWindowUnderTheMouse)
{
    // The clients are declared before the windows that point to them, so the windows are destroyed
    // first.
    CursorClient underMouse;
    CursorClient withFocus;
    auto sky = MakeWindow(host_test::DocumentSpec({100, 100, 300, 250}), &underMouse);
    auto palette = MakeWindow(host_test::DocumentSpec({400, 100, 500, 200}), &withFocus);
    QWidget* skyClient = platform::ClientWidgetOf(*sky);
    QWidget* paletteClient = platform::ClientWidgetOf(*palette);

    const QPoint at(30, 20);
    QMouseEvent move(QEvent::MouseMove, at, skyClient->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(skyClient, &move);
    ASSERT_EQ(platform::HostUnderMouse(), sky.get());
    // Drops what the mouse move itself reported.
    underMouse.moves.clear();

    struct Case {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers held;
        bool readjusts;
    };
    const Case cases[] = {
        {Qt::Key_Shift, "", Qt::ShiftModifier, true},
        {Qt::Key_Control, "", Qt::ControlModifier, true},
        {Qt::Key_Space, " ", Qt::NoModifier, true},
        {Qt::Key_A, "a", Qt::NoModifier, false},
        {Qt::Key_Alt, "", Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            underMouse.moves.clear();
            // A press carries its own modifier, a release none, since the key is already up by
            // then.
            SendKey(paletteClient, type, c.key, c.text, type == QEvent::KeyPress ? c.held : Qt::NoModifier);
            if (c.readjusts) {
                ASSERT_EQ(underMouse.moves.size(), 1U) << c.key << " " << type;
                // The point arrives in the window's own coordinates, the same (30, 20) as in the
                // mouse move: h is x and v is y.
                EXPECT_EQ(underMouse.moves[0].h, at.x());
                EXPECT_EQ(underMouse.moves[0].v, at.y());
            } else {
                EXPECT_TRUE(underMouse.moves.empty()) << c.key << " " << type;
            }
            EXPECT_TRUE(withFocus.moves.empty()) << "the window with the keyboard focus is not under the mouse";
        }
    }
}

} // namespace
