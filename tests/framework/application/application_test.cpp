/*
 * Drives the application's event loop from a scripted event source and checks what each pass does:
 * idle time, waiting, menu updates, error reports, deferred destruction, and the reaction to
 * suspend and resume. A loop test queues one callback per pass and then calls Run; a callback sets
 * the state that the rest of its own pass acts on, and a DoQuit in the last one ends the loop. The
 * periodicals and the application note the source's pass number whenever they are called, and the
 * expectations after Run compare those lists. The fixture clears the commander globals around each
 * test, since they outlive it.
 */
#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "framework/application/application.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "framework/windows/window_layering.h"
#include "platform/application_state.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/support/fake_application_shell.h"

namespace {

// Records the passes in which it ran.
class PassRecorder : public LPeriodical {
public:
    explicit PassRecorder(const ScriptedEventSource& source) : source_(source) {}
    // The counter is read at the moment of the call; the expectations count the first pass as 1.
    void SpendTime(const platform::ToolboxEvent&) override { passes.push_back(source_.passes); }
    std::vector<int> passes;

private:
    const ScriptedEventSource& source_;
};

class TestApplication : public LApplication {
public:
    explicit TestApplication(const ScriptedEventSource& source) : source_(source) {}

    void UpdateMenus() override { menuPasses.push_back(source_.passes); }
    void ShowErrorAlert(const LPascalString255& text) override
    {
        // The text is noted before the possible throw, so an alert that fails still appears in the
        // list.
        alerts.emplace_back(text.Text());
        if (failInAlert) {
            platform::ThrowCode(platform::kErrBadParameter);
        }
    }

    std::vector<int> menuPasses;
    std::vector<std::string> alerts;
    bool failInAlert = false;

private:
    // A reference only: the fixture's source has to outlive the application.
    const ScriptedEventSource& source_;
};

class RunLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state source is installed before the application is built and removed after it is
        // destroyed, so the application does not outlive the source it may be using.
        platform::SetApplicationStateSourceForTesting(&state_);
        gDefaultSuperCommander = nullptr;
        // If this fails, the test body is skipped but TearDown still runs, with app_ still null.
        ASSERT_TRUE(resources_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        app_ = std::make_unique<TestApplication>(source_);
    }
    void TearDown() override
    {
        // The suspended state is not part of the fixture, so it has to be ended here or the next
        // test would start suspended.
        if (IsSuspended()) {
            // A test may end while the program is suspended.
            ResumeWindows();
        }
        app_.reset();
        resources_.Close();
        // Cleared only after the application is gone, so that neither the default super commander
        // nor the target is left pointing at it.
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
    }

    platform::ManualApplicationState state_;
    FakeApplicationShell shell_;
    ScriptedEventSource source_;
    std::unique_ptr<TestApplication> app_;
    alert_fixtures::OpenedResourceFile resources_;
};

// One pass of the loop: the first five fields are its input, the last three what the pass has to
// do with it.
struct PassCase {
    bool message;
    bool continuousIdle;
    std::int32_t sleepUnit;
    bool raiseFlag;
    bool onDuty;
    // Expected.
    bool idlers;
    // The expected wait is sixteen times the sleep unit: 6 gives 96 and 2 gives 32. A pass with a
    // message, with continuous idling or with a unit of 0 does not wait at all.
    std::int32_t wait;    // -1: none
    // An update needs both the raised flag and the application on duty. Rows 6 and 7 raise the
    // flag while another commander is on duty and expect none.
    bool menus;
};

TEST_F(RunLoop, PassesFollowTheTable)
{
    const std::vector<PassCase> cases = {
        // message, continuous, unit, flag, duty -> idlers, wait, menus
        {true, false, 6, true, true, false, -1, true},
        {false, false, 6, false, true, true, 96, false},
        {false, true, 6, true, true, true, -1, true},
        {false, false, 0, false, true, true, -1, false},
        {false, false, 2, true, true, true, 32, true},
        {true, false, 6, true, false, false, -1, false},
        {false, false, 6, true, false, true, 96, false},
        {true, true, 6, false, true, false, -1, false},
    };
    LCommander loner(nullptr);
    // Keeps the default super commander from being the local loner, whatever its constructor did.
    gDefaultSuperCommander = nullptr;
    PassRecorder idler(source_);
    PassRecorder repeater(source_);
    idler.StartIdling();
    repeater.StartRepeating();
    for (const PassCase& c : cases) {
        // The captured c refers to the element inside cases, not to a loop-local copy, so it is
        // still valid when Run calls the callback later.
        source_.Add(c.message, [this, &c, &loner] {
            shell_.continuousIdle = c.continuousIdle;
            app_->SetSleepTime(c.sleepUnit);
            LCommander::SwitchTarget(c.onDuty ? static_cast<LCommander*>(app_.get()) : &loner);
            // Set after the switch of target, so the row's value stands even if switching touched
            // the flag.
            LCommander::SetUpdateCommandStatus(c.raiseFlag);
        });
    }
    // The ninth pass carries a message, so the idler gets no time in it, while the repeater still
    // does. No menu update is expected either.
    source_.Add(true, [this] {
        LCommander::SwitchTarget(app_.get());
        app_->DoQuit(platform::MakeFourCC("ask "));
    });
    app_->Run();

    const int passes = static_cast<int>(cases.size()) + 1;
    // Fatal on a mismatch, because the loop below indexes waits by pass number.
    ASSERT_EQ(source_.passes, passes) << "the loop ends after the pass in which DoQuit succeeded";
    EXPECT_EQ(app_->GetState(), LApplication::kStateQuitting);
    std::vector<int> idlePasses;
    // The update at the start of Run is noted as pass 0, since the source has not counted a pass
    // yet.
    std::vector<int> menuPasses {0};    // once when Run starts
    for (int pass = 1; pass <= static_cast<int>(cases.size()); ++pass) {
        const PassCase& c = cases[static_cast<std::size_t>(pass - 1)];
        SCOPED_TRACE(pass);
        EXPECT_EQ(source_.waits[static_cast<std::size_t>(pass - 1)], c.wait);
        if (c.idlers) {
            idlePasses.push_back(pass);
        }
        if (c.menus) {
            menuPasses.push_back(pass);
        }
    }
    EXPECT_EQ(idler.passes, idlePasses);
    std::vector<int> everyPass;
    for (int pass = 1; pass <= passes; ++pass) {
        everyPass.push_back(pass);
    }
    EXPECT_EQ(repeater.passes, everyPass);
    EXPECT_EQ(app_->menuPasses, menuPasses);
}

