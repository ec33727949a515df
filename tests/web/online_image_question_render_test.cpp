/*
 * Builds the change-of-orientation question from the program's resource file, saves a picture of
 * it and checks the titles of its two buttons. The framework and widget classes are registered
 * during set-up, because the dialog handler creates the panes from a layout resource. The window
 * is shown and updated before it is grabbed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>

#include "framework/application/framework_registrar.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/program_resources.h"
#include "web/online_images.h"

namespace {

// The question asked before a survey image of a sky not oriented to the
// equator, from the program's resource file.
class OnlineImageQuestionRender : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Registration comes before any dialog is built, so the layout's panes can be created by
        // class.
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
    }

    ProgramResources resources_;
};

TEST_F(OnlineImageQuestionRender, TheQuestionShowsItsTextAndTwoButtons)
{
    LDialogHandler handler(TOrbilinkOnlineImages::kChangedOrientationLayout, nullptr);
    LWindow* question = handler.GetDialog();
    // A missing layout ends the test here instead of at the first use of a null window.
    ASSERT_NE(question, nullptr);
    question->Show();
    question->UpdatePort();
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "web";
    // QImage::save does not create folders, and an existing folder is no error here.
    std::filesystem::create_directories(output);
    const QImage shot = platform::FrameWidgetOf(*question->GetHostWindow())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "online-image-question.png").string()), "PNG"));

    const struct {
        std::int32_t button;
        const char* title;
    } buttons[] = {{TOrbilinkOnlineImages::kChangeOrientationButton, "Change Orientation"},
                   {LDialogHandler::kMsgCancel, "Cancel"}};
    for (const auto& button : buttons) {
        LPane* pane = question->FindPaneByID(button.button);
        // An assertion, because the pane is dereferenced just below; the message names the button
        // that was not found.
        ASSERT_NE(pane, nullptr) << button.title;
        LPascalString255 title;
        pane->GetDescriptor(title);
        EXPECT_EQ(title.Text(), button.title);
    }
}

} // namespace
