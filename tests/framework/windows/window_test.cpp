/*
 * Covers a window from its creation to its end. Windows are built from resource templates and info
 * records, directly or through a stream, and their kind, layer, limits and place on the screen are
 * checked. Further tests zoom, move and resize them, toggle their bars, and query commands, grip
 * and title. The last tests send Qt events and check that closing and a failing click handler are
 * dealt with properly. In the expected values a ToolboxRect reads top, left, bottom, right, while
 * a DeviceRect reads left, top, right, bottom.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "framework/core/class_registry.h"
#include "framework/io/memory_stream.h"
#include "framework/core/pascal_string.h"
#include "platform/drag_drop.h"
#include "platform/error_codes.h"
#include "platform/host_guard.h"
#include "platform/qt/host_window_qt.h"
#include "platform/window_kinds.h"
#include "platform/screen_geometry.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;
using platform::ToolboxRect;

class WindowRecords : public WindowFixture {};

TEST_F(WindowRecords, RecordDefaultsAndLayers)
{
    // The limits hold minimum height and width, then maximum height and width, so both pairs are
    // swapped against the width-first fields of the record.
    struct Case {
        std::int16_t layer;
        std::int16_t maxWidth, maxHeight, standardWidth, standardHeight;
        std::uint32_t layerBit;
        ToolboxRect limits;
        SDimension16 standard;
    };
    // A negative maximum becomes 16000 and a negative standard size 32767, whatever the negative
    // number; zero is kept. In the second row, width 500 and height -32768 give 16000 and 500.
    // Layers 0 and 1 have their own bits, and both 2 and 7 count as regular.
    const Case cases[] = {
        {0, -1, -1, -1, -1, LWindow::kAttrModal, {20, 10, 16000, 16000}, {32767, 32767}},
        {1, 500, -32768, 640, -2, LWindow::kAttrFloating, {20, 10, 16000, 500}, {640, 32767}},
        {2, 0, 300, 0, 480, LWindow::kAttrRegular, {20, 10, 300, 0}, {0, 480}},
        {7, 800, 600, 32767, 1, LWindow::kAttrRegular, {20, 10, 600, 800}, {32767, 1}},
    };
    for (const Case& c : cases) {
        SWindowInfo info = Info(kDocument, c.layer, LWindow::kAttrCloseBox);
        info.minWidth = 10;
        info.minHeight = 20;
        info.maxWidth = c.maxWidth;
        info.maxHeight = c.maxHeight;
        info.standardWidth = c.standardWidth;
        info.standardHeight = c.standardHeight;
        auto window = std::make_unique<LWindow>(info);
        // The layer bit is added to the attributes given, which must all survive.
        EXPECT_EQ(window->GetAttributes(), LWindow::kAttrCloseBox | c.layerBit) << c.layer;
        EXPECT_EQ(window->GetSizeLimits(), c.limits) << c.layer;
        EXPECT_EQ(window->GetStandardSize(), c.standard) << c.layer;
    }
}

TEST_F(WindowRecords, StreamRecordMakesAHiddenInactiveListedWindow)
{
    // The stream route finds the class by its number, so the creator has to be registered before
    // the object is asked for.
    RegisterClassCreator(LWindow::kClassID, CreateFromStream<LWindow>);
    AddTemplate({kDocument, {100, 100, 300, 400}, 0, 20005, "Document", 0});
    // Fields go in by order and width: two of 2 bytes, one of 4, six of 2 and a last one of 4,
    // which makes 24.
    Bytes record;
    Put16(record, kDocument);
    Put16(record, 2);
    Put32(record, static_cast<std::int32_t>(LWindow::kAttrEnabled));
    for (const std::int16_t value : {0, 0, -1, -1, -1, -1}) {
        Put16(record, value);
    }
    Put32(record, 42);
    ASSERT_EQ(record.size(), 24U);
    LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
    auto* window = dynamic_cast<LWindow*>(CreateObjectByClassID(LWindow::kClassID, stream));
    ASSERT_NE(window, nullptr);
    // The marker at 24 shows that the whole record was read and nothing beyond it.
    EXPECT_EQ(stream.GetMarker(), 24);
    // A window read from a stream becomes the default super view, and its deletion must clear that
    // pointer again, as checked at the end.
    EXPECT_EQ(gDefaultSuperView, window);
    EXPECT_EQ(window->GetPaneID(), kDocument);
    EXPECT_EQ(window->GetUserCon(), 42);
    EXPECT_EQ(window->GetVisibleState(), LPane::kStateOff);
    EXPECT_EQ(window->GetActiveState(), LPane::kStateOff);
    EXPECT_EQ(window->GetEnabledState(), LPane::kStateOn);
    SDimension16 size;
    window->GetFrameSize(size);
    // The template rectangle runs from 100 to 300 down and from 100 to 400 across, hence 300 wide
    // and 200 high.
    EXPECT_EQ(size, (SDimension16 {300, 200}));
    EXPECT_EQ(window->GetRememberedBounds(), (ToolboxRect {100, 100, 300, 400}));
    EXPECT_EQ(window->GetHostWindow()->WindowKind(), 20005);
    EXPECT_EQ(FetchWindowObject(window->GetToolboxPort()), window);
    EXPECT_EQ(FindWindowByHandle(window->GetNativeWindow()), window);
    ASSERT_EQ(LWindow::GetWindowList().Count(), 1);
    delete window;
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
    EXPECT_EQ(gDefaultSuperView, nullptr);
}

TEST_F(WindowRecords, SmallWindowKindsAreRaisedToFrameworkKinds)
{
    // The kind 7 is below the framework's range and is raised to its first value, whereas 20005 in
    // the test above is kept as it is.
    AddTemplate({kDocument, {100, 100, 300, 400}, 0, 7, "Document", 0});
    LWindow window(Info(kDocument, 2));
    EXPECT_EQ(window.GetHostWindow()->WindowKind(), LWindow::kFirstFrameworkKind);
    EXPECT_EQ(window.GetEnabledState(), LPane::kStateOn);
    LWindow disabled(Info(kDocument, 2, 0));
    EXPECT_EQ(disabled.GetEnabledState(), LPane::kStateOff);
}

TEST_F(WindowRecords, DefinitionNumbersChooseTheKind)
{
    using platform::WindowBackground;
    using platform::WindowFrame;
    struct Case {
        std::int16_t definition;
        WindowFrame frame;
        bool resizable;
        bool menuBar;
        WindowBackground background;
    };
    // The numbers do not follow a simple pattern: 4 gives a document that cannot be resized, while
    // 8 and 12 behave like 0. Only the document kinds carry a menu bar, and of the tool kinds 2067
    // and 2071 can be resized.
    const Case cases[] = {
        {0, WindowFrame::Document, true, true, WindowBackground::White},
        {4, WindowFrame::Document, false, true, WindowBackground::ButtonFace},
        {8, WindowFrame::Document, true, true, WindowBackground::White},
        {12, WindowFrame::Document, true, true, WindowBackground::White},
        {1, WindowFrame::Frameless, false, false, WindowBackground::ButtonFace},
        {3, WindowFrame::Frameless, false, false, WindowBackground::ButtonFace},
        {5, WindowFrame::Dialog, false, false, WindowBackground::ButtonFace},
        {2065, WindowFrame::Tool, false, false, WindowBackground::Grey},
        {2079, WindowFrame::Tool, false, false, WindowBackground::Grey},
        {2067, WindowFrame::Tool, true, false, WindowBackground::Grey},
        {2071, WindowFrame::Tool, true, false, WindowBackground::Grey},
    };
    for (const Case& c : cases) {
        // Each pass stores its template under the same number, so the window made next must read
        // the one added last. The window is destroyed at the end of the pass.
        AddTemplate({kDocument, {100, 100, 300, 400}, c.definition, 0, "Kind", 0});
        LWindow window(Info(kDocument, 2));
        const platform::WindowKindInfo& kind = window.GetHostWindow()->Kind();
        EXPECT_EQ(kind.frame, c.frame) << c.definition;
        EXPECT_EQ(kind.userResizable, c.resizable) << c.definition;
        EXPECT_EQ(kind.menuBar, c.menuBar) << c.definition;
        EXPECT_EQ(kind.background, c.background) << c.definition;
    }
}

TEST_F(WindowRecords, BadTemplatesThrowAssertionAndListNothing)
{
    const auto assertion = static_cast<std::int32_t>(platform::kCodeAssertion);
    // Three ways to fail: a definition number with no kind, a template number that was never
    // added, and template data one byte short.
    AddTemplate({kDocument, {100, 100, 300, 400}, 6, 0, "Six", 0});
    EXPECT_EQ(ThrownCode([&] { LWindow window(Info(kDocument, 2)); }), assertion);
    EXPECT_EQ(ThrownCode([&] { LWindow window(Info(999, 2)); }), assertion);
    Bytes shortTemplate = TemplateBytes({kDocument, {100, 100, 300, 400}, 0, 0, "Short", 0});
    shortTemplate.pop_back();
    AddResource(platform::MakeFourCC("WINd"), kDocument, shortTemplate);
    EXPECT_EQ(ThrownCode([&] { LWindow window(Info(kDocument, 2)); }), assertion);
    // The constructor threw each time, so no destructor of LWindow ran. The list and the host
    // windows must have been tidied up all the same.
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
    EXPECT_TRUE(platform::AllHostWindows().empty());
}

TEST_F(WindowRecords, PlacementCentresInTheAvailableArea)
{
    struct Case {
        std::uint16_t code;
        std::int16_t height;
        platform::DeviceRect area;
        ToolboxRect expected;
    };
    // A window of 300 by 200 is centred at left (1024 - 300) / 2 = 362 and top (768 - 200) / 2 =
    // 284. With 0x300A and 0x700A its middle lies at 256, a third of the height, so the top is
    // 156. At height 700 centring would give 34, but 40 is expected. An area starting at (60, 30)
    // shifts the result by as much, and code 0 keeps the template's own place.
    const Case cases[] = {
        {0x280A, 200, {0, 0, 1024, 768}, {284, 362, 484, 662}},
        {0x680A, 200, {0, 0, 1024, 768}, {284, 362, 484, 662}},
        {0x300A, 200, {0, 0, 1024, 768}, {156, 362, 356, 662}},
        {0x700A, 200, {0, 0, 1024, 768}, {156, 362, 356, 662}},
        {0x280A, 700, {0, 0, 1024, 768}, {40, 362, 740, 662}},
        {0x280A, 200, {60, 30, 1084, 798}, {314, 422, 514, 722}},   // a panel at the left and the top
        {0, 200, {0, 0, 1024, 768}, {10, 20, 210, 320}},
    };
    for (const Case& c : cases) {
        // Set before the window is made, because the constructor does the placing.
        platform::SetAvailableScreenAreaForTesting(c.area);
        AddTemplate({kDocument, {10, 20, static_cast<std::int16_t>(10 + c.height), 320}, 0, 0, "Placed", c.code});
        LWindow window(Info(kDocument, 2));
        EXPECT_EQ(window.GetContentRectOnScreen(), c.expected) << std::hex << c.code << std::dec << " " << c.height;
    }
}

TEST_F(WindowRecords, TemplatesLargerThanTheAvailableAreaAreCutToIt)
{
    platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1024, 768});
    AddTemplate({kDocument, {0, 0, 3000, 2000}, 0, 0, "Large", 0});
    LWindow window(Info(kDocument, 2));
    EXPECT_EQ(window.GetContentRectOnScreen(), (ToolboxRect {0, 0, 768, 1024}));
}

class WindowOperations : public WindowFixture {};

TEST_F(WindowOperations, StandardBoundsKeepTheFrameOnTheScreen)
{
    struct Case {
        SDimension16 standard;
        ToolboxRect content;
        ToolboxRect expected;
    };
    // Frame margins left 4, top 20, right 4, bottom 4; the screen 1024 x 768.
    const Case cases[] = {
        {{32767, 32767}, {100, 100, 300, 400}, {22, 6, 762, 1018}},
        {{400, 300}, {100, 100, 300, 400}, {100, 100, 400, 500}},
        {{400, 300}, {10, 2, 210, 302}, {22, 6, 322, 406}},
        {{400, 300}, {700, 900, 900, 1200}, {462, 618, 762, 1018}},
    };
    for (const Case& c : cases) {
        LWindow window(Info(kDocument, 2, LWindow::kAttrZoomable));
        window.GetHostWindow()->SetFrameMarginsForTesting(platform::FrameMargins {4, 20, 4, 4});
        window.SetStandardSize(c.standard);
        window.DoSetBounds(c.content);
        ToolboxRect bounds;
        window.CalcStandardBoundsForScreen({0, 0, 768, 1024}, bounds);
        EXPECT_EQ(bounds, c.expected) << c.standard.width;
    }
}

TEST_F(WindowOperations, StandardBoundsAreOnTheScreenHoldingTheWindow)
{
    // A second screen at the right of the primary, with a panel at its left.
    platform::SetAvailableScreenRectanglesForTesting(
            std::vector<platform::DeviceRect> {{0, 0, 1024, 768}, {1124, 0, 2048, 600}});
    LWindow window(Info(kDocument, 2, LWindow::kAttrZoomable));
    window.GetHostWindow()->SetFrameMarginsForTesting(platform::FrameMargins {4, 20, 4, 4});
    // The left edge at 1300 puts the window on the second screen.
    window.DoSetBounds({100, 1300, 300, 1600});
    ToolboxRect bounds;
    // False, as the window is not at its standard bounds; the rectangle is filled in regardless.
    // The second screen gives left 1124 + 6 = 1130, right 2048 - 6 = 2042 and bottom 600 - 6 =
    // 594.
    EXPECT_FALSE(window.CalcStandardBounds(bounds));
    EXPECT_EQ(bounds, (ToolboxRect {22, 1130, 594, 2042}));
    window.DoSetBounds({100, 100, 300, 400});
    window.CalcStandardBounds(bounds);
    EXPECT_EQ(bounds, (ToolboxRect {22, 6, 762, 1018}));
    // The screen override outlives the window and would reach later tests, so it is taken back
    // here.
    platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
}

TEST_F(WindowOperations, StandardBoundsOfAnUnmappedWindowLeaveRoomForItsFrame)
{
    // The frame a window manager will add (left 5, top 30, right 5, bottom
    // 5) is known before the window is shown; the zoomed window's caption
    // must be on the screen.
    platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {{0, 0, 1024, 768}});
    platform::SetUnmappedFrameMarginsForTesting(platform::FrameMargins {5, 30, 5, 5});
    LWindow window(Info(kDocument, 2, LWindow::kAttrZoomable));
    window.DoSetBounds({100, 100, 300, 400});
    window.DoZoom(true);
    // Margin plus two free pixels on each side: 30 + 2 = 32 at the top, 5 + 2 = 7 at the left, 768
    // - 7 = 761 and 1024 - 7 = 1017. The frame around it then keeps 2 pixels from every edge.
    EXPECT_EQ(window.GetContentRectOnScreen(), (ToolboxRect {32, 7, 761, 1017}));
    EXPECT_EQ(window.GetHostWindow()->FrameRectOnScreen(), (platform::DeviceRect {2, 2, 1022, 766}));
    platform::SetUnmappedFrameMarginsForTesting(std::nullopt);
    platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
}

TEST_F(WindowOperations, ZoomGoesToStandardAndBack)
{
    // Without kAttrZoomable both directions are refused with an error rather than ignored.
    LWindow fixed(Info(kDocument, 2));
    EXPECT_EQ(ThrownCode([&] { fixed.DoZoom(true); }), platform::kErrCannotZoom);
    EXPECT_EQ(ThrownCode([&] { fixed.DoZoom(false); }), platform::kErrCannotZoom);

    SWindowInfo info = Info(kZoomer, 2, LWindow::kAttrZoomable);
    info.standardWidth = 500;
    info.standardHeight = 400;
    LWindow window(info);
    const ToolboxRect original = window.GetContentRectOnScreen();
    window.DoZoom(true);
    EXPECT_EQ(window.GetContentRectOnScreen(), (ToolboxRect {100, 100, 500, 600}));
    ToolboxRect standard;
    // True now, since the window sits at its standard bounds.
    EXPECT_TRUE(window.CalcStandardBounds(standard));
    SDimension16 size;
    window.GetFrameSize(size);
    EXPECT_EQ(size, (SDimension16 {500, 400}));
    // A repeated zoom must not store the zoomed bounds as the ones to return to, or the zoom back
    // below would go nowhere.
    window.DoZoom(true);   // there already
    EXPECT_EQ(window.GetContentRectOnScreen(), (ToolboxRect {100, 100, 500, 600}));
    window.DoZoom(false);
    EXPECT_EQ(window.GetContentRectOnScreen(), original);
    EXPECT_EQ(window.GetRememberedBounds(), original);
}

TEST_F(WindowOperations, DoSetPositionMovesTheRememberedBounds)
{
    LWindow window(Info(kDocument, 2));
    // The first number is the top and the second the left; the size of 300 by 200 stays.
    window.DoSetPosition({50, 60});
    EXPECT_EQ(window.GetContentRectOnScreen(), (ToolboxRect {50, 60, 250, 360}));
    EXPECT_EQ(window.GetRememberedBounds(), (ToolboxRect {50, 60, 250, 360}));
}

// A bar that remembers where the window placed it.
class TestBar : public LWindowBar {
public:
    explicit TestBar(std::int16_t height) : height_(height) {}
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    std::int16_t Height() const override { return height_; }
    void SetBounds(const ToolboxRect& rect) override { bounds = rect; }

    ToolboxRect bounds {};

private:
    std::int16_t height_;
    bool visible_ = true;
};

struct Status {
    bool enabled = false;
    bool usesMark = false;
    // The start value is one the tests never expect, so a mark of 0 proves that the window wrote
    // it.
    std::uint16_t mark = 99;
};

// The name is required by the call but dropped here, as the tests look at the state and the mark
// alone.
Status StatusOf(LWindow& window, std::int32_t command)
{
    Status status;
    LPascalString255 name;
    window.FindCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    return status;
}

TEST_F(WindowOperations, CloseAndBarCommandStatus)
{
    LWindow plain(Info(kDocument, 2));
    // Without a close box, command 104 is off, and without bars there is nothing to toggle.
    EXPECT_FALSE(StatusOf(plain, 104).enabled);
    EXPECT_FALSE(StatusOf(plain, LWindow::kCmdToggleToolbar).enabled);
    EXPECT_FALSE(StatusOf(plain, LWindow::kCmdToggleStatusBar).enabled);

    LWindow window(Info(kDocument, 2, LWindow::kAttrCloseBox));
    EXPECT_TRUE(StatusOf(window, 104).enabled);
    auto* status = new TestBar(20);
    window.SetStatusBar(status);
    Status shown = StatusOf(window, LWindow::kCmdToggleStatusBar);
    EXPECT_TRUE(shown.enabled);
    EXPECT_TRUE(shown.usesMark);
    EXPECT_EQ(shown.mark, LWindow::kCheckMark);
    EXPECT_FALSE(StatusOf(window, LWindow::kCmdToggleToolbar).enabled);

    EXPECT_TRUE(window.ObeyCommand(LWindow::kCmdToggleStatusBar, nullptr));
    EXPECT_FALSE(status->IsVisible());
    Status hidden = StatusOf(window, LWindow::kCmdToggleStatusBar);
    EXPECT_TRUE(hidden.enabled);
    EXPECT_TRUE(hidden.usesMark);
    // A hidden bar still uses a mark, but an empty one, so the command stays available to show the
    // bar again.
    EXPECT_EQ(hidden.mark, 0);
    // The bar was placed along the bottom, 20 high in a content area of 300 by 200, and hiding it
    // gives it no new bounds.
    EXPECT_EQ(status->bounds, (ToolboxRect {180, 0, 200, 300}));
}

TEST_F(WindowOperations, SizeBoxIncludesItsEdges)
{
    LWindow window(Info(kDocument, 2, LWindow::kAttrSizeBox));
    // Content (100, 100) to (400, 300) on the screen.
    struct Case {
        std::int16_t h, v;
        bool inside;
    };
    // Both ends count: the box runs from 385 to 400 across and from 285 to 300 down, so 384 and
    // 401 are just outside.
    const Case cases[] = {
        {400, 300, true}, {385, 285, true}, {385, 300, true}, {400, 285, true},
        {384, 290, false}, {390, 284, false}, {401, 300, false}, {400, 301, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.PointInSizeBox(c.h, c.v), c.inside) << c.h << "," << c.v;
    }
    LWindow without(Info(kDocument, 2));
    EXPECT_FALSE(without.PointInSizeBox(400, 300));
}

TEST_F(WindowOperations, EnablingDropsMakesOneTargetForTheWindow)
{
    LWindow window(Info(kDocument, 2));
    EXPECT_EQ(platform::FindDropHandler(window.GetNativeWindow()), nullptr);
    window.EnableDropTarget();
    platform::DropHandler* const target = platform::FindDropHandler(window.GetNativeWindow());
    ASSERT_NE(target, nullptr);
    // Enabling twice must keep the first handler, not replace it or add another.
    window.EnableDropTarget();
    EXPECT_EQ(platform::FindDropHandler(window.GetNativeWindow()), target);
}

TEST_F(WindowOperations, TitleIsCutTo253Characters)
{
    LWindow window(Info(kDocument, 2));
    LPascalString255 text;
    window.GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.TextPtr()), text.Length()), "Document");
    // 255 is the longest text a length byte can hold, and the window still cuts two characters
    // off.
    const std::string longTitle(255, 'T');
    text.Assign(longTitle.data(), 255);
    window.SetDescriptor(text);
    LPascalString255 back;
    window.GetDescriptor(back);
    EXPECT_EQ(back.Length(), 253);
}

TEST_F(WindowOperations, ResizeInvalidatesTheGripsOfBothFrames)
{
    LWindow window(Info(kDocument, 2, LWindow::kAttrSizeBox));
    platform::HostWindow* host = window.GetHostWindow();
    // Clears what is waiting for an update, so the region read below comes from the resize alone.
    host->RunPaintCycle();
    // The width goes from 300 to 280. The point at x 290 lies in the old grip and 270 in the new
    // one, while 250 is left of both and must not be repainted.
    window.ResizeFrameBy(-20, 0, true);
    platform::RegionHandle invalid = platform::NewRegion();
    host->CopyInvalidRegion(invalid);
    EXPECT_TRUE(platform::RegionContainsPixel(invalid, 290, 190));    // the old grip
    EXPECT_TRUE(platform::RegionContainsPixel(invalid, 270, 190));    // the new grip
    EXPECT_FALSE(platform::RegionContainsPixel(invalid, 250, 190));
    EXPECT_FALSE(platform::RegionContainsPixel(invalid, 150, 100));
    platform::DisposeRegion(invalid);
}

class WindowLifetime : public WindowFixture {
protected:
    void TearDown() override
    {
        // The failure sink is taken out first, so nothing that fails during the cleanup is counted
        // by a test's own handler.
        platform::SetCallbackFailureSink(nullptr);
        QCoreApplication::sendPostedEvents();
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
        WindowFixture::TearDown();
    }
};

TEST_F(WindowLifetime, CloseButtonDeletesTheWindowInsideTheCloseEvent)
{
    auto* window = new LWindow(Info(kDocument, 2, LWindow::kAttrCloseBox | LWindow::kAttrEnabled));
    window->Show();
    // A QPointer turns null once the widget is deleted, which lets the test follow the frame after
    // the window object is gone.
    QPointer<QWidget> frame = platform::FrameWidgetOf(*window->GetHostWindow());
    ASSERT_FALSE(frame.isNull());
    QCloseEvent close;
    QCoreApplication::sendEvent(frame.data(), &close);
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
    EXPECT_TRUE(system_.StackingList().empty());
    // The window leaves the list during the close event, but its frame widget is still handling
    // that event. Its release is therefore deferred, and the null check has to come after this
    // flush.
    platform::FlushDeferredReleases();
    EXPECT_TRUE(frame.isNull());
}

// A pane whose click handler throws.
class ThrowingPane : public LPane {
public:
    explicit ThrowingPane(LView* superView)
    {
        SPaneInfo info;
        info.width = 50;
        info.height = 50;
        info.left = 10;
        info.top = 10;
        info.superView = superView;
        InitFromRecord(info);
    }
    // A plain standard exception, so the guard around the callback must catch more than the
    // framework's own errors.
    void ClickSelf(const MouseDownRecord& record) override
    {
        static_cast<void>(record);
        throw std::runtime_error("pane failed");
    }
};

// A global, because the sink is a lambda without captures; the test resets it before use.
int gFailures = 0;

TEST_F(WindowLifetime, AnExceptionFromAClickHandlerStaysOutOfQt)
{
    gFailures = 0;
    platform::SetCallbackFailureSink([](std::exception_ptr, const char*) { ++gFailures; });
    auto* window = new LWindow(Info(kDocument, 2));
    auto* pane = new ThrowingPane(window);
    pane->FinishCreate();
    window->Show();
    ASSERT_TRUE(window->IsActive());
    QWidget* client = platform::ClientWidgetOf(*window->GetHostWindow());
    // The point (20, 20) lies inside the pane, which spans 10 to 60 both ways, so the click
    // reaches the handler that throws.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &release);
    // One failure for the whole click: the press reports it, and the release must not add a
    // second. The window itself stays in the list.
    EXPECT_EQ(gFailures, 1);
    EXPECT_EQ(LWindow::GetWindowList().Count(), 1);
}

} // namespace
