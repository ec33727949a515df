// The sky document application: a program built only with the tests, for a
// person to try sky documents and their windows and for the X11 checks. It
// has its own menu bar (File, Edit, Window), makes sky documents over the
// built data folder's sky (New, Open of ".ovf" files, a path on the command
// line), keeps a recording Window menu, plays event sounds by printing their
// ids, and shows a floating "Test Palette" that stands for the Tools
// palette. New documents show the southern winter sky from Munich on
// 2025-01-15 at 20:00 UT with every layer shown and the clock stopped.
//
// Harness keys, typed into a sky window (the view passes them on):
//   + or =, -   zoom in and out one step, with the zoom rectangles
//   0           back to the standard magnification (undoable)
//   m, j, s     centre the Moon, Jupiter, Sirius with an animated move
//               (Escape or '.' stops a move where it is, space finishes it)
//   f           the next flip mode: none, horizontal, vertical, both
//   o           the next orientation: local, equatorial, ecliptic, galactic
//   t           the next time flow: real time, forwards, stopped
//   c           chart view on or off
//   u           undo the last change of the sky
//   p           the sky's location becomes a point in space 1 au from the
//               Sun (undoable): its window becomes a space-flight window,
//               full screen, whose view keeps every key (arrows steer; its
//               close box closes the document)
//   w, e, r     screen mode 0 (a window), 1 (full screen with the menu bar),
//               2 (full screen)
//   v           saves the sky's options into "Demo.ovo" of the working
//               folder
//   g           grabs the window at 1280 x 800 and 360 x 300 into the
//               test-output folder's skywindow/wide.png and narrow.png
//   q           quit (asking to save changed documents)
// Prints "ready" once the first window is drawn, then a line for each key,
// each document's window and sky whenever they change, the Window menu's
// changes and the event sounds.
//
// Usage: sky_document_demo [--no-save-warnings] [--no-palette] [FILE.ovf]
//        (QT_QPA_PLATFORM=xcb under X11)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/space_flight_location.h"
#include "astro/time_flow.h"
#include "bench/bench_resource_file.h"
#include "bench/sky_view_scene.h"
#include "framework/application/doc_application.h"
#include "framework/application/framework_registrar.h"
#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/documents/file_dialog.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/text_style.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/tool_tip_setting.h"
#include "framework/ports/toolbox_state.h"
#include "framework/windows/window.h"
#include "framework/windows/window_toolbar.h"
#include "graphics/graphics_services.h"
#include "platform/code_exception.h"
#include "platform/widget_application.h"
#include "skydata/sky_data_classes.h"
#include "skydata/sky_point_selection.h"
#include "skyview/location_actions.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_document.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_window.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_body_selection.h"

namespace {

constexpr std::int16_t kPaletteLayout = 3190;
// STR# 11000 items of the centring moves and of a location change.
constexpr std::int16_t kCentrePlanetItem = 14;
constexpr std::int16_t kCentreSatelliteItem = 15;
constexpr std::int16_t kCentreObjectItem = 50;
constexpr std::int16_t kLocationItem = 48;
// Sirius in the equator of J2000.0: 6h 45m 08.9s, -16 degrees 42' 58".
constexpr double kSiriusRightAscension = (6.0 + 45.0 / 60.0 + 8.9 / 3600.0) * 15.0;
constexpr double kSiriusDeclination = -(16.0 + 42.0 / 60.0 + 58.0 / 3600.0);
constexpr std::int32_t kFlipModes[] = {kCmdFlipNone, kCmdFlipHorizontal, kCmdFlipVertical, kCmdFlipBoth};
constexpr std::int32_t kOrientations[] = {kCmdOrientLocal, kCmdOrientEquatorial, kCmdOrientEcliptic,
                                          kCmdOrientGalactic};
// The window sizes of the grabbed images.
constexpr std::int16_t kWideWidth = 1280;
constexpr std::int16_t kWideHeight = 800;
constexpr std::int16_t kNarrowWidth = 360;
constexpr std::int16_t kNarrowHeight = 300;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Format(const char* format, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string TitleOf(const LWindow& window)
{
    LPascalString255 title;
    window.GetDescriptor(title);
    return std::string(title.Text());
}

std::string KindName(std::uint32_t kind)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        name += static_cast<char>((kind >> shift) & 0xFF);
    }
    return kind == 0 ? "none" : name;
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

const char* FlipName(std::int32_t flip)
{
    switch (flip) {
    case kCmdFlipHorizontal:
        return "horizontal";
    case kCmdFlipVertical:
        return "vertical";
    case kCmdFlipBoth:
        return "both";
    default:
        return "none";
    }
}

const char* FlowName(const TTimeFlow& clock)
{
    if (clock.IsRealTime()) {
        return "real time";
    }
    return clock.GetRate() > 0.0 ? "forwards" : clock.GetRate() < 0.0 ? "backwards" : "stopped";
}

template <typename Value, std::size_t count>
Value NextOf(const Value (&values)[count], Value current)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] == current) {
            return values[(i + 1) % count];
        }
    }
    return values[0];
}

