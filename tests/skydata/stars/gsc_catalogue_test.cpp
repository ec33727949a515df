/*
 * Tests a star catalogue whose runs are 16-byte records sorted by a brightness code. The fixture
 * writes six stars to a scratch file, opens it as a catalogue and visits its runs; the decoded
 * stars then go to a recording plotter, to the hit rule or, through visible sprites, to recording
 * plug-ins. The plotter's limit is read at each visit, so a test changes it between passes to let
 * other stars through. Two tests bypass the file's runs and search or decode records built in
 * memory, and one reads the scratch folder through the layer type list.
 */
#include "astro/core/constants.h"
#include "skydata/stars/gsc_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/standard_projection.h"
#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/sky_data_classes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_plotter.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/skydata/stars/decoded_run_append.h"
#include "tests/skydata/stars/gsc_test_records.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace {

using datawriter::GSCStarInput;

const datawriter::CatalogueLayout kGSCLayout{8, 8, 1, 2, 4};

// A run of records with these codes, classes 0, numbers from 1.
std::vector<std::uint8_t> GSCRun(const std::vector<int>& codes)
{
    std::vector<std::uint8_t> run;
    int number = 1;
    for (int code : codes) {
        const GSCStarRecord record = MakeGSCRecord({0, 0, 0x7FFFFFFF}, code, 0, number++);
        // The records lie end to end without padding, so record n starts at byte 16 * n.
        run.insert(run.end(), record.bytes.begin(), record.bytes.end());
    }
    return run;
}

TEST(GSCFindFirstFainter, GivesTheRecordsWithinTheCodeLimitAndPointsAtTheLast)
{
    // Faintest magnitude 12.00: codes up to 512 are within the limit.
    const struct {
        const char* what;
        std::vector<int> codes;
        std::int32_t count;
    } cases[] = {
        {"empty run", {}, 0},
        {"one record within", {512}, 1},
        {"one record beyond", {513}, 0},
        {"all within", {100, 200, 300, 511, 512}, 5},
        {"first beyond", {513, 600, 700}, 0},
        {"prefix of two", {300, 512, 513, 900}, 2},
        {"prefix of one", {128, 513}, 1},
        {"prefix in a long run", {1, 2, 3, 4, 5, 6, 7, 8, 9, 600, 601, 602, 603}, 9},
        {"all but the last", {129, 129, 129, 129, 129, 129, 1023}, 6},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> run = GSCRun(c.codes);
        // The search takes this pointer by reference and moves it, so each case has to start it at
        // its own run again.
        const std::uint8_t* last = run.data();
        const std::int32_t count =
            TGSCCatalogue::FindFirstFainter(last, static_cast<std::int32_t>(run.size()), 1200);
        EXPECT_EQ(count, c.count) << c.what;
        // The pointer ends on the last record within the limit: five records give 4 * 16 = 64.
        // With none within the limit it stays at the start of the run.
        const std::ptrdiff_t expectedOffset = c.count > 0 ? (c.count - 1) * 16 : 0;
        EXPECT_EQ(last - run.data(), expectedOffset) << c.what;
    }
    // A run cut inside a record counts only its whole records.
    const std::vector<std::uint8_t> run = GSCRun({200, 300});
    const std::uint8_t* last = run.data();
    // 31 bytes hold one whole record and 15 hold none. The first call leaves the pointer on record
    // 0, which is the start of the run, so the second call can use it unchanged.
    EXPECT_EQ(TGSCCatalogue::FindFirstFainter(last, 31, 1200), 1);
    EXPECT_EQ(TGSCCatalogue::FindFirstFainter(last, 15, 1200), 0);
}

// Records every call the star layer's passes make.
class GSCRecordingPlotter : public TStarPlotter {
public:
    // One plotter call as it was received. The magnitude is in hundredths, and the colour is 0 for
    // dots and charts, which are given none.
    struct Call {
        char pass;  // 'd' dot, 's' sprite, 'c' chart
        FixedVector3 direction;
        std::int16_t magnitude;
        std::uint32_t colour;
    };
    struct Label {
        std::string text;
        std::int16_t magnitude;
        bool bayer;
    };

