#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "framework/commands/commander.h"
#include "framework/application/event_dispatcher.h"
#include "platform/application_state.h"
#include "platform/four_cc.h"
#include "platform/termination_signals.h"

class LMenuBarRegistry;
class LPascalString255;

// The root of the commander tree and the owner of the program's message
// loop: one pass at a time it takes the pending events, gives idle time to
// the idlers and time to the repeaters, and keeps the menus in step with
// the target, until the user quits.
class LApplication : public LCommander, public LEventDispatcher, private platform::ApplicationStateListener {
public:
    enum State : std::uint8_t {
        kStateStarting = 0,
        kStateRunning = 1,
        kStateQuitting = 2,
    };

    static constexpr std::int32_t kCmdAbout = 101;
    static constexpr std::int32_t kCmdQuit = 110;
    // Synthetic commands of this menu are taken and ignored.
    static constexpr std::int16_t kAppleMenuID = 128;
    // The default sleep unit: 6 x 16 ms.
    static constexpr std::int32_t kDefaultSleepUnit = 6;
    static constexpr std::int32_t kSleepUnitMilliseconds = 16;

    // Joins the default super-commander, becomes gApplication, makes the
    // menu-bar registry over the program's menu bar (unless one exists),
    // sets the colour-drawing feature flag from the platform, and hears the
    // application's foreground and background changes.
    LApplication();
    ~LApplication() override;

    // 101 shows the about box and 110 quits ('ask '); synthetic commands of
    // menu 128 are swallowed.
    bool ObeyCommand(std::int32_t command, void* param) override;
    // 101 and 110 enabled; 111 disabled, "Can’t Undo".
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;

    // The program's start-up action; empty here, and Run does not call it.
    virtual void StartUp();
    // Makes the application the target, updates the menus, sets the state
    // to running and runs passes until the state is quitting. A failure that
    // escapes a pass is reported (standard error, and the stop alert while
    // running) and the loop goes on. A termination signal (SIGTERM, SIGINT,
    // SIGHUP) received while the application lives quits after a pass, the
    // usual way but without asking to save ('no  '), so the clean-up runs.
    virtual void Run();
    // One pass of the loop.
    virtual void ProcessNextEvent();
    // Note alert 200 item 1 between disabling and re-enabling the other
    // windows.
    virtual void ShowAboutBox();
    // Quits when AttemptQuit(option) agrees.
    virtual void DoQuit(platform::FourCC option);

    std::uint8_t GetState() const { return state_; }
    std::int32_t GetSleepTime() const { return sleepUnit_; }
    void SetSleepTime(std::int32_t unit) { sleepUnit_ = unit; }

protected:
    // Reports a failure that escaped a pass: stops the installed busy
    // cursor, writes one line on standard error (code and origin), then,
    // while running and no such alert is up, shows the error alert. A
    // failure inside the alert goes to standard error only.
    virtual void ReportLoopFailure(std::exception_ptr failure);
    // The error alert: layout 3092 with the given text (STR# 10030 item 27
    // and the code).
    virtual void ShowErrorAlert(const LPascalString255& text);

private:
    // Resumes or suspends, unless the program's application does it itself.
    void ApplicationStateChanged(bool active) override;

    // The registry this application made (it deletes it).
    std::unique_ptr<LMenuBarRegistry> registry_;
    platform::TerminationSignalWatch terminationSignals_;
    // What the running pass is doing, for the failure report.
    const char* handling_ = "";
    std::int32_t sleepUnit_ = kDefaultSleepUnit;
    std::uint8_t state_ = kStateStarting;
    bool errorAlertUp_ = false;
};

// The one line on standard error that reports a failure (its code) that
// escaped while handling what.
void WriteFailureLine(std::int32_t code, const std::string& what);
