/*
 * Tests what happens to a run of star records after it is read: decoding it down to a magnitude
 * limit, plotting it in each pass, handing visible stars to plug-ins and picking the star under a
 * point. A recording plotter and a recording plug-in manager stand at the ends of that path and
 * keep what they are given. The fixture encodes its own runs, so their order and magnitudes are
 * known, and decodes them at the recording plotter's limit. Tests steer the outcome by changing
 * that plotter's limits and clear its lists between passes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "astro/standard_projection.h"
#include "framework/core/pascal_string.h"
#include "platform/installed.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_plotter.h"
#include "tests/skydata/stars/decoded_run_append.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

namespace {

// Records every call of the star layer's passes: the style, the magnitude and the
// colour of each plotted star, and each label offered.
class SAORecordingPlotter : public TStarPlotter {
public:
    struct Plot {
        char style;   // 'd'ot, 's'prite, 'c'hart
        std::int16_t magnitude;
        std::uint32_t colour;
        friend bool operator==(const Plot&, const Plot&) = default;
    };

    bool PlotStarDot(const FixedVector3&, std::int16_t magnitude) override { return Plotted('d', magnitude, 0); }
    bool PlotStarSprite(const FixedVector3&, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                        bool& visible) override
    {
        // Taken from the number of plots so far, before this one is added, so every star has its
        // own point: the first gets 100 and 200, the second 101 and 201.
        point = Point16{static_cast<std::int16_t>(100 + plots.size()), static_cast<std::int16_t>(200 + plots.size())};
        // Set apart from the return value, so a test can have a star visible yet without a label.
        visible = magnitude < visibleBelow;
        return Plotted('s', magnitude, colour);
    }
    bool PlotStarChart(const FixedVector3&, std::int16_t magnitude) override { return Plotted('c', magnitude, 0); }
    // Carries the spectral code in the colour, so a plot shows which code was asked for: 31 gives
    // 0x1001F.
    std::uint32_t StarColour(std::uint8_t spectralCode) const override { return 0x10000u + spectralCode; }
    void DrawLabel(const FixedVector3&, const LPascalString& text, std::int16_t magnitude, bool bayer) override
    {
        labels.push_back(std::string(text.Text()) + (bayer ? " (Bayer)" : "") + " @" + std::to_string(magnitude));
    }
    std::int16_t FaintestMagnitude() const override { return faintest; }
    const TStarOptions& StarOptions() const override { return options; }
    std::int32_t LayerTypeId() const override { return kStarLayerId; }

    // The three limits start at the highest 16-bit value, so they hold back none of the stars used
    // here until a test lowers them.
    std::int16_t faintest = 32767;
    std::int16_t labelsBelow = 32767;
    std::int16_t visibleBelow = 32767;
    TStarOptions options;
    std::vector<Plot> plots;
    std::vector<std::string> labels;

private:
    bool Plotted(char style, std::int16_t magnitude, std::uint32_t colour)
    {
        plots.push_back(Plot{style, magnitude, colour});
        // The result tells the caller whether to offer a label for this star. The comparison is
        // strict: with labelsBelow at 201, magnitude 200 gets a label and 250 does not.
        return magnitude < labelsBelow;
    }
};

// Keeps every drawn-object record handed to the plug-ins.
class SAORecordingPlugIns : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }
    std::vector<PlugInObjectRecord> records;
};

// Builds a star whose number also shifts its right ascension by a thousandth of a radian, so stars
// with different numbers lie in different directions. The fixed colour index and distance turn up
// again in the plug-in record.
datawriter::SAOStarInput SAORunStar(std::int32_t number, std::int16_t magnitude, std::uint8_t spectralCode)
{
    datawriter::SAOStarInput star;
    star.rightAscension = 1.5 + number * 1e-3;
    star.declination = 0.25;
    star.magnitude = magnitude;
    star.spectralCode = spectralCode;
    star.saoNumber = number;
    star.colourIndex = -12;
    star.distance = 4321;
    return star;
}

// Joins the 36-byte records in the order given. Nothing is sorted, so a caller that wants a run
// brightest first has to list its stars that way.
std::vector<std::uint8_t> SAORunOf(const std::vector<datawriter::SAOStarInput>& stars)
{
    std::vector<std::uint8_t> run;
    for (const datawriter::SAOStarInput& star : stars) {
        const std::array<std::uint8_t, 36> record = datawriter::EncodeSAOStarRecord(star, kNoStarValue);
        run.insert(run.end(), record.begin(), record.end());
    }
    return run;
}

class SAOCatalogueRunsTest : public ::testing::Test {
protected:
    SAOCatalogueRunsTest()
        : catalogue_(WriteSAOCatalogue(folder_ / "stars.ssd", ReadSAOFixtureStars())),
          // A run brightest first but for its last star, which lies past the
          // first star fainter than the limit.
          run_(SAORunOf({SAORunStar(11, 100, 31), SAORunStar(12, 200, 52), SAORunStar(13, 250, 200),
                         SAORunStar(14, 300, 40), SAORunStar(15, 150, 40)}))
    {
        // With this limit the run yields three stars, of magnitudes 100, 200 and 250. The star of
        // 300 ends the run, so the last one is never reached although its 150 is within the limit.
        plotter_.faintest = 250;
    }

    // The stars of a run as the catalogue decodes them at the plotter's
    // limit.
    std::vector<TRunStar> Decode(const std::vector<std::uint8_t>& run, std::int32_t byteCount) const
    {
        std::vector<TRunStar> stars;
        catalogue_->DecodeRun(run.data(), byteCount, plotter_.FaintestMagnitude(), stars);
        return stars;
    }
    // The star the hit rule prefers at the target among the runs' stars.
    std::unique_ptr<TSkyObjectSelection> HitAt(const FixedVector3& target,
                                               const std::vector<std::vector<std::uint8_t>>& runs,
                                               FakeSkyState& /*state*/, TSkyViewLayersInterface& view,
                                               std::int32_t& distance)
    {
        // The radius comes from the view's projection, and one collector takes all the runs, so
        // stars of different runs compete with each other.
        TPreferredStarHit hits(target, HitRadius(*view.GetProjection()));
        for (const std::vector<std::uint8_t>& run : runs) {
            // Each run is decoded at the plotter's limit first, so a star too faint to be drawn
            // can't be hit either.
            hits.TakeRun(Decode(run, static_cast<std::int32_t>(run.size())));
        }
        return hits.Select(*catalogue_, distance);
    }
    // Plots the fixture's run in the pass's style, as the star layer does.
    void Plot(EStarPass pass)
    {
        PlotStarRun(plotter_, *catalogue_, pass, Decode(run_, static_cast<std::int32_t>(run_.size())));
    }

    ProgramResources resources_;
    ScratchFolder folder_;
    std::unique_ptr<TSAOCatalogue> catalogue_;
    std::vector<std::uint8_t> run_;
    SAORecordingPlotter plotter_;
};

