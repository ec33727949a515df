/*
 * Paints the sky with a probe plug-in loaded and checks the records the host passed to it, then
 * checks that a plug-in's window follows the palettes. The probe is scripted through its own
 * library before the folder is loaded, because the manager then reaches that same library. A
 * drawing runs from the view through the layers to the probe's object test, and the saved records
 * are copied out and searched by type or kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "framework/windows/window.h"
#include "platform/four_cc.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/options/option_set.h"
#include "tests/web/plug_in_sky_fixture.h"

namespace {

// Mid-evening of 2000 January 1 at 10 degrees east, when Jupiter and Saturn
// stand high in Aries.
constexpr double kPlugInRecordsJulianDay = 2451545.276;
// In radians: 0.47 is about 26.9 degrees, or 1h48m of right ascension, and 0.21 is about 12
// degrees north.
constexpr double kPlugInRecordsRightAscension = 0.47;
constexpr double kPlugInRecordsDeclination = 0.21;

class PlugInDrawnRecords : public PlugInSkyTest {
protected:
    // Every record the probe's object test saw in one drawing of the view at
    // that field of view.
    std::vector<PlugInObjectRecord> DrawnRecords(ProbeCopy& probe, double fieldOfView)
    {
        TSkyView& view = View();
        const FixedVector3 aries = VectorToFixed(
                SphericalToCartesian({kPlugInRecordsRightAscension, kPlugInRecordsDeclination, 1.0}));
        view.CentreOnPosition(aries, true, false, view.ScaleForFieldOfView(fieldOfView));
        // Forgetting after the view has moved and just before the paint leaves only this drawing's
        // records in the probe. They are copied out below, so a later call, which forgets again,
        // doesn't disturb a list already returned.
        probe.Forget();
        Paint(view);
        std::vector<PlugInObjectRecord> records;
        for (std::size_t i = 0; i < probe.ObjectTestCount(); ++i) {
            records.push_back(probe.ObjectTestRecord(i));
        }
        return records;
    }
    // The result points into the vector passed in, so it is good only while that vector lives
    // unchanged. Null means no record matched.
    static const PlugInObjectRecord* FirstWhere(const std::vector<PlugInObjectRecord>& records,
                                                const std::function<bool(const PlugInObjectRecord&)>& test)
    {
        for (const PlugInObjectRecord& record : records) {
            if (test(record)) {
                return &record;
            }
        }
        return nullptr;
    }
};

// The drawing layers fill the record as the program always has: ' SAO' and
// ' HUB' at offset 28, a zodiac constellation's 'Zodi' at 32 with 0 at 28,
// a body's cached magnitude.
TEST_F(PlugInDrawnRecords, TheLayersFillTheirRecords)
{
    // Julian days turn at noon, so .276 is about 6.6 hours later: 18:37 universal time, near 19:17
    // local mean time at 10 degrees east.
    sky_->GetTimeFlow()->SetJulianDay(kPlugInRecordsJulianDay, false);
    ProbeCopy& probe = folder_.AddProbe("records.plug");
    probe.Script().giveObjectTest = 1;
    folder_.Load();
    TSkyLayer* constellations = sky_->FindLayerEntry(kConstellationLayerId);
    ASSERT_NE(constellations, nullptr);
    constellations->options->Show();

    const std::vector<PlugInObjectRecord> wide = DrawnRecords(probe, 1.2);
    const PlugInObjectRecord* sao = FirstWhere(wide, [](const PlugInObjectRecord& r) {
        return r.typeCode == platform::MakeFourCC(" SAO");
    });
    ASSERT_NE(sao, nullptr);
    // The characters are packed from the high byte down: space 0x20, S 0x53, A 0x41, O 0x4F.
    EXPECT_EQ(sao->typeCode, 0x2053414FU);
    EXPECT_NE(sao->magnitude, kUnfilledPlugInMagnitude);
    const PlugInObjectRecord* zodiac = FirstWhere(wide, [](const PlugInObjectRecord& r) {
        return r.kind == static_cast<std::int32_t>(platform::MakeFourCC("Zodi"));
    });
    ASSERT_NE(zodiac, nullptr);
    EXPECT_EQ(zodiac->typeCode, 0U);
    EXPECT_EQ(zodiac->layerId, kConstellationLayerId);
    // Codes up to 4 are passed over. The body is then looked up by the recorded code, and the
    // clock isn't moved between the drawing and the reading of its cached magnitude.
    const PlugInObjectRecord* planet = FirstWhere(wide, [](const PlugInObjectRecord& r) {
        return r.typeCode == platform::MakeFourCC("PlId") && r.identityCode > 4;
    });
    ASSERT_NE(planet, nullptr);
    TSolarBody* body = sky_->FindBody(static_cast<std::int32_t>(planet->identityCode));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(planet->magnitude, body->GetApparentMagnitudeCached());
    EXPECT_LT(planet->magnitude, 1000) << "a bright planet, in hundredths";

    const std::vector<PlugInObjectRecord> narrow = DrawnRecords(probe, 0.01);
    const PlugInObjectRecord* guide = FirstWhere(narrow, [](const PlugInObjectRecord& r) {
        return r.typeCode == platform::MakeFourCC(" HUB");
    });
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->typeCode, 0x20485542U);
}

// A plug-in window's item is disabled while the palettes are hidden, and the
// window hides and shows with them.
TEST_F(PlugInDrawnRecords, APlugInWindowGoesWithThePalettes)
{
    ProbeCopy& probe = folder_.AddProbe("window.plug");
    PlugInInitBlock& wishes = probe.Script().wishes;
    wishes.wantsWindow = 1;
    wishes.windowVisible = 1;
    wishes.windowFloats = 1;
    wishes.windowTemplateId = PlugInFolder::kProbeWindowTemplate;
    wishes.windowFrame[2] = 80;
    wishes.windowFrame[3] = 120;
    TPlugInManager& manager = folder_.Load();
    LWindow* window = manager.PlugIns().at(0)->GetWindow();
    ASSERT_NE(window, nullptr);
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    app_->HidePalettes();
    EXPECT_FALSE(window->IsVisible());
    manager.FindCommandStatus(5703, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    app_->ShowPalettes();
    EXPECT_TRUE(window->IsVisible());
    // enabled still holds false from the first query, so true here has to come from this call.
    manager.FindCommandStatus(5703, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
}

} // namespace
