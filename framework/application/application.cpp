/*
 * Runs the program's event loop and answers its base commands. Run repeats ProcessNextEvent until
 * DoQuit has set the quitting state, which the loop tests only between passes, so a quit command
 * lets its own pass finish. Each pass keeps the name of its current stage in handling_, and
 * ReportLoopFailure reads it when an exception escapes. Foreground and background changes arrive
 * from the platform by a separate call and are turned into resume and suspend records for the
 * dispatcher's handlers.
 */
#include "framework/application/application.h"

#include <cstdio>
#include <string>

#include "framework/ports/application_shell.h"
#include "framework/ports/busy_cursor.h"
#include "framework/windows/alerts.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "framework/core/support_routines.h"
#include "framework/windows/window_layering.h"
#include "platform/application_state.h"
#include "platform/cursors.h"
#include "platform/deferred_destruction.h"
#include "platform/event_pump.h"
#include "platform/feature_query.h"
#include "platform/host_guard.h"
#include "platform/toolbox_event_codes.h"

namespace {

constexpr std::int16_t kAboutList = 200;
constexpr std::int16_t kErrorOccurredIndex = 27;

// The record of a resume or suspend.
platform::ToolboxEvent SuspendResumeEvent(bool resume)
{
    platform::ToolboxEvent event = platform::MakeNullToolboxEvent();
    event.kind = platform::kOSEvent;
    // The event code sits in the top byte of the message; the two records differ only in the
    // resume flag.
    event.message = (kOSEventSuspendResume << 24) | (resume ? kOSEventResumeFlag : 0);
    return event;
}

} // namespace

LApplication::LApplication()
{
    gApplication = this;
    // With a registry already in place registry_ stays null, so this application never deletes one
    // it did not make.
    if (gMenuBarRegistry == nullptr) {
        registry_ = std::make_unique<LMenuBarRegistry>();
    }
    std::int32_t response = 0;
    const bool known = platform::QueryFeature(platform::kFeatureDrawing, response) == platform::kNoError;
    // A failed query counts as no colour drawing, whatever the response holds.
    SetFeatureFlag(kFeatureColorDrawing, known && response != 0);
    platform::Installed<platform::ApplicationStateListener>::Install(this);
}

LApplication::~LApplication()
{
    platform::Installed<platform::ApplicationStateListener>::Remove(this);
}

bool LApplication::ObeyCommand(std::int32_t command, void* param)
{
    std::int16_t menu = 0;
    std::int16_t item = 0;
    if (IsSyntheticCommand(command, menu, item)) {
        return menu == kAppleMenuID || LCommander::ObeyCommand(command, param);
    }
    switch (command) {
    case kCmdAbout:
        ShowAboutBox();
        return true;
    case kCmdQuit:
        // The command counts as obeyed even when AttemptQuit refuses and the program goes on.
        DoQuit(platform::MakeFourCC("ask "));
        return true;
    default:
        return LCommander::ObeyCommand(command, param);
    }
}

