/*
 * Checks how the program comes up: which display platform it picks, how the command line is
 * divided between Qt and the program, how the processor is described, where a critical message
 * goes, and how window icons and painting behave. Choices with many cases are tables run through
 * one loop, while the rest work on a live Qt application. That application is one object for the
 * whole process, so tests call EnsureWidgetApplication before they use it, and the test that
 * replaces it puts one back at its end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/critical_message.h"
#include "platform/paint_pass.h"
#include "platform/processor_facts.h"
#include "platform/program_application.h"
#include "platform/widget_application.h"
#include "platform/window_icon.h"

namespace {

using platform::CriticalMessageRoute;
using platform::ProcessorArchitecture;

// An empty string counts as unset for either argument: an empty platform with display :1 still
// gives xcb, and an empty display gives no value. A platform that is already named wins even when
// a display is set, as in the offscreen row.
TEST(ProgramApplicationTest, X11IsChosenOnlyWhenADisplayIsSetAndNoPlatformChosen)
{
    struct Case {
        const char* chosenPlatform;
        const char* display;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, ":0", "xcb"},
        {"", ":1", "xcb"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {"offscreen", ":0", std::nullopt},
        {"wayland", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DefaultDisplayPlatform(c.chosenPlatform, c.display), c.expected)
            << (c.chosenPlatform ? c.chosenPlatform : "(unset)") << " " << (c.display ? c.display : "(unset)");
    }
}

// The command line as main() receives it.
struct Argv {
    // The pointers refer to the characters of this object's own strings, so they are taken only
    // once texts is complete. A copied Argv would still point into the strings of the first one.
    explicit Argv(std::vector<std::string> words) : texts(std::move(words))
    {
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        // As in main(), a null pointer follows the last word and is not counted: five words give
        // six pointers and a Count of 5.
        pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(texts.size()); }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

TEST(ProgramApplicationTest, QtTakesItsOwnOptionsAndTheProgramGetsTheRest)
{
    // Made from the command line, the application replaces the tests' one
    // for the time of the test.
    platform::ShutDownWidgetApplication();
    // Qt takes out -platform and its value, and the program name is dropped as well, so five words
    // leave two. The space in the path shows that a word is handed on whole.
    Argv line({"/usr/bin/orvanta", "-platform", "offscreen", "-p", "/tmp/a b.ovf"});
    EXPECT_EQ(platform::MakeProgramApplication(line.Count(), line.pointers.data()),
              (std::vector<std::string>{"-p", "/tmp/a b.ovf"}));
    // This cast gives null for a plain core or GUI application, so it proves that widgets can be
    // used.
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "orvanta");
    platform::ShutDownProgramApplication();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // The tests share one process, so an application is made again after the shutdown.
    platform::EnsureWidgetApplication();
}

TEST(ProgramApplicationTest, AnExistingApplicationIsKeptAndTheArgumentsBounded)
{
    platform::EnsureWidgetApplication();
    QCoreApplication* existing = QCoreApplication::instance();
    // Qt does not parse this line because an application already exists, so -platform and xcb come
    // back as ordinary words for the program.
    std::vector<std::string> words{"orvanta", "-platform", "xcb"};
    for (int index = 0; index < 100; ++index) {
        words.push_back("extra" + std::to_string(index));
    }
    Argv line(words);
    const std::vector<std::string> remaining = platform::MakeProgramApplication(line.Count(), line.pointers.data());
    ASSERT_EQ(remaining.size(), static_cast<std::size_t>(platform::kProgramArgumentLimit));
    EXPECT_EQ(remaining.front(), "-platform");
    // After the dropped program name come -platform, xcb and then extra0 to extra61, which is 2 +
    // 62 = 64 words; the remaining 38 are cut off.
    EXPECT_EQ(remaining.back(), "extra61");
    // The shutdown must end only an application that MakeProgramApplication itself made, so the
    // one found at the start survives.
    platform::ShutDownProgramApplication();
    EXPECT_EQ(QCoreApplication::instance(), existing);
}

TEST(ProcessorFactsTest, SignaturesGiveTheirFamiliesAndTheBuildItsArchitecture)
{
    struct Case {
        std::uint32_t signature;
        std::uint16_t family;
    };
    // The family is in bits 8 to 11, and bits 20 to 27 are added to a family of 15. So 0x00A20F10
    // gives 15 + 10 = 25, while the 9 in 0x000906EA lies in bits 16 to 19 and does not count. The
    // largest sum, 15 + 255 = 270, needs more than one byte.
    const Case cases[] = {
        {0x00000435, 4},    // 486 DX4
        {0x00000543, 5},    // Pentium
        {0x000906EA, 6},    // a later family 6 processor, extended model set
        {0x00000F29, 15},   // family 15, no extended family
        {0x00A20F10, 25},   // 15 plus an extended family of 10
        {0x0FF00F00, 270},  // the largest extended family
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::X86FamilyFromSignature(c.signature), c.family) << std::hex << c.signature;
    }

    const platform::ProcessorFacts facts = platform::CurrentProcessorFacts();
#if defined(__x86_64__)
    EXPECT_EQ(facts.architecture, ProcessorArchitecture::kX86_64);
    // A 64-bit x86 build reports 0 as its family; the 32-bit branch below expects a real one.
    EXPECT_EQ(facts.family, 0);
#elif defined(__aarch64__)
    EXPECT_EQ(facts.architecture, ProcessorArchitecture::kArm64);
#elif defined(__i386__)
    EXPECT_EQ(facts.architecture, ProcessorArchitecture::kX86);
    EXPECT_GE(facts.family, 3);
#endif
}

TEST(CriticalMessageTest, TheBoxAppearsOnlyWhereAPersonCanSeeIt)
{
    struct Case {
        bool hasApplication;
        const char* platformName;
        bool displayReachable;
        CriticalMessageRoute expected;
    };
    // In the rows with a running application its platform name settles the route, even with the
    // display marked unreachable. Without one, the box needs both xcb and a reachable display, so
    // wayland falls back to standard error there.
    const Case cases[] = {
        {true, "xcb", false, CriticalMessageRoute::kBoxInRunningApplication},
        {true, "wayland", false, CriticalMessageRoute::kBoxInRunningApplication},
        {true, "offscreen", false, CriticalMessageRoute::kStandardErrorOnly},
        {false, "xcb", true, CriticalMessageRoute::kBoxInOwnApplication},
        {false, "xcb", false, CriticalMessageRoute::kStandardErrorOnly},
        {false, "minimal", true, CriticalMessageRoute::kStandardErrorOnly},
        {false, "wayland", true, CriticalMessageRoute::kStandardErrorOnly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ChooseCriticalMessageRoute(c.hasApplication, c.platformName, c.displayReachable),
                  c.expected)
            << c.hasApplication << " " << c.platformName << " " << c.displayReachable;
    }

    // On the tests' offscreen platform the message goes to standard error
    // and the call returns without a box waiting for a click.
    platform::EnsureWidgetApplication();
    ::testing::internal::CaptureStderr();
    platform::ShowCriticalMessage("Orvanta", "Orvanta was unable to locate the file OVData.qtr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Orvanta: Orvanta was unable to locate the file OVData.qtr\n");
}

// Encodes a plain image in memory, so the icon test needs no files. The fill matters because a new
// QImage has uninitialised pixels.
std::vector<std::uint8_t> PngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

TEST(WindowIconTest, TheProgramIconTakesEachImageThatDecodesWithinTheLimits)
{
    platform::EnsureWidgetApplication();
    const std::vector<std::uint8_t> large = PngOfSize(48, 48);
    const std::vector<std::uint8_t> small = PngOfSize(16, 16);
    ASSERT_TRUE(platform::SetProgramWindowIcon(large, small));
    QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    EXPECT_EQ(sizes.size(), 2);
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));

    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still tell the size but
    // hold no pixel data.
    const std::vector<std::uint8_t> damaged(large.begin(), large.begin() + 40);
    // One side over the limit is enough for a refusal, however small the other is.
    const std::vector<std::uint8_t> huge = PngOfSize(platform::kWindowIconSideLimit + 1, 4);
    EXPECT_FALSE(platform::SetProgramWindowIcon(damaged, {}));
    EXPECT_FALSE(platform::SetProgramWindowIcon(huge, std::vector<std::uint8_t>{'n', 'o'}));
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes().size(), 2) << "a failed call keeps the icon";

    // One good image is enough for success, and the new icon replaces the old one: the 48 pixel
    // size from the first call must be gone.
    ASSERT_TRUE(platform::SetProgramWindowIcon(damaged, small));
    sizes = QGuiApplication::windowIcon().availableSizes();
    EXPECT_EQ(sizes, QList<QSize>{QSize(16, 16)});
    // The window icon belongs to the shared application, so it is cleared for the tests that
    // follow.
    QGuiApplication::setWindowIcon(QIcon());
}

class PaintCountingWidget final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(PaintPassTest, WindowsPaintWhileTimersWait)
{
    platform::EnsureWidgetApplication();
    PaintCountingWidget widget;
    widget.resize(120, 80);
    widget.show();
    // The first paint may need several passes. The loop gives up after 50 passes of at most 5 ms,
    // about a quarter of a second, and the assertion then fails instead of the test hanging.
    for (int pass = 0; pass < 50 && widget.paints == 0; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_GT(widget.paints, 0);

    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    // A timer of 0 ms is due on every ordinary pass of the event loop, so a single full pass
    // inside PaintPendingWindows would show up in fired.
    timer.start(0);
    const int paintsBefore = widget.paints;
    // update() only queues a repaint, so a higher count afterwards must come from
    // PaintPendingWindows.
    widget.update();
    platform::PaintPendingWindows();
    EXPECT_GT(widget.paints, paintsBefore);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isActive());

    for (int pass = 0; pass < 50 && fired == 0; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_GT(fired, 0) << "the held timer fires on the next full pass";
}

} // namespace
