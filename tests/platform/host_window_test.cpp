/*
 * Tests the host window itself: its kinds, its port and coordinates, invalid and dirty regions,
 * the paint cycle, closing, mouse input, stacking and frame margins. Most tests make a window
 * through the fixture with a recording client, drive it through its own methods or through Qt, and
 * then compare what the client recorded with the window's state. Two coordinate orders meet here:
 * device rectangles run left, top, right, bottom, while Toolbox rectangles run top, left, bottom,
 * right and Toolbox points put the vertical part first. Deleting a window from inside one of its
 * own callbacks is covered as well, so lifetimes matter in several tests.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>

#include <optional>
#include <string>

#include "host_test_support.h"
#include "platform/code_exception.h"
#include "platform/draw_port.h"
#include "platform/error_codes.h"
#include "platform/host_guard.h"
#include "platform/screen_metrics.h"

namespace {

using host_test::HostTest;
using host_test::RecordingClient;
using platform::DeviceRect;
using platform::HostWindow;
using platform::ToolboxPoint;
using platform::ToolboxRect;
using platform::WindowBackground;
using platform::WindowFrame;
using platform::WindowTitleBar;

// The window fills a region that the caller allocates, so a scratch handle is made here, copied
// into a QRegion and disposed before returning. The tests can then use Qt's region arithmetic with
// no handle to release.
QRegion InvalidOf(const HostWindow& window)
{
    platform::RegionHandle region = platform::NewRegion();
    window.CopyInvalidRegion(region);
    const QRegion copy = platform::QtRegionOf(region);
    platform::DisposeRegion(region);
    return copy;
}

// Works as InvalidOf does, but for the area marked by drawing and not for the area waiting to be
// redrawn.
QRegion DirtyOf(const HostWindow& window)
{
    platform::RegionHandle region = platform::NewRegion();
    window.CopyDirtyRegion(region);
    const QRegion copy = platform::QtRegionOf(region);
    platform::DisposeRegion(region);
    return copy;
}

TEST(WindowKindsTest, DefinitionNumbersGiveTheirKinds)
{
    struct Case {
        std::int16_t definition;
        WindowFrame frame;
        WindowTitleBar titleBar;
        bool resizable;
        bool menuBar;
        WindowBackground background;
    };
    const Case cases[] = {
        {0, WindowFrame::Document, WindowTitleBar::Title, true, true, WindowBackground::White},
        {4, WindowFrame::Document, WindowTitleBar::Title, false, true, WindowBackground::ButtonFace},
        {8, WindowFrame::Document, WindowTitleBar::TitleMinMax, true, true, WindowBackground::White},
        {12, WindowFrame::Document, WindowTitleBar::TitleMinMax, true, true, WindowBackground::White},
        {1, WindowFrame::Frameless, WindowTitleBar::None, false, false, WindowBackground::ButtonFace},
        {2, WindowFrame::Frameless, WindowTitleBar::None, false, false, WindowBackground::ButtonFace},
        {3, WindowFrame::Frameless, WindowTitleBar::None, false, false, WindowBackground::ButtonFace},
        {5, WindowFrame::Dialog, WindowTitleBar::Title, false, false, WindowBackground::ButtonFace},
        {2065, WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey},
        {2073, WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey},
        {2075, WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey},
        {2077, WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey},
        {2079, WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey},
        {2067, WindowFrame::Tool, WindowTitleBar::SmallTitle, true, false, WindowBackground::Grey},
        {2069, WindowFrame::Tool, WindowTitleBar::SmallTitle, true, false, WindowBackground::Grey},
        {2071, WindowFrame::Tool, WindowTitleBar::SmallTitle, true, false, WindowBackground::Grey},
    };
    for (const Case& c : cases) {
        // Names the definition number in a failure, since the loop gives each case the same line.
        SCOPED_TRACE(c.definition);
        const std::optional<platform::WindowKindInfo> kind = platform::WindowKindForDefinition(c.definition);
        ASSERT_TRUE(kind.has_value());
        EXPECT_EQ(*kind, (platform::WindowKindInfo {c.frame, c.titleBar, c.resizable, c.menuBar, c.background}));
    }
    // Numbers between and beyond the known ones must give no kind at all: 2066 lies between 2065
    // and 2067, and is not rounded to either.
    for (const std::int16_t unknown : {6, 7, -1, 2066, 2081, 9}) {
        EXPECT_FALSE(platform::WindowKindForDefinition(unknown).has_value()) << unknown;
    }
    EXPECT_EQ(platform::BackgroundColourOf(WindowBackground::Grey), platform::MakeDeviceColour(0x44, 0x44, 0x44));
    EXPECT_EQ(platform::BackgroundColourOf(WindowBackground::White), platform::MakeDeviceColour(0xFF, 0xFF, 0xFF));
}

TEST(ScreenMetricsTest, FullScreenSizeIsTheAvailableArea)
{
    platform::SetAvailableScreenAreaForTesting(DeviceRect {0, 30, 1024, 768});
    EXPECT_EQ(platform::GetFullScreenWidth(), 1024);
    // The area starts at row 30, so the height is 768 - 30 = 738 and not the bottom edge itself.
    EXPECT_EQ(platform::GetFullScreenHeight(), 738);
    EXPECT_EQ(platform::AvailableScreenArea().top, 30);
    // Drops the override, which would otherwise stay in force for later tests; from here the sizes
    // come from the real screen, so they can just be checked as positive.
    platform::SetAvailableScreenAreaForTesting(std::nullopt);
    EXPECT_GT(platform::GetFullScreenWidth(), 0);
    EXPECT_GT(platform::GetFullScreenHeight(), 0);
}

TEST_F(HostTest, PortIsAssociatedWithItsWindow)
{
    auto window = MakeWindow(host_test::DocumentSpec({100, 120, 300, 270}));
    platform::Port* port = window->GetPort();
    EXPECT_EQ(platform::HostOfPort(port), window.get());
    EXPECT_EQ(platform::HostOfPort(platform::DefaultScreenPort()), nullptr);
    // Local bounds start at (0, 0) and are in top, left, bottom, right order: the content is 300 -
    // 100 = 200 wide and 270 - 120 = 150 high.
    EXPECT_EQ(port->bounds, (ToolboxRect {0, 0, 150, 200}));
    // The visible region spans the whole 16-bit coordinate range, so by itself it cuts nothing
    // from the drawing.
    EXPECT_EQ(platform::RegionBounds(port->visibleRegion), (ToolboxRect {-32768, -32768, 32767, 32767}));
    EXPECT_EQ(port->device, window->Device());

    int object = 0;
    window->SetWindowKind(20000);
    window->SetReferenceConstant(&object);
    EXPECT_EQ(window->WindowKind(), 20000);
    EXPECT_EQ(window->ReferenceConstant(), &object);

    EXPECT_EQ(window->ContentRectOnScreen(), (DeviceRect {100, 120, 300, 270}));
    // Vertical comes first: 5 + 120 = 125 down and 10 + 100 = 110 across. The next line takes the
    // same point back.
    EXPECT_EQ(platform::LocalToGlobal(port, {5, 10}), (ToolboxPoint {125, 110}));
    EXPECT_EQ(platform::GlobalToLocal(port, {125, 110}), (ToolboxPoint {5, 10}));
    window->MoveContentTo(400, 300);
    // MoveContentTo takes x and then y, while the point answers y first, so (400, 300) comes back
    // as {300, 400}. The size stays 200 by 150.
    EXPECT_EQ(platform::LocalToGlobal(port, {0, 0}), (ToolboxPoint {300, 400}));
    EXPECT_EQ(window->ContentRectOnScreen(), (DeviceRect {400, 300, 600, 450}));
}

TEST_F(HostTest, TitleRoundTripsThroughUnicode)
{
    auto window = MakeWindow();
    // The title is given in single bytes: E9 stands for é and 80 for the euro sign, as in
    // Windows-1252. Qt must receive the Unicode text, and Title() must give back the same bytes.
    window->SetTitle("Caf\xE9 \x80");
    EXPECT_EQ(platform::FrameWidgetOf(*window)->windowTitle(), QString::fromUtf8("Café €"));
    EXPECT_EQ(window->Title(), "Caf\xE9 \x80");
}

TEST_F(HostTest, PaintCycleDrawsTheInvalidRegionThenClearsIt)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 200, 100}), &client);
    EXPECT_EQ(InvalidOf(*window), QRegion(0, 0, 200, 100));   // a new window is drawn whole
    ASSERT_TRUE(window->RunPaintCycle());
    ASSERT_EQ(client.drawn.size(), 1U);
    EXPECT_EQ(client.drawn[0], QRegion(0, 0, 200, 100));
    EXPECT_TRUE(InvalidOf(*window).isEmpty());

    // The port is current with origin (0, 0) while the client draws, and the
    // previous port is current again afterwards; what is invalidated during
    // the draw waits for the next cycle.
    platform::Port* seen = nullptr;
    ToolboxRect seenBounds;
    client.onDraw = [&](platform::RegionHandle) {
        seen = platform::CurrentPort();
        seenBounds = seen->bounds;
        // The region being drawn has already been taken out of the invalid area at this point, so
        // this small square survives the cycle and is found again below.
        window->InvalidateRect({0, 0, 5, 5});
    };
    window->InvalidateRect({10, 20, 30, 40});
    // The origin is moved away from (0, 0) on purpose. SetPortOrigin acts on the current port, so
    // the window's port is made current for that call and the screen port is put back before the
    // cycle.
    platform::SetCurrentPort(platform::DefaultScreenPort());
    platform::SetCurrentPort(window->GetPort());
    platform::SetPortOrigin(50, 60);
    platform::SetCurrentPort(platform::DefaultScreenPort());
    ASSERT_TRUE(window->RunPaintCycle());
    // Top 10, left 20, bottom 30, right 40 becomes x 20, y 10 and a size of 20 by 20.
    EXPECT_EQ(client.drawn.back(), QRegion(20, 10, 20, 20));
    EXPECT_EQ(seen, window->GetPort());
    // Had the cycle kept the moved origin, the bounds would not start at (0, 0) here.
    EXPECT_EQ(seenBounds, (ToolboxRect {0, 0, 100, 200}));
    EXPECT_EQ(platform::RegionBounds(window->GetPort()->visibleRegion), (ToolboxRect {-32768, -32768, 32767, 32767}));
    EXPECT_EQ(platform::CurrentPort(), platform::DefaultScreenPort());
    EXPECT_EQ(InvalidOf(*window), QRegion(0, 0, 5, 5));

    // Nothing is drawn when nothing is invalid.
    window->ValidateRect({0, 0, 5, 5});
    const std::size_t cycles = client.drawn.size();
    // True does not mean that something was drawn, only that the cycle ran to its end with the
    // window still there; compare the test that deletes the window while drawing.
    ASSERT_TRUE(window->RunPaintCycle());
    EXPECT_EQ(client.drawn.size(), cycles);
}

TEST_F(HostTest, ResizeInvalidatesOnlyTheNewArea)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 100, 80}), &client);
    // Clears the whole-window region that a new window starts with, so that what is invalid
    // afterwards comes from the resize alone.
    ASSERT_TRUE(window->RunPaintCycle());
    window->SetContentRect({0, 0, 130, 90});
    // The new area is an L: a strip of 30 columns on the right over the full new height, joined
    // with 10 rows at the bottom over the full new width.
    EXPECT_EQ(InvalidOf(*window), QRegion(100, 0, 30, 90) | QRegion(0, 80, 130, 10));
    EXPECT_EQ(window->GetPort()->bounds, (ToolboxRect {0, 0, 90, 130}));
    ASSERT_FALSE(client.sizes.empty());
    EXPECT_EQ(client.sizes.back(), QSize(130, 90));

    // Shrinking adds nothing to redraw, and what was invalid outside is dropped.
    ASSERT_TRUE(window->RunPaintCycle());
    // Columns 100 to 130 lie wholly outside the coming 60 by 50 client area, so nothing of them
    // may remain.
    window->InvalidateRect({0, 100, 90, 130});
    window->SetContentRect({0, 0, 60, 50});
    EXPECT_TRUE(InvalidOf(*window).isEmpty());
    EXPECT_EQ(window->ClientWidth(), 60);
    EXPECT_EQ(window->ClientHeight(), 50);
}

TEST_F(HostTest, DrawingOutsideTheCycleMarksDirty)
{
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 100, 80}));
    // A new window may already be dirty, so the state before drawing is kept and taken off both
    // sides of the comparison below.
    const QRegion before = DirtyOf(*window);
    window->Device()->FillRectangle({10, 10, 20, 30}, platform::DeviceBrush::Solid(0));
    // The device rectangle {10, 10, 20, 30} is 10 wide and 20 high, while QRect is given a
    // position and a size.
    EXPECT_TRUE(DirtyOf(*window).contains(QRect(10, 10, 10, 20)));
    EXPECT_EQ(DirtyOf(*window) - before, QRegion(10, 10, 10, 20) - before);
    // Touched areas are cut to the image.
    window->Device()->FillRectangle({90, 70, 300, 300}, platform::DeviceBrush::Solid(0));
    // QRect's bottom right corner is the last pixel inside, so an image of 100 by 80 gives (99,
    // 79).
    EXPECT_EQ(DirtyOf(*window).boundingRect().bottomRight(), QPoint(99, 79));
}

TEST_F(HostTest, CloseButtonAsksTheClientAndQtDoesNotClose)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec(), &client);
    system.Show(window.get(), true);
    QWidget* frame = platform::FrameWidgetOf(*window);
    frame->show();
    // QWidget::close() answers false when the close event was ignored. The request goes to the
    // client instead, and the frame stays visible until the client acts.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(client.closeRequests, 1);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(HostTest, WindowDeletedInsideItsCloseCallIsReleasedLater)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec(), &client);
    system.Show(window.get(), true);
    // A QPointer turns null by itself when the widget is destroyed, so the test can ask about the
    // frame after the window that it belonged to is gone.
    QPointer<QWidget> frame = platform::FrameWidgetOf(*window);
    frame->show();
    // The window is deleted while Qt is still inside the frame's close(). The widget therefore has
    // to outlive it: it is hidden at once and released by the later flush.
    client.onClose = [&] { window.reset(); };
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(window, nullptr);
    ASSERT_FALSE(frame.isNull());   // still there until deferred deletes run
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(system.StackingList().empty());
    // Events reaching the orphaned peer touch nothing.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(client.closeRequests, 1);
    platform::FlushDeferredReleases();
    EXPECT_TRUE(frame.isNull());
}

TEST_F(HostTest, WindowDeletedWhileDrawingStopsTheCycle)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec(), &client);
    client.onDraw = [&](platform::RegionHandle) { window.reset(); };
    // The callback empties the unique_ptr in mid-call, so the cycle is started through a plain
    // pointer. After the call that pointer dangles and must not be used again.
    HostWindow* raw = window.get();
    // False tells the caller that the window has gone and that its members must not be touched.
    EXPECT_FALSE(raw->RunPaintCycle());
    EXPECT_EQ(window, nullptr);
    // The port that was current before must come back even though the window's own port went away
    // with the window.
    EXPECT_EQ(platform::CurrentPort(), platform::DefaultScreenPort());
}

// Keeps the last failure handed to the sink. The sink is a plain function with no context
// argument, so the result has to go into static members. An exception_ptr cannot be inspected
// directly, so Sink rethrows it and catches it by type; anything other than a CodeException would
// leave Sink.
struct Caught {
    static inline std::int32_t code = 0;
    static inline std::string where;
    static void Sink(std::exception_ptr failure, const char* at)
    {
        where = at;
        try {
            std::rethrow_exception(failure);
        } catch (const platform::CodeException& error) {
            code = error.Code();
        }
    }
};

TEST_F(HostTest, ExceptionFromTheClientDoesNotCrossQt)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec(), &client);
    QWidget* frame = platform::FrameWidgetOf(*window);
    client.onClose = [] { platform::ThrowCode(platform::kCodeAssertion); };

    platform::SetCallbackFailureSink(&Caught::Sink);
    // Qt does not support exceptions passing through its event handlers, so the failure has to be
    // caught before control returns to Qt and be handed to the sink.
    EXPECT_NO_THROW(frame->close());
    // The sink is shared by the whole process; null brings back the report on standard error that
    // the second half reads.
    platform::SetCallbackFailureSink(nullptr);
    EXPECT_EQ(Caught::code, static_cast<std::int32_t>(platform::kCodeAssertion));
    EXPECT_EQ(Caught::where, "close");

    // Without a sink the failure goes to standard error; a throwing click
    // handler is caught the same way.
    client.onDown = [] { platform::ThrowCode(-10003); };
    ::testing::internal::CaptureStderr();
    // onClose still throws from the first half, so this close gives the first message and the
    // press below gives the second.
    EXPECT_NO_THROW(frame->close());
    EXPECT_NO_THROW(Press(*window, QPoint(5, 5)));
    const std::string written = ::testing::internal::GetCapturedStderr();
    // This code is printed as its four characters, while -10003 is printed as a number.
    EXPECT_NE(written.find("close failed: error 'asrt'"), std::string::npos) << written;
    EXPECT_NE(written.find("mouse down failed: error -10003"), std::string::npos) << written;
}

TEST_F(HostTest, MouseInputReachesEnabledWindowsOnly)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec(), &client);
    Press(*window, QPoint(12, 34));
    ASSERT_EQ(client.downs.size(), 1U);
    // The press was at x 12, y 34; a Toolbox point holds the vertical part first.
    EXPECT_EQ(client.downs[0], (ToolboxPoint {34, 12}));

    // Blocked input: the press is refused, no click.
    system.SetInputEnabled(window.get(), false);
    Press(*window, QPoint(1, 1));
    EXPECT_EQ(client.downs.size(), 1U);
    EXPECT_EQ(client.refusals, 1);

    // A press in the size box starts the system's resize and reaches no pane.
    system.SetInputEnabled(window.get(), true);
    client.sizeBox = true;
    Press(*window, QPoint(195, 145));
    EXPECT_EQ(client.downs.size(), 1U);
}

TEST_F(HostTest, WindowQueriesFollowTheStackingList)
{
    auto back = MakeWindow(host_test::DocumentSpec({0, 0, 400, 300}));
    auto front = MakeWindow(host_test::DocumentSpec({100, 100, 200, 200}));
    // Windows that have been made but not shown are not in the stacking list, so neither query
    // finds them.
    EXPECT_EQ(platform::FrontHostWindow(), nullptr);
    EXPECT_EQ(platform::FindHostWindowAt({150, 150}), nullptr);
    system.Show(back.get(), true);
    system.Show(front.get(), true);
    system.RequestActivation(front.get());
    EXPECT_EQ(platform::FrontHostWindow(), front.get());
    EXPECT_EQ(platform::ActiveHostWindow(), front.get());
    // Both windows cover this point, and the front one wins. At (50, 50) only the larger back
    // window is left, and 500 lies beyond both.
    EXPECT_EQ(platform::FindHostWindowAt({150, 150}), front.get());
    EXPECT_EQ(platform::FindHostWindowAt({50, 50}), back.get());
    EXPECT_EQ(platform::FindHostWindowAt({500, 50}), nullptr);
    // Raising the back window is enough to change the answer for the shared point.
    system.Raise(back.get());
    EXPECT_EQ(platform::FindHostWindowAt({150, 150}), back.get());

    // The frame rectangle includes the window manager's margins.
    front->SetFrameMarginsForTesting(platform::FrameMargins {4, 20, 4, 4});
    // Margins run left, top, right, bottom and are added outside the content: 100 - 4 = 96, 100 -
    // 20 = 80, and 200 + 4 = 204 twice.
    EXPECT_EQ(front->FrameRectOnScreen(), (DeviceRect {96, 80, 204, 204}));
    EXPECT_EQ(front->Margins(), (platform::FrameMargins {4, 20, 4, 4}));
    EXPECT_EQ(back->Margins(), platform::FrameMargins {});   // not mapped
}

TEST_F(HostTest, UnmappedFrameLeavesRoomForTheWindowManagersMargins)
{
    platform::HostWindowSpec framelessSpec = host_test::DocumentSpec({100, 100, 200, 200});
    // Definition 2 is a frameless kind, so it serves as the contrast to the document window.
    framelessSpec.kind = *platform::WindowKindForDefinition(2);
    auto frameless = MakeWindow(framelessSpec);
    auto document = MakeWindow(host_test::DocumentSpec({100, 100, 200, 200}));

    // Before it is mapped, a framed window expects a caption above its
    // content; a frameless one expects nothing.
    const platform::FrameMargins expected = document->ExpectedMargins();
    EXPECT_GT(expected.top, 0);
    // Margins() reports what the mapped window really has, so it stays empty here, while
    // FrameRectOnScreen() already uses the expected margins.
    EXPECT_EQ(document->Margins(), platform::FrameMargins {});
    EXPECT_EQ(document->FrameRectOnScreen(),
              (DeviceRect {100 - expected.left, 100 - expected.top, 200 + expected.right, 200 + expected.bottom}));
    EXPECT_EQ(frameless->FrameRectOnScreen(), (DeviceRect {100, 100, 200, 200}));

    platform::SetUnmappedFrameMarginsForTesting(platform::FrameMargins {5, 30, 5, 5});
    // 100 - 5 = 95, 100 - 30 = 70 and 200 + 5 = 205; the frameless window below ignores the
    // override.
    EXPECT_EQ(document->FrameRectOnScreen(), (DeviceRect {95, 70, 205, 205}));
    EXPECT_EQ(frameless->FrameRectOnScreen(), (DeviceRect {100, 100, 200, 200}));

    // Once mapped, the window's own margins hold (the offscreen platform
    // gives a thin frame), and windows of its kind not yet mapped expect them.
    platform::FrameWidgetOf(*document)->show();
    const platform::FrameMargins own = document->Margins();
    ASSERT_NE(own, platform::FrameMargins {});
    // The measured margins must win over the override, which still holds at this point.
    EXPECT_NE(own, (platform::FrameMargins {5, 30, 5, 5}));
    EXPECT_EQ(document->FrameRectOnScreen(),
              (DeviceRect {100 - own.left, 100 - own.top, 200 + own.right, 200 + own.bottom}));
    // The override is taken away before the last check, so the new window's expectation can come
    // from the margins measured on the document window.
    platform::SetUnmappedFrameMarginsForTesting(std::nullopt);
    EXPECT_EQ(MakeWindow(host_test::DocumentSpec())->ExpectedMargins(), own);
}

TEST_F(HostTest, UnresizableWindowStillFollowsTheFramework)
{
    platform::HostWindowSpec spec = host_test::DocumentSpec({10, 10, 110, 60});
    // Definition 5 is a dialog that the user cannot resize; the program must still be able to set
    // its size.
    spec.kind = *platform::WindowKindForDefinition(5);
    auto window = MakeWindow(spec);
    window->SetContentRect({10, 10, 210, 160});
    EXPECT_EQ(window->ClientWidth(), 200);
    EXPECT_EQ(window->ClientHeight(), 150);
    EXPECT_EQ(platform::FrameWidgetOf(*window)->size(), QSize(200, 150));

    // Size limits bound a resizable window's top-level widget.
    auto resizable = MakeWindow(host_test::DocumentSpec({0, 0, 100, 100}));
    resizable->SetSizeLimits(50, 40, 300, 200);
    // Both limits are hit at once: 500 wide is cut to 300, and 20 high is raised to 40.
    resizable->SetContentRect({0, 0, 500, 20});
    EXPECT_EQ(resizable->ClientWidth(), 300);
    EXPECT_EQ(resizable->ClientHeight(), 40);
}

} // namespace