// The document whose window is the front one, else the newest.
TSkyDocument* FrontDocument()
{
    const std::vector<TSkyDocument*>& documents = TSkyDocument::SkyDocuments();
    for (TSkyDocument* document : documents) {
        if (LWindow* window = document->GetWindow(); window != nullptr && window->IsActive()) {
            return document;
        }
    }
    return documents.empty() ? nullptr : documents.back();
}

// A new sky shows the demo's scene with the clock stopped, unchanged.
void PutDemoScene(TSkyDocument& document)
{
    TSkyState& state = document.GetSkyState();
    const SkyViewScene scene = WinterSouthScene();
    state.GetTimeFlow()->Stop();
    state.GetTimeFlow()->SetJulianDay(scene.julianDay, false);
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            layer->options->shown = true;
        }
    }
    if (TSkyView* view = document.GetSkyView()) {
        view->InvalidateSky();
    }
    document.SetModified(false);
}

// The document's window comes to the front and takes the keys.
void Present(TSkyDocument& document)
{
    if (LWindow* window = document.GetWindow()) {
        window->Select();
    }
}

// What a person and the checks see of a document: its window, and its sky.
std::string DescribeWindow(TSkyDocument& document)
{
    LWindow* window = document.GetWindow();
    if (window == nullptr) {
        return "no window";
    }
    const platform::ToolboxRect content = window->GetContentRectOnScreen();
    std::string line = Format("window \"%s\": kind %s, content %d %d %d %d", TitleOf(*window).c_str(),
                              KindName(window->KindCode()).c_str(), content.left, content.top,
                              content.right - content.left, content.bottom - content.top);
    if (auto* documentWindow = dynamic_cast<TSkyDocumentWindow*>(window)) {
        line += Format(", mode %d", documentWindow->GetScreenMode());
    }
    line += Format(", full screen %s, menu bar %s", OnOff(window->IsFullScreen()), OnOff(window->IsMenuBarShown()));
    if (auto* skyWindow = dynamic_cast<TSkyWindow*>(window)) {
        if (TSkyFrameView* frame = skyWindow->GetFrameView()) {
            SDimension16 size;
            frame->GetFrameSize(size);
            line += Format(", frame %d %d, bars %s", size.width, size.height, OnOff(frame->AreBarsShown()));
        }
        if (LWindowToolbar* toolbar = skyWindow->GetToolbar()) {
            line += Format(", toolbar %s %d buttons", OnOff(toolbar->IsVisible()), toolbar->ButtonCount());
        }
    }
    line += Format(", modified %d", document.IsModified() ? 1 : 0);
    return line;
}

std::string DescribeSky(TSkyDocument& document)
{
    TSkyState& state = document.GetSkyState();
    const TTimeFlow& clock = *state.GetTimeFlow();
    std::string line = Format("sky: JD %.5f, time %s, location \"%s\"", clock.GetJulianDay(), FlowName(clock),
                              std::string(state.GetViewingLocation()->GetName()).c_str());
    if (TSkyView* view = document.GetSkyView()) {
        const SphericalPosition gaze = view->GetProjection()->GetGazeAltAz();
        double horizontal = 0.0;
        double vertical = 0.0;
        view->GetFieldOfView(horizontal, vertical);
        line += Format(", gaze %.3f %.3f, field %.3f, flip %s, orientation %d, chart %s",
                       gaze.latitude / kRadiansPerDegree, gaze.longitude / kRadiansPerDegree,
                       horizontal / kRadiansPerDegree, FlipName(view->GetFlipMode()), state.GetOrientation(),
                       OnOff(state.GetSkyOptions().chartView));
    }
    return line;
}

