/*
 * Tests the toolbar from both sides: what it asks of and sends to the current command target, and
 * what it takes from the program's resource file. A recording target stands in for the
 * application, so a refresh through the dispatcher and a click on a native button can be checked
 * by the commands that arrive. Tool tips depend on an installed setting, which the last test adds
 * and then switches off.
 */
#include <memory>
#include <vector>

#include "framework/application/event_dispatcher.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/tool_tip_setting.h"
#include "framework/windows/window_toolbar.h"
#include "platform/bitmap.h"
#include "platform/installed.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// Keeps each status question and each command in order of arrival. Its answers cover three cases:
// 5 is enabled and checked, 6 is disabled and uses no mark, 7 is enabled with an empty mark.
class ToolbarTarget : public LCommander {
public:
    ToolbarTarget() : LCommander(nullptr) {}

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255&) override
    {
        asked.push_back(command);
        enabled = command == 5 || command == 7;
        usesMark = command != 6;
        mark = command == 5 ? LWindow::kCheckMark : 0;
    }

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        // The parameter is read as a 32-bit integer, so a sender has to pass a pointer to one. The
        // update flag is copied here because the test wants its state during the command, not
        // after it.
        received.push_back({command, *static_cast<std::int32_t*>(param), GetUpdateCommandStatus()});
        return true;
    }

    struct Received {
        std::int32_t command;
        std::int32_t parameter;
        bool flagRaised;
    };
    std::vector<std::int32_t> asked;
    std::vector<Received> received;
};

using WindowToolbar = WindowFixture;

TEST_F(WindowToolbar, RefreshFollowsTheTargetAndClicksSendCommands)
{
    auto* window = new LWindow(Info(kDocument, 2));
    auto* toolbar = new LWindowToolbar(*window);
    toolbar->AddButton(5, "Mark");
    toolbar->AddSeparator();
    toolbar->AddButton(6, "Off");
    toolbar->AddButton(7, "Plain");
    window->SetToolbar(toolbar);
    LEventDispatcher dispatcher;

    // Nothing without a target.
    dispatcher.UpdateToolbar();
    // Separators count as positions: "Off" is at 2 because the separator holds 1. It starts
    // enabled, so its being disabled further down can only come from the target's answer.
    EXPECT_TRUE(toolbar->Native().IsButtonEnabled(2));

    window->Show();
    ToolbarTarget target;
    LCommander::SetTarget(&target);
    dispatcher.UpdateToolbar();
    // One question per button in toolbar order, and none for the separator.
    EXPECT_EQ(target.asked, (std::vector<std::int32_t> {5, 6, 7}));
    EXPECT_TRUE(toolbar->Native().IsButtonEnabled(0));
    EXPECT_TRUE(toolbar->Native().IsButtonChecked(0));
    EXPECT_FALSE(toolbar->Native().IsButtonEnabled(2));
    EXPECT_TRUE(toolbar->Native().IsButtonEnabled(3));
    EXPECT_FALSE(toolbar->Native().IsButtonChecked(3));

    // Lowered first, so that a raised flag seen by the target must come from the click.
    LCommander::SetUpdateCommandStatus(false);
    toolbar->Native().ClickButton(3);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0].command, 7);
    EXPECT_EQ(target.received[0].parameter, 0);
    EXPECT_TRUE(target.received[0].flagRaised);
    // The target is a local object, so the shared pointer to it is cleared before it goes away.
    LCommander::SetTarget(nullptr);
}

class WindowToolbarTipSetting : public TToolTipSetting {
public:
    bool ShowsToolTips() const override { return shown; }
    bool shown = true;
};

TEST_F(WindowToolbar, ImagesAndToolTipsComeFromTheProgramsResources)
{
    alert_fixtures::OpenedResourceFile program;
    ASSERT_TRUE(program.Open(ORVANTA_BUILT_RESOURCE_FILE));
    const platform::Bitmap strip = platform::LoadResourceBitmap(platform::kBitmapResourceType, 200);
    EXPECT_EQ(strip.Width(), 47 * platform::NativeToolbar::kImageSide);
    EXPECT_EQ(strip.Height(), platform::NativeToolbar::kImageSide);
    // The last two ids check that a text may be empty.
    const struct {
        std::int16_t id;
        const char* text;
    } tips[] = {{1000, "Cut"}, {1010, "Print..."}, {1015, "Standard Field of View"}, {1044, "Get Info"},
                {1046, "Zenith (Z)"}, {1031, ""}, {1034, ""}};
    for (const auto& tip : tips) {
        EXPECT_EQ(LWindowToolbar::LoadToolTipText(tip.id), tip.text) << tip.id;
    }

    auto* window = new LWindow(Info(kDocument, 2));
    auto* toolbar = new LWindowToolbar(*window);
    window->SetToolbar(toolbar);
    toolbar->LoadImageStrip(200);
    // Command, image and text id are independent: command 6124 shows image 46, the last of 47
    // counted from 0, with text 1046.
    toolbar->AddButton(6124, 46, LWindowToolbar::LoadToolTipText(1046));
    EXPECT_EQ(toolbar->ButtonImage(0), 46);

    // Tool tips show only while the program's setting says so.
    EXPECT_EQ(toolbar->Native().ToolTipToShow(0), std::nullopt);
    WindowToolbarTipSetting setting;
    const platform::ScopedInstall<TToolTipSetting> installed(&setting);
    EXPECT_EQ(toolbar->Native().ToolTipToShow(0), "Zenith (Z)");
    // The same installed object now answers differently, so the toolbar must ask it again for each
    // tip.
    setting.shown = false;
    EXPECT_EQ(toolbar->Native().ToolTipToShow(0), std::nullopt);
}

} // namespace