void LApplication::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                     LPascalString255& name)
{
    switch (command) {
    case kCmdAbout:
    case kCmdQuit:
        enabled = true;
        return;
    case kCmdUndo:
        enabled = false;
        name.AssignIndexedString(151, 1);
        return;
    default:
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
}

void LApplication::StartUp()
{
}

void LApplication::Run()
{
    SwitchTarget(this);
    platform::InitCursor();
    // ProcessNextEvent clears the update request as it begins, so one made before the loop would
    // be lost; the menus are brought up to date directly.
    UpdateMenus();
    state_ = kStateRunning;
    while (state_ != kStateQuitting) {
        // The try stands inside the loop, so a failure costs the rest of its pass and not the
        // program.
        try {
            ProcessNextEvent();
            // Whoever sends the signal waits for the end, and may end the
            // process by force soon: no question is asked, so nothing is
            // saved.
            if (terminationSignals_.TakeRequest()) {
                DoQuit(platform::MakeFourCC("no  "));
            }
        } catch (...) {
            ReportLoopFailure(std::current_exception());
        }
        // A pass that threw skipped its own reset. This must follow ReportLoopFailure, which still
        // needs the stage.
        handling_ = "";
        platform::DestroyDeferredObjects();
    }
}

void LApplication::ProcessNextEvent()
{
    // Cleared first, so that the test at the end of the pass sees only requests made during it.
    SetUpdateCommandStatus(false);
    handling_ = "events";
    const bool taken = platform::PumpPendingEvents();
    const platform::ToolboxEvent event = platform::CurrentToolboxEvent();
    if (!taken) {
        handling_ = "idle time";
        UseIdleTime(event);
        // Reached only when no event was taken. The default unit gives a wait of 6 x 16 = 96 ms; a
        // unit of zero or less, or an idler wanting continuous time, skips it. The repeaters below
        // still get the record copied before the wait.
        if (!WantsContinuousIdle() && sleepUnit_ > 0) {
            handling_ = "events";
            platform::PumpWaitForEvents(kSleepUnitMilliseconds * sleepUnit_);
        }
    }
    handling_ = "repeaters";
    LPeriodical::DevoteTimeToRepeaters(event);
    if (IsOnDuty() && GetUpdateCommandStatus()) {
        handling_ = "menu update";
        UpdateMenus();
    }
    handling_ = "";
}

void LApplication::ShowAboutBox()
{
    DisableOtherWindows(nullptr);
    // The destructor gives the windows back even when the alert throws.
    struct Restore {
        ~Restore() { ActivateTopModalWindow(); }
    } restore;
    ShowNoteAlert(kAboutList, 1, kKeepLayoutText);
}

void LApplication::DoQuit(platform::FourCC option)
{
    if (AttemptQuit(option)) {
        state_ = kStateQuitting;
        // Drops a menu update already asked for in this pass, as the program is ending.
        SetUpdateCommandStatus(false);
    }
}

void WriteFailureLine(std::int32_t code, const std::string& what)
{
    std::fprintf(stderr, "Orvanta: error %s while handling %s\n", platform::CodeText(code).c_str(), what.c_str());
}

void LApplication::ReportLoopFailure(std::exception_ptr failure)
{
    // The failed operation never reached its own stop: the wait cursor goes
    // now, before any alert, and a later operation starts it afresh.
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Stop();
    }
    const std::int32_t code = platform::FailureCode(failure);
    // A failure kept by the pump names the entry point it came through.
    std::string origin = handling_;
    if (origin == "events" && !platform::LastFailureOrigin().empty()) {
        origin = platform::LastFailureOrigin();
    }
    // Empty when the failure came after the pass had reset its stage, for instance from the DoQuit
    // that a termination signal causes.
    if (origin.empty()) {
        origin = "the event loop";
    }
    WriteFailureLine(code, origin);
    // The line above is already written, so a failure while starting, quitting or under an open
    // alert still leaves its trace.
    if (state_ != kStateRunning || errorAlertUp_) {
        return;
    }
    LPascalString255 text(kProgramNotesList, kErrorOccurredIndex);
    text.Append(" (", 2);
    const std::string codeText = platform::CodeText(code);
    text.Append(codeText.data(), static_cast<std::int32_t>(codeText.size()));
    text.AppendChar(')');
    errorAlertUp_ = true;
    // Run calls this from its catch block, where a further exception would leave the loop.
    // Catching it here also makes sure that errorAlertUp_ is reset.
    try {
        ShowErrorAlert(text);
    } catch (...) {
        platform::WriteCallbackFailure(std::current_exception(), "the error alert");
    }
    errorAlertUp_ = false;
}

void LApplication::ShowErrorAlert(const LPascalString255& text)
{
    ShowStopAlert(text);
}

void LApplication::ApplicationStateChanged(bool active)
{
    if (ShellHandledActivation(active)) {
        return;
    }
    if (active) {
        HandleResume(SuspendResumeEvent(true));
    } else {
        HandleSuspend(SuspendResumeEvent(false));
    }
}
