#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/widget_registrar.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/options/option_set.h"
#include "skydata/options/options_view.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/tool_tips_on.h"

// A settings panel of the options dialog built from the program's
// resources in a 420 x 251 window that, as the dialog does, erases what its
// panels leave behind; the recording common panes stand in for the
// dialog's shared controls.
class OptionsPanelFixture : public window_test::WindowFixture {
protected:
    static constexpr std::int16_t kPanelWindow = 1199;

    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterSkyDataClasses();
        AddTemplate({kPanelWindow, {100, 100, 351, 520}, 0, 0, "Panel", 0});
    }

    template <typename Panel>
    Panel& OpenPanel(TOptionSet& set)
    {
        window_ = new LWindow(Info(kPanelWindow, 2, LWindow::kAttrEnabled | LWindow::kAttrEraseOnUpdate));
        window_->Show();
        shownPanel_ = set.OpenOptionsPanel(*window_);
        auto* made = dynamic_cast<Panel*>(shownPanel_);
        EXPECT_NE(made, nullptr);
        window_->UpdatePort();
        return *made;
    }

    LPane& Pane(const char (&code)[5])
    {
        LPane* pane = shownPanel_->FindPaneByID(PaneIdOf(code));
        EXPECT_NE(pane, nullptr) << code;
        return *pane;
    }
    bool Enabled(const char (&code)[5]) { return Pane(code).GetEnabledState() == LPane::kStateOn; }
    // Turns a cluster's contents on or off with a click on its check box.
    void SetCluster(const char (&code)[5], bool on)
    {
        dynamic_cast<TClusteredCheckbox&>(Pane(code)).GetCheckBox()->SetValue(on ? 1 : 0);
    }

    // The tool tip of a native button, found by its title.
    std::string ToolTipOf(const char* title)
    {
        const QWidget* client = platform::ClientWidgetOf(*window_->GetHostWindow());
        for (const QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
            if (button->text() == QString::fromLatin1(title)) {
                return button->toolTip().toStdString();
            }
        }
        ADD_FAILURE() << "no button " << title;
        return {};
    }

    // The panel as a person sees it, with its native controls, written
    // under test-output/FOLDER/.
    void SavePanel(const char* folder, const std::string& name)
    {
        const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / folder;
        std::filesystem::create_directories(output);
        window_->UpdatePort();
        const QImage shot =
            platform::ClientWidgetOf(*window_->GetHostWindow())->grab(QRect(0, 0, 420, 251)).toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString((output / name).string()), "PNG"));
    }

    ProgramResources resources_;
    RecordingCommonOptionPanes common_;
    ToolTipsOn toolTips_;
    LWindow* window_ = nullptr;
    LView* shownPanel_ = nullptr;
};