using SAOPlot = SAORecordingPlotter::Plot;

TEST_F(SAOCatalogueRunsTest, RunsStopAtTheFirstStarFainterThanTheLimitAndDotsPlotFaintestFirst)
{
    // The limit itself still counts: 250 takes in the third star, while 99 stops before the first,
    // of magnitude 100. In the last check 35 bytes are one short of a record, so nothing is
    // counted however high the limit.
    EXPECT_EQ(3, TSAOCatalogue::CountWithinLimit(run_.data(), static_cast<std::int32_t>(run_.size()), 250));
    EXPECT_EQ(0, TSAOCatalogue::CountWithinLimit(run_.data(), static_cast<std::int32_t>(run_.size()), 99));
    EXPECT_EQ(0, TSAOCatalogue::CountWithinLimit(run_.data(), 35, 32767));

    // Lets the stars of 100 and 200 have labels but not the one of 250.
    plotter_.labelsBelow = 201;
    Plot(EStarPass::kChart);
    EXPECT_EQ((std::vector<SAOPlot>{{'c', 100, 0}, {'c', 200, 0}, {'c', 250, 0}}), plotter_.plots);
    EXPECT_EQ((std::vector<std::string>{"SAO 11 @100", "SAO 12 @200"}), plotter_.labels);

    plotter_.plots.clear();
    plotter_.labels.clear();
    // Dots go through the same three stars backwards, and the labels follow the plotting order.
    Plot(EStarPass::kDots);
    EXPECT_EQ((std::vector<SAOPlot>{{'d', 250, 0}, {'d', 200, 0}, {'d', 100, 0}}), plotter_.plots);
    EXPECT_EQ((std::vector<std::string>{"SAO 12 @200", "SAO 11 @100"}), plotter_.labels);

    // Custom names without an entry give no label.
    plotter_.plots.clear();
    plotter_.labels.clear();
    // The plotter still asks for labels here, so the empty list comes from the missing names and
    // not from its limit.
    plotter_.options.standardNames = false;
    Plot(EStarPass::kDots);
    EXPECT_EQ(3u, plotter_.plots.size());
    EXPECT_TRUE(plotter_.labels.empty());
}

