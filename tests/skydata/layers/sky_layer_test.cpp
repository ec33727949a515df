/*
 * Checks a layer made by a test layer type against a fake sky state: what it answers by default,
 * when it counts as shown, and how options, commands and the label font pass through it. The
 * fixture's layer keeps its own option set while its type holds a second one and the quickHide
 * flag, so the tests change one side and look at the other after SyncOptions or TakeOptions.
 * Removing the layer's options reaches the branches for a layer that has none. The font test also
 * changes global drawing state, which it must put back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "astro/standard_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "platform/draw_port.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_object_selection.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

// A sky state with one type of the stars' id and group, with options, and a
// layer made from it.
class SkyLayerTest : public ::testing::Test {
protected:
    SkyLayerTest() : type_({.id = 9000, .subId = 9100, .group = 3, .withOptions = true, .optionsCommand = 5201})
    {
        // The layer is made in the body, once both the state and the type it is given have been
        // constructed.
        layer_ = type_.CreateLayer(state_);
    }

    // The cast holds only while the layer still has its RecordingOptionSet, so this must not be
    // called after options.reset().
    RecordingOptionSet& LayerOptions() { return static_cast<RecordingOptionSet&>(*layer_->options); }

    FakeSkyState state_;
    TestLayerType type_;
    // Declared last so that it is destroyed first, while the type and state it was made from still
    // exist.
    std::unique_ptr<TSkyLayer> layer_;
};

TEST_F(SkyLayerTest, BaseAnswersNothingAndAttachesToTheView)
{
    EXPECT_EQ(layer_->id, 9000);
    EXPECT_EQ(layer_->subId, 9100);
    EXPECT_EQ(layer_->searchOrder, 10000);
    EXPECT_FALSE(layer_->HasSkyObjects());
    FakeFinder finder;
    layer_->ResetObjectIterator();
    EXPECT_EQ(layer_->NextObject(finder), nullptr);

    TStandardProjection projection({400, 800}, 0.0, 0.0, 1000.0, state_.GetReferenceFrames());
    FakeSkyView view(&state_, &projection);
    EXPECT_EQ(layer_->GetSymbolSize(view, 100), 0);
    std::int32_t distance = 0;
    EXPECT_EQ(layer_->FindObjectAt(view, {10, 10}, distance), nullptr);
    // A miss is told in two ways: by the null result and by kNoHitDistance written over the
    // starting 0.
    EXPECT_EQ(distance, kNoHitDistance);

    layer_->AttachToView(view);
    EXPECT_EQ(layer_->view, &view);
    EXPECT_EQ(layer_->projection, &projection);
    EXPECT_EQ(layer_->frames, state_.GetReferenceFrames());
}

TEST_F(SkyLayerTest, IsShownFollowsTheOptionsAndTheTypesQuickHide)
{
    const struct {
        bool withOptions;
        bool shown;
        bool quick;
        bool typeQuickHide;
        bool expected;
    } cases[] = {
        {true, true, false, false, true},
        {true, false, false, false, false},
        {true, true, true, false, true},
        {true, true, true, true, false},
        {true, true, false, true, true},
        {true, false, true, false, false},
        // A layer without options (the view hook) is always shown.
        {false, false, false, false, true},
        {false, false, true, true, true},
    };
    for (const auto& c : cases) {
        TestLayerType type({.id = 1, .subId = 1, .withOptions = c.withOptions});
        std::unique_ptr<TSkyLayer> layer = type.CreateLayer(state_);
        if (c.withOptions) {
            layer->options->shown = c.shown;
        }
        // quickHide is set after the layer was made, so IsShown has to read it from the type at
        // the time of the call. Only quick drawing together with the type's quickHide hides a
        // layer whose options say shown.
        type.quickHide = c.typeQuickHide;
        EXPECT_EQ(layer->IsShown(c.quick), c.expected)
            << c.withOptions << c.shown << c.quick << c.typeQuickHide;
    }
}

TEST_F(SkyLayerTest, SyncAndTakeOptionsCarryTheQuickHideFlag)
{
    layer_->options->shown = true;
    layer_->options->labelsShown = true;
    layer_->options->lessDetailWhileScrolling = false;
    type_.quickHide = true;
    // The layer's own lessDetailWhileScrolling is false and the type's quickHide is true. The
    // synced set ends up true, so that field is filled from quickHide and not copied from the
    // layer.
    layer_->SyncOptions();
    EXPECT_TRUE(type_.currentOptions->shown);
    EXPECT_TRUE(type_.currentOptions->labelsShown);
    EXPECT_TRUE(type_.currentOptions->lessDetailWhileScrolling);

    type_.currentOptions->shown = false;
    type_.currentOptions->lessDetailWhileScrolling = false;
    // With false, the type's current set is copied to the layer but quickHide stays true. The call
    // with true also writes lessDetailWhileScrolling, now false, back to quickHide.
    layer_->TakeOptions(false);
    EXPECT_FALSE(layer_->options->shown);
    EXPECT_FALSE(layer_->options->lessDetailWhileScrolling);
    EXPECT_TRUE(type_.quickHide);
    layer_->TakeOptions(true);
    EXPECT_FALSE(type_.quickHide);

    // Without the type's sets nothing moves.
    TestLayerType bare(2, 2);
    TestLayer layer(state_, bare);
    layer.options = std::make_unique<RecordingOptionSet>();
    layer.options->shown = true;
    bare.quickHide = true;
    layer.SyncOptions();
    layer.TakeOptions(true);
    EXPECT_TRUE(layer.options->shown);
    EXPECT_TRUE(bare.quickHide);
}

TEST_F(SkyLayerTest, CommandsReachTheOptionsWithTheLayersSkyState)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 itemText;
    layer_->options->shown = true;
    // The answers come back through reference arguments that start as false and 0, so a call that
    // wrote nothing would fail the checks below.
    layer_->FindCommandStatus(5201, enabled, usesMark, mark, itemText);
    EXPECT_EQ(LayerOptions().statusAsked, 5201);
    EXPECT_EQ(LayerOptions().statusState, &state_);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 1);

    EXPECT_TRUE(layer_->ObeyCommand(5201));
    EXPECT_EQ(LayerOptions().obeyState, &state_);
    // The refused command is still recorded by the option set: the layer passes it on and returns
    // the set's answer.
    EXPECT_FALSE(layer_->ObeyCommand(5205));
    EXPECT_EQ(LayerOptions().obeyed, 5205);

    // Without options the answers are left alone and nothing is handled.
    layer_->options.reset();
    enabled = true;
    layer_->FindCommandStatus(5201, enabled, usesMark, mark, itemText);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(layer_->ObeyCommand(5201));
    EXPECT_EQ(layer_->GetTextTraits(), nullptr);
}

TEST_F(SkyLayerTest, ApplyLabelFontScalesTheTraitsOrTheDefaultSize)
{
    const LPascalString255 savedApplicationFont = gApplicationFontName;
    gApplicationFontName = "DejaVu Sans";
    LPascalString255 font;

    // Traits of size 9: 22.5 is rounded.
    layer_->options->textStyle->SetSize(9);
    layer_->options->textStyle->SetFontName(LPascalString255("DejaVu Serif"));
    ASSERT_EQ(layer_->GetTextTraits(), layer_->options->textStyle.get());
    const struct {
        double scale;
        std::int16_t withTraits;
        std::int16_t withoutTraits;
    } cases[] = {{1.0, 9, 9}, {2.5, 23, 22}};
    for (const auto& c : cases) {
        layer_->ApplyLabelFont(c.scale);
        EXPECT_EQ(platform::CurrentPort()->textSize, c.withTraits) << c.scale;
        gDrawContext.GetFontName(font);
        EXPECT_EQ(font.Text(), "DejaVu Serif");
    }

    // Without options the label size is 9 times the scale, truncated, in the
    // application font.
    layer_->options.reset();
    for (const auto& c : cases) {
        layer_->ApplyLabelFont(c.scale);
        EXPECT_EQ(platform::CurrentPort()->textSize, c.withoutTraits) << c.scale;
        gDrawContext.GetFontName(font);
        EXPECT_EQ(font.Text(), "DejaVu Sans");
    }
    // The text size and the application font are global and outlive the fixture, so both are put
    // back for the tests that follow.
    gDrawContext.SetTextSize(0);
    gApplicationFontName = savedApplicationFont;
}

} // namespace
