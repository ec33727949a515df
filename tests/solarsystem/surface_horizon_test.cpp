/*
 * Checks the rules behind the ground seen from a planet's surface: when the Sun counts as down,
 * where a compass icon goes, when scenery casts shadows, which ground colour is used and how far
 * an eclipse has gone. The first three are free functions tried with plain values. The rest share
 * the Dallas fixture, where the time of day is set before the observer and the bodies are placed.
 * A scenery set reaches the ground colour through an installed library and the scenery id of the
 * location.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "skydata/horizon/scenery_set.h"
#include "solarsystem/compass_points.h"
#include "solarsystem/ground_colour.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/surface_horizon.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/solarsystem/dallas_eclipse_scene.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr double kHorizonEarthRadiusAu = 4.263520978299177e-05;
constexpr double kHorizonArcminute = std::numbers::pi / 10800.0;

// The Sun at the altitude of its upper edge, seen from a body of the Earth's
// radius whose zenith is +z, 1 au from it.
bool SunDownWithUpperEdgeAt(double edgeAltitude)
{
    // The sine of the Sun's apparent radius at 1 au. The angle is about 16 arcminutes, so an upper
    // edge at -35 arcminutes puts the centre near -51.
    const double sunRadius = std::asin(0.004652472636912);
    const double altitude = edgeAltitude - sunRadius;
    // Runs from the Sun to the body, so it is the direction to the Sun negated: at altitude 0 the
    // Sun lies along +x and this is (-1, 0, 0).
    const Vector3 sunToBody {-std::cos(altitude), 0.0, -std::sin(altitude)};
    // Standing on the surface instead of at the centre shifts the Sun by at most about 0.15
    // arcminute, far less than the 5 arcminutes between the two cases nearest the limit.
    const Vector3 observerToCentre {0.0, 0.0, -kHorizonEarthRadiusAu};
    return SunIsDown(sunToBody, observerToCentre);
}

TEST(HorizonSunDown, TheUpperEdgeBelowTheRefractedHorizonIsSunDown)
{
    // The first two cases bracket the limit: refraction keeps an edge 30 arcminutes under the
    // geometric horizon in view, but not one at 35. The other two lie far from it and would catch
    // a reversed sign.
    EXPECT_TRUE(SunDownWithUpperEdgeAt(-35.0 * kHorizonArcminute));
    EXPECT_FALSE(SunDownWithUpperEdgeAt(-30.0 * kHorizonArcminute));
    EXPECT_FALSE(SunDownWithUpperEdgeAt(10.0 * kRadiansPerDegree));
    EXPECT_TRUE(SunDownWithUpperEdgeAt(-std::numbers::pi / 4.0));
}

TEST(HorizonCompassIcon, HangsCentredTwoScaledPixelsBelowItsPoint)
{
    struct Case {
        LongPoint point;
        double printScale;
        Rect16 rect;
    };
    // Points are (v, h) and rectangles top, left, bottom, right. At scale 2 the top is 300 + 2 * 2
    // = 304 and the side 32 * 2 = 64, so the left is 640 - 32 = 608. The last case takes the same
    // sums through negative coordinates.
    const Case cases[] = {
        {{300, 640}, 1.0, {302, 624, 334, 656}},
        {{300, 640}, 2.0, {304, 608, 368, 672}},
        {{-10, 5}, 1.0, {-8, -11, 24, 21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompassIconRect(c.point, c.printScale), c.rect) << c.printScale;
    }
}

TEST(HorizonSceneryShadows, OnlyByDayOverAFilledGroundWhenAskedForAndNotHidden)
{
    struct Case {
        bool option;
        bool hidden;
        bool sunDown;
        std::uint8_t style;
        bool shadows;
    };
    // Each row without shadows differs from the first in one field, so a failure points at a
    // single condition. A see-through ground takes shadows like a filled one; an outline does not.
    const Case cases[] = {
        {true, false, false, kHorizonFilled, true},
        {true, false, false, kHorizonSeeThrough, true},
        {true, false, true, kHorizonFilled, false},
        {true, false, false, kHorizonOutline, false},
        {true, true, false, kHorizonFilled, false},
        {false, false, false, kHorizonFilled, false},
    };
    for (const Case& c : cases) {
        // The style is widened to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(SceneryShadowsWanted(c.option, c.hidden, c.sunDown, c.style), c.shadows)
            << c.option << c.hidden << c.sunDown << int {c.style};
    }
}

// The Earth's ground seen from Dallas on the eclipse day.
class HorizonDallasEclipse : public DallasEclipseScene {
protected:
    HorizonDallasEclipse() { view_.frame = LongRect(0, 0, 900, 1600); }

    // The ground colour the Earth takes at the hour (UT) of the day, and
    // whether the Sun counts as down.
    bool GroundAt(double hours, double minutes, double seconds, TRGBColour& colour)
    {
        // Has to come first: the observer's position and the dynamical centuries read below must
        // belong to this moment.
        SetTimeOfDay(hours, minutes, seconds);
        TSolarBody* earth = state_.FindBody(kEarthId);
        EXPECT_NE(earth, nullptr);
        Vector3 observer;
        location_->GetPosition(observer, projection_.GetRadiansPerPixel());
        Vector3 toEarth;
        earth->ComputeObserverVector(projection_.GetRadiansPerPixel(), observer,
                                     state_.GetTimeFlow()->GetDynamicalCenturies(), toEarth);
        earth->BeginDrawing(view_);
        // Asked for between BeginDrawing and EndDrawing, with the answer kept so that the drawing
        // is closed before returning.
        const bool sunDown = SetGroundColour(*earth, colour);
        earth->EndDrawing();
        return sunDown;
    }

    FakeSkyView view_ {&state_, &projection_};
};

TEST_F(HorizonDallasEclipse, TheUmbraDarkensTheGroundAtTotalityOnlyWithCastShadowsOn)
{
    TRGBColour colour;
    state_.options.showCastShadows = true;
    // The Sun is well above the horizon here, as the same moment with cast shadows off shows
    // further down; it counts as down through the umbra alone.
    EXPECT_TRUE(GroundAt(18, 42, 37, colour));
    EXPECT_EQ(colour, kEarthSunDownGround);
    EXPECT_FALSE(GroundAt(17, 30, 0, colour));
    EXPECT_EQ(colour, kEarthDaylightGround);

    state_.options.showCastShadows = false;
    EXPECT_FALSE(GroundAt(18, 42, 37, colour));
    EXPECT_EQ(colour, kEarthDaylightGround);
}

// A scenery-set file holding one text resource and, when given, its record
// with the ground colours (big-endian: id, daylight, sun down).
std::unique_ptr<TScenerySet> HorizonScenerySetFile(const ScratchFolder& folder, const char* name,
                                                   const TRGBColour* colours)
{
    std::vector<platform::ResourceEntry> entries;
    entries.push_back({platform::MakeFourCC("TEXT"), 128, std::nullopt, 0, {'s', 'e', 't'}});
    if (colours != nullptr) {
        // Four bytes of id, then two colours of three 16-bit channels, 16 bytes in all. A channel
        // of 0x19D9 goes in as 0x19, 0xD9.
        std::vector<std::uint8_t> record {0, 0, 0, 1};
        for (int index = 0; index < 2; ++index) {
            for (std::uint16_t channel : {colours[index].red, colours[index].green, colours[index].blue}) {
                record.push_back(static_cast<std::uint8_t>(channel >> 8));
                record.push_back(static_cast<std::uint8_t>(channel & 0xFF));
            }
        }
        entries.push_back({platform::MakeFourCC("SCEN"), 128, std::nullopt, 0, record});
    }
    platform::FileSpec spec;
    spec.path = folder / name;
    spec.name = name;
    // The file must be written before the set is made from the same spec.
    EXPECT_EQ(platform::WriteResourceFile(spec.path, entries), 0);
    return std::make_unique<TScenerySet>(spec);
}

// A library of the one set.
class HorizonOneSetLibrary : public TSceneryLibraryInterface {
public:
    explicit HorizonOneSetLibrary(TScenerySet* set) : set_(set) {}
    TScenerySetInterface* FindSet(std::int32_t id) override { return id == 1 ? set_ : nullptr; }

private:
    // Not owned; the caller keeps the set alive for as long as the library is in use.
    TScenerySet* set_;
};

TEST_F(HorizonDallasEclipse, AScenerySetGivesItsGroundColoursAndOneWithoutThemLeavesTheEarthsGreens)
{
    ScratchFolder folder;
    // The sun-down green and blue have two unlike bytes, so a swapped byte order would show in
    // them; the daylight channels repeat one byte and would hide it.
    const TRGBColour given[] = {{0x6969, 0x6767, 0x2D2D}, {0x1A1A, 0x19D9, 0x0B4B}};
    const std::unique_ptr<TScenerySet> coloured = HorizonScenerySetFile(folder, "Coloured.scen", given);
    const std::unique_ptr<TScenerySet> plain = HorizonScenerySetFile(folder, "Plain.scen", nullptr);
    // Otherwise the second case would not reach the fallback to the Earth's own colours.
    ASSERT_FALSE(plain->hasGroundColours);
    state_.options.showCastShadows = true;
    struct Case {
        TScenerySet* set;
        TRGBColour daylight;
        TRGBColour sunDown;
    };
    const Case cases[] = {
        {coloured.get(), given[0], given[1]},
        {plain.get(), kEarthDaylightGround, kEarthSunDownGround},
    };
    for (const Case& c : cases) {
        HorizonOneSetLibrary library(c.set);
        // Declared after the library and so destroyed before it, which ends the installation while
        // the library still exists.
        const platform::ScopedInstall<TSceneryLibraryInterface> installed(&library);
        location_->SetSceneryId(1);
        TRGBColour colour;
        EXPECT_FALSE(GroundAt(17, 30, 0, colour));
        EXPECT_EQ(colour, c.daylight);
        EXPECT_TRUE(GroundAt(18, 42, 37, colour));
        EXPECT_EQ(colour, c.sunDown);
        // The location outlives this pass's library, so it must not go on naming the library's
        // set.
        location_->SetSceneryId(0);
    }
}

TEST_F(HorizonDallasEclipse, TheMoonsUmbraFractionIsWholeAtThePeakAndNoneAnHourBefore)
{
    TSolarBody* moon = state_.FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    const auto fractionAt = [&](double hours, double minutes, double seconds, bool& inside) {
        SetTimeOfDay(hours, minutes, seconds);
        Vector3 observer;
        location_->GetPosition(observer, projection_.GetRadiansPerPixel());
        // Starts at a value no fraction can have, so that an expected 0.0 proves the function
        // wrote it.
        double fraction = -1.0;
        inside = SunEclipseFraction(*moon, fraction, observer, state_.GetTimeFlow()->GetDynamicalCenturies(), nullptr);
        return fraction;
    };
    bool inside = false;
    EXPECT_EQ(fractionAt(18, 42, 37, inside), 1.0);
    EXPECT_TRUE(inside);
    EXPECT_EQ(fractionAt(17, 30, 0, inside), 0.0);
    EXPECT_FALSE(inside);
    // Half a day later the Moon is on the far side: no shadow at all.
    EXPECT_EQ(fractionAt(6, 0, 0, inside), 0.0);
    EXPECT_FALSE(inside);
}

} // namespace
