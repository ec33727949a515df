#include <gtest/gtest.h>

#include "skydata/custom/custom_objects_layer.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/layers/label_list.h"
#include "tests/skydata/stars/built_star_sky.h"
#include "tests/support/test_output.h"

// The shipped NGC and IC objects over the shipped stars, written under
// test-output/skydata/ to be looked at: symbols in their type's colours,
// stars as stars, the brightest objects named.

namespace {

TEST_F(BuiltStarSkyTest, TheVirgoClusterWithNgcAndIcSymbolsAndTenLabels)
{
    TStarOptions& stars = Options();
    stars.SetDefaults();
    StarType().antialiased = true;
    LookAtStars(12.45, 12.7, 20.0, {1080, 1920}, 1050);
    auto canvas = DrawStars();
    // Deep-sky objects to 12.5, which shows the cluster's brighter galaxies.
    state_.magnitudeLimits.deepSkyOffset = 1250 - projection_->GetMagnitudeLimitIndex(false);

    auto* type = dynamic_cast<TCustomObjectsLayerType*>(Types().FindLayerType(7600));
    ASSERT_NE(type, nullptr) << "the built data folder holds the NGC and IC objects";
    auto made = type->CreateLayer(state_);
    auto& objects = static_cast<TCustomObjectsLayer&>(*made);
    state_.AddLayer(std::move(made));
    auto& set = static_cast<TCustomObjectsOptions&>(*objects.options);
    set.Show();
    set.labelsShown = true;
    set.labelCount = 10;

    const SkyViewSize size = projection_->GetViewSize();
    const Rect16 whole{0, 0, static_cast<std::int16_t>(size.height), static_cast<std::int16_t>(size.width)};
    canvas->image.BeginDrawing();
    objects.Draw(*view_, canvas->image, whole, false);
    canvas->image.EndDrawing();
    EXPECT_EQ(objects.FaintLimit(), 1250);
    ASSERT_NE(objects.Labels(), nullptr);
    EXPECT_EQ(objects.Labels()->Count(), 10);
    WriteTestOutputPng(canvas->image, "skydata/ngcic-virgo-cluster.png");
}

} // namespace
