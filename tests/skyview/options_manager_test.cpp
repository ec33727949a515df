/*
 * Checks how TOptionsManager orders its two parallel lists of option sets, one current and one
 * default, and how values move between them and to and from a sky state. The order tests fill a
 * type list with test layer types and then make a manager from it; the others take the shared
 * fixture's small sky, whose manager is made at the first call of Manager(). Sets are compared by
 * their written records, and recording sets and dialogs show which object a call reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "skydata/horizon/horizon_options.h"
#include "skydata/options/option_set.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/options_manager.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planets_layer_type.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"
#include "tests/skyview/skyview_fakes.h"

namespace {

class OptionsListOrderTest : public ::testing::Test {
protected:
    OptionsListOrderTest()
    {
        // Notes whether the global options were there beforehand, so that the destructor deletes
        // them only when this fixture brought them into being.
        hadSkyOptions_ = gCurrentSkyOptions != nullptr;
        CreateGlobalSkyOptions();
    }
    ~OptionsListOrderTest() override
    {
        if (!hadSkyOptions_) {
            DeleteGlobalSkyOptions();
        }
    }

    TestLayerType& Add(std::int32_t id, std::int32_t subId, std::uint8_t group, bool withOptions = true)
    {
        auto type = std::make_unique<TestLayerType>(
            TestLayerType::Setup{.id = id, .subId = subId, .group = group, .withOptions = withOptions});
        // Moving the pointer leaves the object where it is, so this reference stays good once the
        // list holds the type.
        TestLayerType& added = *type;
        types_.AppendLayerType(std::move(type));
        return added;
    }

    ProgramResources resources_;
    ScratchConfigHome config_;
    TSkyLayerTypeList types_;
    bool hadSkyOptions_ = false;
};

TEST_F(OptionsListOrderTest, ListsGroupByGroupWithTheCometsAfterThePlanets)
{
    TestLayerType& one = Add(1, 100, 1);
    TestLayerType& two = Add(2, 200, 2);
    TestLayerType& three = Add(3, 300, 3);
    TestLayerType& four = Add(4, 400, 4);
    TestLayerType& five = Add(5, 500, 5);
    TestLayerType& six = Add(6, 600, 6);
    // A type without options must leave no gap or null entry: the expected lists below have 11
    // entries and none for this type.
    Add(7, 700, 3, false);
    // The large subId sorts this type behind the planets in the same group, which shows that the
    // comet set follows the planet set directly instead of closing the group.
    TestLayerType& afterPlanets = Add(8, 20000, 3);
    auto planetsType = std::make_unique<TPlanetsLayerType>();
    TPlanetsLayerType& planets = *planetsType;
    types_.AppendLayerType(std::move(planetsType));
    types_.Sort();

    TOptionsManager manager(types_);
    // Behind the sky options the groups come as 2, 5, 1, 6, 4, 3. The horizon set goes ahead of
    // the set of type three, although the same layer type also supplies the planet and comet sets
    // that come after it.
    const std::vector<TOptionSet*> expectedCurrent = {gCurrentSkyOptions, two.currentOptions.get(),
        five.currentOptions.get(), one.currentOptions.get(), six.currentOptions.get(), four.currentOptions.get(),
        planets.currentHorizonOptions.get(), three.currentOptions.get(), planets.currentOptions.get(),
        planets.currentCometOptions.get(), afterPlanets.currentOptions.get()};
    const std::vector<TOptionSet*> expectedDefaults = {gDefaultSkyOptions, two.defaultOptions.get(),
        five.defaultOptions.get(), one.defaultOptions.get(), six.defaultOptions.get(), four.defaultOptions.get(),
        planets.defaultHorizonOptions.get(), three.defaultOptions.get(), planets.defaultOptions.get(),
        planets.defaultCometOptions.get(), afterPlanets.defaultOptions.get()};
    EXPECT_EQ(manager.GetCurrentSets(), expectedCurrent);
    EXPECT_EQ(manager.GetDefaultSets(), expectedDefaults);

    // The lookup goes by id, not subId: 6 finds the type added with subId 600. An id that no set
    // has gives null.
    EXPECT_EQ(manager.FindCurrentSet(6), six.currentOptions.get());
    EXPECT_EQ(manager.FindCurrentSet(-9000), gCurrentSkyOptions);
    EXPECT_EQ(manager.FindCurrentSet(4242), nullptr);
}

TEST_F(OptionsListOrderTest, WithoutGlobalSkyOptionsTheLayersStart)
{
    // The globals are only set aside, not deleted; the same objects must be back in place before
    // the fixture's destructor runs.
    TSkyOptions* current = nullptr;
    TSkyOptions* defaults = nullptr;
    GetGlobalSkyOptions(current, defaults);
    gCurrentSkyOptions = nullptr;
    gDefaultSkyOptions = nullptr;
    TestLayerType& two = Add(2, 200, 2);
    {
        TOptionsManager manager(types_);
        EXPECT_EQ(manager.GetCurrentSets(), std::vector<TOptionSet*>{two.currentOptions.get()});
        // Nothing is expected of the values here: both moves just have to run with no sky options
        // at the head of the lists.
        manager.RestoreDefaults();
        manager.StoreDefaults();
    }
    gCurrentSkyOptions = current;
    gDefaultSkyOptions = defaults;
}

TEST_F(OptionsListOrderTest, CommandsOnDefaultsGoToTheFirstSetThatTakesThem)
{
    auto first = std::make_unique<TestLayerType>(
        TestLayerType::Setup{.id = 1, .subId = 100, .group = 1, .withOptions = true, .optionsCommand = 5101});
    auto second = std::make_unique<TestLayerType>(
        TestLayerType::Setup{.id = 2, .subId = 200, .group = 1, .withOptions = true, .optionsCommand = 5102});
    // These casts are unchecked and rely on the test layer type building recording sets. The
    // pointers stay good after the types move into the list, as the sets do not move with the
    // unique_ptr.
    auto* secondDefaults = static_cast<RecordingOptionSet*>(second->defaultOptions.get());
    auto* secondCurrent = static_cast<RecordingOptionSet*>(second->currentOptions.get());
    types_.AppendLayerType(std::move(first));
    types_.AppendLayerType(std::move(second));
    types_.Sort();
    TOptionsManager manager(types_);

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    manager.FindCommandStatusOnDefaults(5102, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(secondDefaults->statusAsked, 5102);
    // The current set of the same layer type must not be asked, or the defaults would show the
    // state of the current options.
    EXPECT_EQ(secondCurrent->statusAsked, 0);
    EXPECT_TRUE(manager.ObeyCommandOnDefaults(5102));
    EXPECT_EQ(secondDefaults->obeyed, 5102);
    // A command on the defaults concerns no open sky, so the set gets a null state.
    EXPECT_EQ(secondDefaults->obeyState, nullptr);
    // The Feet command belongs to the default sky options.
    const bool feet = gDefaultSkyOptions->ShowsFeet();
    EXPECT_TRUE(manager.ObeyCommandOnDefaults(kCmdFeet));
    EXPECT_NE(gDefaultSkyOptions->ShowsFeet(), feet);
    // Puts the flag back, since the default sky options outlive this test if they existed before
    // it.
    gDefaultSkyOptions->ToggleFeetFlag();
    // enabled is still true from the query above, so the manager has to clear it for a command
    // that no set takes.
    manager.FindCommandStatusOnDefaults(4999, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(manager.ObeyCommandOnDefaults(4999));
}

using OptionsMovesTest = SmallOptionsSky;

TEST_F(OptionsMovesTest, DefaultsMoveBetweenTheTwoListsIndexByIndex)
{
    TOptionsManager& manager = Manager();
    const std::vector<TOptionSet*>& current = manager.GetCurrentSets();
    const std::vector<TOptionSet*>& defaults = manager.GetDefaultSets();
    ASSERT_EQ(current.size(), defaults.size());
    ASSERT_EQ(current.size(), 6U);   // sky, background, local guides, horizon, planets, comets
    // The same index means the same kind of set in both lists, yet two separate objects; otherwise
    // a change to the current options would alter the defaults as well.
    for (std::size_t i = 0; i < current.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(current[i]->IsSameSet(*defaults[i]));
        EXPECT_NE(current[i], defaults[i]);
        EXPECT_EQ(OptionSetRecord(*current[i]), OptionSetRecord(*defaults[i]));
    }
    const std::vector<std::string> builtIn = OptionSetRecords(defaults);

    // The six sets get the shades 0x100 to 0x105, so a set copied to the wrong index shows in the
    // records.
    std::uint16_t shade = 0x100;
    for (TOptionSet* set : current) {
        ChangeOptionSet(*set, shade++);
    }
    const std::vector<std::string> changed = OptionSetRecords(current);
    manager.StoreDefaults();
    EXPECT_EQ(OptionSetRecords(defaults), changed);
    manager.ResetCurrent();
    // Between the store and the restore the current sets must differ from the changed records, or
    // the next check would pass without any copying.
    EXPECT_NE(OptionSetRecords(current), changed);
    manager.RestoreDefaults();
    EXPECT_EQ(OptionSetRecords(current), changed);

    // The sky and horizon sets keep some fields through SetDefaults; the
    // others return to what they were built with.
    manager.SetDefaultsOfDefaults();
    EXPECT_EQ(OptionSetRecords(current), changed);
    const std::vector<std::string> reset = OptionSetRecords(defaults);
    // Indexes 0 and 3, the sky and horizon sets, are left out because of the fields they keep.
    for (const std::size_t whole : {1U, 2U, 4U, 5U}) {
        EXPECT_EQ(reset[whole], builtIn[whole]) << whole;
    }
    EXPECT_TRUE(gDefaultSkyOptions->ShowsFeet());
}

TEST_F(OptionsMovesTest, ApplyAndCaptureReachEveryLayerOfAState)
{
    // The state has to be built from the very types the manager holds, since the checks compare
    // each layer with its type's current set.
    const ScopedSkyLayerTypeList installedTypes(&types_);
    TOptionsManager& manager = Manager();
    TSkyState state(nullptr);
    // Guards the loops below, which would pass without checking anything if the state had no
    // layers.
    ASSERT_GE(state.GetLayers().size(), 2U);
    MessageRecorder recorder;
    state.AddListener(&recorder);

    std::uint16_t shade = 0x800;
    for (TOptionSet* set : manager.GetCurrentSets()) {
        ChangeOptionSet(*set, shade++);
    }
    // ChangeOptionSet touches only the shared fields; this changes one that belongs to the sky
    // options alone.
    gCurrentSkyOptions->ToggleFeetFlag();
    // Cleared so that the changed flag seen afterwards can only come from applying the options.
    state.SetChanged(false);
    manager.ApplyToSkyState(state, false);
    EXPECT_EQ(OptionSetRecord(state.GetSkyOptions()), OptionSetRecord(*gCurrentSkyOptions));
    for (const TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            SCOPED_TRACE(layer->id);
            EXPECT_EQ(OptionSetRecord(*layer->options), OptionSetRecord(*layer->layerType->currentOptions));
        }
    }
    // One message covers the whole application, however many layers took new options.
    EXPECT_EQ(std::count(recorder.messages.begin(), recorder.messages.end(), kMsgSkyStateChanged), 1);
    EXPECT_TRUE(state.IsChanged());

    // What the sky holds goes back into the current sets.
    const std::vector<std::string> applied = OptionSetRecords(manager.GetCurrentSets());
    // With the current sets reset, the applied values can come back only from the sky state.
    manager.ResetCurrent();
    ASSERT_NE(OptionSetRecords(manager.GetCurrentSets()), applied);
    manager.CaptureFromSkyState(state);
    const std::vector<std::string> captured = OptionSetRecords(manager.GetCurrentSets());
    EXPECT_EQ(captured[0], applied[0]);   // the sky options
    // Each layer gives its set back as the layer type takes it (the layer's
    // own rules may differ in the scrolling flag).
    for (const TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            SCOPED_TRACE(layer->id);
            const TOptionSet& typeSet = *layer->layerType->currentOptions;
            EXPECT_EQ(typeSet.colour, layer->options->colour);
            EXPECT_EQ(typeSet.shown, layer->options->shown);
            EXPECT_EQ(typeSet.labelsShown, layer->options->labelsShown);
        }
    }
    // The recorder is declared after the state and so is destroyed first; it must not stay
    // registered.
    state.RemoveListener(&recorder);
}

TEST_F(OptionsMovesTest, DialogsOpenOnlyThroughTheirInstalledOpener)
{
    TOptionsManager& manager = Manager();
    // Without an installed opener both calls report false, and nothing is recorded, so the counts
    // of 1 below belong to the second pair of calls.
    EXPECT_FALSE(manager.OpenOptionsDialog(nullptr, 1000, true));
    EXPECT_FALSE(manager.OpenMagnitudeDialog(nullptr));
    RecordingOptionsDialogs dialogs;
    platform::ScopedInstall<TOptionsDialogsInterface> installed(&dialogs);
    EXPECT_TRUE(manager.OpenOptionsDialog(nullptr, 1000, true));
    EXPECT_TRUE(manager.OpenMagnitudeDialog(nullptr));
    ASSERT_EQ(dialogs.optionsOpened.size(), 1U);
    EXPECT_EQ(dialogs.optionsOpened[0].panelId, 1000);
    EXPECT_TRUE(dialogs.optionsOpened[0].flag);
    EXPECT_EQ(dialogs.magnitudesOpened.size(), 1U);
}

} // namespace
