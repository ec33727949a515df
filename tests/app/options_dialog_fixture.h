#pragma once

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/option_set_popup.h"
#include "app/options_dialog.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "bench/sky_view_scene.h"
#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/io/handle_stream.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/windows/window_layering.h"
#include "platform/colour_picker.h"
#include "platform/deferred_destruction.h"
#include "platform/qt/native_child_qt.h"
#include "platform/screen_geometry.h"
#include "platform/toolbox_menus.h"
#include "platform/widget_application.h"
#include "skydata/sky_data_classes.h"
#include "skyview/sky_document.h"
#include "skyview/sky_view.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/app/option_set_bytes.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/application_fakes.h"

// The application object over the built sky, its windows over the
// stacking record, the font menu filled as at start and a scripted colour
// picker: the Options dialog opens through the application's own opener,
// as the menu commands open it.
class OptionsDialogFixture : public SkyFixture {
protected:
    static constexpr platform::DeviceRect kOptionsScreen {0, 0, 1280, 800};
    static constexpr std::int16_t kFontMenu = 706;

    OptionsDialogFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterSkyDataClasses();
        RegisterSolarSystemClasses();
        platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kOptionsScreen});
        platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kOptionsScreen});
        windows_.Open();
        platform::ForgetToolboxMenus();
        FillFontMenu(kFontMenu);
        platform::SetColourPicker(&picker_);
        app_ = std::make_unique<TestSkyApplication>();
        LCommander::SwitchTarget(app_.get());
    }
    ~OptionsDialogFixture() override
    {
        if (LWindow* modal = GetActiveModalWindow()) {
            delete modal;
        }
        const std::vector<TSkyDocument*> open = TSkyDocument::SkyDocuments();
        for (TSkyDocument* document : open) {
            delete document;
        }
        platform::DestroyDeferredObjects();
        app_.reset();
        platform::SetColourPicker(nullptr);
        platform::ForgetToolboxMenus();
        windows_.Close();
        SetActiveSkyView(nullptr);
        platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
        platform::SetScreenRectanglesForTesting(std::nullopt);
        LCommander::SetTarget(nullptr);
    }

    // The sky has the layer types of the views' own drawing, as the
    // program's has, so that the popup lists the on-screen information
    // whichever suite ran first. Their sets take their names from the
    // program's texts as they are made.
    static void SetUpTestSuite()
    {
        SkyFixture::SetUpTestSuite();
        const ProgramResources resources;
        AddViewLayerTypes(BuiltSkyData::Get().Types());
    }

    TestSkyApplication& App() { return *app_; }
    SavedStateBlock& Saved() { return App().ShellServices().Preferences().SavedState(); }

    // Options... (4500) of the sky, or of the application without one; the
    // dialog it opened.
    TOptionsDialog* OpenOptions(TSkyState* state)
    {
        LCommander& commander = state != nullptr ? static_cast<LCommander&>(*state) : App();
        commander.ObeyCommand(kCmdOptions, nullptr);
        auto* dialog = dynamic_cast<TOptionsDialog*>(GetActiveModalWindow());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Chooses the set of that id in the popup, as the user does.
    static void ShowSet(TOptionsDialog& dialog, std::int32_t setId)
    {
        const std::int16_t item = dialog.Popup().Items().FindItem(setId, true);
        ASSERT_NE(item, 0) << setId;
        dialog.Popup().SetValue(item);
        ASSERT_NE(dialog.ShownSet(), nullptr);
        ASSERT_EQ(dialog.ShownSet()->id, setId);
    }

    static LPane& PanelPane(TOptionsDialog& dialog, std::int32_t paneId)
    {
        LPane* pane = dialog.Panel() != nullptr ? dialog.Panel()->FindPaneByID(paneId) : nullptr;
        EXPECT_NE(pane, nullptr) << paneId;
        return *pane;
    }

    // Clicks the push button as the user does; the dialog goes at the end
    // of the pass.
    static void ClickButton(LView& view, std::int32_t paneId)
    {
        auto* push = dynamic_cast<LPushButton*>(view.FindPaneByID(paneId));
        ASSERT_NE(push, nullptr) << paneId;
        qobject_cast<QAbstractButton*>(platform::WidgetOf(*push->GetNativeControl()))->click();
        platform::DestroyDeferredObjects();
    }

    // The state's option sets as a list of the current version.
    std::string ListBytes(TSkyState& state)
    {
        manager_->CaptureFromSkyState(state);
        return OptionSetListBytes(*manager_);
    }

    SkyViewWindows windows_;
    platform::ScriptedColourPicker picker_;
    std::unique_ptr<TestSkyApplication> app_;
};