// Plotting, plug-ins and labels each follow their own rule. In the second pass three stars are
// plotted, two are visible and handed on, and one gets a label.
TEST_F(SAOCatalogueRunsTest, SpritesAreColouredByClassAndVisibleStarsGoToThePlugIns)
{
    SAORecordingPlugIns plugIns;
    {
        // Without a plug-in host the sprites are drawn all the same.
        Plot(EStarPass::kSprites);
        EXPECT_EQ(3u, plotter_.plots.size());
    }
    plotter_.plots.clear();
    plotter_.labels.clear();
    // The installation is undone at the end of the test, before plugIns goes, since it is declared
    // later.
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    plotter_.visibleBelow = 201;
    plotter_.labelsBelow = 101;
    Plot(EStarPass::kSprites);
    EXPECT_EQ((std::vector<SAOPlot>{{'s', 100, 0x10000 + 31}, {'s', 200, 0x10000 + 52}, {'s', 250, 0x10000 + 200}}),
              plotter_.plots);
    EXPECT_EQ((std::vector<std::string>{"SAO 11 @100"}), plotter_.labels);
    ASSERT_EQ(2u, plugIns.records.size());

    // The record of the first star, byte by byte.
    const FixedVector3 direction = [] {
        // The direction is taken from an encoded record, so it has the same fixed-point rounding
        // as the star in the run.
        SAOStarRecord record;
        const auto bytes = datawriter::EncodeSAOStarRecord(SAORunStar(11, 100, 31), kNoStarValue);
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        return record.Direction();
    }();
    // Starts out as zeros, so the bytes not written below, 20 to 23, 32 to 35 and 56 to 63, must
    // be zero in the record too.
    std::array<std::uint8_t, 64> expected{};
    // Copies values in the machine's own byte order, unlike the big-endian records of the
    // catalogue file.
    const auto put32 = [&expected](std::size_t at, std::int32_t value) { std::memcpy(&expected[at], &value, 4); };
    const auto put16 = [&expected](std::size_t at, std::int16_t value) { std::memcpy(&expected[at], &value, 2); };
    put32(0, direction.x);
    put32(4, direction.y);
    put32(8, direction.z);
    // The upper halves of x and y, as 16-bit values: 0x12345678 would give 0x1234.
    put16(12, static_cast<std::int16_t>(static_cast<std::uint32_t>(direction.x) >> 16));
    put16(14, static_cast<std::int16_t>(static_cast<std::uint32_t>(direction.y) >> 16));
    put32(16, 9000);
    put32(24, 11);
    put32(28, 0x2053414F);
    put32(36, 100);
    put32(40, -12);
    put32(44, 31);
    put32(48, 4321);
    // These are the coordinates that the recording plotter gave to its first star.
    put16(52, 100);   // vertical
    put16(54, 200);   // horizontal
    std::array<std::uint8_t, 64> handed{};
    // Compares raw bytes, so the place and size of every field are checked. The record must fit
    // into the 64 bytes of the array.
    std::memcpy(handed.data(), &plugIns.records[0], sizeof(PlugInObjectRecord));
    EXPECT_EQ(expected, handed);
    EXPECT_EQ(12, plugIns.records[1].catalogueNumber);
    EXPECT_EQ(52, plugIns.records[1].spectralCode);

    // An empty run plots nothing.
    plotter_.plots.clear();
    PlotStarRun(plotter_, *catalogue_, EStarPass::kSprites, Decode(run_, 0));
    EXPECT_TRUE(plotter_.plots.empty());
}

