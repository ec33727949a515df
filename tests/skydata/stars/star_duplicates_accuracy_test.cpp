/*
 * Loads the star catalogues of the built data folder and checks that four well-known stars occur
 * once across all of them together. The test walks the cells of one catalogue after another with a
 * visitor that turns raw records into unit vectors and magnitudes. Matches go to counters in the
 * test's own star list, so the totals carry over between catalogues and are compared at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "skydata/stars/gsc_catalogue.h"
#include "skydata/stars/gsc_star_record.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/sky_data_classes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "skydata/catalogue/every_cell_visibility.h"

// The bright catalogue and the faint files share no star: around the
// brightest stars every catalogue of the built data folder together holds
// one record of about the star's brightness.

namespace {

// About 9.7e-5 radians. Count compares it with the straight chord between unit vectors, which at
// this size is as good as the arc.
constexpr double kDuplicateRadiusArcSeconds = 20.0;
constexpr std::int16_t kSameBrightness = 100;   // hundredths of a magnitude

struct BrightStar {
    const char* name;
    double rightAscensionHours;
    double declinationDegrees;
    std::int16_t magnitude;
    int records = 0;
};

// Counts the records near each bright star with about its brightness.
class NearBrightStars : public TCellVisitor {
public:
    // Keeps a reference, so the star list must outlive the visitor; a new visitor per catalogue
    // goes on adding to the same counts.
    NearBrightStars(std::vector<BrightStar>& stars, bool bright) : stars_(stars), bright_(bright) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        const std::int32_t size = bright_ ? SAOStarRecord::kSize : GSCStarRecord::kSize;
        // A trailing piece shorter than one record is skipped, not read past the end.
        for (std::int32_t at = 0; at + size <= byteCount; at += size) {
            FixedVector3 direction;
            std::int16_t magnitude = 0;
            if (bright_) {
                SAOStarRecord record;
                std::memcpy(record.bytes.data(), records + at, SAOStarRecord::kSize);
                direction = record.Direction();
                magnitude = record.Magnitude();
            } else {
                GSCStarRecord record;
                std::memcpy(record.bytes.data(), records + at, GSCStarRecord::kSize);
                direction = record.Direction();
                magnitude = record.GetMagnitude();
            }
            Count(FixedToVector(direction), magnitude);
        }
    }

private:
    void Count(const Vector3& direction, std::int16_t magnitude)
    {
        const double radius = kDuplicateRadiusArcSeconds * std::numbers::pi / (180.0 * 3600.0);
        for (BrightStar& star : stars_) {
            // A full turn is 24 hours, so one hour is pi / 12: Sirius at 6.7525 h gives 1.768 rad.
            const double ra = star.rightAscensionHours * std::numbers::pi / 12.0;
            const double dec = star.declinationDegrees * kRadiansPerDegree;
            const double dx = direction.x - std::cos(dec) * std::cos(ra);
            const double dy = direction.y - std::cos(dec) * std::sin(ra);
            const double dz = direction.z - std::sin(dec);
            // The chord needs no care for right ascension wrapping at 24 h or crowding near the
            // pole, where Polaris lies. The magnitude limit is inclusive: Sirius at -146 takes
            // -246 to -46.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < radius &&
                std::abs(magnitude - star.magnitude) <= kSameBrightness) {
                ++star.records;
            }
        }
    }

    std::vector<BrightStar>& stars_;
    bool bright_;
};

TEST(BuiltStarCatalogues, NoBrightStarIsHeldTwice)
{
    RegisterSkyDataClasses();
    TSkyLayerTypeList types;
    types.ReadDataFolder(nullptr, ORVANTA_BUILT_DATA_FOLDER, ECatalogueAccess::kMapped);
    auto* type = dynamic_cast<TStarLayerType*>(types.FindLayerType(kStarLayerId));
    ASSERT_NE(type, nullptr);
    // A folder lacking a catalogue must fail here, or duplicates in it would go uncounted.
    ASSERT_EQ(type->catalogues.size(), 49U);

    std::vector<BrightStar> stars = {
        {"Sirius", 6.0 + 45.0 / 60 + 8.917 / 3600, -(16.0 + 42.0 / 60 + 58.02 / 3600), -146},
        {"Vega", 18.0 + 36.0 / 60 + 56.336 / 3600, 38.0 + 47.0 / 60 + 1.28 / 3600, 3},
        {"Polaris", 2.0 + 31.0 / 60 + 49.09 / 3600, 89.0 + 15.0 / 60 + 50.8 / 3600, 202},
        {"Alcyone", 3.0 + 47.0 / 60 + 29.077 / 3600, 24.0 + 6.0 / 60 + 18.49 / 3600, 287},
    };
    for (const auto& catalogue : type->catalogues) {
        const bool bright = dynamic_cast<TSAOCatalogue*>(catalogue.get()) != nullptr;
        // The visitor reads whatever is not bright in the faint format, so a third kind of
        // catalogue must stop the test.
        ASSERT_TRUE(bright || dynamic_cast<TGSCCatalogue*>(catalogue.get()) != nullptr);
        EveryCellVisibility cells(catalogue->Rows(), catalogue->Columns());
        NearBrightStars near(stars, bright);
        catalogue->VisitAll(cells, near);
    }
    for (const BrightStar& star : stars) {
        // Zero fails as well as two: the star must be present, and in a single place.
        EXPECT_EQ(star.records, 1) << star.name;
    }
}

} // namespace
