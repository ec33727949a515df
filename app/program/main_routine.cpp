#include "app/program/main_routine.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/program/program_registrar.h"
#include "app/program/program_services.h"
#include "app/program/splash_window.h"
#include "app/ports/plug_in_host.h"
#include "app/sky_application.h"
#include "palettes/location_dialog.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/text_style.h"
#include "framework/io/layout_presence.h"
#include "framework/panes/pane.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "graphics/pixel_format.h"
#include "objectui/object_ui_services.h"
#include "platform/code_exception.h"
#include "platform/feature_query.h"
#include "platform/file_spec.h"
#include "platform/host_guard.h"
#include "platform/owned_install.h"
#include "platform/paint_pass.h"
#include "platform/window_system.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/sky_data_classes.h"
#include "skyview/sky_document.h"
#include "skyview/sky_options.h"
#include "web/browser_link.h"
#include "web/built_in_plug_ins.h"
#include "web/mouse_info_plug_in.h"
#include "web/orbilink_plug_in.h"
#include "web/plug_in_manager.h"

namespace {

// The splash is the About window's layout without its "Credits..." button,
// captioned with the version text.
constexpr std::int16_t kSplashLayout = 3021;
constexpr std::int32_t kCreditsButton = 900;
constexpr std::int32_t kVersionCaption = static_cast<std::int32_t>(platform::MakeFourCC("Vers"));
// The note that movie recording is unavailable.
constexpr std::int16_t kNoMoviesLayout = 3056;
constexpr std::int16_t kStartupSound = 9031;

// The process-wide sky options for the life of the object.
class GlobalSkyOptions {
public:
    GlobalSkyOptions() { CreateGlobalSkyOptions(); }
    GlobalSkyOptions(const GlobalSkyOptions&) = delete;
    GlobalSkyOptions& operator=(const GlobalSkyOptions&) = delete;
    ~GlobalSkyOptions() { DeleteGlobalSkyOptions(); }
};

// The splash window while it exists, known as gSplashWindow meanwhile.
class Splash {
public:
    Splash()
    {
        if (!LayoutExists(kSplashLayout)) {
            return;
        }
        handler_ = std::make_unique<LDialogHandler>(kSplashLayout, nullptr);
        LWindow* window = handler_->GetDialog();
        if (LPane* credits = window->FindPaneByID(kCreditsButton)) {
            credits->Hide();
        }
        if (LPane* version = window->FindPaneByID(kVersionCaption)) {
            version->SetDescriptor(LPascalString255(kProgramFilesTextsList, kVersionTextItem));
        }
        window->Show();
        window->UpdatePort();
        platform::PaintPendingWindows();
        gSplashWindow = window;
    }
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;
    ~Splash() { Close(); }

    LWindow* Window() const { return handler_ != nullptr ? handler_->GetDialog() : nullptr; }

    // Brings the program forward through the splash, then deletes it.
    void Close()
    {
        if (handler_ == nullptr) {
            return;
        }
        if (gSplashWindow != nullptr) {
            // The window system's activation only: the splash takes no
            // part in the commander chain.
            platform::CurrentWindowSystem().RequestActivation(gSplashWindow->GetHostWindow());
        }
        gSplashWindow = nullptr;
        handler_.reset();
    }

private:
    std::unique_ptr<LDialogHandler> handler_;
};

// Without movie recording the user is told once, turn after turn until the
// note's button (or anything else) answers.
void TellWhenMoviesAreMissing(TSkyApplication& application)
{
    std::int32_t version = 0;
    if (platform::QueryFeature(platform::kFeatureMovies, version) == platform::kNoError
        || !LayoutExists(kNoMoviesLayout)) {
        return;
    }
    LDialogHandler note(kNoMoviesLayout, &application);
    note.GetDialog()->Show();
    while (note.DoDialog() == 0) {
    }
}

// Opens or prints the document of the command line; without one, or when it
// cannot be opened (the document said why), a new document.
void StartWith(TSkyApplication& application, const StartCommand& command)
{
    if (command.request == EStartRequest::kOpen || command.request == EStartRequest::kPrint) {
        platform::FileSpec spec;
        platform::MakeFileSpec(command.path, spec);
        try {
            if (command.request == EStartRequest::kPrint) {
                application.PrintDocument(spec);
            } else {
                application.OpenDocument(spec);
            }
        } catch (const platform::CodeException& failure) {
            std::fprintf(stderr, "orvanta: %s could not be opened (code %s)\n", command.path.c_str(),
                         platform::CodeText(failure.Code()).c_str());
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "orvanta: %s could not be opened: %s\n", command.path.c_str(), failure.what());
        }
        if (!TSkyDocument::SkyDocuments().empty()) {
            return;
        }
    }
    application.StartUp();
}

// Once, in the run loop's first pass: draws the front sky window at once,
// then tells the caller that the first complete sky frame is on the screen.
class FirstFrameWatch final : public LPeriodical {
public:
    FirstFrameWatch(TSkyApplication& application, const ProgramStartHooks& hooks)
        : application_(application), hooks_(hooks)
    {
        if (hooks_.firstSkyFrameDrawn) {
            StartRepeating();
        }
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        const std::vector<TSkyDocument*>& documents = TSkyDocument::SkyDocuments();
        if (!documents.empty()) {
            if (LWindow* window = documents.front()->GetWindow()) {
                window->UpdatePort();
            }
        }
        hooks_.firstSkyFrameDrawn(application_);
    }

private:
    TSkyApplication& application_;
    const ProgramStartHooks& hooks_;
};

} // namespace

void RunMainRoutine(const StartCommand& command, const ProgramStartHooks& hooks)
{
    const TProgramServices services(hooks.alerts);
    std::optional<platform::ScopedInstall<TEngineDialogs>> engineDialogs;
    if (hooks.engineDialogs != nullptr) {
        engineDialogs.emplace(hooks.engineDialogs);
    }
    // Kept for the whole process: the drawing layer holds on to it.
    static DrawingGlobals drawingGlobals;
    InitQuickDrawGlobals(&drawingGlobals);
    ChooseDefaultFonts();
    const GlobalSkyOptions skyOptions;
    StartSkyDataFamilies();
    // The screen's pixel format is probed afresh for this run.
    ResetScreenPixelFormat();
    GetScreenPixelFormat();
    RegisterProgramClasses();
    // Before the application, so that the Tools palette finds it at once.
    const platform::OwnedInstall<TLocationDialogOpener, TLocationDialogStarter> locationDialogs;
    Splash splash;
    gDefaultSuperCommander = nullptr;
    gBrowserLinkFactory = MakeBrowserLink;
    gPlugInManagerFactory = MakePlugInManager;
    gMouseInfoPlugInFactory = MakeMouseInfoPlugIn;
    gWebBookmarkPlugInFactory = MakeOrbilinkPlugIn;
    const auto application = std::make_unique<TSkyApplication>(splash.Window());
    // Ended before the application: the open information windows go first.
    const TObjectUIServices objectUIServices;
    splash.Close();
    // On duty from here, as in the run loop: the notes and the document of
    // the command line speak only to an application on duty.
    LCommander::SwitchTarget(application.get());
    TellWhenMoviesAreMissing(*application);
    application->PlayEventSound(kStartupSound);
    application->ShowPalettesAtStart();
    StartWith(*application, command);
    FirstFrameWatch watch(*application, hooks);
    application->Run();
}
