// The icons of the program's alerts and questions, drawn into the dialog
// window's image from the program's own resource file.

#include <QImage>

#include <gtest/gtest.h>

#include "framework/panes/construction_context.h"
#include "framework/application/framework_registrar.h"
#include "framework/windows/window.h"
#include "platform/qt/host_window_qt.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/stacking_record.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/colour_icon_image.h"

namespace {

// Checks, pixel by pixel, that each dialog layout shows its expected icon in the window's backing
// image. SetUp installs a stacking record as the window system, registers the framework classes
// and opens the resource file, all before CreateWindow builds a layout. TearDown closes the file
// before it takes the record away.
class ProgramAlertIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::EnsureWidgetApplication();
        platform::SetWindowSystem(&system_);
        gDefaultSuperCommander = nullptr;
        RegisterFrameworkClasses();
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
    }
    void TearDown() override
    {
        program_.Close();
        platform::SetWindowSystem(nullptr);
    }

    platform::StackingRecord system_;
    alert_fixtures::OpenedResourceFile program_;
};

TEST_F(ProgramAlertIcons, EachLayoutDrawsItsIconAtTheTopLeft)
{
    struct Case {
        std::int16_t layout;
        std::int16_t icon;
    };
    const Case cases[] = {{3091, 3002}, {3092, 3000}, {3093, 3001}, {3053, 3002}, {3054, 3002}};
    for (const Case& c : cases) {
        const QImage icon = IconImage(c.icon);
        ASSERT_EQ(icon.size(), QSize(32, 32)) << c.icon;
        LWindow* dialog = CreateWindow(c.layout, nullptr);
        dialog->Show();
        dialog->UpdatePort();
        const QImage& drawn = platform::BackingImageOf(*dialog->GetHostWindow());
        int opaque = 0;
        int differing = 0;
        for (int v = 0; v < 32; ++v) {
            for (int h = 0; h < 32; ++h) {
                const QRgb expected = icon.pixel(h, v);
                // Pixels that are not fully opaque are skipped, since the dialog's background has
                // a part in what shows there.
                if (qAlpha(expected) != 255) {
                    continue;
                }
                ++opaque;
                // The icon's origin is expected at (10, 10), so icon pixel (31, 31) is compared
                // with image pixel (41, 41). The mask drops the alpha byte.
                differing += (drawn.pixel(10 + h, 10 + v) & 0xFFFFFF) != (expected & 0xFFFFFF) ? 1 : 0;
            }
        }
        // Without this floor, a wholly transparent icon would leave differing at 0 and pass.
        EXPECT_GT(opaque, 200) << c.icon;
        EXPECT_EQ(differing, 0) << "layout " << c.layout << ", icon " << c.icon;
        delete dialog;
    }
}

} // namespace