// The floating palette that stands for the Tools palette: the sky windows'
// standard size leaves it uncovered when it is docked at the left edge.
class DemoToolsPalette : public TToolsPaletteInterface {
public:
    void UpdateElevationControls() override {}
    void UpdateLocationCaption() override {}
    void ClickHome() override {}
    LWindow* PaletteWindow() override { return window; }

    LWindow* window = nullptr;
};

// Tool tips follow the saved tool-tips flag, as the application's setting
// does.
class DemoToolTipSetting : public TToolTipSetting {
public:
    explicit DemoToolTipSetting(const PreferenceRecords& records) : records_(records) {}

    bool ShowsToolTips() const override { return records_.savedState.toolTips != 0; }

private:
    const PreferenceRecords& records_;
};

// Event sounds as printed lines.
class DemoSkyApplication : public TSkyApplicationInterface {
public:
    DemoSkyApplication() : installed_(this) { fullSkyZoom = true; }

    void PlayEventSound(std::int16_t eventId) override { Say(Format("sound %d", eventId)); }

private:
    platform::ScopedInstall<TSkyApplicationInterface> installed_;
};

// The demo's application: the program's application and application shell
// (with a Window menu that prints its changes), the maker of sky documents
// and the harness keys.
class SkyDocumentDemo final : public LDocApplication, public TApplicationShellInterface, public LPeriodical {
public:
    SkyDocumentDemo() : installed_(this) { StartRepeating(); }
    SkyDocumentDemo(const SkyDocumentDemo&) = delete;
    SkyDocumentDemo& operator=(const SkyDocumentDemo&) = delete;

    std::string firstFile;

    // TApplicationShellInterface.
    LCommander* ProgramApplication() override { return this; }
    bool WantsContinuousIdle() override { return false; }
    bool Resume() override { return false; }
    bool Suspend() override { return false; }
    void AddWindowMenuItem(LWindow& window) override { Say("window menu: add \"" + TitleOf(window) + "\""); }
    void RemoveWindowMenuItem(LWindow& window) override { Say("window menu: remove \"" + TitleOf(window) + "\""); }

    // LDocApplication.
    void OpenDocument(const platform::FileSpec& spec) override
    {
        if (LFileDocument* open = LFileDocument::FindDocumentOfFile(spec)) {
            if (LWindow* window = open->GetWindow()) {
                window->Select();
            }
            return;
        }
        try {
            Present(*new TSkyDocument(this, spec));
            Say("opened " + spec.path.string());
        } catch (const platform::CodeException& failure) {
            // The document showed its note; nothing of it is left.
            Say(Format("open refused: %s, code %d", spec.path.string().c_str(), failure.Code()));
        }
    }

    void PrintDocument(const platform::FileSpec& spec) override
    {
        OpenDocument(spec);
        if (LFileDocument* document = LFileDocument::FindDocumentOfFile(spec)) {
            document->DoPrint();
        }
    }

    LDocument* MakeNewDocument() override
    {
        auto* document = new TSkyDocument(this);
        PutDemoScene(*document);
        Present(*document);
        return document;
    }

    void ChooseDocument() override
    {
        LFileDialog dialog;
        platform::FileSpec spec;
        LPascalString255 name;
        if (dialog.AskOpenFile(spec, name)) {
            OpenDocument(spec);
        }
    }

    // The first document in the loop's first pass (Run makes the application
    // the target first), then the report of what changed, every pass.
    void SpendTime(const platform::ToolboxEvent&) override
    {
        if (!started_) {
            started_ = true;
            StartWithDocument();
            return;
        }
        ReportChanges();
    }

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        const char key = static_cast<char>(event.message & 0xFF);
        if (key == 'q') {
            Say("key q: quit");
            DoQuit(platform::MakeFourCC("ask "));
            return true;
        }
        TSkyDocument* document = FrontDocument();
        if (document == nullptr || !HarnessKey(*document, key)) {
            return LDocApplication::HandleKeyPress(event);
        }
        Say(std::string("key ") + key + ": " + DescribeSky(*document));
        return true;
    }

