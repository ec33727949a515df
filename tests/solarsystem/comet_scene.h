#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/constants.h"
#include "astro/elements_kess.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "astro/ports/magnitude_limits.h"
#include "framework/io/memory_stream.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "solarsystem/body_draw_state.h"
#include "tests/astro/record_bytes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/solarsystem/planets_layer_scene.h"

// Gauss's constant, radians per day, and the Julian century in days.
inline constexpr double kCometGaussK = 0.01720209895;
inline constexpr double kCometCentury = 36525.0;
inline constexpr double kCometJ2000 = 2451545.0;
// 1986-02-09.46 TT, the perihelion of the test comet.
inline constexpr double kHalleyPerihelionJulianDay = 2446470.96;
// A comet's first drawing value: its coma (and tail) grows with 1100 less
// it.
inline constexpr std::int16_t kCometDrawValue = 100;

// The sum of a pixel's three channels.
inline std::int32_t ChannelSum(std::uint32_t pixel)
{
    return static_cast<std::int32_t>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
}

// Where a record's body type and first drawing value lie in its stream form.
inline constexpr std::size_t kBodyTypeOffset = 4 * 2 + 4 * 2 + 8 * 3;
inline constexpr std::size_t kDrawValueOffset = kNameOffset + kBodyNameBytes + 8;

// A kind-0 record of that body type moved by the elements, with the first
// drawing value set, read back from its stream form as a planet file's
// record is. Records live for the whole test program, as the bodies made
// from them may.
inline TSolarBodyRecord& MakeTypedRecord(std::int32_t id, std::int32_t bodyType, double radius,
                                         std::unique_ptr<TOrbitElements> elements, std::int16_t drawValue = 0)
{
    static std::vector<std::unique_ptr<TSolarBodyRecord>> records;
    TSolarBodyRecord base(id, kSunId);
    base.SetName("Test body");
    base.SetRadius(radius);
    base.SetElements(std::move(elements));
    std::vector<unsigned char> bytes = RecordBytes(base);
    for (int index = 0; index < 4; ++index) {
        bytes[kBodyTypeOffset + static_cast<std::size_t>(index)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(bodyType) >> (24 - 8 * index));
    }
    bytes[kDrawValueOffset] = static_cast<unsigned char>(static_cast<std::uint16_t>(drawValue) >> 8);
    bytes[kDrawValueOffset + 1] = static_cast<unsigned char>(drawValue & 0xFF);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    records.push_back(std::make_unique<TSolarBodyRecord>(stream, kRecordOrbitElements, -1));
    EXPECT_EQ(records.back()->GetBodyType(), bodyType);
    EXPECT_EQ(records.back()->GetDrawValue(0), drawValue);
    return *records.back();
}

// The elements of a comet on Halley's 1986 orbit (q 0.5871 au, e 0.9671,
// i 162.26, node 58.42, perihelion argument 111.33 degrees, J2000
// ecliptic), with the perihelion as the epoch.
inline std::unique_ptr<TOrbitElements> HalleyElements()
{
    constexpr double q = 0.5871;
    constexpr double e = 0.9671;
    const double a = q / (1.0 - e);
    KessCoefficients c;
    c.a0 = a;
    c.e0 = e;
    c.i0 = 162.26 * kRadiansPerDegree;
    c.node0 = 58.42 * kRadiansPerDegree;
    c.varpi0 = (58.42 + 111.33) * kRadiansPerDegree;
    c.L0 = c.varpi0;
    c.LRate = kCometGaussK / std::pow(a, 1.5) * kCometCentury;
    const double epoch = (kHalleyPerihelionJulianDay - kCometJ2000) / kCometCentury;
    return std::make_unique<TElementsKESS>(epoch, kElementsEclipticJ2000, c);
}

// A square view of the size at the scale, its frame the whole view, with a
// star limit of magnitude 6; the gaze can be turned onto a direction.
class CometSkyView : public FakeSkyView, public TMagnitudeLimits {
public:
    CometSkyView(TSkyStateLayersInterface& state, std::int16_t size, double scale)
        : FakeSkyView(&state, nullptr), projection_({size, size}, 0.0, 0.0, scale, state.GetReferenceFrames()),
          clock_(state.GetTimeFlow())
    {
        frame = LongRect(0, 0, size, size);
        platform::Installed<TMagnitudeLimits>::Install(this);
    }
    CometSkyView(const CometSkyView&) = delete;
    CometSkyView& operator=(const CometSkyView&) = delete;
    ~CometSkyView() override { platform::Installed<TMagnitudeLimits>::Install(nullptr); }

    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    std::int16_t StarLimitsForView(TSkyViewInterface&) override { return 600; }

    void LookAt(const Vector3& direction) { projection_.SetGazeVector(5, VectorToFixed(direction), false); }

private:
    mutable TStandardProjection projection_;
    TSkyClock* clock_;
};

// The shipped bodies with one more test body under the Sun, drawn into a
// black canvas, and the test pictures of the tail and the small body open.
class CometScene : public PlanetsLayerScene {
protected:
    CometScene()
    {
        platform::FileSpec spec;
        spec.path = ORVANTA_SOLAR_TEST_PICTURES_FILE;
        pictures_ = platform::OpenResourceFile(spec, 1);
    }
    ~CometScene() override
    {
        gBodyDrawState.image = nullptr;
        CloseTestPictures();
    }

    void CloseTestPictures()
    {
        if (pictures_ > 0) {
            platform::CloseResourceFile(pictures_);
            pictures_ = 0;
        }
    }

    // A body of the record under the Sun.
    TSolarBody& AddBody(TSolarBodyRecord& record)
    {
        auto* body = new TSolarBody(&record, record.GetId(), kSunId, state_.GetTimeFlow(), &state_);
        body->SetParent(state_.GetRootBody());
        return *body;
    }

    static double Centuries(const TSkyViewInterface& view) { return view.GetClock()->GetDynamicalCenturies(); }

    Vector3 Heliocentric(TSolarBody& body, const TSkyViewInterface& view)
    {
        Vector3 position;
        body.GetHeliocentricPositionAt(position, Centuries(view), state_.stamp, 1e-9);
        return position;
    }

    // Positions the body as seen by an observer at the heliocentric point.
    void Place(TSolarBody& body, const Vector3& observer, const CometSkyView& view)
    {
        Vector3 toBody;
        body.ComputeObserverVector(view.GetProjection()->GetRadiansPerPixel(), observer, Centuries(view), toBody);
    }

    // Sets the body up for drawing in the view at its projected point, as
    // the dispatch does.
    void Prepare(TSolarBody& body, CometSkyView& view, bool quick = false)
    {
        LongPoint point;
        view.GetProjection()->SkyToScreenLong(5, body.GetDirection(), point);
        body.BeginDrawing(view);
        PrepareBodyDrawing(body, point.v, point.h, Centuries(view), quick);
        gBodyDrawState.image = &canvas_.image;
    }

    platform::FileRef pictures_ = 0;
    image_test::SmallImage canvas_ {400, 400};
};
