// Windows built from layouts compiled at build time, on the real host and
// the Qt window system: pixels after the paint cycle, clicks, keys, tool
// tips and listeners, and a document, a palette and a modal window together.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QToolTip>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/core/array.h"
#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/drawing/draw_context.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/io/stream.h"
#include "framework/panes/view.h"
#include "framework/windows/window.h"
#include "platform/file_spec.h"
#include "platform/host_window.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "platform/tool_tips.h"
#include "platform/toolbox_event_codes.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"
#include "tests/support/tool_tips_on.h"
#include "tests/support/pixel_colours.h"

namespace {

// Builds windows from compiled layouts, sends them synthetic Qt events and checks pixels, click
// counts, recorded keys and the stacking order. The class registry maps the layouts' class IDs to
// the recording window and the drawing pane, so the test's own types are created from the stream.
// The application object is set up once, before the first test. Each test then opens the layout
// file, and its TearDown deletes the windows still listed before it closes the file.
class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::EnsureWidgetApplication(); }
};
::testing::Environment* const kWidgetApplication =
        ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

constexpr std::int16_t kNested = 3000;
constexpr std::int16_t kNestedHidden = 3001;
constexpr std::int16_t kDocumentWindow = 3100;
constexpr std::int16_t kPaletteWindow = 3101;
constexpr std::int16_t kModal = 3102;
constexpr std::int16_t kTipList = 30;    // STR# 1030

// The target is kept to be compared by address. The list is emptied before and after each test, so
// no pointer to a deleted window is carried over.
struct KeySeen {
    LCommander* target;
    platform::ToolboxEvent event;
};
// A global, because the registry creates the windows from a stream and a test has no chance to
// hand them a place to record to.
std::vector<KeySeen> gKeys;

// The window class of these layouts: it keeps the keys it handles.
class RecordingWindow : public LWindow {
public:
    explicit RecordingWindow(LStream& stream) : LWindow(stream) {}
    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        // Returning true reports the key as handled.
        gKeys.push_back({this, event});
        return true;
    }
};

// A pane that paints its frame in the colour its record gives, counts its
// drawings and keeps the local point of its last click.
class DrawingPane : public LPane, public LBroadcaster {
public:
    // The layouts name the pane by this ID, so it has to agree with the one they were compiled
    // with.
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Tdrw");

    // The base class reads its part of the record first and leaves the stream at the six colour
    // bytes. Reading in another order would misread both parts.
    explicit DrawingPane(LStream& stream) : LPane(stream)
    {
        std::array<unsigned char, 6> bytes {};
        stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Each component is 16 bits with the high byte first, whatever the machine's byte order:
        // the bytes 0x44, 0x44 give 0x4444.
        colour_.red = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
        colour_.green = static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]);
        colour_.blue = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    }
    void DrawSelf() override
    {
        // Counted before the frame is asked for, so a call that paints nothing is counted too.
        ++draws;
        platform::ToolboxRect frame;
        if (CalcLocalFrameRect(frame)) {
            gDrawContext.SetForeColor(colour_);
            gDrawContext.PaintRect(frame);
        }
    }
    void ClickSelf(const MouseDownRecord& record) override
    {
        ++clicks;
        lastLocalPoint = record.localPoint;
    }

    int draws = 0;
    int clicks = 0;
    platform::ToolboxPoint lastLocalPoint;

private:
    TRGBColour colour_;
};

// Ignores its messages. The test needs only a listener whose address HasListener can look for.
class CountingListener : public LListener {
public:
    void ListenToMessage(std::int32_t, void*) override {}
};

// Has no alpha byte, so it matches only a pixel masked as PixelAt does it.
constexpr QRgb kPaletteGrey = 0x444444;

