/*
 * Builds planet bodies from the shipped planet file and measures how accurate their positions are.
 * The fixture reads the file into memory, creates its records, loads the series tables and keeps
 * the records by id; the tests then make bodies from them under one sky state. One test runs the
 * full series against published check values, the other compares the series cut at each level's
 * threshold with the full ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/series_bodies.h"
#include "astro/series_body_record.h"
#include "astro/solar_body_factory.h"
#include "framework/io/memory_stream.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/tools/planetdata/vsop87_check_values.h"

namespace {

const std::map<std::string, std::int32_t> kBodyIds = {{"MERCURY", 2}, {"VENUS", 3},   {"EARTH", 4},
                                                      {"MARS", 6},    {"JUPITER", 9}, {"SATURN", 17},
                                                      {"URANUS", 28}, {"NEPTUNE", 34}};

// The records of the shipped planet file, each series table loaded.
class ShippedPlanets : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test starts with an empty
    // file.
    void SetUp() override
    {
        InitBodyScaleTables();
        std::ifstream in(ORVANTA_SHIPPED_PLANET_FILE, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes_.empty()) << ORVANTA_SHIPPED_PLANET_FILE;
        LMemoryStream stream(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
        // The count follows a kind byte and two int32, hence position 9. Reading it leaves the
        // stream at the first record.
        stream.SetMarker(9, platform::PositionMode::FromStart);
        const std::int32_t count = stream.ReadSInt32();
        for (std::int32_t index = 0; index < count; ++index) {
            std::unique_ptr<TSolarBodyRecord> record = CreateSolarBodyRecord(stream, -1);
            if (auto* series = dynamic_cast<TSeriesBodyRecord*>(record.get())) {
                // Loading the coefficients moves the stream to the table, so the place of the next
                // record is kept and set again afterwards.
                const std::int32_t next = stream.GetMarker();
                series->LoadCoefficients(stream);
                stream.SetMarker(next, platform::PositionMode::FromStart);
            }
            // std::move is only a cast here. The record changes hands inside the assignment, so
            // GetId still reads a live object.
            records_[record->GetId()] = std::move(record);
        }
    }

    // An id that the file lacks makes at() throw, which fails the test instead of adding an empty
    // record.
    std::unique_ptr<TSolarBody> Make(std::int32_t id)
    {
        return MakeBody(*records_.at(id), state_.GetTimeFlow(), &state_);
    }

    FakeSolarSystemDisplay display_;
    BodySkyState state_;
    std::vector<unsigned char> bytes_;
    std::map<std::int32_t, std::unique_ptr<TSolarBodyRecord>> records_;
};

TEST_F(ShippedPlanets, EverySeriesRowReproducesTheAuthorsCheckValues)
{
    const std::vector<CheckValue> checks = ReadCheckValues();
    // The exact number keeps a partly read list from passing with fewer comparisons.
    ASSERT_EQ(checks.size(), 80u);
    for (const CheckValue& check : checks) {
        SCOPED_TRACE(check.body + " " + std::to_string(check.julianDay));
        const std::unique_ptr<TSolarBody> planet = Make(kBodyIds.at(check.body));
        // A threshold of zero asks for the full series.
        planet->UpdatePosition(0.0, (check.julianDay - 2451545.0) / 36525.0);
        const SphericalPosition& p = planet->GetSphericalPosition();
        // remainder folds the difference into -pi to pi, so longitudes just above 0 and just below
        // a full turn count as close.
        EXPECT_NEAR(std::remainder(p.longitude - check.l, kTwoPi), 0.0, 1e-10);
        EXPECT_NEAR(p.latitude, check.b, 1e-10);
        EXPECT_NEAR(p.distance, check.r, 1e-10);
    }
}

// At each level's threshold the truncated series stay within it of the full
// series, over each time range on both sides of J2000.0.
TEST_F(ShippedPlanets, TruncatedSeriesStayWithinTheirLevelsThreshold)
{
    // Sizes of T in Julian centuries, one band for each time range. The small gaps between the
    // bands keep the samples off the limits where the range changes.
    const double bands[3][2] = {{0.0, 1.48}, {1.49, 11.85}, {11.86, 40.0}};
    for (const auto& [name, id] : kBodyIds) {
        for (std::size_t range = 0; range < 3; ++range) {
            for (std::size_t level = 0; level < 4; ++level) {
                const double threshold = gBodyScaleThresholds[level] * kRadiansPerArcsecond;
                double worst = 0.0;
                for (int k = 0; k < 50; ++k) {
                    // k / 2 is an integer division, so k = 0 and k = 1 share one magnitude and
                    // differ in sign. The 25 magnitudes lie at the middle of equal steps: the
                    // first band starts with 1.48 * 0.5 / 25 = 0.0296 and ends with 1.4504.
                    const double magnitude = bands[range][0] + (bands[range][1] - bands[range][0]) * (k / 2 + 0.5) / 25.0;
                    const double T = k % 2 == 0 ? magnitude : -magnitude;
                    // Both bodies are new for each date, so nothing kept from an earlier position
                    // can hide an error.
                    const std::unique_ptr<TSolarBody> truncated = Make(id);
                    const std::unique_ptr<TSolarBody> full = Make(id);
                    truncated->UpdatePosition(threshold, T);
                    full->UpdatePosition(0.0, T);
                    ASSERT_EQ(TPlanetSeriesBody::TimeRange(T), range) << T;
                    const Vector3 a = SphericalToCartesian(truncated->GetSphericalPosition());
                    const Vector3 b = SphericalToCartesian(full->GetSphericalPosition());
                    // Dividing the distance between the two positions by the full distance gives
                    // one number for longitude, latitude and radius errors, which can be compared
                    // with a threshold in radians.
                    worst = std::max(worst, VectorLength(SubtractVectors(a, b)) / VectorLength(b));
                }
                EXPECT_LE(worst, threshold) << name << " range " << range << " level " << level;
            }
        }
    }
}

} // namespace