private:
    void StartWithDocument()
    {
        if (!firstFile.empty()) {
            platform::FileSpec spec;
            spec.path = std::filesystem::absolute(firstFile);
            spec.name = spec.path.filename().string();
            OpenDocument(spec);
        }
        if (TSkyDocument::SkyDocuments().empty()) {
            MakeNewDocument();
        }
        if (LWindow* window = TSkyDocument::SkyDocuments().front()->GetWindow()) {
            window->UpdatePort();
        }
        ReportChanges();
        Say("ready");
    }

    // Prints each document's lines that changed since the last pass, and the
    // documents that went.
    void ReportChanges()
    {
        std::map<TSkyDocument*, std::string> now;
        for (TSkyDocument* document : TSkyDocument::SkyDocuments()) {
            std::string lines = DescribeWindow(*document) + "\n" + DescribeSky(*document);
            const auto before = reported_.find(document);
            if (before == reported_.end() || before->second != lines) {
                Say(lines);
            }
            now.emplace(document, std::move(lines));
        }
        if (now.size() != reported_.size()) {
            Say(Format("documents: %d", static_cast<int>(now.size())));
        }
        reported_ = std::move(now);
    }

    bool HarnessKey(TSkyDocument& document, char key)
    {
        TSkyState& state = document.GetSkyState();
        auto* window = dynamic_cast<TSkyDocumentWindow*>(document.GetWindow());
        switch (key) {
        case 'w':
        case 'e':
        case 'r':
            if (window == nullptr) {
                return false;
            }
            window->SetScreenMode(key == 'w'   ? TSkyDocumentWindow::kNormalScreen
                                  : key == 'e' ? TSkyDocumentWindow::kFullScreenWithMenuBar
                                               : TSkyDocumentWindow::kFullScreen);
            return true;
        case 'g':
            GrabSizes(document);
            return true;
        case 'v':
            SaveOptions(state);
            return true;
        case 'p':
            FlyIntoSpace(state);
            return true;
        case 'u':
            state.ProcessCommand(kCmdUndo, nullptr);
            return true;
        default:
            break;
        }
        TSkyView* view = document.GetSkyView();
        if (view == nullptr) {
            return false;
        }
        // The keys stand in for the view's clicks and trackers, which mark
        // the sky changed.
        state.SetChanged(true);
        switch (key) {
        case '+':
        case '=':
            view->ZoomStep(true, false, true);
            break;
        case '-':
            view->ZoomStep(false, false, true);
            break;
        case '0':
            view->ResetMagnification();
            break;
        case 'm':
            CentreBody(*view, state, "Moon", kCentreSatelliteItem);
            break;
        case 'j':
            CentreBody(*view, state, "Jupiter", kCentrePlanetItem);
            break;
        case 's':
            CentreSirius(*view);
            break;
        case 'f':
            view->SetFlipMode(NextOf(kFlipModes, view->GetFlipMode()));
            break;
        case 'o':
            state.ObeySkyCommand(NextOf(kOrientations, state.GetOrientation()));
            break;
        case 't':
            NextTimeFlow(*state.GetTimeFlow());
            break;
        case 'c':
            state.GetSkyOptions().chartView = !state.GetSkyOptions().chartView;
            view->InvalidateSky();
            break;
        default:
            return false;
        }
        return true;
    }

    static void CentreBody(TSkyView& view, TSkyState& state, const char* name, std::int16_t undoItem)
    {
        const TSolarBodySelection body(*state.FindBodyByName(name));
        view.CentreObject(&body, undoItem, false, false, true, false, false);
    }

    static void CentreSirius(TSkyView& view)
    {
        const SphericalPosition position {kSiriusRightAscension * kRadiansPerDegree,
                                          kSiriusDeclination * kRadiansPerDegree, 1.0};
        const TSkyPointSelection sirius(VectorToFixed(SphericalToCartesian(position)));
        view.CentreObject(&sirius, kCentreObjectItem, false, false, true, false, false);
    }

    // Real time, then forwards, then stopped.
    static void NextTimeFlow(TTimeFlow& clock)
    {
        if (clock.IsRealTime()) {
            clock.RunForward();
        } else if (clock.GetRate() != 0.0) {
            clock.Stop();
        } else {
            clock.StartRealTime();
        }
    }

    // A point in space 1 au from the Sun, as an undoable location change.
    static void FlyIntoSpace(TSkyState& state)
    {
        auto location = std::make_unique<TSpaceFlightLocation>(&state);
        location->SetPositionFromEcliptic(Vector3 {0.0, -1.0, 0.0});
        state.PostActionWithTag(std::make_unique<TLocationAction>(state, std::move(location), kLocationItem, false));
    }

    // The sky's options (chart view included) into "Demo.ovo" of the
    // working folder.
    static void SaveOptions(TSkyState& state)
    {
        state.StoreGlobalSkyOptions();
        const std::filesystem::path file = std::filesystem::current_path() / "Demo.ovo";
        gOptionsManager->SaveOptionsFile(file);
        Say("options saved to " + file.string());
    }

    // The window at the two sizes of the render checks, each drawn and
    // grabbed, then back where it was.
    static void GrabSizes(TSkyDocument& document)
    {
        LWindow* window = document.GetWindow();
        if (window == nullptr) {
            return;
        }
        const std::filesystem::path folder = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skywindow";
        std::filesystem::create_directories(folder);
        const platform::ToolboxRect before = window->GetContentRectOnScreen();
        const struct {
            const char* name;
            std::int16_t width;
            std::int16_t height;
        } sizes[] = {{"wide.png", kWideWidth, kWideHeight}, {"narrow.png", kNarrowWidth, kNarrowHeight}};
        for (const auto& size : sizes) {
            window->DoSetBounds({before.top, before.left, static_cast<std::int16_t>(before.top + size.height),
                                 static_cast<std::int16_t>(before.left + size.width)});
            window->UpdatePort();
            const std::filesystem::path path = folder / size.name;
            const bool grabbed = GrabWindowToPng(*window, path.string());
            Say(Format("grabbed %s: %s", path.string().c_str(), grabbed ? "yes" : "no"));
        }
        window->DoSetBounds(before);
    }

    platform::ScopedInstall<TApplicationShellInterface> installed_;
    std::map<TSkyDocument*, std::string> reported_;
    bool started_ = false;
};

