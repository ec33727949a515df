#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// What the drawing pass did, in order: "layer <id> fast|full" for each
// layer drawn, "labels first" and "labels second" for the selected labels
// of either range.
std::vector<std::string>& DrawLog()
{
    static std::vector<std::string> log;
    return log;
}

class OrderLayer : public TSkyLayer {
public:
    using TSkyLayer::TSkyLayer;
    void Draw(TSkyViewLayersInterface& /*view*/, TOffscreenImage& /*image*/, const Rect16& /*update*/,
              bool quick) override
    {
        DrawLog().push_back("layer " + std::to_string(id) + (quick ? " fast" : " full"));
    }
};

class OrderLayerType : public TSkyLayerType {
public:
    OrderLayerType(std::int32_t layerId, std::int32_t drawingOrder) : TSkyLayerType(0, 2, layerId, drawingOrder) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override
    {
        return std::make_unique<OrderLayer>(state, *this);
    }
};

// A selected sky point that logs its label, in the range its draw order
// puts it.
class OrderLabelSelection : public TSkyPointSelection {
public:
    // Each order at a point of its own, so that both stay selected.
    explicit OrderLabelSelection(std::int32_t order) : TSkyPointSelection(FixedVector3 {0, 0, order})
    {
        drawOrder = order;
    }
    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<OrderLabelSelection>(*this);
    }
    void DrawLabel(TSkyViewLayersInterface& /*view*/, bool /*erase*/) override
    {
        DrawLog().push_back(drawOrder >= 10000 ? "labels second" : "labels first");
    }
};

struct LayerSpec {
    std::int32_t id;
    std::int32_t subId;
};

class SkyViewOrderTest : public SkyViewFixture {
protected:
    // Draws a sky of layers with the ids and sub-ids given, in the mode, and
    // answers the log.
    std::vector<std::string> DrawnOrder(const std::vector<LayerSpec>& layers, std::int16_t mode)
    {
        TSkyLayerTypeList list;
        for (const LayerSpec& layer : layers) {
            list.AppendLayerType(std::make_unique<OrderLayerType>(layer.id, layer.subId));
        }
        list.Sort();
        const ScopedSkyLayerTypeList installed(&list);
        TSkyState state(nullptr);
        state.AddToSelection(std::make_unique<OrderLabelSelection>(500));
        state.AddToSelection(std::make_unique<OrderLabelSelection>(20000));
        LWindow& window = MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, state, 0.5, 3.0, -1.0,
                                  true);
        view->FinishCreate();
        DrawLog().clear();
        view->DrawThroughImage(mode);
        delete &window;
        return DrawLog();
    }
};

TEST_F(SkyViewOrderTest, LayersDrawBySubIdWithTheLabelsAroundTheFirstFromTenThousand)
{
    ViewBusyCursor cursor;
    const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
    struct Case {
        std::vector<LayerSpec> layers;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        // Built-in ids and sub-ids.
        {{{1000, 1000}, {3000, 3000}, {6000, 6000}, {10000, 10000}, {11000, 11000}},
         {"layer 1000 full", "layer 3000 full", "layer 6000 full", "labels first", "layer 10000 full",
          "labels second", "layer 11000 full"}},
        // A custom catalogue lands where its sub-id puts it.
        {{{1000, 1000}, {12000, 9600}, {10000, 10000}},
         {"layer 1000 full", "layer 12000 full", "labels first", "layer 10000 full", "labels second"}},
        {{{1000, 1000}, {10000, 10000}, {12000, 20000}},
         {"layer 1000 full", "labels first", "layer 10000 full", "labels second", "layer 12000 full"}},
        // Nothing from 10000 on: no selected labels at all.
        {{{1000, 1000}, {3000, 3000}}, {"layer 1000 full", "layer 3000 full"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(DrawnOrder(test.layers, kDrawFull), test.drawn);
    }
    const std::vector<std::string> fast = DrawnOrder({{1000, 1000}, {12000, 20000}}, kDrawFast);
    EXPECT_EQ(fast, (std::vector<std::string> {"layer 1000 fast", "labels first", "layer 12000 fast",
                                               "labels second"}));
    EXPECT_EQ(cursor.layerNames.size(), 15u) << "one name for every layer drawn";
}

} // namespace
