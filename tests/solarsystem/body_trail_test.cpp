/*
 * Tests the trail of past positions behind a moving body, first as a ring buffer and then as a
 * drawing. The buffer tests need no sky state and identify samples by number. The drawing tests
 * turn screen points into sky directions, store these with a day, draw the trail onto a grey
 * canvas and look for colours near the points the directions project to. Both halves depend on
 * samples being read oldest first, whatever slot they occupy. The options that control marks,
 * dates and colours belong to a planets layer in the fake sky state, and each test changes them
 * before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/body_trail.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_type.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int16_t kTrailWidth = 400;
constexpr std::int16_t kTrailHeight = 300;
constexpr TRGBColour kTrailCelestialColour {0xFFFF, 0x8000, 0};
constexpr TRGBColour kTrailLocalColour {0, 0xFFFF, 0x8000};
constexpr TRGBColour kTrailChartColour {0x8000, 0, 0xFFFF};
constexpr TRGBColour kTrailBackground {0x8080, 0x8080, 0x8080};

// A sample that tells its place in a sequence by its Julian day.
TTrailItem TrailSample(std::int32_t n)
{
    // Both direction and day differ for each n: sample 3 is (3000, -3000, 0x7FFF0000) on day
    // 2460003.5. Whole numbers plus a half are exact in a double, so the comparison below can use
    // ==.
    return {{n * 1000, -n * 1000, 0x7FFF0000}, 2460000.5 + n};
}

bool SameTrailSample(const TTrailItem& a, const TTrailItem& b)
{
    return a.direction == b.direction && a.julianDay == b.julianDay;
}

TEST(BodyTrailBuffer, AFullTrailOverwritesItsOldestSample)
{
    TBodyTrail trail(nullptr, 3);
    for (std::int32_t n = 1; n <= 5; ++n) {
        const TTrailItem sample = TrailSample(n);
        trail.AddPosition(sample.direction, sample.julianDay);
    }
    ASSERT_EQ(trail.Count(), 3);
    // Samples 4 and 5 went over 1 and 2 in the first two slots, so the next write goes to slot 2,
    // which holds sample 3, now the oldest.
    EXPECT_EQ(trail.GetWriteIndex(), 2u);
    const std::int32_t stored[] = {4, 5, 3};
    const std::int32_t oldestFirst[] = {3, 4, 5};
    for (std::int32_t k = 0; k < 3; ++k) {
        // ItemAt counts from 1 in storage order, while Sample counts from 0 in order of age. With
        // 4, 5, 3 stored, Sample(0) has to start at the write index to return 3.
        EXPECT_TRUE(SameTrailSample(trail.ItemAt(k + 1), TrailSample(stored[k]))) << "position " << k + 1;
        EXPECT_TRUE(SameTrailSample(trail.Sample(k), TrailSample(oldestFirst[k]))) << "sample " << k;
    }

    trail.Clear();
    EXPECT_EQ(trail.Count(), 0);
    EXPECT_EQ(trail.GetWriteIndex(), 0u);
    // Reading an empty trail must give a default item, not what the slots held before Clear.
    EXPECT_TRUE(SameTrailSample(trail.Sample(0), TTrailItem {})) << "an empty trail has no samples";
    // The capacity is brought into range: 0 becomes 1, which leaves a slot to write to, and a huge
    // request stops at the maximum.
    EXPECT_EQ(TBodyTrail(nullptr, 0).GetCapacity(), 1u);
    EXPECT_EQ(TBodyTrail(nullptr, 1 << 30).GetCapacity(), static_cast<std::uint32_t>(kMaxTrailCapacity));
}

// A redraw without a time step samples the same place again: not kept.
// The same time from an observer who moved, or the same place at a new
// time, is a real sample.
TEST(BodyTrailBuffer, ARepeatedSampleIsKeptOnce)
{
    struct Case {
        const char* what;
        FixedVector3 direction;
        double julianDay;
        std::int32_t count;
    };
    const TTrailItem newest = TrailSample(2);
    const Case cases[] = {
        {"the same time and place", newest.direction, newest.julianDay, 2},
        {"the same time after the observer moved", TrailSample(7).direction, newest.julianDay, 3},
        {"the same place at a new time", newest.direction, newest.julianDay + 1.0, 3},
        {"the oldest sample again", TrailSample(1).direction, TrailSample(1).julianDay, 3},
    };
    // Capacity 10 is never reached here, so the count tells whether the third sample was kept. It
    // is compared with the newest sample alone: repeating the oldest still adds one.
    for (const Case& c : cases) {
        TBodyTrail trail(nullptr, 10);
        for (std::int32_t n = 1; n <= 2; ++n) {
            trail.AddPosition(TrailSample(n).direction, TrailSample(n).julianDay);
        }
        trail.AddPosition(c.direction, c.julianDay);
        EXPECT_EQ(trail.Count(), c.count) << c.what;
    }

    // Once full, the newest sample is the one before the write index.
    TBodyTrail full(nullptr, 2);
    for (std::int32_t n = 1; n <= 3; ++n) {
        full.AddPosition(TrailSample(n).direction, TrailSample(n).julianDay);
    }
    full.AddPosition(TrailSample(3).direction, TrailSample(3).julianDay);
    // The count stays 2 whether or not the repeat is stored, so the write index is what shows it.
    // Sample 3 sits in slot 0; comparing with the last slot would find sample 2 and wrongly store
    // the repeat in slot 1.
    EXPECT_EQ(full.GetWriteIndex(), 1u) << "nothing overwritten by the repeat";
    EXPECT_TRUE(SameTrailSample(full.Sample(0), TrailSample(2)));
    EXPECT_TRUE(SameTrailSample(full.Sample(1), TrailSample(3)));
}

// A trail of a sky state with a planets layer, drawn through a 400 x 300
// view onto a grey canvas.
class BodyTrailDrawing : public ::testing::Test {
protected:
    BodyTrailDrawing()
    {
        auto layer = type_.CreateLayer(state_);
        // Taken before the layer is moved into the state, which owns it from then on. options_
        // points into that layer and is valid as long as state_ keeps it.
        auto* planets = static_cast<TPlanetsLayer*>(layer.get());
        state_.AddLayer(std::move(layer));
        options_ = static_cast<TPlanetOptions*>(planets->options.get());
        options_->celestialPathColour = kTrailCelestialColour;
        options_->localPathColour = kTrailLocalColour;
        options_->celestialPathChartColour = kTrailChartColour;
        // Marks on each sample and no dates are the starting point; tests that need bare lines or
        // dates change these.
        options_->pathMarks = true;
        options_->pathDates = false;
        options_->pathMarkStep = 1;
        view_.frame = LongRect(0, 0, kTrailHeight, kTrailWidth);
        gSkyPen.SetClipRect(*view_.frame);
    }

    // The direction (in the frame) of a screen point, and that direction's
    // own screen point.
    FixedVector3 DirectionAt(std::int16_t h, std::int16_t v, std::int16_t frame = kFrameEquatorOfDate)
    {
        FixedVector3 direction;
        // Points are passed as v, then h, the reverse of this helper's own arguments. A direction
        // turned back by PointOf may round to a neighbouring pixel, so tests measure around
        // PointOf of the stored sample, not around the place they asked for.
        projection_.ScreenToSkyAnyway({v, h}, frame, direction);
        return direction;
    }
    LongPoint PointOf(const FixedVector3& direction, std::int16_t frame = kFrameEquatorOfDate)
    {
        LongPoint point;
        EXPECT_TRUE(projection_.SkyToScreenLong(frame, direction, point));
        return point;
    }

    void Draw(TBodyTrail& trail, std::int32_t localFlag = 0)
    {
        canvas_.image.BeginDrawing();
        // The fill wipes the previous drawing, which lets a test draw several trails on the one
        // canvas.
        canvas_.image.GetDevice()->FillRectangle({0, 0, kTrailWidth, kTrailHeight},
                                                 platform::DeviceBrush::Solid(Value(kTrailBackground)));
        trail.Draw(view_, localFlag);
        canvas_.image.EndDrawing();
    }

    std::uint32_t Pixel(std::int32_t h, std::int32_t v) { return canvas_.Pixel(h, v) & 0xFFFFFF; }
    // The colour as this canvas stores it, without the top byte, so that it can be compared with
    // Pixel.
    std::uint32_t Value(const TRGBColour& colour) { return canvas_.image.PixelValueFromRGB(colour) & 0xFFFFFF; }
    // The pixels of the colour in the rectangle.
    std::int32_t CountIn(const LongRect& rect, const TRGBColour& colour)
    {
        std::int32_t count = 0;
        // Bottom and right are exclusive: a rectangle from v - 2 to v + 3 covers five rows.
        for (std::int32_t v = rect.Top(); v < rect.Bottom(); ++v) {
            for (std::int32_t h = rect.Left(); h < rect.Right(); ++h) {
                count += Pixel(h, v) == Value(colour) ? 1 : 0;
            }
        }
        return count;
    }
    // The pixels in the rectangle that are not the background.
    std::int32_t CountOther(const LongRect& rect)
    {
        const std::int32_t area = (rect.Bottom() - rect.Top()) * (rect.Right() - rect.Left());
        // Used where the colour of the text is not assumed: whatever is not background counts as
        // drawn.
        return area - CountIn(rect, kTrailBackground);
    }
    std::int32_t CountAll(const TRGBColour& colour)
    {
        return CountIn(LongRect(0, 0, kTrailHeight, kTrailWidth), colour);
    }
    // A sample of the day at the screen point.
    void AddAt(TBodyTrail& trail, std::int16_t h, std::int16_t v, double julianDay,
               std::int16_t frame = kFrameEquatorOfDate)
    {
        trail.AddPosition(DirectionAt(h, v, frame), julianDay);
    }

    ProgramResources resources_;
    FakeSkyState state_ {2460400.5};
    TPlanetsLayerType type_;
    TPlanetOptions* options_ = nullptr;
    // The order of these members matters: the projection takes its reference frames from state_,
    // and the view takes the addresses of both, so each must be constructed after what it uses.
    TStandardProjection projection_ {{kTrailHeight, kTrailWidth}, 0.0, 0.0, 300.0, state_.GetReferenceFrames()};
    FakeSkyView view_ {&state_, &projection_};
    image_test::SmallImage canvas_ {kTrailWidth, kTrailHeight};
};

// Capacity 3 fed five samples draws the newest three oldest first: the
// line runs s3, s4, s5 and does not close back from s5 to s3.
TEST_F(BodyTrailDrawing, TheLineRunsFromTheOldestToTheNewestSample)
{
    // With dots off, any trail colour found in the windows below comes from a line.
    options_->pathMarks = false;
    TBodyTrail trail(&state_, 3);
    // Chosen so that the segments are easy to probe: s3 to s4 runs along row 100, s4 to s5 down
    // column 300, and a line closing the loop would pass through (200, 175), far from both.
    const std::int16_t places[][2] = {{20, 20}, {40, 250}, {100, 100}, {300, 100}, {300, 250}};
    for (std::int32_t n = 0; n < 5; ++n) {
        AddAt(trail, places[n][0], places[n][1], 2460400.5 + n);
    }
    Draw(trail);
    const LongPoint s3 = PointOf(trail.Sample(0).direction);
    const LongPoint s4 = PointOf(trail.Sample(1).direction);
    const LongPoint s5 = PointOf(trail.Sample(2).direction);
    const std::int32_t middleH = (s3.h + s4.h) / 2;
    // Five pixels square around the middle of the segment, which leaves room for rounding of the
    // end points.
    EXPECT_GT(CountIn(LongRect(s3.v - 2, middleH - 2, s3.v + 3, middleH + 3), kTrailCelestialColour), 0)
        << "s3 to s4";
    const std::int32_t middleV = (s4.v + s5.v) / 2;
    EXPECT_GT(CountIn(LongRect(middleV - 2, s4.h - 2, middleV + 3, s4.h + 3), kTrailCelestialColour), 0)
        << "s4 to s5";
    EXPECT_EQ(CountIn(LongRect((s3.v + s5.v) / 2 - 3, middleH - 3, (s3.v + s5.v) / 2 + 4, middleH + 4),
                      kTrailCelestialColour),
              0)
        << "no line from s5 back to s3";
    EXPECT_EQ(CountIn(LongRect(0, 0, 60, 60), kTrailCelestialColour), 0) << "s1 is gone";
}

TEST_F(BodyTrailDrawing, OneSampleDrawsNothing)
{
    TBodyTrail trail(&state_, 10);
    AddAt(trail, 200, 150, 2460400.5);
    Draw(trail);
    EXPECT_EQ(CountAll(kTrailCelestialColour), 0);
    // All 120,000 pixels must still be background, so not even a dot or a date in another colour
    // is allowed.
    EXPECT_EQ(CountAll(kTrailBackground), kTrailWidth * kTrailHeight);
}

// Samples 80 pixels apart on one row: the dot of a marked sample fills the
// pixels around it, where the one-pixel line alone does not.
TEST_F(BodyTrailDrawing, MarksFallOnEverySampleWhoseNumberIsAMultipleOfTheStep)
{
    struct Case {
        std::int16_t step;
        std::vector<bool> marked;
    };
    const Case cases[] = {
        {0, {true, true, true, true}},
        {1, {true, true, true, true}},
        {3, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        options_->pathMarkStep = c.step;
        TBodyTrail trail(&state_, 10);
        for (std::int16_t n = 0; n < 4; ++n) {
            AddAt(trail, static_cast<std::int16_t>(60 + 80 * n), 150, 2460400.5 + n);
        }
        Draw(trail);
        for (std::int32_t n = 0; n < 4; ++n) {
            const LongPoint point = PointOf(trail.Sample(n).direction);
            // Of the nine pixels around a sample the line along the row fills at most three, while
            // a dot must fill seven or more.
            const bool dot = CountIn(LongRect(point.v - 1, point.h - 1, point.v + 2, point.h + 2),
                                     kTrailCelestialColour) >= 7;
            EXPECT_EQ(dot, c.marked[static_cast<std::size_t>(n)]) << "step " << c.step << ", sample " << n;
        }
    }
}

// The date ends 4 pixels left of its sample with its baseline 3 below it;
// a sample whose date anchor lies outside the view gets none.
TEST_F(BodyTrailDrawing, DatesEndFourPixelsLeftOfTheirSample)
{
    options_->pathMarks = false;
    options_->pathDates = true;
    // The mark step applies to dates as well: samples 0 and 2 qualify, sample 1 does not.
    options_->pathMarkStep = 2;
    TBodyTrail trail(&state_, 10);
    // On the last row, so that a date anchor 3 pixels lower falls at 302, outside the 300 rows.
    AddAt(trail, 150, kTrailHeight - 1, 2460400.5);
    AddAt(trail, 320, 150, 2460401.5);
    AddAt(trail, 200, 150, 2460402.5);
    Draw(trail);
    const LongPoint point = PointOf(trail.Sample(2).direction);

    std::int32_t leftmost = kTrailWidth;
    std::int32_t rightmost = -1;
    std::int32_t lowest = -1;
    std::int32_t highest = kTrailHeight;
    // No line crosses this area: the segment from sample 1 arrives from the right along row 150,
    // and the one from sample 0 passes well below. What is found left of sample 2 is therefore its
    // date.
    for (std::int32_t v = point.v - 20; v <= point.v + 8; ++v) {
        for (std::int32_t h = 0; h < point.h; ++h) {
            if (Pixel(h, v) != Value(kTrailBackground)) {
                leftmost = std::min(leftmost, h);
                rightmost = std::max(rightmost, h);
                lowest = std::max(lowest, v);
                highest = std::min(highest, v);
            }
        }
    }
    ASSERT_GE(rightmost, 0) << "a date is drawn";
    // For a sample at column 200 the last text pixel lies between 193 and 196; the spare columns
    // allow for blank space at the edge of the last digit.
    EXPECT_LE(rightmost, point.h - 4);
    EXPECT_GE(rightmost, point.h - 7) << "right-aligned at the gap";
    EXPECT_GT(rightmost - leftmost, 25) << "a whole date";
    EXPECT_LE(lowest, point.v + 3) << "nothing below the baseline but descenders";
    EXPECT_GE(lowest, point.v + 1);
    EXPECT_GE(highest, point.v - 12) << "9-point text";

    // Above sample 1, clear of both lines, and at the first sample.
    const LongPoint second = PointOf(trail.Sample(1).direction);
    // The rectangle stops just above the sample's row, so the line to sample 2 along that row is
    // not counted.
    EXPECT_EQ(CountOther(LongRect(second.v - 10, second.h - 60, second.v, second.h - 3)), 0)
        << "sample 1 is not a multiple of the step";
    const LongPoint edge = PointOf(trail.Sample(0).direction);
    // Confirms the premise after rounding: if the anchor were inside the view, a missing date
    // would prove nothing.
    ASSERT_GT(edge.v + 3, kTrailHeight);
    EXPECT_EQ(CountOther(LongRect(edge.v - 12, edge.h - 60, kTrailHeight, edge.h - 3)), 0)
        << "no date whose anchor is outside";
}

// The celestial colour, the local colour and the path's frame, the chart
// colour, and black on paper.
TEST_F(BodyTrailDrawing, TheColourFollowsTheTrailKindAndTheView)
{
    struct Case {
        const char* what;
        std::int32_t localFlag;
        bool chart;
        bool printing;
        TRGBColour expected;
    };
    const Case cases[] = {
        {"celestial", 0, false, false, kTrailCelestialColour},
        {"local", 1, false, false, kTrailLocalColour},
        {"chart", 0, true, false, kTrailChartColour},
        {"printed", 1, true, true, kBlackColour},
    };
    for (const Case& c : cases) {
        // Both flags are set for each case, since the view is shared and would otherwise keep the
        // values of the case before.
        view_.chartView = c.chart;
        view_.printing = c.printing;
        // The samples are made in the frame that the flag selects for drawing. A trail drawn in
        // the other frame would land elsewhere and leave these pixels grey.
        const std::int16_t frame = c.localFlag != 0 ? kFrameLocal : kFrameEquatorOfDate;
        TBodyTrail trail(&state_, 10);
        AddAt(trail, 100, 100, 2460400.5, frame);
        AddAt(trail, 300, 200, 2460401.5, frame);
        Draw(trail, c.localFlag);
        for (std::int32_t n = 0; n < 2; ++n) {
            const LongPoint point = PointOf(trail.Sample(n).direction, frame);
            // The fixture's marks are still on with step 1, so a dot covers the sample's own pixel
            // and one reading is enough.
            EXPECT_EQ(Pixel(point.h, point.v), Value(c.expected)) << c.what << ", sample " << n;
        }
    }
}

} // namespace