TEST_F(RunLoop, CommandsAndTheirStatus)
{
    struct StatusCase {
        std::int32_t command;
        bool enabled;
        const char* name;
    };
    for (const StatusCase& c : {StatusCase {101, true, ""}, StatusCase {110, true, ""},
                                StatusCase {111, false, "Can\x92t Undo"}, StatusCase {112, false, ""}}) {
        SCOPED_TRACE(c.command);
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // the check.
        bool enabled = !c.enabled;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        app_->ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(name.Text(), c.name);
    }
    // A synthetic number is negative, with the menu in the upper 16 bits and the item in the
    // lower: menu 128, item 3 is -(8388608 + 3) = -8388611.
    EXPECT_TRUE(app_->ProcessCommand(-((128 << 16) + 3), nullptr)) << "menu 128 is swallowed";
    EXPECT_FALSE(app_->ProcessCommand(-((700 << 16) + 3), nullptr)) << "menu 700 ends unhandled";
    EXPECT_FALSE(app_->ProcessCommand(4321, nullptr));
}

// Pass 1 fails and is reported by an alert. Pass 2 makes alerts fail, so in pass 3 both the error
// -108 and the alert's own error -50 go to stderr. Pass 4 lets alerts work again and throws an
// exception without a code, which is reported as 'asrt'. Pass 5 still runs and quits.
TEST_F(RunLoop, FailuresAreReportedAndTheLoopGoesOn)
{
    source_.Add(true, [] { platform::ThrowCode(platform::kErrFileNotFound); });
    source_.Add(true, [this] { app_->failInAlert = true; });
    source_.Add(true, [] { throw std::bad_alloc(); });
    source_.Add(true, [this] {
        app_->failInAlert = false;
        throw std::runtime_error("plain");
    });
    source_.Add(true, [this] { app_->DoQuit(platform::MakeFourCC("ask ")); });
    testing::internal::CaptureStderr();
    app_->Run();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(source_.passes, 5);
    const std::string text = "The last action could not be completed because an error occurred.";
    EXPECT_EQ(app_->alerts, (std::vector<std::string> {text + " (-43)", text + " (-108)", text + " ('asrt')"}));
    EXPECT_NE(errors.find("error -43 while handling scripted event\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("error -108 while handling scripted event\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the error alert failed: error -50\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("error 'asrt' while handling scripted event\n"), std::string::npos) << errors;
}

TEST_F(RunLoop, AFailureOutsideTheRunningStateShowsNoAlert)
{
    // DoQuit has already ended the running state when the error is thrown, so the failure is
    // written to stderr but not shown.
    source_.Add(true, [this] {
        app_->DoQuit(platform::MakeFourCC("ask "));
        platform::ThrowCode(platform::kErrFileNotFound);
    });
    testing::internal::CaptureStderr();
    app_->Run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(app_->alerts.empty());
    EXPECT_NE(errors.find("error -43"), std::string::npos);
}

class Tracked {
public:
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST_F(RunLoop, DeferredDestructionAfterTheOutermostPass)
{
    platform::EnsureWidgetApplication();
    bool destroyed = false;
    // Starts as true, so the test also fails if the second callback never runs.
    bool destroyedDuringPass = true;
    // A QPointer becomes null when its object is destroyed, which lets the second pass see the
    // deletion without touching freed memory.
    QPointer<QObject> peer = new QObject;
    source_.Add(true, [&] {
        platform::DeferDelete(new Tracked(destroyed));
        peer->deleteLater();
    });
    source_.Add(true, [&] {
        // True here means that the object was still alive when the second pass began, although the
        // first had ended.
        destroyedDuringPass = !destroyed;
        EXPECT_TRUE(peer.isNull()) << "Qt's deferred deletes are flushed after the pass";
        app_->DoQuit(platform::MakeFourCC("ask "));
    });
    app_->Run();
    EXPECT_FALSE(destroyedDuringPass);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(platform::DeferredDestructionCount(), 0u);
}

TEST_F(RunLoop, ResumeAndSuspendReachTheApplication)
{
    LCommander::SwitchTarget(app_.get());
    // The change takes effect inside SetActive; Run is not needed for it.
    state_.SetActive(false);
    EXPECT_EQ(LCommander::GetTarget(), nullptr) << "suspend drops the target";
    state_.SetActive(true);
    EXPECT_EQ(LCommander::GetTarget(), app_.get()) << "resume restores it";

    // From here on the shell takes the activation changes itself. Its counts of 1 show that the
    // earlier pair, made before this flag was set, was not passed to it as handled.
    shell_.handlesActivation = true;
    state_.SetActive(false);
    state_.SetActive(true);
    EXPECT_EQ(shell_.suspends, 1);
    EXPECT_EQ(shell_.resumes, 1);
    EXPECT_EQ(LCommander::GetTarget(), app_.get()) << "the program's application handles them itself";
}

} // namespace
