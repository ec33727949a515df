/*
 * Builds a small pane tree from a compiled layout and checks how the radio group in it treats the
 * buttons it names and the one it does not. The creators must be registered and the resource file
 * opened before the layout is read, and the whole tree is deleted through its root before the file
 * is closed.
 */
#include <gtest/gtest.h>

#include "framework/controls/graphic_button.h"
#include "framework/panes/layout_reader.h"
#include "framework/controls/radio_group.h"
#include "platform/resource_manager.h"
#include "tests/framework/pane_test_support.h"

namespace {

constexpr std::int16_t kRadioLayout = 2120;

std::int32_t Id(const char (&code)[5])
{
    return static_cast<std::int32_t>(platform::MakeFourCC(code));
}

// A compiled layout of graphic radio buttons and a radio group after them,
// built through the class registry.
TEST(RadioGroupCompiledLayout, ACompiledGroupKeepsOneOfItsNamedButtonsOnAndGoesWithThem)
{
    pane_test::RegisterPaneClasses();
    RegisterClassCreator(LGraphicRadioButton::kClassID, CreateFromStream<LGraphicRadioButton>);
    RegisterClassCreator(LRadioGroup::kClassID, CreateFromStream<LRadioGroup>);
    platform::FileSpec spec;
    spec.path = ORVANTA_TEST_LAYOUTS_FILE;
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(file, 0);

    LPane* root = CreateObjectsFromPPob(kRadioLayout, nullptr, nullptr);
    ASSERT_NE(root, nullptr);
    auto* view = dynamic_cast<LView*>(root);
    ASSERT_NE(view, nullptr);
    auto* one = dynamic_cast<LGraphicRadioButton*>(view->FindPaneByID(Id("rad1")));
    auto* two = dynamic_cast<LGraphicRadioButton*>(view->FindPaneByID(Id("rad2")));
    auto* free = dynamic_cast<LGraphicRadioButton*>(view->FindPaneByID(Id("free")));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(two->GetGraphicType(), kGraphicTypePicture);
    EXPECT_EQ(two->GetPushedID(), 51);
    EXPECT_EQ(one->GetValue(), 0) << "the second, built on, took over";
    EXPECT_EQ(two->GetValue(), 1);

    // Switching one on must reach two through the group, while free, which the group does not
    // name, keeps its 1 and can go off without touching one.
    one->SetValue(1);
    EXPECT_EQ(two->GetValue(), 0);
    EXPECT_EQ(free->GetValue(), 1) << "not in the group";
    free->SetValue(0);
    EXPECT_EQ(one->GetValue(), 1);

    // The group goes with the view's buttons; the leak check would see it stay.
    delete root;
    platform::CloseResourceFile(file);
    // This global outlives the test, so it is cleared rather than left to refer to a deleted view.
    gDefaultSuperView = nullptr;
}

} // namespace
