#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/windows/dialog_box.h"
#include "framework/controls/edit_field.h"
#include "framework/application/framework_registrar.h"
#include "framework/controls/graphic_button.h"
#include "framework/panes/group_box.h"
#include "framework/panes/icon_pane.h"
#include "framework/controls/icon_push_button.h"
#include "framework/panes/layout_reader.h"
#include "framework/controls/native_buttons.h"
#include "framework/panes/offscreen_view.h"
#include "framework/drawing/picture.h"
#include "framework/panes/placeholder.h"
#include "framework/controls/popup_menu.h"
#include "framework/controls/radio_group.h"
#include "framework/panes/scroller.h"
#include "framework/panes/static_text.h"
#include "framework/commands/tab_group.h"
#include "framework/controls/text_button.h"
#include "framework/controls/toggle_button.h"
#include "framework/windows/window.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

platform::FourCC Code(const char (&code)[5])
{
    return platform::MakeFourCC(code);
}

std::string Text(const LPane& pane)
{
    LPascalString255 text;
    pane.GetDescriptor(text);
    return std::string(text.Text());
}

// The registry answers an entry's index when a class id is registered
// again. Ids that a test registered earlier keep their entries; all the
// others take new entries, after a marker entered just before, in the
// framework's order.
TEST(FrameworkRegistrarOrder, TheTwentyFourClassesAreEnteredInOrder)
{
    const std::int32_t marker = RegisterClassCreator(Code("Rg00"), CreateFromStream<LPane>);
    RegisterFrameworkClasses();
    const std::vector<platform::FourCC> order = {
        Code("butn"), Code("capt"), Code("dlog"), Code("pane"), Code("pict"), Code("plac"),
        Code("scrl"), Code("view"), Code("wind"), Code("edit"), Code("popm"), Code("radg"),
        Code("tabg"), Code("gbox"), Code("cicn"), Code("icnp"), Code("txbt"), Code("tbut"),
        Code("ascr"), Code("offv"), Code("TeRa"), Code("gchk"), Code("gpsh"), Code("grad")};
    std::int32_t previous = marker;
    for (const platform::FourCC id : order) {
        const std::int32_t index = RegisterClassCreator(id, CreateFromStream<LPane>);
        if (index > marker) {
            EXPECT_EQ(index, previous + 1) << std::hex << id;
            previous = index;
        }
    }
    EXPECT_GT(previous, marker);
    RegisterFrameworkClasses();
}

class FrameworkRegistrar : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        platform::FileSpec spec;
        spec.path = ORVANTA_TEST_LAYOUTS_FILE;
        file_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(file_, 0);
    }
    void TearDown() override
    {
        delete window_;
        platform::ForgetToolboxMenus();
        platform::CloseResourceFile(file_);
        WindowFixture::TearDown();
    }

    LWindow* window_ = nullptr;
    platform::FileRef file_ = 0;
};

// Every registered class builds from its compiled record; each object shows
// the distinctive values its record gave.
TEST_F(FrameworkRegistrar, EveryClassBuildsFromItsCompiledRecord)
{
    LPane* root = CreateObjectsFromPPob(2190, window_, window_);
    ASSERT_NE(root, nullptr);
    auto find = [root](const std::string& id) {
        const auto code = (std::uint32_t(std::uint8_t(id[0])) << 24) | (std::uint32_t(std::uint8_t(id[1])) << 16)
            | (std::uint32_t(std::uint8_t(id[2])) << 8) | std::uint32_t(std::uint8_t(id[3]));
        return root->FindPaneByID(static_cast<std::int32_t>(code));
    };

    struct Case {
        const char* id;
        std::function<bool(LPane*)> check;
    };
    const std::vector<Case> cases = {
        {"butn", [](LPane* p) { auto* b = dynamic_cast<LGraphicButton*>(p);
             return b && b->GetNormalID() == 401 && b->GetPushedID() == 402 && b->GetValueMessage() == 11; }},
        {"capt", [](LPane* p) { return dynamic_cast<LCaption*>(p) && Text(*p) == "Caption"; }},
        {"pane", [](LPane* p) { SDimension16 size; p->GetFrameSize(size);
             return size.width == 23 && size.height == 13; }},
        {"pict", [](LPane* p) { auto* v = dynamic_cast<LPicture*>(p); return v && v->GetPictureID() == 403; }},
        {"plac", [](LPane* p) { auto* v = dynamic_cast<LPlaceholder*>(p);
             return v && v->GetDefaultAlignment() == 5; }},
        {"scrl", [](LPane* p) { auto* s = dynamic_cast<LScroller*>(p);
             return s && !dynamic_cast<LAutoScroller*>(p) && s->GetVerticalBar() != nullptr
                 && s->GetHorizontalBar() == nullptr; }},
        {"view", [](LPane* p) { auto* v = dynamic_cast<LView*>(p); SDimension32 image;
             if (v) { v->GetImageSize(image); } return v && image.width == 270 && image.height == 170; }},
        {"edit", [](LPane* p) { auto* e = dynamic_cast<LEditField*>(p);
             return e && e->GetValue() == 42 && e->GetMaxChars() == 12
                 && dynamic_cast<LTabGroup*>(e->GetSuperCommander()) != nullptr; }},
        {"popm", [](LPane* p) { auto* m = dynamic_cast<LPopupMenu*>(p);
             return m && m->GetMenuID() == 320 && m->GetValue() == 3; }},
        {"gbox", [](LPane* p) { return dynamic_cast<LGroupBox*>(p) && Text(*p) == "Group"; }},
        {"cicn", [](LPane* p) { auto* b = dynamic_cast<LIconPushButton*>(p);
             return b && b->GetNormalID() == 3001 && b->GetPushedID() == 3002; }},
        {"icnp", [](LPane* p) { auto* i = dynamic_cast<LIconPane*>(p); return i && i->GetIconID() == 3002; }},
        {"txbt", [](LPane* p) { auto* b = dynamic_cast<LTextButton*>(p);
             return b && Text(*p) == "Text" && b->GetOnStyle() == 1; }},
        {"tbut", [](LPane* p) { auto* b = dynamic_cast<LToggleButton*>(p);
             return b && b->GetGraphicIDs().onNormal == 404 && b->GetGraphicIDs().offNormal == 405; }},
        {"ascr", [](LPane* p) { auto* s = dynamic_cast<LAutoScroller*>(p);
             return s && s->GetVerticalBar() != nullptr && s->GetHorizontalBar() != nullptr; }},
        {"offv", [](LPane* p) { return dynamic_cast<LOffscreenView*>(p) != nullptr; }},
        {"TeRa", [](LPane* p) { auto* b = dynamic_cast<LGraphicRadioButton*>(p);
             return b && b->GetValue() == 1 && b->GetPushedID() == 407; }},
        {"gchk", [](LPane* p) { auto* c = dynamic_cast<LCheckBox*>(p); return c && c->GetValue() == 1; }},
        {"gpsh", [](LPane* p) { auto* b = dynamic_cast<LPushButton*>(p);
             return b && b->GetValueMessage() == 900 && Text(*p) == "Push"; }},
        {"grad", [](LPane* p) { return dynamic_cast<LRadioButton*>(p) != nullptr && Text(*p) == "Radio"; }},
    };
    for (const Case& item : cases) {
        LPane* pane = find(item.id);
        ASSERT_NE(pane, nullptr) << item.id;
        EXPECT_TRUE(item.check(pane)) << item.id;
    }
}

} // namespace
