#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/click_away_control.h"
#include "app/palette_placements.h"
#include "app/item_file.h"
#include "app/ports/plug_in_host.h"
#include "app/preference_store.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "app/startup_steps.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "framework/core/class_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/io/layout_presence.h"
#include "framework/windows/alerts.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/host_window.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/window_grab.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/options_manager.h"
#include "tests/app/construction_fixture.h"
#include "tests/app/fixture_resources.h"

namespace {

constexpr std::int16_t kToolsTemplate = 1501;
// The About layout, which is also the splash.
constexpr std::int16_t kSplashLayout = 3021;
constexpr std::int16_t kToolWindowDefinition = 2065;

// The steps the start-up loader reports between "Reading Preferences" and
// "Initializing Plug-ins".
bool IsLoaderStep(std::int16_t step)
{
    return (step >= 5 && step <= 13) || step == 16;
}

TEST_F(ApplicationConstruction, ProgressComesInTheConstructionsOrderAroundTheLoadersSteps)
{
    ASSERT_EQ(Construct(), std::nullopt);
    ASSERT_GE(progress.size(), 9U);
    const std::vector<std::int16_t> head(progress.begin(), progress.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::int16_t> {4, 2, 4, 15, 1, 3, 6}));
    const std::vector<std::int16_t> tail(progress.end() - 2, progress.end());
    EXPECT_EQ(tail, (std::vector<std::int16_t> {14, 17}));
    EXPECT_TRUE(std::all_of(progress.begin() + 6, progress.end() - 2, IsLoaderStep));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 9), progress.end()) << "no planets read";
    EXPECT_TRUE(Alerts().empty());

    // With the splash the same steps come, and the last one is on it.
    application.reset();
    const std::vector<std::int16_t> withoutSplash = progress;
    progress.clear();
    RegisterClassCreator(TClickAwayControl::kClassID, CreateFromStream<TClickAwayControl>);
    std::unique_ptr<LWindow> splash(CreateWindow(kSplashLayout, nullptr));
    ASSERT_NE(splash, nullptr);
    splash->Show();
    ASSERT_EQ(Construct(splash.get()), std::nullopt);
    EXPECT_EQ(progress, withoutSplash);
    const QImage image =
        platform::QtImageOf(platform::GrabWindow(*splash->GetHostWindow(), platform::GrabArea::ClientArea));
    int lightInBox = 0;
    for (int y = kStartupProgressTop; y < kStartupProgressBottom; ++y) {
        for (int x = kStartupProgressLeft; x < kStartupProgressRight; ++x) {
            lightInBox += image.pixelColor(x, y).blue() > 160 ? 1 : 0;
        }
    }
    EXPECT_GT(lightInBox, 20) << "the last progress text is on the splash";
    application.reset();
}

// Every palette's layout exists, so all four palettes are made, and every
// placement is there to be written back: the Time and Tools defaults shown,
// the Planets palette hidden at its smallest width, the Tools palette inside
// the screen's corner, 137 cascaded from 135, the Toggler near the right
// edge.
TEST_F(ApplicationConstruction, OnlyThePalettesWhoseLayoutsExistAreMadeAndThePlacementsAreDefaulted)
{
    ASSERT_EQ(Construct(), std::nullopt);
    EXPECT_NE(application->TimePaletteWindow(), nullptr);
    EXPECT_NE(application->PlanetsPaletteWindow(), nullptr);
    ASSERT_NE(application->ToolsPaletteWindow(), nullptr);
    EXPECT_NE(application->TogglerPaletteWindow(), nullptr);
    EXPECT_EQ(application->Placement(kTimePlacementId), (WindowPlacement {688, 14, 0, 0, 1, 0}));
    EXPECT_EQ(application->Placement(kPlanetsPlacementId), (WindowPlacement {35, 857, 214, 1005, 0, 0}));
    const platform::ToolboxRect tools = application->ToolsPaletteWindow()->GetContentRectOnScreen();
    EXPECT_EQ(application->Placement(kToolsPlacementId), (WindowPlacement {tools.top, tools.left, 0, 0, 1, 0}));
    EXPECT_GE(tools.top, 2);
    EXPECT_GE(tools.left, 2);
    // The Toggler's default, 76 pixels from the right edge, is pulled left
    // until the palette's whole frame is on the screen.
    const platform::ToolboxRect toggler = application->TogglerPaletteWindow()->GetContentRectOnScreen();
    EXPECT_EQ(application->Placement(kTogglerPlacementId), (WindowPlacement {300, toggler.left, 0, 0, 0, 0}));
    EXPECT_LT(toggler.left, 948);
    EXPECT_LE(toggler.right, 1024);
    EXPECT_EQ(application->Placement(132), (WindowPlacement {70, 100, 0, 0, 1, 0}));
    EXPECT_EQ(application->Placement(137), (WindowPlacement {110, 140, 0, 0, 0, 0}));
    application->ShowPalettesAtStart();
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
}

