#include "app/program/program_start.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/program/command_line.h"
#include "app/program/main_routine.h"
#include "app/program/program_exit.h"
#include "app/program/program_resources.h"
#include "framework/application/application.h"
#include "framework/ports/toolbox_state.h"
#include "platform/code_exception.h"
#include "platform/critical_message.h"
#include "platform/instance_channel.h"
#include "platform/instance_claim.h"
#include "platform/program_application.h"
#include "skydata/datafolder/data_folder_reading.h"

namespace {

const char* const kAlreadyRunningLine = "Orvanta is already running.";

std::filesystem::path CurrentFolder()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path("/") : folder;
}

// The request that hands the start's document to a running program.
std::string HandOverRequest(const StartCommand& command)
{
    const char* verb = command.request == EStartRequest::kPrint ? "Print" : "Open";
    return std::string(verb) + "(\"" + command.path.string() + "\")";
}

// How often, and how far apart, a start that lost the socket to another
// start tries to hand its document over while that one comes up.
constexpr int kHandOverAttempts = 20;
constexpr auto kHandOverPause = std::chrono::milliseconds(100);

// The hand-over of the start's document to the program that holds the
// socket; a program that binds it but does not listen yet is tried again.
platform::HandOverResult HandOverWithRetries(const StartCommand& command, std::string& reason)
{
    platform::HandOverResult result = platform::HandOverResult::kNoServer;
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(kHandOverPause);
        }
        result = platform::HandOverToRunningInstance(HandOverRequest(command), reason);
        if (result != platform::HandOverResult::kNoServer) {
            break;
        }
    }
    return result;
}

// Binding the single-instance socket decides which start runs: the one that
// claims it goes on starting (its server takes the claim), and a start that
// finds it held hands its document to that program, or, without a document,
// ends. Answers the status to end with, or none to go on starting.
std::optional<int> LeaveToRunningProgram(const StartCommand& command, platform::InstanceClaim& claim)
{
    std::string reason;
    if (claim.Claim(platform::InstanceSocketPath(), reason) != platform::InstanceClaimResult::kHeldByAnother) {
        return std::nullopt;
    }
    if (command.request == EStartRequest::kNewDocument) {
        std::fprintf(stderr, "%s\n", kAlreadyRunningLine);
        return 0;
    }
    switch (HandOverWithRetries(command, reason)) {
    case platform::HandOverResult::kTaken:
        return 0;
    case platform::HandOverResult::kRefused:
        std::fprintf(stderr, "orvanta: the running program refused %s: %s\n", command.path.c_str(), reason.c_str());
        return 1;
    case platform::HandOverResult::kNoServer:
        // The program that held the socket has gone: this start runs.
        break;
    }
    return std::nullopt;
}

// The program once the start command is known: the resource file, its
// menus, then the main routine.
int RunWithResources(const StartCommand& command, const ProgramStartHooks& hooks)
{
    const ProgramResourceFile resources(gProgramDataFolder());
    if (!resources.IsOpen()) {
        platform::ShowCriticalMessage(kStartupFailureCaption, kMissingResourceFileText);
        return 1;
    }
    if (const std::optional<std::string> problem = CheckMenuResources()) {
        platform::ShowCriticalMessage(kStartupFailureCaption, *problem);
        return 1;
    }
    SetProgramIconFromResources();
    ProgramExitTrap exitTrap;
    try {
        RunMainRoutine(command, hooks);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const platform::CodeException& failure) {
        WriteFailureLine(failure.Code(), "the start-up");
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvanta: the start-up failed: %s\n", failure.what());
        return 1;
    }
    return exitTrap.StatusAfterRun();
}

} // namespace

int RunOrvantaProgram(int argc, char** argv, const ProgramStartHooks& hooks)
{
    const std::vector<std::string> arguments = platform::MakeProgramApplication(argc, argv);
    const StartCommand parsed = ParseStartCommand(arguments, CurrentFolder());
    int status = kUsageStatus;
    if (parsed.request == EStartRequest::kUsage) {
        std::fprintf(stderr, "%s\n", kUsageLine);
    } else {
        const StartCommand command = CheckStartPath(parsed);
        platform::InstanceClaim claim;
        if (const std::optional<int> handedOver = LeaveToRunningProgram(command, claim)) {
            status = *handedOver;
        } else {
            // Cleared again after the teardown (a test's own setting is
            // kept).
            const bool toolboxWasActive = gToolboxActive;
            gToolboxActive = true;
            status = RunWithResources(command, hooks);
            gToolboxActive = toolboxWasActive;
        }
    }
    platform::ShutDownProgramApplication();
    return status;
}
