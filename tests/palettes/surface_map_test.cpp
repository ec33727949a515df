#include <cstdint>
#include <stdexcept>
#include <vector>

#include "astro/solar_body_record.h"
#include "platform/resource_image.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/surface_map_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::ToolboxPoint;
using platform::ToolboxRect;

TEST(SurfaceMapMarker, TheRingStandsAtTheTruncatedDegrees)
{
    const struct {
        const char* what;
        double longitude;
        double latitude;
        ToolboxRect marker;
    } cases[] = {
        {"the centre", 0.0, 0.0, {86, 176, 94, 184}},
        {"half a degree west", -0.5, 0.0, {86, 176, 94, 184}},
        {"half a degree east", 0.5, 0.0, {86, 176, 94, 184}},
        {"the top-left corner", -180.0, 90.0, {-4, -4, 4, 4}},
        {"Calgary", -114.083, 51.05, {35, 62, 43, 70}},
        {"south of the equator", 10.9, -33.9, {119, 186, 127, 194}},
    };
    for (const auto& c : cases) {
        const ToolboxRect marker =
            TSurfaceMapPane::MarkerRect(c.longitude * kRadiansPerDegree, c.latitude * kRadiansPerDegree);
        EXPECT_EQ(marker, c.marker) << c.what;
    }
}

using SurfaceMapPane = SurfaceMapFixture;

TEST_F(SurfaceMapPane, AClickAtTheCentreMovesTheLocationThereAndNamesItAfterItsBody)
{
    PlaceAt(51.05, -114.083);
    location_->SetName("Calgary");
    ClickMap({90, 180}, {[this] { Release({90, 180}); }});
    EXPECT_NEAR(Surface().longitude, 0.0, 1e-12);
    EXPECT_NEAR(Surface().latitude, 0.0, 1e-12);
    EXPECT_EQ(location_->GetName(), "Earth");
    ASSERT_FALSE(messages_.parameters.empty());
    EXPECT_EQ(messages_.parameters.back(), 0) << "the end of the drag";
    for (std::size_t index = 0; index + 1 < messages_.parameters.size(); ++index) {
        EXPECT_EQ(messages_.parameters[index], 1) << "a point applied, message " << index;
    }
    EXPECT_FALSE(map_->IsTracking());
}

TEST_F(SurfaceMapPane, ADragBeyondTheRightEdgeStopsThereAndWrapsToMinus180)
{
    PlaceAt(10.0, 10.0);
    ClickMap({60, 200}, {[this] { MoveTo({70, 300}); }, [this] { MoveTo({50, 500}); }, [] {},
                         [this] { Release({50, 500}); }});
    EXPECT_DOUBLE_EQ(Surface().longitude, -kPi) << "h = 360 is +180°, which the location keeps as -180°";
    EXPECT_NEAR(Surface().latitude * kDegreesPerRadian, 40.0, 1e-9);
    // The anchor, each move and the point at the edge, each told with 1;
    // then 0 once.
    ASSERT_GE(messages_.parameters.size(), 4u);
    EXPECT_EQ(std::count(messages_.parameters.begin(), messages_.parameters.end(), 0), 1);
    EXPECT_EQ(messages_.parameters.back(), 0);
    // The zone follows the dragged longitude on the Earth.
    EXPECT_EQ(location_->GetZoneOffset(), ZoneFromLongitude(-kPi));
}