    bool PlotStarDot(const FixedVector3& direction, std::int16_t magnitude) override
    {
        calls.push_back({'d', direction, magnitude, 0});
        // The result is the plotter's request for a label; DrawLabel is expected to follow only
        // when it is true.
        return labelWanted;
    }
    bool PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                        bool& visible) override
    {
        calls.push_back({'s', direction, magnitude, colour});
        // The call has already been added, so the first sprite since the list was cleared gets v
        // 101 and h 201. The plug-in test relies on these numbers.
        point = Point16{static_cast<std::int16_t>(100 + calls.size()), static_cast<std::int16_t>(200 + calls.size())};
        // The comparison is strict: a star of exactly this magnitude already counts as invisible.
        visible = magnitude < invisibleFrom;
        return labelWanted;
    }
    bool PlotStarChart(const FixedVector3& direction, std::int16_t magnitude) override
    {
        calls.push_back({'c', direction, magnitude, 0});
        return labelWanted;
    }
    // A colour other than 0, so that sprites recorded with 0 show that this one was not used for
    // them.
    std::uint32_t StarColour(std::uint8_t) const override { return 0x123456; }
    void DrawLabel(const FixedVector3&, const LPascalString& text, std::int16_t magnitude, bool bayer) override
    {
        labels.push_back({std::string(text.Text()), magnitude, bayer});
    }
    std::int16_t FaintestMagnitude() const override { return faintest; }
    const TStarOptions& StarOptions() const override { return options; }
    std::int32_t LayerTypeId() const override { return kStarLayerId; }

    // Keeps the order of the calls, so a test can check the drawing order as well as the choice of
    // stars.
    std::vector<std::int16_t> Magnitudes(char pass) const
    {
        std::vector<std::int16_t> magnitudes;
        for (const Call& call : calls) {
            if (call.pass == pass) {
                magnitudes.push_back(call.magnitude);
            }
        }
        return magnitudes;
    }

    std::vector<Call> calls;
    std::vector<Label> labels;
    // In hundredths: 12.00, which lets codes up to 512 through.
    std::int16_t faintest = 1200;
    std::int16_t invisibleFrom = 32767;
    bool labelWanted = false;
    TStarOptions options;
};

// Keeps every object handed to the plug-ins.
class GSCRecordingPlugIns : public TPlugInManagerInterface {
public:
    // Stores a copy, which can still be inspected after the pass has finished with its record.
    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }
    std::vector<PlugInObjectRecord> records;
};

// One cell of the fixture's faint stars, around RA 20 Dec 20, of every
// class: brightest a non-star, then a star, an artefact, a galaxy, a blended
// object, and a star beyond the limit of 12.00 (code 512).
struct GSCFixtureStar {
    double raDegrees;
    double decDegrees;
    std::uint16_t code;
    std::uint8_t objectClass;
};
constexpr GSCFixtureStar kGSCFixtureStars[] = {
    {20.0, 20.0, 140, 3}, {20.01, 20.0, 200, 0}, {20.2, 20.2, 250, 5},
    {20.3, 20.1, 300, 1}, {20.4, 20.3, 400, 2},  {20.5, 20.5, 600, 0},
};

