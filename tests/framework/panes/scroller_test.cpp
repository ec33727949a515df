/*
 * Drives scrollers through real Qt scroll bar widgets and checks that the bar's value, the
 * widget's slider and the view's scroll position stay in step. Synthetic mouse and wheel events go
 * to the widgets, which lead to calls of VertScrollAction or ThumbTrack and to messages for the
 * bar's listeners. LoggedScroller and MessageLog write into one shared log, so a test can compare
 * the order of calls and messages as well as the outcome. Bar values count scroll units while view
 * positions count pixels, so with a unit of 10 the value 40 stands for position 400.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/scroller.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using Log = std::vector<std::string>;

// Records what the user's actions on a bar lead to: the bar's messages and
// the scroller's steps and thumb tracking, in order.
template <typename Base>
class LoggedScroller : public Base {
public:
    using Base::Base;
    // Logs before passing on, so the entry stands ahead of any message that the base's scrolling
    // sends. Horizontal steps are not overridden and leave no entry.
    void VertScrollAction(std::int16_t part) override
    {
        log.push_back("part " + std::to_string(part));
        Base::VertScrollAction(part);
    }
    void ThumbTrack(std::int32_t position, LScrollBar* bar) override
    {
        log.push_back("track");
        Base::ThumbTrack(position, bar);
    }
    Log log;
};

// Holds only a reference, so the log must outlive any message recorded here. The tests pass in the
// scroller's own log, which places messages between its steps.
class MessageLog : public LListener {
public:
    explicit MessageLog(Log& log) : log_(log) {}
    void ListenToMessage(std::int32_t message, void*) override
    {
        // Deleting a LoggedScroller destroys its log member before the base class part. A farewell
        // from a bar that goes down with the base would then be written to a dead vector, so that
        // message is skipped.
        if (message != kMsgBroadcasterDied) {
            log_.push_back(std::to_string(message));
        }
    }

private:
    Log& log_;
};

SViewInfo Image(std::int32_t height, std::int32_t unit)
{
    SViewInfo info;
    info.imageWidth = 50;
    info.imageHeight = height;
    info.scrollUnitV = unit;
    return info;
}

QScrollBar* WidgetOf(LScrollBar* bar)
{
    // The cast is unchecked and relies on the native control of a scroll bar being a QScrollBar.
    return static_cast<QScrollBar*>(platform::WidgetOf(*bar->GetNativeControl()));
}

std::int32_t ScrollV(const LScroller& scroller)
{
    SPoint32 position;
    scroller.GetScrollingView()->GetScrollPosition(position);
    return position.v;
}

// A point in the middle of one part of a vertical scroll bar widget.
QPoint CentreOf(QScrollBar* bar, QStyle::SubControl part)
{
    // The style works out the thumb's rectangle from the range, page and position, so these are
    // copied from the live widget. A point on the thumb is therefore good only until the bar next
    // moves or changes its range.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void SendMouse(QScrollBar* bar, QEvent::Type type, QPoint point)
{
    // Follows Qt's convention: a release no longer lists its button among those held, and a move
    // has no button of its own but still reports the left one as held. Without that, a move would
    // not count as a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, bar->mapToGlobal(point), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the results can be checked as soon as this returns.
    QCoreApplication::sendEvent(bar, &event);
}

class Scrollers : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        // No event loop runs between tests, so objects handed to deleteLater would linger.
        // Flushing after the base's TearDown also catches those it releases itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A scroller 120 x 102 at (10, 10) with the given bars, holding a view
    // that fills it.
    template <typename Scroller = LScroller>
    Scroller* Make(const SViewInfo& image, std::int16_t horizLeft = -1, std::int16_t vertTop = 0)
    {
        SPaneInfo info;
        info.paneID = 1;
        info.width = 120;
        info.height = 102;
        info.left = 10;
        info.top = 10;
        info.superView = window_;
        SViewInfo own;
        own.imageWidth = info.width;
        own.imageHeight = info.height;
        // An indent of -1 leaves that bar out and 0 lets it start at the scroller's edge, so by
        // default there is only a vertical bar.
        auto* scroller = new Scroller(info, own, horizLeft, 0, vertTop, 0, nullptr);
        SPaneInfo viewInfo;
        viewInfo.paneID = 2;
        viewInfo.width = -1;
        viewInfo.height = -1;
        viewInfo.superView = scroller;
        scroller->InstallView(new LView(viewInfo, image));
        scroller->FinishCreate();
        window_->Show();
        return scroller;
    }

    LWindow* window_ = nullptr;
};

TEST_F(Scrollers, TheBarsRangeAndValueFollowTheImageInScrollUnits)
{
    struct Case {
        std::int32_t imageHeight;
        std::int32_t position;
        std::int32_t maximum;
        std::int32_t value;
        bool enabled;
    };
    // The view is 100 high, two less than the scroller. An image of 500 leaves 400 pixels, or 40
    // units of 10; 505 leaves 405, rounded up to 41. Values round up too: position 395 shows as
    // 40.
    const Case cases[] = {
        {500, 0, 40, 0, true},
        {500, 395, 40, 40, true},
        {505, 0, 41, 0, true},      // a part unit counts as a whole one
        {80, 0, 0, 0, false},       // the image fits the frame
    };
    for (const Case& c : cases) {
        LScroller* scroller = Make(Image(c.imageHeight, 10));
        scroller->GetScrollingView()->ScrollImageTo(0, c.position, false);
        LScrollBar* bar = scroller->GetVerticalBar();
        EXPECT_EQ(bar->GetMaxValue(), c.maximum) << c.imageHeight << " at " << c.position;
        EXPECT_EQ(bar->GetValue(), c.value) << c.imageHeight << " at " << c.position;
        EXPECT_EQ(WidgetOf(bar)->isEnabled(), c.enabled) << c.imageHeight;
        EXPECT_EQ(WidgetOf(bar)->sliderPosition(), c.value);
        delete scroller;
    }
}

TEST_F(Scrollers, APageIsTheVisibleHeightLessOnePixelInWholeUnits)
{
    struct Case {
        std::int32_t unit;
        std::int32_t value;
        std::int32_t position;
    };
    // The view shows 100 pixels, so a page is 99 divided by the unit, rounded down: 99 / 16 gives
    // 6 units, or 96 pixels. With a unit of 200 the division gives 0, and the page is raised to
    // one unit so that paging still moves.
    for (const Case& c : {Case {16, 6, 96}, Case {200, 1, 200}, Case {10, 9, 90}}) {
        LScroller* scroller = Make(Image(1000, c.unit));
        scroller->VertScrollAction(kScrollPartPageDown);
        EXPECT_EQ(scroller->GetVerticalBar()->GetValue(), c.value) << "unit " << c.unit;
        EXPECT_EQ(ScrollV(*scroller), c.position) << "unit " << c.unit;
        scroller->VertScrollAction(kScrollPartPageUp);
        EXPECT_EQ(ScrollV(*scroller), 0) << "unit " << c.unit;
        delete scroller;
    }
}

TEST_F(Scrollers, TheScrolledViewSitsOnePixelInsideAndClearOfTheBars)
{
    struct Case {
        std::int16_t horizLeft;
        std::int16_t vertTop;
        SDimension16 size;
    };
    // The one-pixel border takes 2 from 120 x 102, leaving 118 x 100. A 16-pixel bar overlaps the
    // border by one, so it costs the view 15 more: 118 - 15 = 103 and 100 - 15 = 85.
    for (const Case& c : {Case {-1, -1, {118, 100}}, Case {0, 0, {103, 85}}, Case {-1, 0, {103, 100}}}) {
        LScroller* scroller = Make(Image(500, 10), c.horizLeft, c.vertTop);
        LView* view = scroller->GetScrollingView();
        SDimension16 size;
        SPoint32 location;
        view->GetFrameSize(size);
        view->GetFrameLocation(location);
        EXPECT_EQ(size, c.size) << c.horizLeft << ", " << c.vertTop;
        EXPECT_EQ(location, (SPoint32 {11, 11}));
        delete scroller;
    }
}

TEST_F(Scrollers, ARecordWithoutAHorizontalBarGetsOneFullHeightVerticalBar)
{
    using window_test::Put16;
    using window_test::Put32;
    window_test::Bytes bytes;
    Put32(bytes, 1);
    Put16(bytes, 120);
    Put16(bytes, 102);
    bytes.insert(bytes.end(), {1, 1, 1, 1, 1, 1});
    Put32(bytes, 10);
    Put32(bytes, 10);
    Put32(bytes, 0);
    Put32(bytes, -1);
    for (const std::int32_t field : {120, 102, 0, 0, 1, 1}) {
        Put32(bytes, field);
    }
    Put16(bytes, 0);
    // The first pair belongs to the horizontal bar, where -1 means none; the second lets the
    // vertical bar run the full height.
    for (const std::int16_t indent : {-1, -1, 0, 0}) {
        Put16(bytes, indent);
    }
    Put32(bytes, 77);   // the scrolling view
    gDefaultSuperView = window_;
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    auto* scroller = new LAutoScroller(stream);
    EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(bytes.size()));

    EXPECT_EQ(scroller->FindPaneByID(LScroller::kHorizontalBarID), nullptr);
    EXPECT_EQ(scroller->GetHorizontalBar(), nullptr);
    LScrollBar* bar = scroller->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(scroller->FindPaneByID(LScroller::kVerticalBarID), bar);
    SDimension16 size;
    SPoint32 location;
    bar->GetFrameSize(size);
    bar->GetFrameLocation(location);
    EXPECT_EQ(size, (SDimension16 {16, 102}));
    // The bar lies against the scroller's right edge: 10 + 120 - 16 = 114.
    EXPECT_EQ(location, (SPoint32 {114, 10}));
    EXPECT_EQ(bar->GetReferenceValue(), 0);
    EXPECT_EQ(bar->GetOwner(), scroller);

    SPaneInfo viewInfo;
    // The ID matches the 77 in the record. The view is made after the scroller, so the scroller
    // can only look it up once FinishCreate runs.
    viewInfo.paneID = 77;
    viewInfo.width = -1;
    viewInfo.height = -1;
    viewInfo.superView = scroller;
    auto* view = new LView(viewInfo, Image(500, 10));
    EXPECT_EQ(scroller->GetScrollingView(), nullptr) << "installed when creation finishes";
    scroller->FinishCreate();
    EXPECT_EQ(scroller->GetScrollingView(), view);
    EXPECT_EQ(bar->GetMaxValue(), 40);

    delete view;
    EXPECT_EQ(scroller->GetScrollingView(), nullptr) << "a view that dies is forgotten";
    // Nothing is asserted after this call; it checks that adjusting the bars copes with there
    // being no view.
    scroller->AdjustScrollBars();
}

TEST_F(Scrollers, AnArrowClickAtTheEndOfTheRangeChangesNothing)
{
    auto* scroller = Make<LoggedScroller<LScroller>>(Image(500, 10));
    Log& log = scroller->log;
    MessageLog messages(log);
    LScrollBar* bar = scroller->GetVerticalBar();
    bar->AddListener(&messages);
    QScrollBar* widget = WidgetOf(bar);

    const QPoint down = CentreOf(widget, QStyle::SC_ScrollBarAddLine);
    SendMouse(widget, QEvent::MouseButtonPress, down);
    SendMouse(widget, QEvent::MouseButtonRelease, down);
    // The step comes between two messages, and the closing one follows the release.
    EXPECT_EQ(log, (Log {"10100", "part 21", "10100", "10101"}));
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(ScrollV(*scroller), 10);

    scroller->GetScrollingView()->ScrollImageTo(0, 400, false);
    log.clear();
    SendMouse(widget, QEvent::MouseButtonPress, down);
    SendMouse(widget, QEvent::MouseButtonRelease, down);
    // The log is the same as for a click that moves, so listeners hear of the click even though
    // value and position stay at the end.
    EXPECT_EQ(log, (Log {"10100", "part 21", "10100", "10101"}));
    EXPECT_EQ(bar->GetValue(), 40);
    // Qt keeps the slider position apart from the value, so both are checked in case the widget
    // moved its thumb on its own.
    EXPECT_EQ(widget->sliderPosition(), 40);
    EXPECT_EQ(widget->value(), 40);
    EXPECT_EQ(ScrollV(*scroller), 400);

    scroller->GetScrollingView()->ScrollImageTo(0, 0, false);
    const QPoint up = CentreOf(widget, QStyle::SC_ScrollBarSubLine);
    SendMouse(widget, QEvent::MouseButtonPress, up);
    SendMouse(widget, QEvent::MouseButtonRelease, up);
    EXPECT_EQ(bar->GetValue(), 0);
    EXPECT_EQ(widget->sliderPosition(), 0);
    EXPECT_EQ(ScrollV(*scroller), 0);
}

// Drags the thumb down twice by 20 pixels and lets it go; answers the scroll
// positions seen after each move.
std::vector<std::int32_t> DragThumb(LScroller& scroller)
{
    QScrollBar* widget = WidgetOf(scroller.GetVerticalBar());
    QPoint point = CentreOf(widget, QStyle::SC_ScrollBarSlider);
    std::vector<std::int32_t> seen;
    SendMouse(widget, QEvent::MouseButtonPress, point);
    for (int move = 0; move < 2; ++move) {
        point.ry() += 20;
        SendMouse(widget, QEvent::MouseMove, point);
        // Read before the release, which is what tells continuous scrolling from scrolling on
        // release.
        seen.push_back(ScrollV(scroller));
    }
    SendMouse(widget, QEvent::MouseButtonRelease, point);
    return seen;
}

TEST_F(Scrollers, AThumbDragScrollsAnAutoScrollerContinuouslyAndAScrollerOnRelease)
{
    auto* automatic = Make<LoggedScroller<LAutoScroller>>(Image(500, 10));
    MessageLog autoMessages(automatic->log);
    automatic->GetVerticalBar()->AddListener(&autoMessages);
    const std::vector<std::int32_t> autoSeen = DragThumb(*automatic);
    // Where the thumb ends depends on the style's metrics, so the value is taken from the widget
    // and reused for the plain scroller, which has the same geometry and gets the same drag.
    const std::int32_t autoEnd = WidgetOf(automatic->GetVerticalBar())->sliderPosition();
    ASSERT_EQ(autoSeen.size(), 2U);
    EXPECT_GT(autoSeen[0], 0);
    EXPECT_GT(autoSeen[1], autoSeen[0]);
    EXPECT_EQ(autoSeen[1], autoEnd * 10);
    EXPECT_EQ(automatic->GetVerticalBar()->GetValue(), autoEnd);
    EXPECT_EQ(ScrollV(*automatic), autoEnd * 10);
    EXPECT_EQ(automatic->log,
              (Log {"10100", "track", "10100", "track", "10100", "204", "10100", "10101"}));
    delete automatic;

    auto* plain = Make<LoggedScroller<LScroller>>(Image(500, 10));
    MessageLog plainMessages(plain->log);
    plain->GetVerticalBar()->AddListener(&plainMessages);
    const std::vector<std::int32_t> plainSeen = DragThumb(*plain);
    // Both logs show ThumbTrack being called for the two moves, but the plain scroller's version
    // leaves the view at 0. Its position changes only with the release.
    EXPECT_EQ(plainSeen, (std::vector<std::int32_t> {0, 0}));
    EXPECT_EQ(plain->GetVerticalBar()->GetValue(), autoEnd);
    EXPECT_EQ(WidgetOf(plain->GetVerticalBar())->sliderPosition(), autoEnd);
    EXPECT_EQ(ScrollV(*plain), autoEnd * 10);
    EXPECT_EQ(plain->log, (Log {"10100", "track", "10100", "track", "10100", "204", "10100", "10101"}));
}

TEST_F(Scrollers, ResizingTheScrollerResizesItsBarsAndResetsTheirRange)
{
    LScroller* scroller = Make(Image(500, 10));
    LView* view = scroller->GetScrollingView();
    // Bound on all four sides, the view grows with the scroller from 100 to 150, and the range
    // drops to (500 - 150) / 10 = 35.
    view->SetFrameBinding({true, true, true, true});
    scroller->ResizeFrameBy(0, 50, false);
    SDimension16 barSize;
    scroller->GetVerticalBar()->GetFrameSize(barSize);
    EXPECT_EQ(barSize, (SDimension16 {16, 152}));
    EXPECT_EQ(scroller->GetVerticalBar()->GetMaxValue(), 35) << "the view is 150 high now";
    SDimension32 image;
    scroller->GetImageSize(image);
    EXPECT_EQ(image, (SDimension32 {120, 152})) << "the scroller's own image follows its frame";
}

// One step of the wheel turned towards the user, over a point of a widget.
void TurnWheelDown(QWidget* widget, QPointF point)
{
    // An angle of 120 is one notch of an ordinary wheel in Qt, and the negative sign turns it
    // towards the user.
    QWheelEvent wheel(point, widget->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

TEST_F(Scrollers, TheWheelOverTheViewOrABarStepsTheScrollerAsItsArrowsDo)
{
    auto* scroller = Make<LoggedScroller<LScroller>>(Image(500, 10));
    // The number of lines per notch is a setting of the application, so the expected steps are
    // built from it. With 3 lines, one notch logs three steps and scrolls 30 pixels.
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    const Log arrowSteps(static_cast<std::size_t>(lines), "part 21");

    // Over the scrolled view, in the window's client area.
    TurnWheelDown(platform::ClientWidgetOf(*window_->GetHostWindow()), QPointF(50, 50));
    EXPECT_EQ(scroller->log, arrowSteps);
    EXPECT_EQ(ScrollV(*scroller), lines * 10);
    EXPECT_EQ(scroller->GetVerticalBar()->GetValue(), lines);

    // Over the bar itself.
    scroller->log.clear();
    QScrollBar* widget = WidgetOf(scroller->GetVerticalBar());
    TurnWheelDown(widget, CentreOf(widget, QStyle::SC_ScrollBarSlider));
    EXPECT_EQ(scroller->log, arrowSteps);
    // Twice the distance, because the view still stands where the first notch left it.
    EXPECT_EQ(ScrollV(*scroller), 2 * lines * 10);
    EXPECT_EQ(widget->sliderPosition(), 2 * lines);

    // Outside the scroller nothing moves.
    scroller->log.clear();
    TurnWheelDown(platform::ClientWidgetOf(*window_->GetHostWindow()), QPointF(200, 50));
    EXPECT_TRUE(scroller->log.empty());
}

TEST_F(Scrollers, OnlyTheScrollersOwnBarsStepItsView)
{
    auto* scroller = Make<LoggedScroller<LScroller>>(Image(500, 10), 0, 0);
    SPaneInfo info;
    info.width = 16;
    info.height = 50;
    info.superView = window_;
    // This bar belongs to the window, not the scroller, so its step must not reach the scroller at
    // all.
    auto* stranger = new LScrollBar(info, 0, 0, 0, 10, nullptr);
    DispatchScrollPart(scroller, stranger, kScrollPartLineDown);
    DispatchScrollPart(scroller, scroller->GetHorizontalBar(), kScrollPartLineDown);
    DispatchScrollPart(scroller, scroller->GetVerticalBar(), 24);
    // Only the vertical bar's part is logged: the stranger is turned away, and the horizontal
    // bar's step does not go through VertScrollAction. Part 24 gets through but scrolls nothing.
    EXPECT_EQ(scroller->log, (Log {"part 24"}));
    EXPECT_EQ(ScrollV(*scroller), 0);
    DispatchScrollPart(scroller, scroller->GetVerticalBar(), kScrollPartLineDown);
    EXPECT_EQ(ScrollV(*scroller), 10);
}

} // namespace
