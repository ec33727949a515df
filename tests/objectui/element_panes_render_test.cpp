#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/qt/host_window_qt.h"
#include "tests/objectui/element_panes_fixture.h"

namespace {

class ElementPaneRenderTest : public ElementPaneFixture {
protected:
    // The page as a person sees it, native fields included, written under
    // test-output/element-panes/.
    QImage ShowPage(const std::string& name)
    {
        window_->UpdatePort();
        const QImage shot =
            platform::ClientWidgetOf(*window_->GetHostWindow())->grab(QRect(0, 0, kPageWidth, kPageHeight)).toImage();
        const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "element-panes";
        std::filesystem::create_directories(output);
        EXPECT_TRUE(shot.save(QString::fromStdString((output / name).string()), "PNG"));
        return shot;
    }

    // Dark pixels, as text draws them, in a strip of the shot.
    static int DarkPixels(const QImage& shot, const QRect& strip)
    {
        int dark = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                dark += QColor(shot.pixel(x, y)).lightness() < 100 ? 1 : 0;
            }
        }
        return dark;
    }
};

TEST_F(ElementPaneRenderTest, EveryPaneDrawsItsCaptionsAndFieldsBelowThePopups)
{
    struct Case {
        std::int32_t style;
        const char* file;
    };
    for (const Case& c : {Case {kElementStylePericentric, "pericentric.png"},
                          Case {kElementStyleNearCircular, "near-circular.png"}, Case {kElementStyleAmsat, "amsat.png"},
                          Case {kElementStyleTwoLine, "two-line.png"}}) {
        SCOPED_TRACE(c.file);
        MakePane(c.style);
        const QImage shot = ShowPage(c.file);
        EXPECT_EQ(DarkPixels(shot, QRect(0, 0, kPageWidth, kElementPaneTopMargin)), 0)
            << "the popups' strip stays free";
        EXPECT_GT(DarkPixels(shot, QRect(8, kElementPaneTopMargin, 168, 150)), 200) << "captions and fields";
        EXPECT_GT(DarkPixels(shot, QRect(300, kElementPaneTopMargin, 280, 150)), 200) << "fields on the right";
    }
}

} // namespace