class GSCCatalogueTest : public ::testing::Test {
protected:
    GSCCatalogueTest() : path_(folder_ / "GSC Fixture.ssd")
    {
        std::vector<GSCStarInput> stars;
        std::uint16_t number = 1;
        for (const GSCFixtureStar& star : kGSCFixtureStars) {
            // The writer's input takes radians, while the table is in degrees for easy reading.
            stars.push_back({star.raDegrees * kRadiansPerDegree, star.decDegrees * kRadiansPerDegree, star.code, star.objectClass,
                             number++});
        }
        datawriter::MakeGSCCatalogueWriter("Guide stars fixture", kGSCLayout, stars).WriteTo(path_);
        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(path_, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        // The catalogue takes over the stream, which is already open for reading.
        catalogue_ = MakeGSCCatalogue(std::move(stream), ECatalogueAccess::kLoaded);
    }

    // Hands every run of the catalogue, decoded at the plotter's limit, to
    // the action.
    void VisitRuns(const TStarCatalogueFile::StarRunAction& action)
    {
        // The grid needs the same rows and columns as the file was written with. Every cell is
        // marked, so no run is left out for lying outside a view.
        FakeCellVisibility all(kGSCLayout.rows, kGSCLayout.columns);
        all.MarkAll();
        catalogue_->VisitAllStarRuns(all, plotter_.FaintestMagnitude(), action);
    }
    // Plots every run in the pass's style, as the star layer does.
    void Plot(EStarPass pass)
    {
        VisitRuns([this, pass](std::span<const TRunStar> stars) { PlotStarRun(plotter_, *catalogue_, pass, stars); });
    }
    // The star the hit rule prefers at the target among every run's stars.
    std::unique_ptr<TSkyObjectSelection> HitAt(const FixedVector3& target, FakeSkyState& /*state*/,
                                               TSkyViewLayersInterface& view, std::int32_t& distance)
    {
        // The preferred star may be in any run, so one object takes all the runs and is asked for
        // its choice only after the last. Select also sets the distance, to kNoHitDistance when
        // there is no hit.
        TPreferredStarHit hits(target, HitRadius(*view.GetProjection()));
        VisitRuns([&hits](std::span<const TRunStar> stars) { hits.TakeRun(stars); });
        return hits.Select(*catalogue_, distance);
    }

    static FixedVector3 FixtureDirection(const GSCFixtureStar& star)
    {
        return VectorToFixed(SphericalToCartesian({star.raDegrees * kRadiansPerDegree, star.decDegrees * kRadiansPerDegree, 1.0}));
    }

    ProgramResources resources_;
    // Members are built in order of declaration and destroyed in reverse: the folder must exist
    // before path_ is formed from it, and the catalogue goes before the folder that holds its
    // file.
    ScratchFolder folder_;
    std::filesystem::path path_;
    GSCRecordingPlotter plotter_;
    std::unique_ptr<TStarCatalogueFile> catalogue_;
};

TEST_F(GSCCatalogueTest, PassesDrawStarsGalaxiesAndBlendsWithinTheLimitOnly)
{
    // Of the six stars, codes 140 and 250 drop out for their classes 3 and 5, and code 600 for
    // lying beyond 512.
    const std::vector<std::int16_t> drawnBrightestFirst{GSCMagnitudeOfCode(200), GSCMagnitudeOfCode(300),
                                                         GSCMagnitudeOfCode(400)};
    // Dots are expected in the reverse order, faintest first, while charts and sprites go from
    // brightest to faintest.
    const std::vector<std::int16_t> drawnFaintestFirst(drawnBrightestFirst.rbegin(), drawnBrightestFirst.rend());
    Plot(EStarPass::kChart);
    EXPECT_EQ(plotter_.Magnitudes('c'), drawnBrightestFirst);
    Plot(EStarPass::kDots);
    EXPECT_EQ(plotter_.Magnitudes('d'), drawnFaintestFirst);
    Plot(EStarPass::kSprites);
    EXPECT_EQ(plotter_.Magnitudes('s'), drawnBrightestFirst);
    for (const auto& call : plotter_.calls) {
        EXPECT_EQ(call.colour, 0U) << "faint stars have no colour";
    }
    EXPECT_TRUE(plotter_.labels.empty()) << "no label was asked for";

    // Raising the limit past the faintest star draws it too.
    plotter_.calls.clear();
    // At 20.00 code 600 joins the other three, which makes four; the two classes that are not
    // drawn stay out.
    plotter_.faintest = 2000;
    Plot(EStarPass::kDots);
    EXPECT_EQ(plotter_.Magnitudes('d').size(), 4U);
}

TEST_F(GSCCatalogueTest, LabelsAreRegionAndNumberWhenThePlotterAsks)
{
    plotter_.labelWanted = true;
    Plot(EStarPass::kChart);
    ASSERT_EQ(plotter_.labels.size(), 3U);
    // The region follows from the direction, so it is found by packing the drawn star's direction
    // into a new record. The 2 in the label is the number of the star with code 200, second in the
    // table.
    const int region = MakeGSCRecord(plotter_.calls[0].direction, 200).GetRegion();
    EXPECT_EQ(plotter_.labels[0].text, "H" + std::to_string(region) + ".2");
    EXPECT_EQ(plotter_.labels[0].magnitude, GSCMagnitudeOfCode(200));
    EXPECT_FALSE(plotter_.labels[0].bayer);

    // Custom names without magnitudes give empty labels, which are dropped.
    plotter_.labels.clear();
    plotter_.options.standardNames = false;
    // The plotter still asks for labels here, so an empty list means that the empty texts were
    // held back.
    Plot(EStarPass::kSprites);
    EXPECT_TRUE(plotter_.labels.empty());
}

TEST_F(GSCCatalogueTest, HitTestSkipsNonStarsAndStarsBeyondTheLimit)
{
    FakeSkyState state;
    TStandardProjection projection({400, 800}, 0.0, 0.0, 1000.0, state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);

    // The non-star lies exactly at the target; the star 0.01 degrees away
    // is the one hit.
    std::int32_t distance = 0;
    std::unique_ptr<TSkyObjectSelection> hit = HitAt(FixtureDirection(kGSCFixtureStars[0]), state, view, distance);
    ASSERT_NE(hit, nullptr);
    auto* star = dynamic_cast<TGSCStarSelection*>(hit.get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->record.GetClass(), 0);
    EXPECT_EQ(star->record.GetNumber(), 2);
    // The hit star is a little off the target, so the distance cannot be 0 as it would be for the
    // non-star.
    EXPECT_GT(distance, 0);

    // The star beyond the limit is not hit at its own place.
    hit = HitAt(FixtureDirection(kGSCFixtureStars[5]), state, view, distance);
    // Another star is still within reach of this target, so there is a hit, but it must not be
    // number 6.
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(dynamic_cast<TGSCStarSelection&>(*hit).record.GetNumber(), 6);

    // With every star beyond the limit nothing is hit.
    plotter_.faintest = -500;
    // A limit of -5.00 leaves no star to choose from, even with the target exactly on one.
    EXPECT_EQ(HitAt(FixtureDirection(kGSCFixtureStars[1]), state, view, distance), nullptr);
    EXPECT_EQ(distance, kNoHitDistance);
}

TEST_F(GSCCatalogueTest, VisibleSpritesGoToThePlugInsAsHubbleObjects)
{
    // Sprite passes without plug-ins hand nothing over.
    Plot(EStarPass::kSprites);

    GSCRecordingPlugIns plugIns;
    // Installed until the end of the test; the recorder is declared first and so outlives its
    // installation.
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    // The points given to sprites depend on the number of calls, so the list must be empty for the
    // first star to get 101 and 201.
    plotter_.calls.clear();
    // The limit equals the magnitude of code 400, and the comparison is strict, so only codes 200
    // and 300 remain visible: two records.
    plotter_.invisibleFrom = GSCMagnitudeOfCode(400);  // the blended object is too faint to count
    Plot(EStarPass::kSprites);
    ASSERT_EQ(plugIns.records.size(), 2U);

    const FixedVector3 direction = plotter_.calls[0].direction;
    // The record of the first star, byte by byte.
    std::uint8_t expected[64] = {};
    auto put32 = [&expected](std::size_t at, std::uint32_t value) { std::memcpy(expected + at, &value, 4); };
    auto put16 = [&expected](std::size_t at, std::uint16_t value) { std::memcpy(expected + at, &value, 2); };
    put32(0, static_cast<std::uint32_t>(direction.x));
    put32(4, static_cast<std::uint32_t>(direction.y));
    put32(8, static_cast<std::uint32_t>(direction.z));
    // The upper halves of x and y packed into one word, x in the low half: x 0x12345678 and y
    // 0x0ABCDEF0 give 0x0ABC1234.
    put32(12, (static_cast<std::uint32_t>(direction.x) >> 16) | (static_cast<std::uint32_t>(direction.y) >> 16) << 16);
    put32(16, 9000);
    put32(28, 0x20485542);
    put32(36, static_cast<std::uint32_t>(GSCMagnitudeOfCode(200)));
    put16(52, 101);  // the point the plotter gave the first star: v, then h
    put16(54, 201);
    std::uint8_t actual[64];
    std::memcpy(actual, &plugIns.records[0], sizeof actual);
    // Comparing byte by byte names the offset of a field that differs.
    for (std::size_t at = 0; at < sizeof actual; ++at) {
        EXPECT_EQ(actual[at], expected[at]) << "byte " << at;
    }
    EXPECT_EQ(plugIns.records[1].magnitude, GSCMagnitudeOfCode(300));
}

TEST_F(GSCCatalogueTest, LoaderAppendsRegionFilesToTheStarsAndSkipsDamagedOnes)
{
    RegisterSkyDataClasses();
    // The same file's header cut short.
    const auto damaged = folder_ / "GSC Damaged.ssd";
    std::filesystem::copy_file(path_, damaged);
    std::filesystem::resize_file(damaged, 105);

    TSkyLayerTypeList list;
    list.ReadDataFolder(nullptr, folder_.Path(), ECatalogueAccess::kMapped);
    auto* stars = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId));
    ASSERT_NE(stars, nullptr);
    // The folder holds two files, but the one cut short adds no catalogue and does not stop the
    // other from being read.
    ASSERT_EQ(stars->catalogues.size(), 1U);
    EXPECT_NE(dynamic_cast<TGSCCatalogue*>(stars->catalogues[0].get()), nullptr);
    // Code 140 belongs to the non-star, so the catalogue's brightest magnitude counts records that
    // the passes do not draw.
    EXPECT_EQ(stars->catalogues[0]->Brightest(), GSCMagnitudeOfCode(140));
}

}  // namespace