TEST_F(SurfaceMapPane, ChangesFromThePanelMoveTheMarkerButNotDuringADrag)
{
    PlaceAt(0.0, 0.0);
    window_->UpdatePort();
    EXPECT_EQ(map_->GetMarkerRect(), (ToolboxRect {86, 176, 94, 184})) << "drawn";
    PlaceAt(51.05, -114.083);
    std::int32_t later = 0;
    map_->ListenToMessage(kMsgPanelLocationChanged, &later);
    EXPECT_EQ(map_->GetMarkerRect(), (ToolboxRect {35, 62, 43, 70}));

    // Its own messages while it tracks leave the marker where it was; once
    // the drag is over, its ring stands where the location was left
    // (-45°, 100°), and the old one is gone from the window.
    window_->UpdatePort();
    ToolboxRect whileTracking {};
    ClickMap({90, 180}, {[this, &whileTracking] {
                             PlaceAt(-45.0, 100.0);
                             std::int32_t now = 1;
                             map_->ListenToMessage(kMsgPanelLocationChanged, &now);
                             whileTracking = map_->GetMarkerRect();
                         },
                         [this] { Release({90, 180}); }});
    EXPECT_EQ(whileTracking, (ToolboxRect {35, 62, 43, 70}));
    EXPECT_EQ(map_->GetMarkerRect(), (ToolboxRect {131, 276, 139, 284}));
    window_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    const auto redAround = [&image](ToolboxPoint centre) {
        int red = 0;
        for (int v = centre.v - 5; v <= centre.v + 5; ++v) {
            for (int h = centre.h - 5; h <= centre.h + 5; ++h) {
                red += PaletteNear(image.pixel(kMapLeft + h, kMapTop + v), 0xFFFF, 0, 0) ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_GE(redAround({135, 280}), 12) << "the ring where the drag left the location";
    EXPECT_EQ(redAround({39, 66}), 0) << "the ring where the drag began";
}

// -- Finding the body's map --

constexpr platform::FourCC kSurfaceMapPict = platform::MakeFourCC("PICT");
constexpr std::int16_t kSurfaceMapTestPicture = 700;

platform::ResourceEntry SurfaceMapPictureEntry(std::int16_t id)
{
    platform::ResourceEntry entry;
    entry.type = kSurfaceMapPict;
    entry.id = id;
    entry.data = {0, 0, 0, 0, 0, 0, 0, 10, 0, 20};
    return entry;
}

// An open resource file of the pictures, closed when the object goes.
class SurfaceMapPictureFile {
public:
    SurfaceMapPictureFile(const ScratchFolder& folder, const char* name, const std::vector<std::int16_t>& ids)
    {
        std::vector<platform::ResourceEntry> entries;
        for (const std::int16_t id : ids) {
            entries.push_back(SurfaceMapPictureEntry(id));
        }
        platform::FileSpec spec;
        spec.path = folder.Path() / name;
        EXPECT_EQ(platform::WriteResourceFile(spec.path, entries), platform::kNoError);
        ref_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(ref_, 0);
    }
    SurfaceMapPictureFile(const SurfaceMapPictureFile&) = delete;
    SurfaceMapPictureFile& operator=(const SurfaceMapPictureFile&) = delete;
    ~SurfaceMapPictureFile() { platform::CloseResourceFile(ref_); }
    platform::FileRef Ref() const { return ref_; }

private:
    platform::FileRef ref_ = 0;
};

std::vector<std::int16_t> gSurfaceMapLoads;

platform::PictureHandle RecordingMapLoader(std::int16_t id)
{
    gSurfaceMapLoads.push_back(id);
    return platform::LoadPicture(id);
}

platform::PictureHandle FailingMapLoader(std::int16_t id)
{
    gSurfaceMapLoads.push_back(id);
    throw std::runtime_error("the picture cannot be read");
}

TEST(SurfaceMapPicture, EachIdIsLookedForOnlyInItsOwnFileInOrder)
{
    ScratchFolder folder;
    // A file opened later holds the first two ids: being in the chain does
    // not make them the record's.
    const SurfaceMapPictureFile own(folder, "own.qtr", {kSurfaceMapTestPicture + kThirdPictureOffset});
    const SurfaceMapPictureFile other(folder, "other.qtr",
                                      {kSurfaceMapTestPicture, kSurfaceMapTestPicture + kSecondPictureOffset});
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(kSurfaceMapTestPicture);
    record.SetResourceFile(own.Ref());
    const platform::FileRef current = platform::CurrentResourceFile();
    ASSERT_EQ(current, other.Ref());

    gSurfaceMapLoads.clear();
    const platform::PictureOwner found(FindSurfaceMapPicture(record, RecordingMapLoader));
    EXPECT_NE(found.Get(), nullptr);
    EXPECT_EQ(gSurfaceMapLoads, (std::vector<std::int16_t> {kSurfaceMapTestPicture + kThirdPictureOffset}));
    EXPECT_EQ(platform::CurrentResourceFile(), current);

    // The first id present wins.
    record.SetResourceFile(other.Ref());
    gSurfaceMapLoads.clear();
    const platform::PictureOwner first(FindSurfaceMapPicture(record, RecordingMapLoader));
    EXPECT_EQ(gSurfaceMapLoads, (std::vector<std::int16_t> {kSurfaceMapTestPicture}));

    // Without a file that is open nothing is found.
    record.SetResourceFile(-1);
    EXPECT_EQ(FindSurfaceMapPicture(record, RecordingMapLoader), nullptr);
    EXPECT_EQ(platform::CurrentResourceFile(), current);
}

TEST(SurfaceMapPicture, AFailedLookUpLeavesTheCurrentFileAsItWas)
{
    ScratchFolder folder;
    const SurfaceMapPictureFile own(folder, "own.qtr", {kSurfaceMapTestPicture + kSecondPictureOffset});
    const SurfaceMapPictureFile other(folder, "other.qtr", {1});
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(kSurfaceMapTestPicture);
    record.SetResourceFile(own.Ref());
    ASSERT_EQ(platform::CurrentResourceFile(), other.Ref());
    gSurfaceMapLoads.clear();
    EXPECT_THROW(FindSurfaceMapPicture(record, FailingMapLoader), std::runtime_error);
    EXPECT_EQ(gSurfaceMapLoads, (std::vector<std::int16_t> {kSurfaceMapTestPicture + kSecondPictureOffset}));
    EXPECT_EQ(platform::CurrentResourceFile(), other.Ref());
}

} // namespace