// All three stars share one right ascension, so only their declinations set them apart: one
// brighter star lies 1e-7 radians from the target, the brightest 0.2 radians away.
TEST_F(SAOCatalogueRunsTest, TheHitTestKeepsTheNearestOrABrighterStarWithinTheRadius)
{
    FakeSkyState state;
    TStandardProjection projection({300, 500}, 0.0, 0.0, -1.0, state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);
    // At magnitude 200 the target is within the fixture's limit of 250.
    datawriter::SAOStarInput target = SAORunStar(21, 200, 40);
    datawriter::SAOStarInput besideBrighter = target;
    besideBrighter.saoNumber = 22;
    besideBrighter.magnitude = 100;
    besideBrighter.declination += 1e-7;
    datawriter::SAOStarInput farBrightest = target;
    farBrightest.saoNumber = 23;
    farBrightest.magnitude = -100;
    farBrightest.declination -= 0.2;
    SAOStarRecord targetRecord;
    const auto targetBytes = datawriter::EncodeSAOStarRecord(target, kNoStarValue);
    std::copy(targetBytes.begin(), targetBytes.end(), targetRecord.bytes.begin());

    // The first case shows that brightness does not count outside the radius; the second that
    // inside it a brighter star wins over the one exactly at the point. Runs are listed brightest
    // first, as decoding expects.
    const struct {
        const char* what;
        std::vector<datawriter::SAOStarInput> run;
        std::int32_t found;
    } cases[] = {
        {"the star at the point", {farBrightest, target}, 21},
        {"a brighter star within the radius", {farBrightest, besideBrighter, target}, 22},
        {"nothing brighter than the limit", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> run = SAORunOf(c.run);
        std::vector<std::vector<std::uint8_t>> runs;
        // An empty case passes no run at all, so the choice is made without a single candidate.
        if (!run.empty()) {
            runs.push_back(run);
        }
        std::int32_t distance = 0;
        const std::unique_ptr<TSkyObjectSelection> hit = HitAt(targetRecord.Direction(), runs, state, view, distance);
        if (c.found == 0) {
            EXPECT_EQ(nullptr, hit);
            // Without a hit the distance is set too, to the value that stands for none, and does
            // not keep the 0 from above.
            EXPECT_EQ(kNoHitDistance, distance);
            continue;
        }
        const auto* star = dynamic_cast<const TSAOStarSelection*>(hit.get());
        ASSERT_NE(nullptr, star);
        EXPECT_EQ(c.found, star->Record().SAONumber());
        EXPECT_LT(distance, 1000);
    }

    // Stars fainter than the limit are not hit.
    plotter_.faintest = 150;
    const std::vector<std::uint8_t> faint = SAORunOf({target});
    std::int32_t distance = 0;
    EXPECT_EQ(nullptr, HitAt(targetRecord.Direction(), {faint}, state, view, distance));
}

} // namespace

// A drawing pass appends each run after the runs before it, with the stars'
// directions beside them: the stars appended are DecodeRun's.
TEST_F(SAOCatalogueRunsTest, AppendedRunsAreTheDecodedRunsWithTheirDirections)
{
    const auto byteCount = static_cast<std::int32_t>(run_.size());
    const std::vector<TRunStar> decoded = Decode(run_, byteCount);
    ASSERT_EQ(decoded.size(), 3U);
    // Both lists start with one made-up element. Appending must leave it in place, so the decoded
    // stars begin at index 1 and the three of them make four.
    std::vector<TRunStar> stars{TRunStar{{1, 2, 3}, 5, 0, nullptr}};
    std::vector<FixedVector3> directions{{1, 2, 3}};
    AppendDecodedRun(*catalogue_, run_.data(), byteCount, plotter_.FaintestMagnitude(), stars, directions);
    ASSERT_EQ(stars.size(), 4U);
    ASSERT_EQ(directions.size(), 4U);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_EQ(stars[i + 1].direction, decoded[i].direction);
        EXPECT_EQ(stars[i + 1].magnitude, decoded[i].magnitude);
        EXPECT_EQ(stars[i + 1].spectralCode, decoded[i].spectralCode);
        // Both decodings read the same bytes of run_, so even the record fields must be equal.
        EXPECT_EQ(stars[i + 1].record, decoded[i].record);
        // The two lists run in step: the same index means the same star in both.
        EXPECT_EQ(directions[i + 1], decoded[i].direction);
    }
}
