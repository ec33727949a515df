#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>
#include <string>
#include <vector>

#include "platform/accelerators.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "platform/key_filter.h"
#include "tests/platform/host_test_support.h"
#include "tests/platform/input_test_support.h"

namespace {

// Takes command 111 and the dialog key Return, and refuses every other; all
// go to the shared log, as do the key records dispatched to the window.
class KeptAcceleratorsRouter final : public platform::KeyRouter {
public:
    explicit KeptAcceleratorsRouter(std::vector<std::string>& log) : log_(log) {}
    bool DialogKey(const platform::ToolboxEvent& event) override
    {
        const auto character = event.message & platform::kCharacterMask;
        log_.push_back("dialog " + std::to_string(character));
        return character == 13;
    }
    bool AcceleratorCommand(std::int32_t command) override
    {
        log_.push_back("command " + std::to_string(command));
        return command == 111;
    }
    bool WindowClaimsChord(const platform::ToolboxEvent& event) override
    {
        return claimedCharacter != 0 && (event.message & platform::kCharacterMask) == claimedCharacter
               && (event.modifiers & platform::kModifierControl) != 0;
    }

    // The character of the chord the active window claims; 0 for none.
    std::uint32_t claimedCharacter = 0;

private:
    std::vector<std::string>& log_;
};

class KeptAccelerators : public host_test::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        platform::SetAcceleratorTable({{111, "Ctrl+Z"}, {222, "F3"}});
        platform::EnsureKeyFilter();
        window_ = MakeWindow();
        // After the window, which connects the window system's dispatcher.
        platform::SetInputDispatcher([this](const platform::InputRecord& record) {
            if (record.action == platform::InputAction::kKeyDown) {
                log_.push_back("key " + std::to_string(record.event.message & platform::kCharacterMask));
            }
        });
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        window_.reset();
        platform::SetInputDispatcher({});
        platform::SetAcceleratorTable({});
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
        HostTest::TearDown();
    }

    void Post(int qtKey, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QCoreApplication::postEvent(platform::ClientWidgetOf(*window_),
                                    new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, QString::fromLatin1(text)));
    }

    std::vector<std::string> log_;
    KeptAcceleratorsRouter router_ {log_};
    platform::ScopedInstall<platform::KeyRouter> installRouter_ {&router_};
    std::unique_ptr<platform::HostWindow> window_;
};

TEST_F(KeptAccelerators, RunAfterThePollLoopInOrderWithTheOtherKeys)
{
    Post(Qt::Key_A, "a");
    Post(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    Post(Qt::Key_F3, "");
    Post(Qt::Key_B, "b");
    static_cast<void>(platform::StillDown());
    EXPECT_TRUE(log_.empty()) << "no command runs inside the loop";
    EXPECT_TRUE(platform::EventAvail(platform::kKeyDownMask, nullptr));

    // Back in the event loop: the command 222 does not take F3, which then
    // reaches the window as a key (character 16, a function key).
    QCoreApplication::processEvents();
    EXPECT_EQ(log_, (std::vector<std::string> {"key 97", "command 111", "command 222", "key 16", "key 98"}));

    // Outside a loop the command runs at once.
    log_.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(platform::ClientWidgetOf(*window_), &press);
    EXPECT_EQ(log_, (std::vector<std::string> {"command 111"}));
}

TEST_F(KeptAccelerators, DialogKeysWaitForTheEndOfThePollLoopToo)
{
    Post(Qt::Key_A, "a");
    Post(Qt::Key_Escape, "\x1b");
    Post(Qt::Key_Return, "\r");
    Post(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    static_cast<void>(platform::StillDown());
    EXPECT_TRUE(log_.empty()) << "no dialog key is offered inside the loop";

    // Escape is refused, so it reaches the window; Return is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(log_, (std::vector<std::string> {"key 97", "dialog 27", "key 27", "dialog 13", "command 111"}));
}

TEST_F(KeptAccelerators, AKeptCommandStillRunsWhenItsWindowIsGone)
{
    Post(Qt::Key_A, "a");
    Post(Qt::Key_Escape, "\x1b");
    Post(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    static_cast<void>(platform::StillDown());
    window_.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(log_, (std::vector<std::string> {"command 111"})) << "a dialog key of a window that is gone offers nothing";
}

// A claimed chord is no command: it reaches the window as its key record,
// kept in order during a poll loop like any other key.
TEST_F(KeptAccelerators, AChordTheWindowClaimsReachesItAsAKey)
{
    router_.claimedCharacter = 26;
    Post(Qt::Key_A, "a");
    Post(Qt::Key_Z, "\x1a", Qt::ControlModifier);
    Post(Qt::Key_F3, "");
    static_cast<void>(platform::StillDown());
    QCoreApplication::processEvents();
    EXPECT_EQ(log_, (std::vector<std::string> {"key 97", "key 26", "command 222", "key 16"}));

    log_.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(platform::ClientWidgetOf(*window_), &press);
    EXPECT_EQ(log_, (std::vector<std::string> {"key 26"}));
}

} // namespace