// A Tools palette's layout of the test's own: the palette is made and put
// 2 pixels inside the corner of the screen, its frame included.
TEST_F(ApplicationConstruction, AToolsPaletteLayoutMakesThePaletteAtItsDefaultPlace)
{
    FixtureResourceFile layouts;
    layouts.Add(platform::MakeFourCC("WINd"), kToolsTemplate,
                ResourceBytes()
                    .Short(300).Short(400).Short(500).Short(460)
                    .Short(kToolWindowDefinition).Short(0).Short(1).Long(0)
                    .Text(std::string("\x05Tools", 6))
                    .Short(0)
                    .Bytes());
    layouts.Add(kLayoutResourceType, kToolsTemplate,
                ResourceBytes()
                    .Short(2)
                    .Tag("objd").Long(28).Tag("wind")
                    .Short(kToolsTemplate).Short(1).Long(LWindow::kAttrEnabled)
                    .Short(60).Short(200).Short(-1).Short(-1).Short(-1).Short(-1).Long(0)
                    .Tag("end.")
                    .Bytes());
    platform::SetUnmappedFrameMarginsForTesting(platform::FrameMargins {3, 20, 3, 3});
    ASSERT_EQ(Construct(), std::nullopt);
    platform::SetUnmappedFrameMarginsForTesting(std::nullopt);
    LWindow* tools = application->ToolsPaletteWindow();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(application->Placement(kToolsPlacementId), (WindowPlacement {22, 5, 0, 0, 1, 0}));
    const platform::ToolboxRect content = tools->GetContentRectOnScreen();
    EXPECT_EQ(content.top, 22);
    EXPECT_EQ(content.left, 5);

    // Once shown, the window manager's own frame moves the default once.
    tools->GetHostWindow()->SetFrameMarginsForTesting(platform::FrameMargins {4, 30, 4, 4});
    application->ShowPalettesAtStart();
    EXPECT_TRUE(tools->IsVisible());
    EXPECT_EQ(application->Placement(kToolsPlacementId), (WindowPlacement {32, 6, 0, 0, 1, 0}));
    EXPECT_GT(tools->GetContentRectOnScreen().top, content.top);
    EXPECT_GT(tools->GetContentRectOnScreen().left, content.left);
}

// The first start writes the user's files; a second start that fails in
// its guarded steps leaves every one of them as it was and ends with
// status 1 after saying what failed.
class FailedStart : public ApplicationConstruction {
protected:
    void StartOnceAndQuit()
    {
        ASSERT_EQ(Construct(), std::nullopt);
        application.reset();
        before_ = UserFiles();
        ASSERT_FALSE(before_.empty());
    }

    std::map<std::filesystem::path, std::string> before_;
};

