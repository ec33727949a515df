/*
 * Checks the star layer's dot, sprite and chart plotting pixel by pixel, one star at a time. The
 * fixture draws the layer once and projects a star at the gaze; the tests then adjust the layer's
 * fields, run a plotting call through Drawn and compare the changed pixels with a reference shape.
 * Brightness is varied through sizeReference while the star's magnitude mostly stays put, because
 * size follows from the reference minus the magnitude. The layer fields must be set before the
 * plotting call they are meant to affect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "graphics/star_sprites.h"
#include "platform/draw_device.h"
#include "tests/skydata/stars/star_layer_fixture_view.h"
#include "tests/support/program_resources.h"

namespace {

using PixelMap = std::map<std::pair<std::int32_t, std::int32_t>, std::uint32_t>;

// The star layer's plotting helpers called one star at a time on the
// fixture's image, against the same drawing made directly.
class StarPlottingTest : public StarLayerFixture {
protected:
    static constexpr std::int16_t kMagnitude = 500;
    static constexpr std::uint32_t kBlack = 0;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;

    // Projects the star twice: to whole pixels, where dots and charts are expected, and to a 24.8
    // fixed-point position, from which sprites are placed. The shift by 8 drops the fraction, so
    // 401.5, held as 102784, falls in pixel 401.
    StarPlottingTest()
    {
        LoadStarIcons();
        MakeLayer();
        Draw();
        direction = DirectionAt(0.0);
        EXPECT_TRUE(projection_->SkyToScreenShort(kFrameEquatorJ2000, direction, point));
        EXPECT_TRUE(projection_->SkyToScreenTested(kFrameEquatorJ2000, direction, position));
        spritePoint = Point16{static_cast<std::int16_t>(position.v >> 8), static_cast<std::int16_t>(position.h >> 8)};
    }
    ~StarPlottingTest() override { ReleaseStarIcons(); }

    static FixedVector3 DirectionAt(double raOffset)
    {
        return TestStarDirection(kGazeRightAscension + raOffset, kGazeDeclination);
    }

    // The pixels that differ from the paper after the drawing, with their
    // values; the drawing runs with pixel access on.
    PixelMap Drawn(const std::function<void()>& drawing, std::uint32_t paper = kBlack)
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(paper));
        canvas.image.BeginPixelAccess();
        drawing();
        canvas.image.BeginPixelAccess();
        PixelMap pixels;
        for (std::int32_t v = 0; v < 600; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                // The mask drops the top byte so that the value compares with a 24-bit paper
                // colour. Anything drawn in the paper's own colour is missing from the map, which
                // is why the black chart discs need white paper.
                if (const std::uint32_t value = canvas.Pixel(h, v) & 0xFFFFFF; value != paper) {
                    pixels[{h, v}] = value;
                }
            }
        }
        canvas.image.EndDrawing();
        return pixels;
    }

    // Covers columns left to left + side - 1 and the rows likewise, in white, the colour expected
    // of plotted dots.
    PixelMap Square(std::int32_t left, std::int32_t top, std::int32_t side) const
    {
        PixelMap pixels;
        for (std::int32_t v = top; v < top + side; ++v) {
            for (std::int32_t h = left; h < left + side; ++h) {
                pixels[{h, v}] = kWhite;
            }
        }
        return pixels;
    }

    FixedVector3 direction{};
    Point16 point{};
    LongPoint position{};
    // The pixel that holds the sprite's 24.8 position.
    Point16 spritePoint{};
    // As a member it is built before the constructor body loads the icons and destroyed after the
    // destructor body has released them.
    const ProgramResources resources_;
};

TEST_F(StarPlottingTest, DotsGrowByWholeMagnitudesAboveTheReference)
{
    const std::int32_t h = point.h;
    const std::int32_t v = point.v;
    const PixelMap icon7 = Drawn([&] { DrawStarIcon(canvas.image, point.v, point.h, 7); });
    // More than nine pixels means the icon cannot be mistaken for the 3 x 3 square of the step
    // below it.
    ASSERT_GT(icon7.size(), 9u);
    // The size changes at half magnitudes: 349 still gives one pixel, 350 gives two a side, 550
    // three and 650 the icon. The three-pixel square starts one row above the star but in its own
    // column, so it is centred vertically and not horizontally.
    const struct {
        std::int16_t brighterBy;   // reference - magnitude
        PixelMap footprint;
    } cases[] = {
        {-100, Square(h, v, 1)},   {49, Square(h, v, 1)},     {349, Square(h, v, 1)},
        {350, Square(h, v, 2)},    {549, Square(h, v, 2)},    {550, Square(h, v - 1, 3)},
        {650, icon7},
    };
    for (const auto& c : cases) {
        layer->sizeReference = static_cast<std::int16_t>(kMagnitude + c.brighterBy);
        EXPECT_EQ(Drawn([&] { layer->PlotStarDot(direction, kMagnitude); }), c.footprint) << c.brighterBy;
    }
}

TEST_F(StarPlottingTest, SpritesAreDiscsGrownForColourAndBrightnessThenIcons)
{
    const std::uint32_t yellow = layer->StarColour(60);
    // Colour 0 stands for an uncoloured star in the cases below, so the yellow must differ from it
    // for the coloured cases to test anything.
    ASSERT_NE(yellow, 0u);
    // Above 563 the excess counts twice: 600 becomes 600 + 37 = 637 and 1509 becomes 2455, while
    // 1510 switches to the icon. A coloured star grows by a quarter, 400 to 500, and keeps that
    // growth when star colours are off, though it is then drawn with colour 0. At 50 the disc is
    // still drawn, at 51, but reported as not visible.
    const struct {
        std::int16_t brighterBy;   // g before the plotting's rules
        std::uint32_t colour;
        bool starColours;
        std::int32_t disc;          // 0: an icon
        std::uint32_t discColour;
        bool visible;
    } cases[] = {
        {50, 0, true, 51, 0, false},
        {563, 0, true, 563, 0, true},
        {600, 0, true, 637, 0, true},
        {1509, 0, true, 2455, 0, true},
        {1510, 0, true, 0, 0, true},
        {400, yellow, true, 500, yellow, true},
        {400, yellow, false, 500, 0, true},
        {200, yellow, true, 250, 0, true},
    };
    // The icon is placed on a whole pixel, whereas the discs take the position with its fraction.
    const PixelMap icon24 = Drawn([&] { DrawStarIcon(canvas.image, spritePoint.v, spritePoint.h, 24); });
    for (const auto& c : cases) {
        layer->sizeReference = static_cast<std::int16_t>(kMagnitude + c.brighterBy);
        static_cast<TStarOptions&>(*layer->options).starColours = c.starColours;
        Point16 plotted;
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails.
        bool visible = !c.visible;
        const PixelMap drawn =
            Drawn([&] { layer->PlotStarSprite(direction, kMagnitude, c.colour, plotted, visible); });
        const PixelMap expected =
            c.disc == 0 ? icon24
                        : Drawn([&] { DrawStarDisc(canvas.image, c.disc, position.v, position.h, c.discColour); });
        EXPECT_EQ(drawn, expected) << c.brighterBy;
        EXPECT_EQ(visible, c.visible) << c.brighterBy;
        EXPECT_EQ(plotted, spritePoint);
    }
}

TEST_F(StarPlottingTest, ADaylightSkyDimsSpritesButNotDotsOrCharts)
{
    // Named for the brightness before growth: 600 is drawn at 637. The daylight sky takes 200 off,
    // and the remaining 400 lies below 563 and is drawn unchanged.
    const PixelMap disc600 = Drawn([&] { DrawStarDisc(canvas.image, 637, position.v, position.h, 0); });
    const PixelMap disc400 = Drawn([&] { DrawStarDisc(canvas.image, 400, position.v, position.h, 0); });
    const PixelMap square = Square(point.h, point.v - 1, 3);
    const std::int16_t labelled = 600;   // 8.00 once dimmed: past the threshold
    for (const std::int16_t skyLimit : {kNoSkyLimit, std::int16_t{300}}) {
        background->limit = skyLimit;
        // The new sky limit is set before this draw, and the label and size fields after it, so
        // the plotting calls below run with these values.
        Draw();
        layer->labelsOn = true;
        layer->labelThreshold = 700;
        layer->sizeReference = kMagnitude + 600;
        const bool daylight = skyLimit == 300;
        Point16 plotted;
        bool visible = false;
        bool wanted = false;
        EXPECT_EQ(Drawn([&] { layer->PlotStarSprite(direction, kMagnitude, 0, plotted, visible); }),
                  daylight ? disc400 : disc600);
        // The pixels are ignored here; the returned answer matters. Magnitude 600 is within the
        // threshold of 700, but dimmed to 800 it is not.
        Drawn([&] { wanted = layer->PlotStarSprite(direction, labelled, 0, plotted, visible); });
        EXPECT_EQ(wanted, !daylight);
        // The reference is 1100 and the magnitude 550, leaving 550, the least that gives three
        // pixels. Dimming by 200 would shrink the dot to two and put the star past the label
        // threshold.
        EXPECT_EQ(Drawn([&] { wanted = layer->PlotStarDot(direction, kMagnitude + 50); }), square);
        EXPECT_TRUE(wanted);
        // 600 / 100 + 1 is 7 under both skies; a dimmed star would give 5.
        EXPECT_EQ(layer->GetSymbolSize(*view_, kMagnitude), 7);
    }
}

TEST_F(StarPlottingTest, ChartDiscsHaveTheSymbolSize)
{
    for (const std::int16_t brighterBy : {0, 250, 900}) {
        layer->sizeReference = static_cast<std::int16_t>(kMagnitude + brighterBy);
        const std::int16_t size = layer->GetSymbolSize(*view_, kMagnitude);
        // Integer division makes the sizes 1, 3 and 10 for the three cases.
        EXPECT_EQ(size, brighterBy / 100 + 1);
        const auto black = [] { gDrawContext.SetForeColor(TRGBColour{0, 0, 0}); };
        const PixelMap expected = Drawn(
            [&] {
                black();
                // Halving rounds down: size 3 spans v - 1 to v + 1, while size 10 spans v - 5 to v
                // + 4, one pixel more above than below.
                const std::int16_t top = static_cast<std::int16_t>(point.v - size / 2);
                const std::int16_t left = static_cast<std::int16_t>(point.h - size / 2);
                gDrawContext.PaintOval(Rect16{top, left, static_cast<std::int16_t>(top + size),
                                              static_cast<std::int16_t>(left + size)});
            },
            kWhite);
        // Without this, two empty drawings would compare as equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Drawn(
                      [&] {
                          black();
                          layer->PlotStarChart(direction, kMagnitude);
                      },
                      kWhite),
                  expected)
            << brighterBy;
    }
}

TEST_F(StarPlottingTest, AStarJustOutsideTheUpdateRectangleIsNotDrawn)
{
    layer->labelsOn = true;
    const struct {
        const char* style;
        Point16 at;   // where the plotting puts the star
        std::uint32_t paper;
        std::function<bool()> plot;
    } plotters[] = {
        {"dot", point, kBlack, [&] { return layer->PlotStarDot(direction, kMagnitude); }},
        {"sprite", spritePoint, kBlack,
         [&] {
             Point16 plotted;
             bool visible = false;
             return layer->PlotStarSprite(direction, kMagnitude, 0, plotted, visible);
         }},
        {"chart", point, kWhite,
         [&] {
             gDrawContext.SetForeColor(TRGBColour{0, 0, 0});
             return layer->PlotStarChart(direction, kMagnitude);
         }},
    };
    const auto around = [](Point16 at, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right) {
        return Rect16{static_cast<std::int16_t>(at.v + top), static_cast<std::int16_t>(at.h + left),
                      static_cast<std::int16_t>(at.v + bottom), static_cast<std::int16_t>(at.h + right)};
    };
    for (const auto& plotter : plotters) {
        // At 400 above the reference magnitude the shapes reach past the star's own pixel; the
        // dot, for one, is 2 x 2.
        layer->sizeReference = kMagnitude + 400;
        // Top and left edges are inside the rectangle, bottom and right edges outside. What counts
        // is the star's pixel, not its footprint: with the top at v + 1 the rectangle still meets
        // the dot's second row, yet nothing may be drawn.
        const struct {
            Rect16 rect;
            bool drawn;
        } cases[] = {
            {around(plotter.at, -5, -5, 5, 1), true},   {around(plotter.at, 0, 0, 1, 1), true},
            {around(plotter.at, -5, -5, 5, 0), false},  {around(plotter.at, 1, 0, 5, 5), false},
            {around(plotter.at, -5, 1, 5, 5), false},   {around(plotter.at, -5, -5, 0, 5), false},
        };
        for (const auto& c : cases) {
            layer->drawRect = c.rect;
            // The returned answer must follow the drawing as well, so it starts out wrong.
            bool wanted = !c.drawn;
            EXPECT_EQ(Drawn([&] { wanted = plotter.plot(); }, plotter.paper).empty(), !c.drawn)
                << plotter.style << " " << c.rect.top - plotter.at.v << " " << c.rect.left - plotter.at.h;
            EXPECT_EQ(wanted, c.drawn) << plotter.style;
        }
    }
}

TEST_F(StarPlottingTest, StarColoursRunFromBluishThroughWhiteToReddish)
{
    // Code 40 is the midpoint: red is (45874 + 65474) / 2 = 55674, and blue is the same on its way
    // down. Green rises to that value and falls again. Codes past 80 keep the last colour, as 200
    // shows.
    const struct {
        std::uint8_t code;
        TRGBColour colour;
    } cases[] = {
        {0, {45874, 45874, 65474}},
        {40, {55674, 55674, 55674}},
        {80, {65474, 45874, 45874}},
        {200, {65474, 45874, 45874}},
    };
    for (const auto& c : cases) {
        // StarColour answers in the image's pixel format, so the expected colour is converted by
        // the same image. The code is widened to int to print as a number, not a character.
        EXPECT_EQ(layer->StarColour(c.code), canvas.image.PixelValueFromRGB(c.colour)) << int{c.code};
    }
}

} // namespace
