// Every cut and every single damaged byte of a small sky's stream: reading
// it succeeds or throws, and after a failure the sky and its history are as
// they were.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/support/layer_fakes.h"

namespace {

constexpr double kDamageJulianDay = 2455000.5;
constexpr double kDamageStepDay = 2455001.5;
constexpr std::int32_t kDamageJupiterId = 9;

// Two made-up layer types with options, the built planets' bodies, the
// global options and an options manager over the two types.
class SkyStateDamage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuiltSkyData::Get(); }

    SkyStateDamage()
    {
        types_.AppendLayerType(std::make_unique<TestLayerType>(
            TestLayerType::Setup {.id = 3100, .subId = 3100, .group = 2, .withOptions = true}));
        types_.AppendLayerType(std::make_unique<TestLayerType>(
            TestLayerType::Setup {.id = 3200, .subId = 3200, .group = 5, .withOptions = true}));
        types_.Sort();
        previousList_ = InstalledSkyLayerTypes();
        platform::Installed<TSkyLayerTypeList>::Install(&types_);
        hadSkyOptions_ = gCurrentSkyOptions != nullptr;
        CreateGlobalSkyOptions();
        manager_ = std::make_unique<TOptionsManager>(types_);
        gOptionsManager = manager_.get();
    }
    ~SkyStateDamage() override
    {
        gOptionsManager = nullptr;
        manager_.reset();
        if (!hadSkyOptions_) {
            DeleteGlobalSkyOptions();
        }
        platform::Installed<TSkyLayerTypeList>::Install(previousList_);
    }

    // The small sky: one selection, one body toggle, one step to undo.
    static std::unique_ptr<TSkyState> MakeSmallSky()
    {
        auto state = std::make_unique<TSkyState>(nullptr);
        state->GetTimeFlow()->SetJulianDay(kDamageJulianDay, false);
        state->SetSelection(std::make_unique<TSkyPointSelection>(FixedVector3 {0, 0x7FFFFFFF, 0}));
        state->FindBody(kDamageJupiterId)->ToggleTrailA();
        state->PostAction(std::make_unique<TTimeAction>(*state, kDamageStepDay, 19, false));
        return state;
    }

    // Reads the bytes; after a failure the sky must write what it wrote
    // before and its one step must undo and redo. A sky that read the bytes
    // is replaced by a fresh one.
    void ReadDamaged(std::unique_ptr<TSkyState>& state, std::string& before, const std::string& bytes,
                     const std::string& what)
    {
        try {
            state->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
        } catch (const std::exception&) {
            ASSERT_EQ(WriteSkyStateBytes(*state), before) << what;
            TUndoHistory& history = state->GetUndoHistory();
            ASSERT_EQ(history.GetCount(), 1) << what;
            history.Undo();
            EXPECT_EQ(state->GetTimeFlow()->GetJulianDay(), kDamageJulianDay) << what;
            history.Redo();
            EXPECT_EQ(state->GetTimeFlow()->GetJulianDay(), kDamageStepDay) << what;
            return;
        }
        ++readsAccepted_;
        state = MakeSmallSky();
        before = WriteSkyStateBytes(*state);
    }

    ProgramResources resources_;
    FakeSkyApplication application_;
    std::unique_ptr<SolarSystemDisplayInstallation> display_ = std::make_unique<SolarSystemDisplayInstallation>();
    TSkyLayerTypeList types_;
    ScopedSkyLayerTypeList installedTypes_ {&types_};
    platform::ScopedInstall<TPlanetDatabase> installedDatabase_ {BuiltSkyData::Get().Types().planetDatabase};
    ScratchConfigHome config_;
    std::unique_ptr<TOptionsManager> manager_;
    int readsAccepted_ = 0;

private:
    TSkyLayerTypeList* previousList_ = nullptr;
    bool hadSkyOptions_ = false;
};

TEST_F(SkyStateDamage, EveryCutAndDamagedByteReadsOrIsRefusedCleanly)
{
    std::unique_ptr<TSkyState> state = MakeSmallSky();
    ASSERT_EQ(state->GetLayers().size(), 2U);
    std::string before = WriteSkyStateBytes(*state);
    const std::string good = before;

    for (std::size_t length = 0; length < good.size(); ++length) {
        ReadDamaged(state, before, good.substr(0, length), "cut at " + std::to_string(length));
    }
    EXPECT_EQ(readsAccepted_, 0) << "no cut stream reads";
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const char value : {'\x00', '\xFF'}) {
            std::string damaged = good;
            damaged[at] = value;
            ReadDamaged(state, before, damaged,
                        "byte " + std::to_string(at) + " set to " + std::to_string(static_cast<std::uint8_t>(value)));
        }
    }
    ReadDamaged(state, before, good, "the whole stream");
    EXPECT_GT(readsAccepted_, 0);
}

} // namespace
