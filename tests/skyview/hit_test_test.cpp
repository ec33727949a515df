#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/skyview/click_fakes.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

struct HitTestLayerEntry {
    std::int32_t id;
    const char* name;
    double magnitude;
    double pixels;
};

// A candidate of each layer entry; a name of nullptr finds nothing.
struct HitTestCase {
    const char* what;
    std::vector<HitTestLayerEntry> layers;
    const char* hit;
    std::int16_t pixelDistance;
};

class HitTestTest : public SkyViewFixture {
protected:
    // Hit-tests the view centre of a sky with one layer for each of the
    // entries, in that order; answers the name hit ("" for none) and the pixel distance.
    std::string HitName(const std::vector<HitTestLayerEntry>& entries, std::int16_t& pixelDistance,
                        int* constellationQuestions = nullptr)
    {
        TSkyLayerTypeList list;
        for (const HitTestLayerEntry& entry : entries) {
            std::vector<ClickCandidate> candidates;
            if (entry.name != nullptr) {
                candidates.push_back({std::make_shared<ClickObjectSelection>(FixedVector3 {0, 0, kFract31One},
                                                                             entry.magnitude, entry.name),
                                      entry.pixels});
            }
            list.AppendLayerType(std::make_unique<ClickHitLayerType>(entry.id, std::move(candidates)));
        }
        const ScopedSkyLayerTypeList installed(&list);
        TSkyState state(nullptr);
        LWindow& window = MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, state, 0.5, 3.0,
                                  -1.0, true);
        view->FinishCreate();
        const std::unique_ptr<TSkyObjectSelection> hit =
            view->HitTest(platform::ToolboxPoint {kViewHeight / 2, kViewWidth / 2}, pixelDistance);
        if (constellationQuestions != nullptr) {
            *constellationQuestions = static_cast<ClickHitLayer*>(state.FindLayerEntry(kConstellationLayerId))->questions;
        }
        delete &window;
        return hit ? static_cast<ClickObjectSelection&>(*hit).name : std::string();
    }
};

TEST_F(HitTestTest, TheBrighterWinsWithinTwoPixelsAndNothingBeyondSix)
{
    const HitTestCase cases[] = {
        {"the brighter of two 1.5 pixels apart, fainter first",
         {{1000, "faint", 5.0, 1.2}, {2000, "bright", 3.0, 2.7}}, "bright", 2},
        {"the brighter of two 1.5 pixels apart, brighter first",
         {{1000, "bright", 3.0, 2.7}, {2000, "faint", 5.0, 1.2}}, "bright", 2},
        {"a fainter one more than 2 pixels nearer",
         {{1000, "bright", 3.0, 3.5}, {2000, "faint", 5.0, 1.2}}, "faint", 1},
        {"a brighter one more than 2 pixels farther",
         {{1000, "faint", 5.0, 1.2}, {2000, "bright", 3.0, 3.5}}, "faint", 1},
        {"7 pixels away", {{1000, "far", -1.0, 7.0}}, "", 0x7FFF},
        {"7 pixels away beside a faint hit", {{1000, "far", -1.0, 7.0}, {2000, "near", 9.0, 5.5}}, "near", 5},
        {"nothing anywhere", {{1000, nullptr, 0.0, 0.0}}, "", 0x7FFF},
        {"the constellations are not asked",
         {{kConstellationLayerId, "Orion", -5.0, 0.0}, {2000, "star", 4.0, 3.5}}, "star", 3},
        // An object without a magnitude counts as 27018 hundredths.
        {"no magnitude against a star of 270.17", {{1000, "star", 270.17, 1.2}, {2000, "none", -99999.9, 2.7}},
         "star", 1},
        {"no magnitude against a star of 270.19", {{1000, "star", 270.19, 1.2}, {2000, "none", -99999.9, 2.7}},
         "none", 2},
        {"a star of 300 against no magnitude", {{1000, "none", -99999.9, 1.2}, {2000, "star", 300.0, 2.7}},
         "none", 1},
        {"a star against no magnitude", {{1000, "none", -99999.9, 1.2}, {2000, "star", 6.0, 2.7}}, "star", 2},
    };
    for (const HitTestCase& test : cases) {
        std::int16_t pixels = 0;
        EXPECT_EQ(HitName(test.layers, pixels), test.hit) << test.what;
        EXPECT_EQ(pixels, test.pixelDistance) << test.what;
    }
    std::int16_t pixels = 0;
    int constellationQuestions = -1;
    HitName({{kConstellationLayerId, "Orion", -5.0, 0.0}, {2000, "star", 4.0, 3.5}}, pixels,
            &constellationQuestions);
    EXPECT_EQ(constellationQuestions, 0);
}

} // namespace