// The program's sky, texts, preferences, palettes and sounds for the life of
// the object.
struct DemoSurroundings {
    PreferenceRecords records;
    platform::ScopedInstall<PreferenceRecords> installedRecords {&records};
    DemoToolsPalette palette;
    platform::ScopedInstall<TToolsPaletteInterface> installedPalette {&palette};
    DemoToolTipSetting toolTips {records};
    platform::ScopedInstall<TToolTipSetting> installedToolTips {&toolTips};
    DemoSkyApplication sounds;
};

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = ORVANTA_BUILT_DATA_FOLDER;
    bool saveWarnings = true;
    bool palette = true;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--no-save-warnings") {
            saveWarnings = false;
        } else if (argument == "--no-palette") {
            palette = false;
        } else {
            file = argument;
        }
    }
    platform::EnsureWidgetApplication();
    gToolboxActive = true;
    const BenchResourceFile resources(folder / "OVData.qtr");
    const BenchResourceFile demoResources(SKY_DOCUMENT_DEMO_RESOURCES_FILE);
    if (!resources.IsOpen() || !demoResources.IsOpen()) {
        std::fprintf(stderr, "sky_document_demo: cannot open the resource files\n");
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    RegisterSkyDataClasses();
    const ScopedGraphicsServices graphics;
    int result = 0;
    {
        const SkyViewSceneProgram sky(folder);
        if (!sky.IsRead()) {
            std::fprintf(stderr, "sky_document_demo: no planet data in %s\n", folder.c_str());
            result = 1;
        } else {
            const SkyViewScene scene = WinterSouthScene();
            gHomeLocation->SetLatitude(scene.latitude * kRadiansPerDegree);
            gHomeLocation->SetLongitude(scene.longitude * kRadiansPerDegree, true);
            gHomeLocation->SetName("Munich");
            DemoSurroundings surroundings;
            surroundings.records.preferences.saveWarnings = saveWarnings ? 1 : 0;
            SkyDocumentDemo demo;
            demo.firstFile = file;
            if (palette) {
                surroundings.palette.window = CreateWindow(kPaletteLayout, &demo);
            }
            demo.Run();
            delete surroundings.palette.window;
        }
    }
    gToolboxActive = false;
    platform::ShutDownWidgetApplication();
    return result;
}
