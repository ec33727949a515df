/*
 * Opens the options panel of a custom catalogue and checks that its panes show the current option
 * set, that changing a pane changes the set, and that the number of tabs depends on the legend.
 * The fixture installs its own layer type list, reads a catalogue file into it, puts known values
 * into the type's current set and opens the panel on that same set. Tests then reach panes by
 * their four-letter names and look into the set directly. Two tests also save a picture of each
 * tab.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/widgets/index_tab.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/screen_depth.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/custom/custom_objects_options_view.h"
#include "skydata/custom/legend_pane.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/support/options_panel_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/custom_fixture.h"

namespace {

class CustomObjectsPanel : public OptionsPanelFixture {
protected:
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        // Must be installed before a file is opened: FindCustomLayerType is given an id only, so
        // it depends on the installed list.
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
    }
    void TearDown() override
    {
        platform::SetScreenDepthForTesting(0);
        OptionsPanelFixture::TearDown();
        // The list is a member of the fixture and dies with it, so the installed pointer is
        // cleared here.
        platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    }

    // The test catalogue read, with or without its legend, and the panel of
    // its current set.
    TCustomObjectsOptionsView& Open(bool withLegend)
    {
        const auto path = folder_ / "Test Objects.ssd";
        datawriter::WriteCustomFixture(path, withLegend);
        return OpenFile(path, datawriter::kCustomFixtureLayerId);
    }
    TCustomObjectsOptionsView& OpenFile(const std::filesystem::path& path, std::int32_t layerId)
    {
        list_.ReadDataFile(path, nullptr, ECatalogueAccess::kLoaded);
        type_ = FindCustomLayerType(layerId);
        EXPECT_NE(type_, nullptr);
        set_ = static_cast<TCustomObjectsOptions*>(type_->currentOptions.get());
        // These values go in before the panel is built, and each differs from its default (no
        // labels, 10 labels, brightness 0x10000, limit on), so a pane that showed defaults would
        // be noticed.
        set_->labelsShown = true;
        set_->labelCount = 25;
        set_->brightness = 0x8000;
        set_->limitByMagnitude = false;
        return OpenPanel<TCustomObjectsOptionsView>(*set_);
    }
    LSTRxAGAIndexTab& Tabs() { return dynamic_cast<LSTRxAGAIndexTab&>(Pane("LeTa")); }

    // The legend draws through an offscreen image.
    ScopedGraphicsServices graphics_;
    // Declared before the list, so the list and its catalogues are destroyed first.
    ScratchFolder folder_;
    TSkyLayerTypeList list_;
    TCustomObjectsLayerType* type_ = nullptr;
    TCustomObjectsOptions* set_ = nullptr;
};

TEST_F(CustomObjectsPanel, ShowsTheCatalogueAndEveryFieldAndEachControlSetsIt)
{
    TCustomObjectsOptionsView& panel = Open(true);
    LPascalString255 text;
    Pane("Desc").GetDescriptor(text);
    EXPECT_EQ(std::string(text.Text()), std::string(type_->catalogue->Description().Text()));
    EXPECT_EQ(Pane("Numb").GetValue(), 25);
    EXPECT_EQ(Pane("Brig").GetValue(), 0x8000);
    EXPECT_EQ(Pane("Igno").GetValue(), 0);
    EXPECT_TRUE(Enabled("Brig"));
    ASSERT_EQ(common_.setUps.size(), 1U);
    EXPECT_EQ(common_.setUps[0].helpItem, 10);
    EXPECT_EQ(Tabs().GetTabCount(), 3);
    EXPECT_EQ(dynamic_cast<TLegendPane&>(Pane("Lege")).ResourceFile(), type_->catalogue->ResourceFile());

    Pane("Numb").SetValue(40);
    EXPECT_EQ(set_->labelCount, 40);
    Pane("Brig").SetValue(0x4000);
    EXPECT_EQ(set_->brightness, 0x4000);
    Pane("Igno").SetValue(1);
    EXPECT_TRUE(set_->limitByMagnitude);
    // Calls the handler directly with 0 while the pane still stands at 1: the value passed decides
    // the flag, not the pane's state.
    panel.HandleControl(PaneIdOf("Igno"), 0);
    EXPECT_FALSE(set_->limitByMagnitude);
    panel.HandleControl(8002, 1);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, 8002) << "the common panes take the others";
}

TEST_F(CustomObjectsPanel, ACatalogueWithoutALegendHasTwoTabs)
{
    Open(false);
    EXPECT_EQ(Tabs().GetTabCount(), 2);
    LPascalString255 title;
    Tabs().GetTabTitle(1, title);
    EXPECT_EQ(std::string(title.Text()), "Brightness");
    // The legend pane can still be looked up without its tab; it just has no resource file.
    EXPECT_EQ(dynamic_cast<TLegendPane&>(Pane("Lege")).ResourceFile(), 0);
}

TEST_F(CustomObjectsPanel, ShallowScreensCannotDimTheSymbols)
{
    // The depth is forced before Open, so that the panel is built for an 8-bit screen.
    platform::SetScreenDepthForTesting(8);
    Open(true);
    EXPECT_FALSE(Enabled("Brig"));
}

TEST_F(CustomObjectsPanel, RendersEachTab)
{
    Open(true);
    const char* names[] = {"panel-custom-general.png", "panel-custom-brightness.png", "panel-custom-legend.png"};
    // Three passes need the legend: without it there are two tabs, and index 2 would not exist.
    for (std::int16_t tab = 0; tab < 3; ++tab) {
        Tabs().SelectTab(tab);
        SavePanel("skydata", names[tab]);
    }
}

TEST_F(CustomObjectsPanel, TheShippedNgcAndIcObjectsShowTheirLegend)
{
    OpenFile(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "NGC and IC Objects.ssd", 7600);
    EXPECT_EQ(Tabs().GetTabCount(), 3);
    EXPECT_NE(dynamic_cast<TLegendPane&>(Pane("Lege")).ResourceFile(), 0);
    const char* names[] = {"panel-ngcic-general.png", "panel-ngcic-brightness.png", "panel-ngcic-legend.png"};
    for (std::int16_t tab = 0; tab < 3; ++tab) {
        Tabs().SelectTab(tab);
        SavePanel("skydata", names[tab]);
    }
}

} // namespace
