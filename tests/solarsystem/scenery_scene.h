#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/ports/scenery_library.h"
#include "astro/sky_clock.h"
#include "astro/solar_body.h"
#include "platform/installed.h"
#include "platform/resource_image.h"
#include "skydata/horizon/scenery_library.h"
#include "solarsystem/body_draw_state.h"
#include "tests/solarsystem/hand_made_map.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/scratch_folder.h"

// 2024-03-15 00:00 UT in hours after the sky scenes' midnight.
inline constexpr double kSceneryMarch15Hours = (2460384.5 - kSceneMidnightJulianDay) * 24.0;

// Boston's surface looking south, 10 degrees up, over a 90-degree field of
// 1280 x 720 pixels, on 2024-03-15 at the hour (UT).
inline SkySceneSettings BostonScenerySettings(double hourUt)
{
    SkySceneSettings scene;
    scene.hoursUt = kSceneryMarch15Hours + hourUt;
    scene.width = 1280;
    scene.height = 720;
    scene.gazeAzimuth = 180.0;
    scene.gazeAltitude = 10.0;
    scene.scale = 1280.0 / (std::numbers::pi / 2.0);
    scene.daylight = true;
    scene.names = false;
    scene.symbols = false;
    return scene;
}

// A scenery object picture: a tree of the colour on the black key, its
// trunk reaching the bottom row.
inline QImage SceneryTreePicture(QColor crown, int width = 24, int height = 40)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 70, 30));
    painter.drawRect(width / 2 - 2, height / 2, 4, height - height / 2);
    painter.setBrush(crown);
    painter.drawEllipse(1, 0, width - 2, height * 2 / 3);
    return picture;
}

// A scenery-set file: 'SCEN' 128 with the id and the two ground colours,
// and the pictures of object types 0 to 4 when given.
inline void WriteScenerySetFile(const std::filesystem::path& path, std::int32_t id, const TRGBColour& dayColour,
                                const TRGBColour& nightColour, const std::vector<QImage>& pictures)
{
    std::vector<std::uint8_t> record;
    const auto put16 = [&record](std::uint16_t value) {
        record.push_back(static_cast<std::uint8_t>(value >> 8));
        record.push_back(static_cast<std::uint8_t>(value));
    };
    put16(static_cast<std::uint16_t>(static_cast<std::uint32_t>(id) >> 16));
    put16(static_cast<std::uint16_t>(id));
    for (const TRGBColour& colour : {dayColour, nightColour}) {
        put16(colour.red);
        put16(colour.green);
        put16(colour.blue);
    }
    std::vector<platform::ResourceEntry> entries {
        {platform::MakeFourCC("SCEN"), 128, std::nullopt, 0, record}};
    for (std::size_t type = 0; type < pictures.size(); ++type) {
        entries.push_back({platform::kPictureResourceType, static_cast<std::int16_t>(14201 + type), std::nullopt, 0,
                           PictPayload(pictures[type])});
    }
    ASSERT_EQ(platform::WriteResourceFile(path, entries), 0) << path;
}

// The colours of the test sets.
inline constexpr TRGBColour kMeadowDaylight {0x6900, 0x6700, 0x2D00};
inline constexpr TRGBColour kMeadowSunDown {0x1A40, 0x19C0, 0x0B40};
inline constexpr TRGBColour kSeaDaylight {0x2800, 0x4400, 0x6900};
inline constexpr TRGBColour kSeaSunDown {0x0A00, 0x1100, 0x1A40};
inline constexpr TRGBColour kDuneDaylight {0xC800, 0xA000, 0x6400};
inline constexpr TRGBColour kDuneSunDown {0x3200, 0x2800, 0x1900};
inline constexpr std::int32_t kMeadowSceneryId = 1;
inline constexpr std::int32_t kDuneSceneryId = 3;
inline constexpr std::int32_t kSeaSceneryId = 5;

// The sky scenes with a scenery library of three sets installed: "Meadow"
// (id 1) and "Dunes" (id 3) with five trees each, and "Sea" (id 5) without
// pictures; and the Earth set up for drawing its ground straight into a
// canvas.
class SceneryScene : public SkySceneTest {
protected:
    SceneryScene()
    {
        std::vector<QImage> trees;
        for (const QColor& colour : {QColor(30, 120, 40), QColor(60, 140, 30), QColor(20, 90, 60),
                                     QColor(90, 130, 50), QColor(40, 100, 20)}) {
            trees.push_back(SceneryTreePicture(colour));
        }
        WriteScenerySetFile(folder_ / "Meadow.scen", kMeadowSceneryId, kMeadowDaylight, kMeadowSunDown, trees);
        WriteScenerySetFile(folder_ / "Dunes.scen", kDuneSceneryId, kDuneDaylight, kDuneSunDown, trees);
        WriteScenerySetFile(folder_ / "Sea.scen", kSeaSceneryId, kSeaDaylight, kSeaSunDown, {});
        library_ = std::make_unique<TSceneryLibrary>(folder_.Path());
        install_ = std::make_unique<platform::ScopedInstall<TSceneryLibraryInterface>>(library_.get());
    }
    ~SceneryScene() override
    {
        if (earth_ != nullptr) {
            earth_->EndDrawing();
        }
        gBodyDrawState.image = nullptr;
    }

    // Shows the scene with the location's scenery id, positions the bodies
    // for a drawing into the canvas, and makes the Earth the body being
    // drawn there; the canvas is begun for drawing.
    std::unique_ptr<SceneSkyView> PrepareGround(const SkySceneSettings& settings, std::int32_t sceneryId,
                                                image_test::SmallImage& canvas)
    {
        if (earth_ != nullptr) {
            earth_->EndDrawing();
        }
        std::unique_ptr<SceneSkyView> view = ShowScene(settings);
        static_cast<TPlanetSurfaceLocation*>(state_.GetViewingLocation())->SetSceneryId(sceneryId);
        if (!canvas.image.IsDrawing()) {
            canvas.image.BeginDrawing();
        }
        view->image = &canvas.image;
        planets_->DrawBodies(*view, canvas.image, canvas.image.GetFrame(), false);
        earth_ = state_.FindBody(kEarthId);
        earth_->BeginDrawing(*view);
        gBodyDrawState.image = &canvas.image;
        PrepareBodyDrawing(*earth_, 0, 0, view->GetClock()->GetDynamicalCenturies(), false);
        return view;
    }

    ScratchFolder folder_;
    std::unique_ptr<TSceneryLibrary> library_;
    std::unique_ptr<platform::ScopedInstall<TSceneryLibraryInterface>> install_;
    TSolarBody* earth_ = nullptr;
};
