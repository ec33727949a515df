/*
 * Checks how a plug-in's sky layer enters the layer type list and what it creates. A scripted
 * microsecond source supplies the candidate ids, which forces three rejections before a usable
 * one. The new layer type must then make a plug-in sky object that is shown for both arguments of
 * IsShown.
 */
#include "web/plug_in_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ticks.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/stars/star_options.h"
#include "tests/support/sky_fakes.h"
#include "tests/web/sample_plug_in.h"

namespace {

// A layer type already in the list under an id.
class PlugInLayerTestType : public TSkyLayerType {
public:
    explicit PlugInLayerTestType(std::int32_t layerId) : TSkyLayerType(0, 1, layerId, layerId) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& /*state*/) override { return nullptr; }
};

TEST(PlugInLayerTest, TheIdIsDrawnAgainUntilItIsNoneOfTheProgramsNorTheLists)
{
    TSkyLayerTypeList list;
    list.AddLayerType(std::make_unique<PlugInLayerTestType>(424242), false);
    // Zero, the star layer's id and the id listed above are refused in turn; the last value is
    // 2^32 + 77, whose low half is 77.
    std::vector<std::uint64_t> drawn {0, kStarLayerId, 424242, 0x100000000ull + 77};
    std::size_t next = 0;
    platform::SetMicrosecondSourceForTesting([&] { return drawn[next++]; });
    SamplePlugIn plugIn("layer.plug");
    TPlugInLayer& layer = AddPlugInLayer(list, 9600, plugIn.PlugIn());
    // The lambda refers to local variables, so it is removed before they go out of scope.
    platform::SetMicrosecondSourceForTesting({});

    EXPECT_EQ(next, drawn.size());
    EXPECT_EQ(layer.id, 77) << "the clock's low 32 bits";
    EXPECT_EQ(list.FindLayerType(77), &layer);
    EXPECT_EQ(layer.subId, 9600) << "only the drawing order comes from the plug-in";
    EXPECT_EQ(layer.kind, 0);
    EXPECT_EQ(layer.group, 2);
    EXPECT_EQ(layer.currentOptions, nullptr) << "no option set";
    EXPECT_EQ(layer.findMenuItem, TSkyLayerType::kNoFindCategory);

    FakeSkyState state;
    const std::unique_ptr<TSkyLayer> made = layer.CreateLayer(state);
    ASSERT_NE(dynamic_cast<TPlugInSkyObject*>(made.get()), nullptr);
    EXPECT_TRUE(made->IsShown(false));
    EXPECT_TRUE(made->IsShown(true));
}

} // namespace
