#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/time_flow.h"
#include "platform/four_cc.h"
#include "tests/web/bookmark_fixture.h"
#include "tests/web/plug_in_sky_fixture.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/orbilink_plug_in.h"

namespace {

// Aries and its neighbours high in the evening sky of 2000 January 1 at
// 10 degrees east, across a field of about 70 degrees.
constexpr double kMarkersJulianDay = 2451545.276;
constexpr double kMarkersRightAscension = 0.47;
constexpr double kMarkersDeclination = 0.21;
constexpr double kMarkersFieldOfView = 1.2;
constexpr std::size_t kMarkedStars = 6;
// Stars brighter than this (hundredths of a magnitude) are bookmarked.
constexpr std::int32_t kMarkedMagnitudeLimit = 300;
// The small view is written three times larger, so that the chevrons show.
constexpr int kPictureScale = 3;

// The real sky with the web-bookmark feature switched on by its marker
// library, and a probe library that records what the stars' drawing hands
// the object tests.
class OrbilinkMarkersRender : public PlugInSkyTest {
protected:
    OrbilinkMarkersRender()
    {
        ProbeCopy& marker = folder_.AddProbe("Orbilink.plug");
        marker.Script().writeVersion = 1;
        marker.Script().version = kPlugInWebBookmarkMarker;
        gWebBookmarkPlugInFactory = MakeOrbilinkPlugIn;
    }
    // The feature saves into the user folders, which go first.
    ~OrbilinkMarkersRender() override { folder_.Unload(); }

    const BookmarkUserFolders folders_;
    const BookmarkServerTexts serverTexts_ {folders_.Path()};
};

// Bright stars with bookmarks get the chevron in the marker colour right
// below them once markers are shown; the picture is kept for a person.
TEST_F(OrbilinkMarkersRender, BookmarkedStarsGetTheChevron)
{
    sky_->GetTimeFlow()->SetJulianDay(kMarkersJulianDay, false);
    ProbeCopy& records = folder_.AddProbe("records.plug");
    records.Script().giveObjectTest = 1;
    folder_.Load();
    TOrbilinkPlugIn* feature = TOrbilinkPlugIn::Instance();
    ASSERT_NE(feature, nullptr);

    TSkyView& view = View();
    const FixedVector3 orion =
            VectorToFixed(SphericalToCartesian({kMarkersRightAscension, kMarkersDeclination, 1.0}));
    view.CentreOnPosition(orion, true, false, view.ScaleForFieldOfView(kMarkersFieldOfView));
    records.Forget();
    Paint(view);
    std::vector<PlugInObjectRecord> bright;
    for (std::size_t i = 0; i < records.ObjectTestCount() && bright.size() < kMarkedStars; ++i) {
        const PlugInObjectRecord& record = records.ObjectTestRecord(i);
        if (record.typeCode == platform::MakeFourCC(" SAO") && record.magnitude < kMarkedMagnitudeLimit) {
            bright.push_back(record);
        }
    }
    ASSERT_EQ(bright.size(), kMarkedStars);
    for (const PlugInObjectRecord& star : bright) {
        PlugInObjectInfo info {};
        info.identityCode = static_cast<std::int32_t>(star.identityCode);
        info.layerTypeId = star.layerId;
        feature->Lists().AddBookmark(
                TUrlBookmark(LPascalString255("http://example.org/star"), LPascalString255("A star"), info));
    }

    feature->Settings().showMarkers = true;
    const QImage& backing = Paint(view);
    std::size_t marked = 0;
    for (const PlugInObjectRecord& star : bright) {
        const QColor tip = backing.pixelColor(kViewLeft + star.screenH, kViewTop + star.screenV + 4);
        if (tip.red() == 255 && tip.green() == 0 && tip.blue() == 0) {
            ++marked;
        }
    }
    const QImage sky = backing.copy(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    const std::filesystem::path picture = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "web" / "bookmark-markers.png";
    std::filesystem::create_directories(picture.parent_path());
    EXPECT_TRUE(sky.scaled(kViewWidth * kPictureScale, kViewHeight * kPictureScale).save(
            QString::fromStdString(picture.string()), "PNG"));
    EXPECT_EQ(marked, kMarkedStars);
}

} // namespace