// Windows from the compiled layouts over the Qt window system.
class WindowIntegration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Takes away any substitute window system, so that the windows are made by the Qt one.
        platform::SetWindowSystem(nullptr);
        gDefaultSuperView = nullptr;
        gDefaultSuperCommander = nullptr;
        gKeys.clear();
        // Registered under the framework window's own class ID, so a layout that asks for a plain
        // window gets one that records its keys.
        RegisterClassCreator(LWindow::kClassID, CreateFromStream<RecordingWindow>);
        RegisterClassCreator(LView::kClassID, CreateFromStream<LView>);
        RegisterClassCreator(DrawingPane::kClassID, CreateFromStream<DrawingPane>);
        platform::FileSpec spec;
        spec.path = ORVANTA_INTEGRATION_LAYOUTS_FILE;
        spec.name = spec.path.filename().string();
        file_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(file_, 0);
    }

    void TearDown() override
    {
        const LArray& windows = LWindow::GetWindowList();
        // Deleting a window takes it off this live list, so the count falls until the loop ends.
        // Items are numbered from 1: with two windows, item 2 goes first and then item 1.
        while (windows.Count() > 0) {
            LWindow* window = nullptr;
            windows.GetItem(windows.Count(), &window);
            delete window;
        }
        // TearDown also runs when SetUp failed to open the file, hence the second check.
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
        // A frame widget can outlive its window until the deferred releases run, as the modal test
        // shows. Flushing here keeps such widgets out of the next test.
        platform::FlushDeferredReleases();
        QCoreApplication::sendPostedEvents();
        // The mouse and key events are built without naming a device, so Qt gives them the primary
        // ones. Deleting these drops the state they keep from one event to the next.
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
        gDefaultSuperView = nullptr;
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        gKeys.clear();
    }

    // The array reference accepts just four characters and the closing null, so an ID of another
    // length does not compile. The result is null if the pane is missing or of another class.
    static DrawingPane* PaneOf(LView& view, const char (&id)[5])
    {
        return dynamic_cast<DrawingPane*>(view.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC(id))));
    }

    static QRgb PixelAt(LWindow& window, int h, int v)
    {
        return platform::BackingImageOf(*window.GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }

    static void Click(LWindow& window, QPoint at)
    {
        QWidget* client = platform::ClientWidgetOf(*window.GetHostWindow());
        const QPointF global = client->mapToGlobal(QPointF(at));
        // The last button argument is the state after the event: left for the press, none for the
        // release. Both events are delivered before Click returns, so the counters can be read at
        // once.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(client, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(client, &release);
    }

    static void Type(LWindow& window, int key, const QString& text)
    {
        QWidget* client = platform::ClientWidgetOf(*window.GetHostWindow());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(client, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(client, &release);
    }

    platform::FileRef file_ = 0;
};

TEST_F(WindowIntegration, CompiledWindowPaintsEachPaneInPlaceClippedToItsView)
{
    LWindow* window = CreateWindow(kNested, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    // Paints now, without waiting for the event loop, so that the image is complete when the
    // probes read it.
    window->UpdatePort();
    // The inner pane at port (60, 60) to (160, 90) is clipped by its view,
    // which ends at port h = 140.
    struct Probe {
        int h;
        int v;
        QRgb colour;
    };
    // The probes come in pairs on both sides of an edge. Right and bottom edges lie outside a
    // pane: (279, 39) is still blue, while (280, 39) is white.
    const Probe probes[] = {
        {5, 5, kPixelWhite},       // the document kind's background
        {60, 60, kPixelRed},       // the inner pane's top-left
        {139, 89, kPixelRed},      // its last pixel inside its view
        {140, 70, kPixelWhite},    // clipped by the innermost view
        {59, 70, kPixelWhite},
        {100, 90, kPixelWhite},    // below the pane
        {250, 10, kPixelBlue},
        {279, 39, kPixelBlue},
        {280, 39, kPixelWhite},
        {265, 115, kPixelGreen},
        {265, 135, kPixelWhite},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(PixelAt(*window, probe.h, probe.v), probe.colour) << probe.h << ", " << probe.v;
    }
}

TEST_F(WindowIntegration, ClicksAndKeysReachTheirPaneAndTarget)
{
    LWindow* window = CreateWindow(kNested, nullptr);
    ASSERT_NE(window, nullptr);
    window->UpdatePort();
    DrawingPane* inner = PaneOf(*window, "innr");
    DrawingPane* blue = PaneOf(*window, "blue");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_TRUE(window->IsActive());

    // The click is written as h, v but ToolboxPoint as v, h. So h = 70 - 40 = 30 and v = 75 - 40 =
    // 35 are expected as {35, 30}.
    Click(*window, {70, 75});
    EXPECT_EQ(inner->clicks, 1);
    EXPECT_EQ(blue->clicks, 0);
    // Local points are in the innermost view's image: port (70, 75) less
    // the view's port origin (40, 40).
    EXPECT_EQ(inner->lastLocalPoint, (platform::ToolboxPoint {35, 30}));
    Click(*window, {150, 75});    // the clipped part of the pane
    // The count stays at 1: h = 150 is within the pane's own 60 to 160 but past the view's end at
    // 140, so clicks are clipped as the drawing is.
    EXPECT_EQ(inner->clicks, 1);

    ASSERT_EQ(LCommander::GetTarget(), window);
    Type(*window, Qt::Key_A, "a");
    // No Shift modifier is sent; the capital comes from the event's text.
    Type(*window, Qt::Key_Z, "Z");
    ASSERT_EQ(gKeys.size(), 2u);
    EXPECT_EQ(gKeys[0].target, window);
    EXPECT_EQ(gKeys[0].event.kind, platform::kKeyDownEvent);
    // The character is in the low byte and the key code in the byte above it, so 6 * 256 + 0x5A
    // gives 0x065A for the second key.
    EXPECT_EQ(gKeys[0].event.message, 0x0061u);    // key code 0 (A), 'a'
    EXPECT_EQ(gKeys[1].event.message, 0x065Au);    // key code 6 (Z), 'Z'
}

TEST_F(WindowIntegration, ToolTipsAndListenersOfTheCompiledPanes)
{
    LWindow* window = CreateWindow(kNested, nullptr);
    ASSERT_NE(window, nullptr);
    DrawingPane* inner = PaneOf(*window, "innr");
    ASSERT_NE(inner, nullptr);
    // Needs a name: an unnamed object would be destroyed at the end of this statement, before the
    // tips are used.
    const ToolTipsOn toolTipsOn;
    inner->SetHelpTextFromResource(kTipList, 1);
    platform::ToolTipService& tips = platform::ToolTipService::Shared();
    ASSERT_TRUE(tips.HasTool(inner));
    EXPECT_EQ(tips.TextAt(window->GetHostWindow(), {70, 70}), "Inner pane");
    QWidget* client = platform::ClientWidgetOf(*window->GetHostWindow());
    QHelpEvent help(QEvent::ToolTip, QPoint(70, 70), client->mapToGlobal(QPoint(70, 70)));
    QApplication::sendEvent(client, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Inner pane"));
    QHelpEvent outside(QEvent::ToolTip, QPoint(5, 5), client->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(client, &outside);
    // A Qt event starts out accepted, so this shows that the window refused the request at a point
    // without a tip.
    EXPECT_FALSE(outside.isAccepted());
    // Keeps the tip shown above from staying up after this part of the test.
    QToolTip::hideText();

    CountingListener listener;
    LinkListenersToControls(&listener, window, kNested);
    EXPECT_TRUE(inner->HasListener(&listener));
    EXPECT_TRUE(PaneOf(*window, "blue")->HasListener(&listener));
    // Linking is selective: a call that linked each broadcaster in the window would pass the two
    // checks above and fail here.
    EXPECT_FALSE(PaneOf(*window, "gren")->HasListener(&listener));
}

TEST_F(WindowIntegration, HiddenRootIsNotRefreshed)
{
    LWindow* window = CreateWindow(kNestedHidden, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsVisible());
    DrawingPane* blue = PaneOf(*window, "blue");
    ASSERT_NE(blue, nullptr);
    // Run directly on the host, so the pane would be drawn here if being hidden did not prevent
    // it.
    window->GetHostWindow()->RunPaintCycle();
    EXPECT_EQ(blue->draws, 0);
    // In the visible layout (260, 20) falls in the blue area. Only blue is ruled out, since no
    // particular colour is expected of an unpainted image.
    EXPECT_NE(PixelAt(*window, 260, 20), kPixelBlue);
}

TEST_F(WindowIntegration, ModalWindowBlocksTheOtherLayersUntilClosed)
{
    LWindow* document = CreateWindow(kDocumentWindow, nullptr);
    LWindow* palette = CreateWindow(kPaletteWindow, nullptr);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(palette, nullptr);
    platform::WindowSystem& system = platform::CurrentWindowSystem();
    // The list runs from front to back, so the palette lies before the document.
    EXPECT_EQ(system.StackingList(),
              (std::vector<platform::HostWindow*> {palette->GetHostWindow(), document->GetHostWindow()}));
    palette->UpdatePort();
    EXPECT_EQ(PixelAt(*palette, 5, 5), kPaletteGrey);
    EXPECT_EQ(PixelAt(*palette, 20, 20), kPixelBlue);

    LWindow* modal = CreateWindow(kModal, nullptr);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(system.StackingList(), (std::vector<platform::HostWindow*> {modal->GetHostWindow(),
                                                                          palette->GetHostWindow(),
                                                                          document->GetHostWindow()}));
    EXPECT_TRUE(modal->IsActive());
    EXPECT_FALSE(system.IsInputEnabled(document->GetHostWindow()));
    EXPECT_FALSE(system.IsInputEnabled(palette->GetHostWindow()));

    DrawingPane* documentPane = PaneOf(*document, "docp");
    DrawingPane* palettePane = PaneOf(*palette, "palp");
    ASSERT_NE(documentPane, nullptr);
    ASSERT_NE(palettePane, nullptr);
    // Input that got through would raise a click count or add an entry to gKeys, and both are
    // checked below.
    for (LWindow* blocked : {document, palette}) {
        Click(*blocked, {20, 20});
        Type(*blocked, Qt::Key_A, "a");
    }
    EXPECT_EQ(documentPane->clicks, 0);
    EXPECT_EQ(palettePane->clicks, 0);
    EXPECT_TRUE(gKeys.empty());
    EXPECT_TRUE(modal->IsActive());
    EXPECT_EQ(system.StackingList().front(), modal->GetHostWindow());

    // QPointer becomes null when the widget is destroyed, so the test can watch the frame without
    // owning it.
    QPointer<QWidget> frame = platform::FrameWidgetOf(*modal->GetHostWindow());
    QCloseEvent close;
    QCoreApplication::sendEvent(frame.data(), &close);
    // The close event has taken the modal window off the list, which leaves the document and the
    // palette. From here on the modal pointer must not be used.
    EXPECT_EQ(LWindow::GetWindowList().Count(), 2);
    // The frame is not destroyed while it handles its own close event; its release is put off
    // until this flush.
    platform::FlushDeferredReleases();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(system.IsInputEnabled(document->GetHostWindow()));
    EXPECT_TRUE(system.IsInputEnabled(palette->GetHostWindow()));
    EXPECT_TRUE(system.IsTopmost(palette->GetHostWindow()));
    EXPECT_EQ(system.StackingList(),
              (std::vector<platform::HostWindow*> {palette->GetHostWindow(), document->GetHostWindow()}));

    // The same point as in the blocked clicks. That it now counts shows that the zeros came from
    // the modal window and not from missing the pane.
    Click(*document, {20, 20});
    EXPECT_EQ(documentPane->clicks, 1);
    Click(*palette, {20, 20});
    EXPECT_EQ(palettePane->clicks, 1);
    EXPECT_EQ(system.StackingList().front(), palette->GetHostWindow());
}

} // namespace
