#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <filesystem>
#include <set>
#include <string>

#include "astro/body_ids.h"
#include "objectui/constellation_info_window.h"
#include "objectui/custom_object_info_window.h"
#include "objectui/hubble_info_window.h"
#include "objectui/planet_info_window.h"
#include "objectui/star_info_window.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skydata/stars/sao_star_selection.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/objectui/info_window_kinds_fixture.h"

namespace {

// Each kind's window drawn whole into tests' output as a person sees it,
// with text where its values stand.
class InfoWindowKindsRenderTest : public InfoWindowKindsFixture {
protected:
    // Shows and paints the window, saves it under the name and answers it.
    QImage PaintAndSave(const std::string& name)
    {
        window_->Show();
        window_->Refresh();
        window_->UpdatePort();
        QImage image = platform::BackingImageOf(*window_->GetHostWindow()).convertToFormat(QImage::Format_RGB32);
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
        return image;
    }

    // Whether the pane's frame holds drawing: more than the background's
    // colour.
    bool HasTextAt(const QImage& image, std::int32_t pane) const
    {
        LPane* found = window_->FindPaneByID(pane);
        if (found == nullptr) {
            return false;
        }
        platform::ToolboxRect frame {};
        found->CalcPortFrameRect(frame);
        std::set<QRgb> colours;
        for (int y = frame.top; y < frame.bottom && y < image.height(); ++y) {
            for (int x = frame.left; x < frame.right && x < image.width(); ++x) {
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return colours.size() > 1;
    }
};

TEST_F(InfoWindowKindsRenderTest, MoonWithItsPhaseAndAge)
{
    TSolarBody* moon = state_->FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    Open<TPlanetInfoWindow>(kKindsPlanetLayout, TSolarBodySelection(*moon));
    const QImage image = PaintAndSave("kinds-moon.png");
    for (const char* pane : {"Name", "Dist", "Year", "Rota", "Magn", "Size", "Illu", "LoYe"}) {
        EXPECT_TRUE(HasTextAt(image, KindsPaneId(pane))) << pane;
    }
}

TEST_F(InfoWindowKindsRenderTest, StarWithItsGreekLetter)
{
    const TSAOStarSelection sirius(KindsStarRecord(151881, -146, 26, -8, -546, -1223),
                                   LPascalString255("Sirius\ta\t9\tq"));
    Open<TStarInfoWindow>(kKindsStarLayout, sirius);
    const QImage image = PaintAndSave("kinds-star.png");
    for (const char* pane : {"Numb", "BayS", "Baye", "Flam", "Magn", "PrRA", "PrDe", "Radi", "Dist"}) {
        EXPECT_TRUE(HasTextAt(image, KindsPaneId(pane))) << pane;
    }
}

TEST_F(InfoWindowKindsRenderTest, CustomObjectWithItsThreeRows)
{
    const TCustomCatalogue* catalogue = FindCustomCatalogue(kKindsNgcIcLayerId);
    ASSERT_NE(catalogue, nullptr);
    const TCustomObjectSelection object(*catalogue, KindsNamelessCustomRecord(7000), kKindsNgcIcLayerId,
                                        kKindsNgcIcLayerId);
    Open<TCustomObjectInfoWindow>(kKindsCustomLayout, object);
    const QImage image = PaintAndSave("kinds-custom.png");
    for (std::int32_t row = 0; row < 3; ++row) {
        EXPECT_TRUE(HasTextAt(image, 10000 + row)) << row;
        EXPECT_TRUE(HasTextAt(image, 20000 + row)) << row;
    }
}

TEST_F(InfoWindowKindsRenderTest, FaintStarWithItsNotice)
{
    GSCStarRecord record;
    KindsPut32(record.bytes.data(), 0x7FFFFFFF);
    KindsPut32(record.bytes.data() + GSCStarRecord::kPackedWordAt, 128 + 400);
    Open<THubbleInfoWindow>(kKindsFaintStarLayout, TGSCStarSelection(record));
    const QImage image = PaintAndSave("kinds-faint-star.png");
    for (const char* pane : {"Magn", "ObjT", "HubF", "Note"}) {
        EXPECT_TRUE(HasTextAt(image, KindsPaneId(pane))) << pane;
    }
}

TEST_F(InfoWindowKindsRenderTest, ConstellationBesideItsOwnSky)
{
    std::uint8_t orion = 0;
    for (std::uint8_t n = 0; n < 89; ++n) {
        LPascalString255 name;
        TConstellationSelection(n).GetName(name, *state_);
        if (name.Text() == "Orion") {
            orion = n;
        }
    }
    Open<TConstellationInfoWindow>(kKindsConstellationLayout, TConstellationSelection(orion));
    const QImage image = PaintAndSave("kinds-constellation.png");
    for (const char* pane : {"Comm", "Poss", "SkyV"}) {
        EXPECT_TRUE(HasTextAt(image, KindsPaneId(pane))) << pane;
    }
}

} // namespace
