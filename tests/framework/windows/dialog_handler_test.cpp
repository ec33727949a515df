/*
 * Tests dialogs run by a handler and the ready-made caution, note and about alerts, using a script
 * in place of real events. A test queues steps in source_ before it starts a dialog; each pass of
 * the loop takes the next step, whose action looks up the front window and reads its texts,
 * presses a button or closes it. The alert calls return once an answer is recorded, so everything
 * to be seen in an alert must be captured inside a step. The tests also check the super-commander,
 * the wait passed on an idle pass, and that deferred objects outlive a nested loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/alerts.h"
#include "framework/application/application.h"
#include "framework/windows/dialog_handler.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "platform/application_state.h"
#include "platform/deferred_destruction.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/stacking_record.h"
#include "platform/window_system.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/support/fake_application_shell.h"

namespace {

using alert_fixtures::PaneText;
using alert_fixtures::PressButton;

using alert_fixtures::kMessagePane;
// Entries are counted from 1, so 3 and 4 are the button texts "Fine" and "Never", and 5 is the
// empty text.
constexpr std::int16_t kTestTexts = 3000;   // "Message one", "Title one", "Fine", "Never", ""

std::string TitleOf(LWindow& window)
{
    LPascalString255 title;
    window.GetDescriptor(title);
    return std::string(title.Text());
}

// Alerts and dialogs over the window system's stacking record, the test
// layouts and the program's texts, under a framework application.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window system and application state are put in place before the application is
        // created, and the application becomes the target last, once it exists. TearDown deletes
        // it before closing the files and clearing those globals.
        platform::SetWindowSystem(&system_);
        platform::SetApplicationStateSourceForTesting(&state_);
        alert_fixtures::RegisterAlertFixtureClasses();
        gDefaultSuperCommander = nullptr;
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        ASSERT_TRUE(layouts_.Open(ORVANTA_TEST_LAYOUTS_FILE));
        app_ = std::make_unique<LApplication>();
        LCommander::SwitchTarget(app_.get());
    }
    void TearDown() override
    {
        app_.reset();
        layouts_.Close();
        program_.Close();
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
        platform::SetWindowSystem(nullptr);
    }

    // A pass that presses a button of the front dialog.
    void PressLater(std::int32_t button)
    {
        // The front window is looked up when the step runs, not when it is queued, because the
        // dialog may not exist yet.
        source_.Add(true, [button] { EXPECT_TRUE(PressButton(*alert_fixtures::FrontWindow(), button)); });
    }

    platform::StackingRecord system_;
    platform::ManualApplicationState state_;
    ScriptedEventSource source_;
    std::unique_ptr<LApplication> app_;
    alert_fixtures::OpenedResourceFile program_;
    alert_fixtures::OpenedResourceFile layouts_;
};

TEST_F(Dialogs, DoDialogAnswersAMessageOnlyInThePassThatRecordedIt)
{
    LDialogHandler handler(kLayoutGenericCaution, app_.get());
    LWindow& dialog = *handler.GetDialog();
    EXPECT_FALSE(dialog.IsVisible()) << "the caller shows it";
    ASSERT_NE(dialog.GetAttachments(), nullptr) << "the window has an undoer";
    dialog.Show();
    // Each DoDialog call here takes one step. The first presses 900 and returns it; the second
    // does nothing and returns 0, which shows that the recorded message is not reported again.
    PressLater(900);
    source_.Add(false);
    EXPECT_EQ(handler.DoDialog(), 900);
    EXPECT_EQ(handler.DoDialog(), 0);
    EXPECT_EQ(source_.waits[1], -1) << "no program application: no sleep";

    // Only 101 is enabled while it runs; nothing is asked above.
    LCommander::SwitchTarget(&dialog);
    for (const std::int32_t command : {101, 110, 111, 104}) {
        // The flag starts as the opposite of the expected answer, so a handler that left it
        // untouched would fail for every command.
        bool enabled = command != 101;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        handler.ProcessCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, command == 101) << command;
    }
}

TEST_F(Dialogs, ClosingTheDialogWindowRecordsCancelAndHidesIt)
{
    LDialogHandler handler(kLayoutGenericCaution, app_.get());
    LWindow* dialog = handler.GetDialog();
    dialog->Show();
    // The command reaches the window in the middle of the pass, as a press would, and the same
    // DoDialog call must then report it as a cancel.
    source_.Add(true, [dialog] { dialog->ObeyCommand(LCommander::kCmdClose, nullptr); });
    EXPECT_EQ(handler.DoDialog(), LDialogHandler::kMsgCancel);
    ASSERT_EQ(alert_fixtures::FrontWindow(), dialog) << "the window stays until the handler goes";
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(Dialogs, CautionAlertTextsAndAnswers)
{
    struct AlertCase {
        const char* name;
        std::int16_t list;
        std::int16_t messageIndex;
        std::int16_t titleIndex;
        std::int32_t press;    // 104: the close box
        bool answer;
        std::vector<std::string> texts;    // message, OK, Cancel, title
    };
    // kKeepLayoutText as the title index keeps just the layout's title, "Caution". As the list it
    // keeps all four texts, even though title index 2 is given. Message 5 is an empty entry, which
    // replaces the layout's text and does not count as keeping it.
    const std::vector<AlertCase> cases = {
        {"from the list", kTestTexts, 1, 2, 900, true, {"Message one", "Fine", "Never", "Title one"}},
        {"title kept", kTestTexts, 1, kKeepLayoutText, 901, false, {"Message one", "Fine", "Never", "Caution"}},
        {"list kept", kKeepLayoutText, 1, 2, 900, true, {"Caution text", "OK", "Cancel", "Caution"}},
        {"close box", kTestTexts, 5, 2, 104, false, {"", "Fine", "Never", "Title one"}},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        // A pass without an action comes first, so the alert has to go on running until there is
        // an answer.
        source_.Add(false);
        source_.Add(true, [&c, &seen] {
            LWindow& alert = *alert_fixtures::FrontWindow();
            // The texts are read before the press because the alert no longer exists when
            // ShowCautionAlert returns. Capturing by reference works since both steps run inside
            // that call.
            seen = {PaneText(alert, kMessagePane), PaneText(alert, 900), PaneText(alert, 901), TitleOf(alert)};
            if (c.press == 104) {
                alert.ObeyCommand(LCommander::kCmdClose, nullptr);
            } else {
                PressButton(alert, c.press);
            }
        });
        EXPECT_EQ(ShowCautionAlert(c.list, c.messageIndex, c.titleIndex, 3, 4), c.answer);
        EXPECT_EQ(seen, c.texts);
        EXPECT_EQ(LWindow::GetWindowList().Count(), 0) << "the alert is gone";
    }
}

TEST_F(Dialogs, NoteAlertsAndTheAboutBox)
{
    std::vector<std::string> seen;
    const auto look = [&seen] {
        LWindow& alert = *alert_fixtures::FrontWindow();
        seen = {PaneText(alert, kMessagePane), PaneText(alert, 900), TitleOf(alert)};
        PressButton(alert, 900);
    };
    source_.Add(true, look);
    ShowNoteAlertWithButton(kTestTexts, 1, 2, 3);
    EXPECT_EQ(seen, (std::vector<std::string> {"Message one", "Fine", "Title one"}));

    source_.Add(true, look);
    // Entry 2, "Title one", serves as the message here, while the title stays the layout's "Note".
    ShowNoteAlert(kTestTexts, 2, kKeepLayoutText);
    EXPECT_EQ(seen, (std::vector<std::string> {"Title one", "OK", "Note"}));

    source_.Add(true, look);
    EXPECT_TRUE(app_->ProcessCommand(LApplication::kCmdAbout, nullptr));
    EXPECT_EQ(seen, (std::vector<std::string> {"Orvanta", "OK", "Note"}));
}

TEST_F(Dialogs, AlertsRunUnderTheProgramApplicationAndSleepWhenIdle)
{
    LCommander programApplication(app_.get());
    FakeApplicationShell shell;
    shell.program = &programApplication;
    LCommander* superCommander = nullptr;
    source_.Add(false);
    source_.Add(true, [&superCommander] {
        LWindow& alert = *alert_fixtures::FrontWindow();
        // Two steps up are needed: the alert's own super-commander comes between it and the
        // program application.
        superCommander = alert.GetSuperCommander()->GetSuperCommander();
        PressButton(alert, 900);
    });
    ShowNoteAlert(kTestTexts, 1, 2);
    EXPECT_EQ(superCommander, &programApplication);
    // waits[0] belongs to the pass without an action. The same kind of pass waits -1 in the first
    // test, where there is no program application.
    EXPECT_EQ(source_.waits[0], 96) << "an idle modal pass sleeps while the program does not want continuous idle";
}

TEST_F(Dialogs, AModalLoopDestroysNothingDeferred)
{
    bool destroyed = false;
    // Starts as true so that the test fails if the step that reads the flag is not reached.
    bool destroyedInAlert = true;
    struct DeferredFlag {
        bool& flag;
        ~DeferredFlag() { flag = true; }
    };
    // The alert's passes take the two steps after the first.
    source_.Add(true, [&] {
        // The object is queued within a pass of the application's loop, and the alert then runs
        // its own loop inside that same pass.
        platform::DeferDelete(new DeferredFlag {destroyed});
        ShowNoteAlert(kTestTexts, 1, 2);
    });
    source_.Add(false);
    source_.Add(true, [&] {
        // One whole pass of the alert is over at this point, so a modal loop that ran the queue at
        // the end of its passes would already have set the flag.
        destroyedInAlert = destroyed;
        PressButton(*alert_fixtures::FrontWindow(), 900);
    });
    // This step belongs to the outer loop again and quits the application, which lets Run return.
    source_.Add(true, [&] { app_->DoQuit(platform::MakeFourCC("ask ")); });
    app_->Run();
    EXPECT_FALSE(destroyedInAlert);
    EXPECT_TRUE(destroyed);
}

} // namespace
