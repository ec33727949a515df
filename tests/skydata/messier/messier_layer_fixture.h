#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "astro/frame_codes.h"
#include "framework/io/memory_stream.h"
#include "graphics/clipped_pen.h"
#include "platform/draw_device.h"
#include "platform/installed.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/messier/messier_layer.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/ports/plug_ins.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/skydata/messier/messier_test_file.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"

// Where the fixture's view looks (radians), its image and the sky's colour.
inline constexpr double kMessierGazeRa = 1.0;
inline constexpr double kMessierGazeDec = 0.3;
inline constexpr Rect16 kMessierImage{0, 0, 600, 800};
inline constexpr std::uint32_t kMessierBlackPixel = 0;

// A background layer whose sky limit a test sets.
class MessierSkyLimitLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
    std::int16_t GetSkyBrightnessLimit() const override { return limit; }
    std::int16_t limit = kNoSkyLimit;
};

class MessierRecordingPlugIns : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }
    std::vector<PlugInObjectRecord> records;
};

struct MessierLayerHolder {
    ProgramResources resources;
    TestLayerType backgroundType{kBackgroundLayerId, kBackgroundLayerId};
    image_test::SmallImage canvas{800, 600};
};

// Object 42 of the test file at the gaze of an 800 x 600 view with a 5
// degree field, the other objects well outside it, over a background layer
// whose sky limit a test sets. Only what a test switches on is drawn.
class MessierLayerRender : protected MessierLayerHolder, public SkyGridFixture {
protected:
    MessierLayerRender()
    {
        file_.records[42].ra = kMessierGazeRa;
        file_.records[42].dec = kMessierGazeDec;
        state_.AddLayer(std::make_unique<MessierSkyLimitLayer>(state_, backgroundType));
        background_ = static_cast<MessierSkyLimitLayer*>(state_.layers.back());
        Look(kCmdOrientEquatorial, kMessierGazeRa, kMessierGazeDec, 5.0);
        view_->frame = WholeView();
        // The sky view clips the sky pen to its frame before the layers draw.
        gSkyPen.SetClipRect(WholeView());
    }
    ~MessierLayerRender() override
    {
        if (canvas.image.IsDrawing()) {
            canvas.image.EndPixelAccess();
            canvas.image.EndDrawing();
        }
    }

    // The layer over the file as it stands, with the set's switches: labels
    // and symbols off, no pictures, no area.
    TMessierOptions& MakeLayer()
    {
        std::string bytes = file_.Records();
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        type_ = std::make_unique<TMessierLayerType>(stream);
        auto made = type_->CreateLayer(state_);
        layer_ = static_cast<TMessierLayer*>(made.get());
        state_.AddLayer(std::move(made));
        layer_->TakeOptions(false);
        TMessierOptions& set = static_cast<TMessierOptions&>(*layer_->options);
        set.labelsShown = false;
        set.symbols = false;
        set.numbers = false;
        set.names = false;
        set.pictures = false;
        set.outline = false;
        set.fill = false;
        return set;
    }

    // Draws on a black sky and opens the pixels for reading.
    void Draw(bool quick = false)
    {
        if (canvas.image.IsDrawing()) {
            canvas.image.EndPixelAccess();
            canvas.image.EndDrawing();
        }
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
        layer_->Draw(*view_, canvas.image, kMessierImage, quick);
        canvas.image.BeginPixelAccess();
    }

    Point16 ObjectPoint(std::int32_t number) const
    {
        LongPoint point;
        EXPECT_TRUE(projection_->SkyToScreenLong(kFrameEquatorJ2000, type_->Object(number).centre, point));
        return Point16{static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h)};
    }

    // The pixels that are not black, relative to the point, (dv, dh).
    std::set<std::pair<int, int>> LitAround(Point16 at, int reach)
    {
        std::set<std::pair<int, int>> lit;
        for (int dv = -reach; dv <= reach; ++dv) {
            for (int dh = -reach; dh <= reach; ++dh) {
                if (canvas.Pixel(at.h + dh, at.v + dv) != kMessierBlackPixel) {
                    lit.insert({dv, dh});
                }
            }
        }
        return lit;
    }

    int LitPixels()
    {
        int count = 0;
        for (int v = 0; v < 600; ++v) {
            for (int h = 0; h < 800; ++h) {
                count += canvas.Pixel(h, v) != kMessierBlackPixel ? 1 : 0;
            }
        }
        return count;
    }

    MessierTestFile file_;
    std::unique_ptr<TMessierLayerType> type_;
    MessierSkyLimitLayer* background_ = nullptr;
    TMessierLayer* layer_ = nullptr;
};