TEST_F(FailedStart, WithoutPlanetDataTheLoadersAlertEndsTheStartAndNothingIsWritten)
{
    StartOnceAndQuit();
    ScratchFolder emptyData;
    UseDataFolder(emptyData.Path());
    EXPECT_EQ(Construct(), 1);
    EXPECT_EQ(DataFolderAlerts(), (std::vector<EDataFolderAlert> {EDataFolderAlert::kNoPlanetData}));
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(application, nullptr);
    EXPECT_EQ(gOptionsManager, nullptr);
    EXPECT_EQ(UserFiles(), before_);
}

TEST_F(FailedStart, AFailureReadingThePreferenceRecordsSaysSoAndWritesNothing)
{
    StartOnceAndQuit();
    gGuardedStartupStepHook = [](EGuardedStartupStep step) {
        if (step == kStepPreferenceRecords) {
            platform::ThrowCode(platform::MakeFourCC("fail"));
        }
    };
    EXPECT_EQ(Construct(), 1);
    EXPECT_EQ(Alerts(), (std::vector<std::string> {std::string(LPascalString255(kProgramNotesList, kPreferencesProblemItem).Text())}));
    EXPECT_EQ(gOptionsManager, nullptr);
    EXPECT_EQ(UserFiles(), before_);
}

TEST_F(FailedStart, AnyOtherGuardedFailureSaysTheDataCouldNotBeReadWithItsCode)
{
    StartOnceAndQuit();
    gGuardedStartupStepHook = [](EGuardedStartupStep step) {
        if (step == kStepPalettes) {
            platform::ThrowCode(platform::MakeFourCC("fail"));
        }
    };
    EXPECT_EQ(Construct(), 1);
    const std::string dataProblem(LPascalString255(kProgramNotesList, kStartupDataProblemItem).Text());
    ASSERT_FALSE(dataProblem.empty());
    EXPECT_EQ(Alerts(), (std::vector<std::string> {dataProblem + " ('fail')"}));
    EXPECT_EQ(UserFiles(), before_);
}

// With the user's folder taken by a plain file there are no preferences:
// the start runs on the defaults, with the default home, and writes
// nothing, not even when the application goes.
TEST_F(ApplicationConstruction, WithoutAUserFolderTheStartRunsOnDefaultsAndWritesNothing)
{
    config_.Write("orvanta", "not a folder");
    const auto before = UserFiles();
    ASSERT_EQ(Construct(), std::nullopt);
    EXPECT_TRUE(Alerts().empty());
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_TRUE(gHomeLocation->IsOnEarth());
    application.reset();
    EXPECT_EQ(UserFiles(), before);
}

// At quit the plug-in host's built-in plug-ins save once the preference
// records are written, and before the host goes.
class QuitRecordingPlugInHost : public TPlugInManagerInterface {
public:
    ~QuitRecordingPlugInHost() override { Events().push_back("host gone"); }
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    void SaveBuiltInPlugIns() override
    {
        TItemFile* preferences = TheSkyApplication()->ShellServices().Preferences().File();
        std::int32_t offset = 0;
        std::int32_t length = 0;
        const bool written = preferences != nullptr &&
                             preferences->FindItem(kPreferencesItemType, kPreferencesBlockId, offset, length) != nullptr;
        Events().push_back(written ? "saved after the preferences" : "saved before the preferences");
    }
    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }

private:
    static constexpr std::int32_t kPreferencesBlockId = 128;
};

TEST_F(ApplicationConstruction, BuiltInPlugInsSaveBetweenThePreferencesAndTheHostsEnd)
{
    QuitRecordingPlugInHost::Events().clear();
    gPlugInManagerFactory = [] { return std::unique_ptr<TPlugInManagerInterface>(new QuitRecordingPlugInHost); };
    ASSERT_EQ(Construct(), std::nullopt);
    gPlugInManagerFactory = nullptr;
    EXPECT_TRUE(QuitRecordingPlugInHost::Events().empty());
    application.reset();
    EXPECT_EQ(QuitRecordingPlugInHost::Events(),
              (std::vector<std::string> {"saved after the preferences", "host gone"}));
}

} // namespace
