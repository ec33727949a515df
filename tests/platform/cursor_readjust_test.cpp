/*
 * Checks that the window under the mouse is told its position again on request, and that Space
 * counts as held while the keyboard repeats it. The fixture puts the mouse over one window and
 * sends all keys to the other. Both tests rely on the program's shared key state, which the key
 * events change and TearDown clears.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <vector>

#include "host_test_support.h"
#include "platform/cursor_readjust.h"
#include "platform/input_events.h"
#include "platform/key_map.h"

namespace {

using host_test::HostTest;

// Records where its window was told the mouse rests, and with which modifiers.
struct ReadjustedClient final : host_test::RecordingClient {
    // The two lists grow together, so the same index belongs to the same call; clear both to keep
    // it so.
    std::vector<platform::ToolboxPoint> moves;
    std::vector<std::uint16_t> modifiers;
    void MouseMoved(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event) override
    {
        moves.push_back(portPoint);
        modifiers.push_back(event.modifiers);
    }
};

class CursorReadjustTest : public HostTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before any window is made and taken down last.
        HostTest::SetUp();
        sky_ = MakeWindow(host_test::DocumentSpec({100, 100, 300, 250}), &underMouse_);
        palette_ = MakeWindow(host_test::DocumentSpec({400, 100, 500, 200}), &withFocus_);
        QWidget* skyClient = platform::ClientWidgetOf(*sky_);
        QMouseEvent move(QEvent::MouseMove, kAt, skyClient->mapToGlobal(kAt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(skyClient, &move);
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // window under the mouse for granted.
        ASSERT_EQ(platform::HostUnderMouse(), sky_.get());
        underMouse_.moves.clear();
        underMouse_.modifiers.clear();
    }

    void TearDown() override
    {
        // The first test presses Shift and never releases it; without this the key would still
        // count as held in the next test.
        platform::ReleaseAllInput();
        HostTest::TearDown();
    }

    void SendKey(QEvent::Type type, Qt::Key key, const char* text, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        // This longer constructor is needed for the auto-repeat flag; the three zeros are the
        // native key codes, which are not used here.
        QKeyEvent event(type, key, modifiers, 0, 0, 0, QString::fromLatin1(text), autoRepeat);
        QApplication::sendEvent(platform::ClientWidgetOf(*palette_), &event);
    }

    const QPoint kAt {30, 20};
    // The clients come before the windows in this class, so the windows, which point to them, are
    // destroyed first.
    ReadjustedClient underMouse_;
    ReadjustedClient withFocus_;
    std::unique_ptr<platform::HostWindow> sky_;
    std::unique_ptr<platform::HostWindow> palette_;
};

TEST_F(CursorReadjustTest, OnRequestTheWindowUnderTheMouseIsToldWhereItRestsWithTheHeldModifiers)
{
    SendKey(QEvent::KeyPress, Qt::Key_Shift, "", Qt::ShiftModifier);
    // The Shift press may itself report the position, so its records are dropped and only the
    // direct request is counted.
    underMouse_.moves.clear();
    underMouse_.modifiers.clear();

    platform::ReadjustCursorUnderPointer();
    ASSERT_EQ(underMouse_.moves.size(), 1U);
    // The point's first field is vertical, so y comes before x: {20, 30} for the mouse at (30,
    // 20).
    EXPECT_EQ(underMouse_.moves[0], (platform::ToolboxPoint {static_cast<std::int16_t>(kAt.y()), static_cast<std::int16_t>(kAt.x())}));
    EXPECT_NE(underMouse_.modifiers[0] & platform::kModifierShift, 0);
    EXPECT_TRUE(withFocus_.moves.empty()) << "the window with the keyboard focus is not under the mouse";
}

TEST_F(CursorReadjustTest, SpaceStaysHeldThroughTheAutoRepeatReleasesOfTheXServer)
{
    SendKey(QEvent::KeyPress, Qt::Key_Space, " ", Qt::NoModifier);
    ASSERT_TRUE(platform::IsKeyDown(platform::KeyName::kSpace));
    underMouse_.moves.clear();

    // X repeats a held key as a release and a press, both marked auto-repeat.
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The modifiers are empty and only the last argument marks the release as a repeat, which
        // is all that tells it from the real one below.
        SendKey(QEvent::KeyRelease, Qt::Key_Space, " ", Qt::NoModifier, true);
        EXPECT_TRUE(platform::IsKeyDown(platform::KeyName::kSpace)) << repeat;
        EXPECT_TRUE(underMouse_.moves.empty()) << "the cursor does not follow a release that is a repeat";
        SendKey(QEvent::KeyPress, Qt::Key_Space, " ", Qt::NoModifier, true);
        EXPECT_TRUE(platform::IsKeyDown(platform::KeyName::kSpace)) << repeat;
        // The repeated press is not checked for moves; its records are dropped so that the next
        // release starts from an empty list.
        underMouse_.moves.clear();
    }

    SendKey(QEvent::KeyRelease, Qt::Key_Space, " ", Qt::NoModifier);
    EXPECT_FALSE(platform::IsKeyDown(platform::KeyName::kSpace));
    // The list was emptied at the end of the last repeat, so the single move comes from this
    // release.
    EXPECT_EQ(underMouse_.moves.size(), 1U) << "the real release readjusts the cursor";
}

} // namespace