// A drawing pass appends each run after the runs before it, with the stars'
// directions beside them: the stars appended are DecodeRun's, class filter
// and limit included, and the directions are theirs.
TEST_F(GSCCatalogueTest, AppendedRunsAreTheDecodedRunsWithTheirDirections)
{
    std::vector<std::uint8_t> run;
    const int classes[] = {0, 3, 1, 5, 2, 0};
    const int codes[] = {150, 160, 170, 180, 190, 400};
    for (int i = 0; i < 6; ++i) {
        // Each record has its own direction and number, so a star paired with another star's
        // direction would be noticed.
        const GSCStarRecord record = MakeGSCRecord({i * 1000, -i * 7, 0x7FFFFFFF - i}, codes[i], classes[i], i + 1);
        run.insert(run.end(), record.bytes.begin(), record.bytes.end());
    }
    const auto byteCount = static_cast<std::int32_t>(run.size());
    // Plays the part of an earlier run: it has to keep place 0 while the new stars go in after it.
    const TRunStar earlier{{1, 2, 3}, 5, 0, nullptr};
    // The middle limit shows both filters at work: codes 150 and 170 pass, 160 and 180 fall out
    // for their classes, 190 and 400 for their brightness.
    for (const std::int16_t faintest : {std::int16_t{-1000}, GSCMagnitudeOfCode(180), std::int16_t{2000}}) {
        SCOPED_TRACE(faintest);
        std::vector<TRunStar> decoded;
        catalogue_->DecodeRun(run.data(), byteCount, faintest, decoded);
        std::vector<TRunStar> stars{earlier};
        std::vector<FixedVector3> directions{earlier.direction};
        AppendDecodedRun(*catalogue_, run.data(), byteCount, faintest, stars, directions);
        ASSERT_EQ(stars.size(), decoded.size() + 1);
        ASSERT_EQ(directions.size(), stars.size());
        EXPECT_EQ(stars[0].direction, earlier.direction);
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(stars[i + 1].direction, decoded[i].direction);
            EXPECT_EQ(stars[i + 1].magnitude, decoded[i].magnitude);
            // Both calls decode the same bytes, so the stars must point at the very same records,
            // not merely at equal ones.
            EXPECT_EQ(stars[i + 1].record, decoded[i].record);
            EXPECT_EQ(directions[i + 1], decoded[i].direction);
        }
    }
    std::vector<TRunStar> all;
    catalogue_->DecodeRun(run.data(), byteCount, 2000, all);
    EXPECT_EQ(all.size(), 4U) << "classes 3 and 5 are not drawn";
}
