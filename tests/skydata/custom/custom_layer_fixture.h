/*
 * Draws a custom catalogue of a test's own objects into a small image and lets the test look at
 * the pixels. MakeLayer writes the objects to a file, reads it and adds the resulting layer to the
 * sky state; Draw then paints the layer on a plain sky and leaves the pixels open for reading.
 * PixelOf tells where an object should appear, and LitAround which pixels near there differ from
 * the sky. The layer types and the canvas sit in a base class of their own, so that they outlive
 * the state that holds the layers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "astro/frame_codes.h"
#include "graphics/clipped_pen.h"
#include "platform/draw_device.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_objects_layer.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/sky_data_classes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/custom_fixture.h"
#include "tools/datawriter/star_catalogue_writers.h"

// Where the fixture's view looks (degrees) and its image.
inline constexpr double kCustomGazeRa = 10.0;
inline constexpr double kCustomGazeDec = 0.0;
// Rect16 takes top, left, bottom, right, so this is 600 high and 800 wide, matching the canvas of
// {800, 600}.
inline constexpr Rect16 kCustomImage{0, 0, 600, 800};
inline constexpr std::uint32_t kCustomBlackPixel = 0;

class CustomRecordingPlugIns : public TPlugInManagerInterface {
public:
    // Keeps a copy of the record in the order of the calls, so a test can look at them after
    // drawing has ended.
    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }
    std::vector<PlugInObjectRecord> records;
};

// What outlives the sky state and its layers: the resources, the data file
// and the layer types.
struct CustomLayerHolder {
    CustomLayerHolder()
    {
        RegisterSkyDataClasses();
        platform::Installed<TSkyLayerTypeList>::Install(&list);
    }
    // Clears the installed pointer before the list itself is destroyed with the members.
    ~CustomLayerHolder() { platform::Installed<TSkyLayerTypeList>::Install(nullptr); }

    ProgramResources resources;
    ScratchFolder folder;
    TSkyLayerTypeList list;
    image_test::SmallImage canvas{800, 600};
};

// A custom catalogue of chosen objects drawn into an 800 x 600 view with a
// 20 degree field looking at the equator.
class CustomLayerRender : protected CustomLayerHolder, public SkyGridFixture {
protected:
    // Base classes are built from left to right and destroyed the other way round. With
    // CustomLayerHolder named first, the sky state and its layers go before the layer types, files
    // and canvas; swapping the bases would break that.
    CustomLayerRender()
    {
        Look(kCmdOrientEquatorial, Radians(kCustomGazeRa), Radians(kCustomGazeDec), 20.0);
        view_->frame = WholeView();
        // The sky pen is global and keeps its clip rectangle from one test to the next, so it is
        // set here for this view.
        gSkyPen.SetClipRect(WholeView());
    }
    // Closes any open drawing while the canvas in the base class still exists.
    ~CustomLayerRender() override { EndCanvas(); }

public:
    // An object at an offset (degrees) from the gaze.
    static datawriter::CustomObjectInput ObjectAt(double east, double north, std::int8_t symbol,
                                                  std::int16_t magnitude = 500, std::int32_t number = 1,
                                                  std::uint8_t category = 1, std::string entry = "")
    {
        // The offsets are added in degrees before the change to radians: 1 east and 2 north give
        // right ascension 11 and declination 2. East is a plain addition to right ascension, which
        // matches the angle on the sky only because the view looks at the equator.
        datawriter::CustomObjectInput object;
        object.rightAscension = Radians(kCustomGazeRa + east);
        object.declination = Radians(kCustomGazeDec + north);
        object.symbol = symbol;
        object.magnitude = magnitude;
        object.number = number;
        object.category = category;
        object.nameEntry = std::move(entry);
        return object;
    }

    // The layer over a catalogue of the objects, shown with the set's
    // defaults otherwise.
    TCustomObjectsOptions& MakeLayer(const std::vector<datawriter::CustomObjectInput>& objects,
                                     const datawriter::CustomCatalogueHeader& header = datawriter::CustomFixtureHeader(),
                                     bool withPicture = true)
    {
        datawriter::CatalogueFileWriter writer =
            datawriter::MakeCustomCatalogueWriter(header, datawriter::CustomFiveDegreeLayout(), objects);
        const auto path = folder / (header.name + ".ssd");
        writer.WriteTo(path);
        // The writer for chosen objects is separate from the one for the fixture, so the fixture
        // is written under another name and its companion file copied to the name that belongs to
        // this catalogue. This has to happen before the file is read.
        if (withPicture) {
            // The fixture's companion holds 'PICT' 17009.
            datawriter::CustomFixtureWriter(header, false).WriteTo(folder / "pictures.ssd");
            std::filesystem::copy_file(platform::ResourceCompanionPath(folder / "pictures.ssd"),
                                       platform::ResourceCompanionPath(path),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        list.ReadDataFile(path, nullptr, ECatalogueAccess::kLoaded);
        type_ = FindCustomLayerType(header.layerId);
        EXPECT_NE(type_, nullptr);
        auto made = type_->CreateLayer(state_);
        // The plain pointer is taken before the move, because made is empty afterwards and the
        // state owns the layer. A second call leaves type_ and layer_ pointing to the newer pair.
        layer_ = static_cast<TCustomObjectsLayer*>(made.get());
        state_.AddLayer(std::move(made));
        auto& set = static_cast<TCustomObjectsOptions&>(*layer_->options);
        // The set is made visible here; the returned reference lets the test change further
        // options before it calls Draw.
        set.Show();
        return set;
    }

    void EndCanvas()
    {
        // Does nothing if no drawing is open, so it can be called before the first Draw and again
        // in the destructor. Pixel access is ended before the drawing that it belongs to.
        if (canvas.image.IsDrawing()) {
            canvas.image.EndPixelAccess();
            canvas.image.EndDrawing();
        }
    }

    // Draws on a sky of the device colour (black) and opens the pixels for
    // reading.
    void Draw(bool quick = false, std::uint32_t sky = 0)
    {
        // A previous Draw leaves the pixels open, so that must end before a new drawing can begin.
        // This lets one test draw several times.
        EndCanvas();
        canvas.image.BeginDrawing();
        // Covers the whole canvas, so nothing of an earlier drawing counts as lit. This rectangle
        // is given as left, top, right, bottom, unlike kCustomImage.
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(sky));
        layer_->Draw(*view_, canvas.image, kCustomImage, quick);
        canvas.image.BeginPixelAccess();
    }

    static FixedVector3 DirectionOf(const datawriter::CustomObjectInput& object)
    {
        const auto direction = datawriter::FixedUnitDirection(object.rightAscension, object.declination);
        return FixedVector3{direction[0], direction[1], direction[2]};
    }

    // The pixel an object's direction falls on.
    Point16 PixelOf(const datawriter::CustomObjectInput& object) const
    {
        // The projection gives positions in 1/256 pixel, and the shift by 8 drops the fraction:
        // 102528 is 400.5 pixels and gives 400. Point16 takes the vertical value first.
        LongPoint point;
        // Also fails the test if the object does not fall on the view, since its pixel would then
        // mean nothing.
        EXPECT_TRUE(projection_->SkyToScreenTested(kFrameEquatorJ2000, DirectionOf(object), point));
        return Point16{static_cast<std::int16_t>(point.v >> 8), static_cast<std::int16_t>(point.h >> 8)};
    }

    // The pixels that are not of the sky's value, relative to the point,
    // (dh, dv).
    std::set<std::pair<int, int>> LitAround(Point16 at, int reach, std::uint32_t sky = kCustomBlackPixel)
    {
        // A reach of 2 looks at 5 x 5 pixels with the point in the middle. Draw must have been
        // called before, and the square must lie within the canvas. A sky other than black has to
        // be passed as the value that Pixel returns for it. Being a set, the result can be
        // compared with an expected shape whatever the order.
        std::set<std::pair<int, int>> lit;
        for (int dv = -reach; dv <= reach; ++dv) {
            for (int dh = -reach; dh <= reach; ++dh) {
                if (canvas.Pixel(at.h + dh, at.v + dv) != sky) {
                    lit.insert({dh, dv});
                }
            }
        }
        return lit;
    }

protected:
    // Neither pointer owns anything: the list holds the type and the state holds the layer. Both
    // are null until MakeLayer has run.
    TCustomObjectsLayerType* type_ = nullptr;
    TCustomObjectsLayer* layer_ = nullptr;
};
