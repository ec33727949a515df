#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "astro/core/vector3.h"
#include "tests/astro/reference_table.h"
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

constexpr std::int32_t kJupiterId = 9;
constexpr double kDaysBefore = 100.0;

const std::map<std::string, std::int32_t> kGalileanIds = {{"Io", 10}, {"Europa", 11}, {"Ganymede", 12},
                                                           {"Callisto", 13}};

using GalileanMoons = ShippedSolarSystem;

// Jupiter's four large moons from their mean elements, relative to Jupiter,
// against astronomy-engine's theory of them at twelve dates from 2020 to
// 2030: each within 2 % of its orbit's radius. The reference vectors are
// geometric, on the mean equator of J2000.0; ours are turned back from the
// equator of date with the clock's precession. Each date is reached from
// 100 days before it, as a running sky moves on, so that elements kept
// from an earlier time count against the moon.
TEST_F(GalileanMoons, PositionsRelativeToJupiterMatchTheReference)
{
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "bodies_ref.csv");
    std::map<std::string, double> worst;
    std::map<std::string, int> dates;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "quantity") != "jovicentric") {
            continue;
        }
        const std::string name = table.Text(row, "body");
        SCOPED_TRACE(name + " " + table.Text(row, "case"));
        TSolarBody& body = Body(kGalileanIds.at(name));
        Vector3 jupiter;
        Vector3 moon;
        const double before = SetDynamicalTime(table.Number(row, "jd_tt") - kDaysBefore);
        body.GetHeliocentricPositionAt(moon, before, state_.stamp, kFinest);
        const double T = SetDynamicalTime(table.Number(row, "jd_tt"));
        Body(kJupiterId).GetHeliocentricPositionAt(jupiter, T, state_.stamp, kFinest);
        body.GetHeliocentricPositionAt(moon, T, state_.stamp, kFinest);
        Matrix3 toJ2000;
        Clock().GetPrecessionMatrix(toJ2000, true);
        const Vector3 ours = MatrixTimesVector(toJ2000, SubtractVectors(moon, jupiter));
        const Vector3 theirs{table.Number(row, "v1"), table.Number(row, "v2"), table.Number(row, "v3")};
        const double radius = body.GetRecord()->GetElements()->GetSemiMajorAxis();
        const double error = VectorLength(SubtractVectors(ours, theirs)) / radius;
        EXPECT_LT(error, 0.02);
        worst[name] = std::max(worst[name], error);
        ++dates[name];
    }
    ASSERT_EQ(dates.size(), kGalileanIds.size());
    for (const auto& [name, error] : worst) {
        EXPECT_EQ(dates[name], 12) << name;
        std::printf("%-9s %2d dates  worst %.4f of the orbit radius\n", name.c_str(), dates[name], error);
    }
}

} // namespace
