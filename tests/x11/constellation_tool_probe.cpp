// Shows the constellation tool window over the program's resources, with an
// application object that prints what the window does to it: "parts: N B F P
// ok=E" after each check box (the four parts a selected constellation shows,
// and whether OK is enabled), "sound ID" for each event sound, "views
// refreshed" when the sky views would be redrawn, and at the end "closed:
// parts N B F P colour R G B".

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "astro/ports/open_skies.h"
#include "astro/ports/selection_style.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/sky_application.h"
#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/widgets/widget_registrar.h"
#include "skydata/constellations/constellation_tool_window.h"
#include "skydata/options/options_view.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/gallery_support.h"

namespace {

class PrintingApplication final : public TSkyApplicationInterface, public TEventSoundPlayer, public TSelectionStyle {
public:
    PrintingApplication() : installed_(this), installedPlayer_(this), installedSelectionStyle_(this) {}

    void PlayEventSound(std::int16_t eventId) override
    {
        std::printf("sound %d\n", eventId);
        std::fflush(stdout);
    }

private:
    platform::ScopedInstall<TSkyApplicationInterface> installed_;
    platform::ScopedInstall<TEventSoundPlayer> installedPlayer_;
    platform::ScopedInstall<TSelectionStyle> installedSelectionStyle_;
};

class PrintingSkies final : public TOpenSkies {
public:
    PrintingSkies() : installed_(this) {}

    std::vector<TSkyStateInterface*> GetSkyStates() const override { return {}; }
    void RefreshAllSkyViews() override
    {
        std::printf("views refreshed\n");
        std::fflush(stdout);
    }

private:
    platform::ScopedInstall<TOpenSkies> installed_;
};

void PrintParts(const char* prefix, const SelectedConstellationParts& parts)
{
    std::printf("%s%d %d %d %d", prefix, parts.name, parts.boundary, parts.figure, parts.picture);
}

// Hears the window's check boxes after the window has.
class PartsReporter final : public LListener {
public:
    explicit PartsReporter(LWindow& window) : window_(window)
    {
        for (const std::int32_t id : {PaneIdOf("Name"), PaneIdOf("Boun"), PaneIdOf("Stic"), PaneIdOf("Pict")}) {
            if (auto* box = dynamic_cast<LBroadcaster*>(window.FindPaneByID(id))) {
                box->AddListener(this);
            }
        }
    }

    void ListenToMessage(std::int32_t /*message*/, void* /*param*/) override
    {
        const LPane* ok = window_.FindPaneByID(TConstellationToolWindow::kOKButton);
        PrintParts("parts: ", platform::Installed<TSelectionStyle>::Get().selectedConstellationParts);
        std::printf(" ok=%d\n", ok != nullptr && ok->GetEnabledState() == LPane::kStateOn ? 1 : 0);
        std::fflush(stdout);
    }

private:
    LWindow& window_;
};

class ToolWindowProbe final : public gallery::GalleryApplication {
public:
    ToolWindowProbe() : GalleryApplication("constellation_tool_probe", TConstellationToolWindow::kLayoutId) {}

private:
    void WindowMade(LWindow& window) override { reporter_ = std::make_unique<PartsReporter>(window); }
    void WindowClosing() override { reporter_.reset(); }

    std::unique_ptr<PartsReporter> reporter_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    gToolboxActive = true;
    const platform::FileRef resources = gallery::OpenGalleryResources("constellation_tool_probe",
                                                                      ORVANTA_BUILT_RESOURCE_FILE);
    if (resources <= 0) {
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    RegisterWidgetClasses();
    RegisterSkyDataClasses();
    PrintingApplication application;
    PrintingSkies skies;
    {
        ToolWindowProbe probe;
        probe.Run();
    }
    PrintParts("closed: parts ", application.selectedConstellationParts);
    const TRGBColour& colour = application.selectionColour;
    std::printf(" colour %d %d %d\n", colour.red, colour.green, colour.blue);
    std::fflush(stdout);
    platform::CloseResourceFile(resources);
    gToolboxActive = false;
    return 0;
}
