#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "astro/frame_codes.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/astro/reference_table.h"
#include "tests/solarsystem/sky_scene.h"

// Comparing a drawn disc with the test's own orthographic drawing of the
// body's surface map: the shipped map, the reference values and the
// correlation of the two drawings.

// The shipped surface map with the id, as the planet file's picture
// companion holds it, in grey.
inline QImage ShippedSurfaceMap(std::int16_t id)
{
    std::ifstream in(ORVANTA_BUILT_DATA_FOLDER "/Planets.ssd.qtr", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<platform::ResourceEntry> entries;
    EXPECT_EQ(platform::DecodeResourceFile(bytes.data(), bytes.size(), entries), platform::kNoError);
    for (const platform::ResourceEntry& entry : entries) {
        if (entry.type == platform::MakeFourCC("PICT") && entry.id == id && entry.data.size() > 10) {
            QImage map;
            map.loadFromData(entry.data.data() + 10, static_cast<int>(entry.data.size() - 10));
            return map.convertToFormat(QImage::Format_Grayscale8);
        }
    }
    ADD_FAILURE() << "no surface map " << id;
    return {};
}

// A value of the solar-system reference table: the column of the row with
// the case and quantity.
inline double ReferenceBodyValue(const std::string& caseName, const std::string& quantity, const char* column)
{
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "bodies_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "case") == caseName && table.Text(row, "quantity") == quantity) {
            return table.Number(row, column);
        }
    }
    ADD_FAILURE() << "no " << quantity << " for " << caseName;
    return 0.0;
}

// The unit screen steps toward the sky's north and east at a body's
// direction, from its centre on the screen.
struct ScreenAxes {
    std::pair<double, double> north;
    std::pair<double, double> east;
};

inline ScreenAxes ScreenAxesAt(const SceneSkyView& view, const FixedVector3& direction, double screenX, double screenY)
{
    const Vector3 m = FixedToVector(direction);
    const auto screenToward = [&](const Vector3& along) {
        Vector3 step {m.x + 0.001 * along.x, m.y + 0.001 * along.y, m.z + 0.001 * along.z};
        NormalizeVector(step);
        LongPoint point;
        EXPECT_TRUE(view.GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(step), point));
        const double dh = point.h - screenX;
        const double dv = point.v - screenY;
        const double length = std::hypot(dh, dv);
        return std::pair {dh / length, dv / length};
    };
    const double across = std::hypot(m.x, m.y);
    return {screenToward(Vector3 {-m.z * m.x / across, -m.z * m.y / across, across}),
            screenToward(Vector3 {-m.y / across, m.x / across, 0.0})};
}

// Where and how a body's disc lies on the screen, and the point of its
// surface at the disc's centre.
struct DiscOnScreen {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;              // pixels
    ScreenAxes axes;
    double polePositionAngle = 0.0;   // radians, from the sky's north toward its east
    double centreLongitude = 0.0;     // radians, east positive
    double centreLatitude = 0.0;      // radians
};

// The normalised correlations of the canvas's brightness over the inner
// part of the disc with an orthographic drawing of the map about the
// disc's centre point, and with the same drawing of the map mirrored east
// to west. The map spans longitudes -180 to 180 degrees from its left edge,
// north at its top.
struct MapCorrelations {
    double straight = 0.0;
    double mirrored = 0.0;
};

inline double NormalisedCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = static_cast<double>(a.size());
    double ma = 0.0;
    double mb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

inline MapCorrelations CorrelateWithOrthographicMap(image_test::SmallImage& canvas, const QImage& map,
                                                    const DiscOnScreen& disc)
{
    const double pa = disc.polePositionAngle;
    const double l = disc.centreLongitude;
    const double b = disc.centreLatitude;
    const Vector3 sub {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
    const Vector3 localEast {-std::sin(l), std::cos(l), 0.0};
    const Vector3 localNorth {-std::sin(b) * std::cos(l), -std::sin(b) * std::sin(l), std::cos(b)};
    const ScreenAxes& axes = disc.axes;
    const platform::ToolboxRect frame = canvas.image.GetFrame();

    // Pairs of the rendered brightness and the drawing's, for the map and
    // for the map mirrored.
    std::vector<double> rendered;
    std::vector<double> drawn;
    std::vector<double> mirrored;
    for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
        for (std::int32_t h = frame.left; h < frame.right; ++h) {
            const double dh = h + 0.5 - disc.centreX;
            const double dv = v + 0.5 - disc.centreY;
            if (std::hypot(dh, dv) > 0.8 * disc.radius) {
                continue;
            }
            const double toNorth = (dh * axes.north.first + dv * axes.north.second) / disc.radius;
            const double toEast = (dh * axes.east.first + dv * axes.east.second) / disc.radius;
            // Along the pole's projection, and across it toward the body's
            // own east (the sky's west side of the pole).
            const double y = toNorth * std::cos(pa) + toEast * std::sin(pa);
            const double x = toNorth * std::sin(pa) - toEast * std::cos(pa);
            const double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
            const Vector3 p {z * sub.x + x * localEast.x + y * localNorth.x, z * sub.y + x * localEast.y + y * localNorth.y,
                             z * sub.z + x * localEast.z + y * localNorth.z};
            const double longitude = std::atan2(p.y, p.x);
            const double latitude = std::asin(std::clamp(p.z, -1.0, 1.0));
            const auto sample = [&map, latitude](double lon) {
                const int column = std::clamp(static_cast<int>((lon + std::numbers::pi) / (2.0 * std::numbers::pi) * map.width()), 0, map.width() - 1);
                const int row = std::clamp(static_cast<int>((std::numbers::pi / 2.0 - latitude) / std::numbers::pi * map.height()), 0, map.height() - 1);
                return static_cast<double>(qGray(map.pixel(column, row)));
            };
            rendered.push_back(PixelBrightness(canvas.Pixel(h, v)));
            drawn.push_back(sample(longitude));
            mirrored.push_back(sample(-longitude));
        }
    }
    return {NormalisedCorrelation(rendered, drawn), NormalisedCorrelation(rendered, mirrored)};
}
