// Shows a window holding the skydata test layout's Scenery popup ('LoSc'),
// filled by the scenery library of the built data folder's "Scenery Sets".
// Prints "items: N" once the window is shown, "scenery id N menu open=M"
// each time the popup's value changes (M: whether a popup menu is still up
// when the popup broadcasts) and "closed: scenery id N" at the end.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/widget_registrar.h"
#include "platform/installed.h"
#include "skydata/horizon/scenery_library.h"
#include "skydata/horizon/scenery_popup.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/gallery_support.h"

namespace {

constexpr std::int16_t kPopupWindowLayout = 3210;
constexpr std::int16_t kSceneryPopupLayout = 3200;

class SceneryIdReporter final : public LListener {
public:
    explicit SceneryIdReporter(TSceneryPopup& popup) : popup_(popup) { popup.AddListener(this); }

    void ListenToMessage(std::int32_t /*message*/, void* /*param*/) override
    {
        std::printf("scenery id %d menu open=%d\n", popup_.GetSceneryId(),
                    QApplication::activePopupWidget() != nullptr ? 1 : 0);
        std::fflush(stdout);
    }

private:
    TSceneryPopup& popup_;
};

class SceneryPopupProbe final : public gallery::GalleryApplication {
public:
    SceneryPopupProbe() : GalleryApplication("scenery_popup_probe", kPopupWindowLayout) {}

    std::int32_t LastSceneryId() const { return lastId_; }

private:
    void WindowMade(LWindow& window) override
    {
        CreateObjectsFromPPob(kSceneryPopupLayout, &window, &window);
        popup_ = dynamic_cast<TSceneryPopup*>(window.FindPaneByID(static_cast<std::int32_t>(TSceneryPopup::kClassID)));
        if (popup_ == nullptr) {
            std::fprintf(stderr, "scenery_popup_probe: the layout has no Scenery popup\n");
            return;
        }
        reporter_ = std::make_unique<SceneryIdReporter>(*popup_);
        std::printf("items: %d\n", popup_->CountItems());
        std::fflush(stdout);
    }

    void WindowClosing() override
    {
        if (popup_ != nullptr) {
            lastId_ = popup_->GetSceneryId();
        }
        reporter_.reset();
        popup_ = nullptr;
    }

    TSceneryPopup* popup_ = nullptr;
    std::unique_ptr<SceneryIdReporter> reporter_;
    std::int32_t lastId_ = -1;
};

} // namespace

int main(int argc, char** argv)
{
    return gallery::RunGallery(
        "scenery_popup_probe", argc, argv, ORVANTA_SCENERY_POPUP_WINDOW_FILE, ORVANTA_BUILT_RESOURCE_FILE,
        [] {
            RegisterWidgetClasses();
            RegisterSkyDataClasses();
        },
        [] {
            const platform::FileRef layouts = gallery::OpenGalleryResources("scenery_popup_probe",
                                                                            ORVANTA_SCENERY_POPUP_LAYOUTS_FILE);
            if (layouts <= 0) {
                return;
            }
            TSceneryLibrary library;
            std::printf("sets: %zu\n", library.SetCount());
            std::fflush(stdout);
            const platform::ScopedInstall<TSceneryLibraryInterface> installed(&library);
            std::int32_t lastId = -1;
            {
                SceneryPopupProbe probe;
                probe.Run();
                lastId = probe.LastSceneryId();
            }
            std::printf("closed: scenery id %d\n", lastId);
            std::fflush(stdout);
            platform::CloseResourceFile(layouts);
        });
}
