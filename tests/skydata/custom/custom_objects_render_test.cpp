/*
 * Draws small custom catalogues into the fixture's canvas and compares the result pixel by pixel:
 * symbol shapes and colours, picture scaling, the magnitude limit, labels, dimming and printing. A
 * test places objects at known sky positions, makes a layer from them, draws it, and asks PixelOf
 * where an object landed so that it can inspect the pixels around it. A recording plug-in manager
 * gives a second account of which objects were drawn and in what order. Tests change the view, the
 * sky state and the global screen depth between drawings, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/constants.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_object_symbols.h"
#include "skydata/layers/label_list.h"
#include "tests/skydata/custom/custom_layer_fixture.h"

namespace {

using Offsets = std::set<std::pair<int, int>>;

// Two pixels of the fixture's view as a 1.31 angle (20 degrees over 800
// pixels).
constexpr std::int32_t kCustomTwoPixels = 1874000;

// The offsets of a pixel symbol.
Offsets CustomSymbolOffsets(std::int32_t symbol)
{
    // A set, so that two symbols compare equal whatever order their pixels are listed in.
    Offsets offsets;
    for (const CustomSymbolPixel& pixel : CustomSymbolPixels(symbol)) {
        offsets.insert({pixel.dx, pixel.dy});
    }
    return offsets;
}

// Symbols 0 to 7 two degrees apart along the equator, then symbol -3.
std::vector<datawriter::CustomObjectInput> CustomSymbolRow()
{
    std::vector<datawriter::CustomObjectInput> objects;
    for (std::int8_t symbol = 0; symbol < 8; ++symbol) {
        // Symbol 0 lies at -8 degrees and symbol 7 at 6. At about 40 pixels a degree neighbours
        // are some 80 pixels apart, far outside the 7 pixels searched around each.
        objects.push_back(CustomLayerRender::ObjectAt(-8.0 + 2.0 * symbol, 0.0, symbol, 500, 100 + symbol,
                                                      static_cast<std::uint8_t>(symbol)));
    }
    // Four degrees off the equator, as symbol 4 already stands at 0. The low three bits of -3 are
    // 101, so it should look like pixel symbol 5.
    objects.push_back(CustomLayerRender::ObjectAt(0.0, 4.0, -3, 500, 200, 7));
    return objects;
}

class CustomObjectsRender : public CustomLayerRender {
protected:
    // The depth is a global that outlives the test, so it is put back here even if a test ends
    // early.
    ~CustomObjectsRender() override { gScreenDepth = 32; }
};

TEST_F(CustomObjectsRender, TheEightPixelSymbolsInTheirColours)
{
    const std::vector<datawriter::CustomObjectInput> objects = CustomSymbolRow();
    MakeLayer(objects);
    CustomRecordingPlugIns plugIns;
    // Declared after the recorder, so it is uninstalled before the recorder is destroyed.
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    Draw();
    const datawriter::CustomCatalogueHeader header = datawriter::CustomFixtureHeader();
    for (std::int32_t symbol = 0; symbol < 8; ++symbol) {
        SCOPED_TRACE(symbol);
        const Point16 at = PixelOf(objects[static_cast<std::size_t>(symbol)]);
        // Equality of the sets checks both ways: no pixel of the symbol is missing and no stray
        // one is lit within the searched distance.
        EXPECT_EQ(LitAround(at, 7), CustomSymbolOffsets(symbol));
        const std::uint32_t colour = canvas.image.PixelValueFromRGB(header.colours[static_cast<std::size_t>(symbol)]);
        for (const auto& [dh, dv] : CustomSymbolOffsets(symbol)) {
            EXPECT_EQ(canvas.Pixel(at.h + dh, at.v + dv), colour);
        }
    }
    // Symbol values outside 0 to 40 take pixel symbol n & 7.
    EXPECT_EQ(LitAround(PixelOf(objects[8]), 7), CustomSymbolOffsets(-3 & 7));

    // Each drawn object reaches the plug-ins with its category at 28 and its
    // symbol, sign-extended, at 32.
    ASSERT_EQ(plugIns.records.size(), objects.size());
    for (const PlugInObjectRecord& record : plugIns.records) {
        // Records are matched by number, not by position: 100 to 107 lead to entries 0 to 7, and
        // 200 to entry 8.
        const auto& object = objects[static_cast<std::size_t>(record.catalogueNumber < 200 ? record.catalogueNumber - 100 : 8)];
        EXPECT_EQ(record.layerId, 7700);
        EXPECT_EQ(record.typeCode, object.category);
        EXPECT_EQ(record.kind, object.symbol);
        EXPECT_EQ(record.magnitude, 500);
        const Point16 at = PixelOf(object);
        EXPECT_EQ(record.screenV, at.v);
        EXPECT_EQ(record.screenH, at.h);
        const FixedVector3 direction = DirectionOf(object);
        EXPECT_EQ(record.direction[0], direction.x);
        // The code packs the upper halves of two direction components, x below y: x = 0x12345678
        // and y = 0x1ABCDEF0 give 0x1ABC1234.
        EXPECT_EQ(record.identityCode, (static_cast<std::uint32_t>(direction.x) >> 16) |
                                           (static_cast<std::uint32_t>(direction.y) & 0xFFFF0000U));
    }
}

} // namespace

namespace {

// The bounds of the lit pixels around a point: left, top, right, bottom
// offsets, the right and bottom ones excluded.
std::array<int, 4> CustomLitBounds(const Offsets& lit)
{
    // Starts inside out, so the first pixel replaces all four values. An empty set returns these
    // start values unchanged.
    std::array<int, 4> bounds{1000, 1000, -1000, -1000};
    for (const auto& [dh, dv] : lit) {
        bounds[0] = std::min(bounds[0], dh);
        bounds[1] = std::min(bounds[1], dv);
        // One is added to exclude the edge: pixels from -3 to 2 give 3, and right minus left is
        // the width, 6.
        bounds[2] = std::max(bounds[2], dh + 1);
        bounds[3] = std::max(bounds[3], dv + 1);
    }
    return bounds;
}

TEST_F(CustomObjectsRender, PictureSymbolsAtTheirOwnSizeScaledOrFallingBack)
{
    const datawriter::CustomObjectInput pictured = ObjectAt(0.0, 0.0, 9);
    const datawriter::CustomObjectInput star = ObjectAt(4.0, 0.0, 8);
    // The enlargement is the header scale times the pixels per degree, over 30, and scaleFor
    // solves that for the scale. At 40 pixels a degree, five times needs 5 * 30 / 40 = 3.75
    // degrees.
    const double pixelsPerRadian = projection_->GetScale();
    // The header scale (degrees) that draws the 6 x 4 picture r times its
    // size.
    const auto scaleFor = [pixelsPerRadian](double r) { return r * 30.0 / (pixelsPerRadian * kRadiansPerDegree); };
    // Scale 0 keeps the 6 x 4 picture as it is. Five times makes it 30 x 20, hence -15 to 15 and
    // -10 to 10. At 600 times it would be 3600 pixels wide, past the limit, so a 9 x 9 pixel
    // symbol is expected instead.
    const struct {
        const char* what;
        double scale;
        std::array<int, 4> bounds;
    } cases[] = {
        {"own size", 0.0, {-3, -2, 3, 2}},
        {"five times", scaleFor(5.0), {-15, -10, 15, 10}},
        {"beyond 3000 pixels", scaleFor(600.0), {-4, -4, 5, 5}},
    };
    std::int32_t id = 7700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        datawriter::CustomCatalogueHeader header = datawriter::CustomFixtureHeader();
        // Each case takes a new id, because a type list refuses a file whose id it already holds.
        header.layerId = header.layerSubId = ++id;
        header.name = c.what;
        header.symbolScale = c.scale;
        // Both lists are emptied together, so that neither keeps the layer of the case before.
        state_.layers.clear();
        state_.layersByOrder.clear();
        MakeLayer({pictured, star}, header);
        Draw();
        const Point16 at = PixelOf(pictured);
        const Offsets lit = LitAround(at, 20);
        const std::array<int, 4> bounds = CustomLitBounds(lit);
        for (std::size_t i = 0; i < 4; ++i) {
            // One pixel of tolerance allows for rounding when the picture is scaled and placed.
            EXPECT_NEAR(bounds[i], c.bounds[i], 1) << i;
        }
        if (c.scale == 0.0) {
            // At its own size all 6 x 4 = 24 pixels of the picture are lit, and its top left
            // corner is pure red, which tells it from a pixel symbol.
            EXPECT_EQ(lit.size(), 24U);
            EXPECT_EQ(canvas.Pixel(at.h - 3, at.v - 2), canvas.image.PixelValueFromRGB({0xFFFF, 0, 0}));
        }
        // Symbol 8 is a star though it names a picture.
        const Point16 starAt = PixelOf(star);
        EXPECT_NE(canvas.Pixel(starAt.h, starAt.v), kCustomBlackPixel);
        EXPECT_NE(canvas.Pixel(starAt.h - 3, starAt.v - 2), canvas.image.PixelValueFromRGB({0xFFFF, 0, 0}));
    }
}

TEST_F(CustomObjectsRender, LimitByMagnitudeOffDrawsAndFindsTheFaintest)
{
    // One object within the limit, one far beyond it and one without a magnitude. Labels are
    // expected to show only the text before the tab.
    const std::vector<datawriter::CustomObjectInput> objects = {
        ObjectAt(0.0, 0.0, 1, 300, 1, 1, "Bright\tGalaxy"),
        ObjectAt(3.0, 0.0, 1, 2500, 2, 1, "Very Faint\tGalaxy"),
        ObjectAt(-3.0, 0.0, 3, datawriter::kNoCustomMagnitude, 3, 1, "No Magnitude\tNebula"),
    };
    TCustomObjectsOptions& set = MakeLayer(objects);
    set.labelsShown = true;
    CustomRecordingPlugIns plugIns;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    const auto labelTexts = [this] {
        std::vector<std::pair<std::string, std::int16_t>> texts;
        for (const LabelItem* item = layer_->Labels() != nullptr ? layer_->Labels()->First() : nullptr;
             item != nullptr; item = item->next.get()) {
            texts.push_back({std::string(item->text.Text()), item->magnitude});
        }
        return texts;
    };

    Draw();
    // The rest relies on this: were the limit at 1400 or fainter, the object without a magnitude
    // could already appear in the first drawing.
    ASSERT_LT(layer_->FaintLimit(), 1400) << "the default magnitude lies beyond the limits";
    EXPECT_EQ(plugIns.records.size(), 1U);
    EXPECT_TRUE(LitAround(PixelOf(objects[1]), 6).empty());
    // Only the bright object is a candidate, at its own distance.
    std::int32_t distance = 0;
    // Asked at the faint object's place, the search still returns the bright one three degrees
    // away. A result therefore does not mean a close hit; the distance has to be looked at.
    const std::unique_ptr<TSkyObjectSelection> limited = layer_->FindObjectAt(*view_, PixelOf(objects[1]), distance);
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(static_cast<TCustomObjectSelection&>(*limited).Record().Number(), 1);

    set.limitByMagnitude = false;
    // A new stamp marks the sky as changed. Under the old one the layer would keep its label list,
    // as the end of this test shows.
    state_.drawingStamp = 2;
    plugIns.records.clear();
    Draw();
    ASSERT_EQ(plugIns.records.size(), 3U);
    EXPECT_FALSE(LitAround(PixelOf(objects[1]), 6).empty());
    // The object without a magnitude stands in at the default magnitude.
    EXPECT_EQ(plugIns.records[0].catalogueNumber, 3);
    EXPECT_EQ(plugIns.records[0].magnitude, 1400);
    // Labels run from bright to faint, whereas the first object drawn was number 3, so the list
    // does not simply follow the drawing order.
    const std::vector<std::pair<std::string, std::int16_t>> expected = {
        {"Bright", 300}, {"No Magnitude", 1400}, {"Very Faint", 2500}};
    EXPECT_EQ(labelTexts(), expected);

    for (const std::size_t i : {1U, 2U}) {
        const std::unique_ptr<TSkyObjectSelection> found = layer_->FindObjectAt(*view_, PixelOf(objects[i]), distance);
        auto* object = dynamic_cast<TCustomObjectSelection*>(found.get());
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object->Record().Number(), objects[i].number);
        EXPECT_LT(distance, kCustomTwoPixels);
        EXPECT_DOUBLE_EQ(object->GetMagnitude(state_), i == 1 ? 25.0 : -9999.0);
    }

    // A hit test between a change of the sky and the next drawing leaves
    // that drawing its labels.
    state_.drawingStamp = 3;
    layer_->FindObjectAt(*view_, PixelOf(objects[0]), distance);
    Draw();
    EXPECT_EQ(labelTexts(), expected);
    // A drawing of the same sky keeps the list.
    Draw();
    EXPECT_EQ(labelTexts(), expected);
}

TEST_F(CustomObjectsRender, BrightnessDimsOnlyDeepImagesAndShallowScreensDrawWhite)
{
    const std::vector<datawriter::CustomObjectInput> objects = {ObjectAt(0.0, 0.0, 7)};
    TCustomObjectsOptions& set = MakeLayer(objects);
    // Half of the full brightness, 0x10000. It stays set through the whole test, so the later
    // drawings show where it is ignored.
    set.brightness = 0x8000;
    const TRGBColour grey = datawriter::CustomFixtureHeader().colours[7];
    const Point16 at = PixelOf(objects[0]);

    Draw();
    EXPECT_EQ(canvas.Pixel(at.h, at.v), canvas.image.PixelValueFromRGB(ScaleColourValue(grey, 0x8000)));

    gScreenDepth = 4;
    Draw();
    // At 4 bits neither the catalogue's colour nor the brightness counts.
    EXPECT_EQ(canvas.Pixel(at.h, at.v), canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}));
    gScreenDepth = 32;

    // An 8-bit screen draws the colours undimmed.
    gScreenDepth = 8;
    Draw();
    EXPECT_EQ(canvas.Pixel(at.h, at.v), canvas.image.PixelValueFromRGB(grey));

    // Chart colours draw every symbol in black on the white chart.
    gScreenDepth = 32;
    // The screen is deep again and the brightness still half, yet chart colours win over both.
    view_->chartView = true;
    Draw(false, 0xFFFFFF);
    EXPECT_EQ(canvas.Pixel(at.h, at.v), canvas.image.PixelValueFromRGB({0, 0, 0}));
}

} // namespace

namespace {

TEST_F(CustomObjectsRender, PrintingDrawsTheSymbolsIconsScaledAndNoPictures)
{
    // The two lie about 240 pixels apart, so even the widest search below, 64 pixels, takes in
    // only one icon.
    const std::vector<datawriter::CustomObjectInput> objects = {ObjectAt(-3.0, 0.0, 1), ObjectAt(3.0, 0.0, 9)};
    MakeLayer(objects);
    view_->printing = true;
    // The paper is white here, so LitAround is given white as the background and returns the
    // pixels that differ from it.
    const std::uint32_t white = canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF});
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        view_->labelScale = scale;
        Draw(false, 0xFFFFFF);
        // An icon is 32 pixels square at scale 1 and 64 at scale 2. The search reaches a full side
        // each way, twice what the icon needs, so one drawn too large would be caught.
        const auto side = static_cast<int>(32 * scale);
        std::vector<std::array<int, 4>> bounds;
        for (const auto& object : objects) {
            const Point16 at = PixelOf(object);
            const Offsets marked = LitAround(at, side, white);
            ASSERT_FALSE(marked.empty());
            int black = 0;
            for (const auto& [dh, dv] : marked) {
                const std::uint32_t pixel = canvas.Pixel(at.h + dh, at.v + dv) & 0xFFFFFF;
                // The multiplication repeats the lowest byte in all three channels: 0x40 becomes
                // 0x404040. A pixel equals that only if its channels are the same.
                EXPECT_EQ(pixel, (pixel & 0xFF) * 0x010101U) << "grey ink only, black with smoothed edges";
                black += pixel == 0 ? 1 : 0;
            }
            EXPECT_GT(black, 0);
            bounds.push_back(CustomLitBounds(marked));
            EXPECT_GE(bounds.back()[0], -side / 2);
            EXPECT_LE(bounds.back()[2], side / 2);
            // Whole-number division makes this more than 21 pixels at scale 1 and more than 42 at
            // scale 2.
            EXPECT_GT(bounds.back()[2] - bounds.back()[0], side * 2 / 3) << "the icon fills its square";
        }
        // Symbol 9 prints the icon of symbol 1, not its picture.
        EXPECT_EQ(bounds[0], bounds[1]);
    }
}

} // namespace
