#include <gtest/gtest.h>

#include <memory>

#include "astro/ports/preference_records.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog.h"
#include "objectui/object_ui_services.h"
#include "platform/deferred_destruction.h"
#include "skyview/ports/object_dialogs.h"
#include "skyview/sky_view.h"
#include "tests/palettes/tools_palette_fixture.h"

namespace {

// The services as start-up makes them, over the built sky in a front view.
class ObjectUIServicesTest : public ToolsPaletteFixture {
protected:
    ~ObjectUIServicesTest() override
    {
        LCommander::SwitchTarget(app_.get());
        services_.reset();
        platform::DestroyDeferredObjects();
    }

    std::unique_ptr<TObjectUIServices> services_ = std::make_unique<TObjectUIServices>();
};

// The sky view's Find and Go To commands reach the dialogs through the
// installed port; the services' end deletes the Go To dialogs, the Find
// dialog and the finder, and uninstalls the port.
TEST_F(ObjectUIServicesTest, TheDialogsOpenThroughThePortAndGoWithTheServices)
{
    TSkyView& view = ActiveView();
    TObjectDialogs* dialogs = ObjectDialogs();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_FALSE(dialogs->CanFindAgain(view)) << "nothing searched yet";

    dialogs->OpenGoToDialog();
    dialogs->OpenGoToDialog();
    EXPECT_EQ(TGotoDialog::OpenDialogs().size(), 2u);
    dialogs->OpenFindDialog(view);
    ASSERT_NE(TFinder::ExistingInstance(), nullptr);
    EXPECT_TRUE(TFinder::Instance().GetFindDialog().IsVisible());

    LCommander::SwitchTarget(app_.get());
    services_.reset();
    EXPECT_TRUE(TGotoDialog::OpenDialogs().empty());
    EXPECT_EQ(TFinder::ExistingInstance(), nullptr);
    EXPECT_EQ(ObjectDialogs(), nullptr);
}

// Unchecking "Pan to found objects" in Find unchecks every Go To dialog's
// box, and checking it again checks them: both show the one pan flag.
TEST_F(ObjectUIServicesTest, FindsPanBoxShowsInEveryGoToDialog)
{
    TSkyView& view = ActiveView();
    ObjectDialogs()->OpenFindDialog(view);
    TFindDialog& find = TFinder::Instance().GetFindDialog();
    TGotoDialog& first = *TGotoDialog::Open();
    TGotoDialog& second = *TGotoDialog::Open();
    ASSERT_EQ(first.PanBox().GetValue(), 1);

    find.GetPanBox()->SetValue(0);
    EXPECT_EQ(LoadedPreferenceRecords().preferences.panToFoundObjects, 0);
    EXPECT_EQ(first.PanBox().GetValue(), 0);
    EXPECT_EQ(second.PanBox().GetValue(), 0);

    find.GetPanBox()->SetValue(1);
    EXPECT_EQ(first.PanBox().GetValue(), 1);
    EXPECT_EQ(second.PanBox().GetValue(), 1);
}

} // namespace
