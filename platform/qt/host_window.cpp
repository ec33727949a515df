/*
 * Runs top-level windows whose contents are drawn into a backing image that Qt paint events copy
 * to the screen. Two regions steer this: invalid is what the client has still to draw, dirty is
 * what changed in the image and is not yet shown. Input records arrive by window serial and Qt's
 * own events through a frame widget and a client widget; both end in calls to the window's client.
 * Such a call may destroy the window, so code that touches it afterwards first asks whether it is
 * still alive. Lookups by widget, serial or port walk one registry.
 */
#include "platform/host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/blocked_input_qt.h"
#include "platform/cursor_readjust.h"
#include "platform/qt/drag_drop_qt.h"
#include "platform/host_guard.h"
#include "platform/palette_click_focus_qt.h"
#include "platform/qt/host_window_peer_qt.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/image_device_qt.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/regions_qt.h"
#include "platform/qt/tab_traversal_qt.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/ticks.h"
#include "platform/tool_tips.h"
#include "platform/qt/wheel_lines.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// The full range of 16-bit coordinates. It is the port's visible region outside a draw cycle;
// DrawCycle narrows that region to the invalid area and then puts this one back.
constexpr ToolboxRect kWideOpenClip {-32768, -32768, 32767, 32767};
// Beyond this many rectangles the dirty region becomes its bounding box, so
// that many small drawing calls stay cheap.
constexpr int kMostDirtyRects = 32;

// The live windows, in order of creation. The pointers are not owned: the constructor adds a
// window and the destructor takes it out.
std::vector<HostWindow*>& Registry()
{
    static std::vector<HostWindow*> windows;
    return windows;
}

// Serials count up and are not handed out again, so a record meant for a destroyed window finds
// nothing, even if a new window sits at the old address.
std::uint64_t gNextSerial = 1;
// How many TrackingPaintScopes are open. Above zero, paint events copy the image without asking
// clients to draw, and wheel events are dropped.
int gTrackingPaintDepth = 0;
// True from the posting of the queued repaint request until it runs, so that several requests in
// between share one.
bool gDeferredPaintsPosted = false;
// The window whose client area the mouse last entered or moved over. It is kept when the mouse
// leaves, and cleared when that window is destroyed.
HostWindow* gUnderMouse = nullptr;
// The window that took the last press, until the release arrives there or the window is destroyed.
HostWindow* gMouseDown = nullptr;
HostWindow* gSystemActivated = nullptr;

// Marks the window whose system activation the program takes in, for the
// span of its client's answer.
class SystemActivationScope {
public:
    // The value found here is kept and put back at the end, so an activation nested in another one
    // leaves the outer window marked.
    explicit SystemActivationScope(HostWindow* window) : outer_(std::exchange(gSystemActivated, window)) {}
    ~SystemActivationScope() { gSystemActivated = outer_; }
    SystemActivationScope(const SystemActivationScope&) = delete;
    SystemActivationScope& operator=(const SystemActivationScope&) = delete;

private:
    HostWindow* outer_;
};

QColor ToQColor(DeviceColour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The point is built vertical first. Clamping keeps far positions at the edge: an x of 40000
// becomes 32767, where a bare cast to 16 bits would wrap it to -25536.
ToolboxPoint ToToolboxPoint(DevicePoint point)
{
    return {static_cast<std::int16_t>(std::clamp(point.y, -32768, 32767)),
            static_cast<std::int16_t>(std::clamp(point.x, -32768, 32767))};
}

// Turns the window kind into Qt flags. A frameless window returns early, so it gets neither title
// nor buttons, even when it is closable.
Qt::WindowFlags FlagsFor(const WindowKindInfo& kind, bool closable)
{
    Qt::WindowFlags flags;
    switch (kind.frame) {
    case WindowFrame::Document:
        flags = Qt::Window;
        break;
    case WindowFrame::Frameless:
        return Qt::Window | Qt::FramelessWindowHint;
    case WindowFrame::Dialog:
        flags = Qt::Dialog;
        break;
    case WindowFrame::Tool:
        flags = Qt::Tool;
        break;
    }
    // The customize hint switches off Qt's default decorations; from here on the title and the
    // buttons appear just where their flags are added.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (kind.titleBar == WindowTitleBar::TitleMinMax) {
        flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint;
    }
    if (closable) {
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    }
    return flags;
}

// The frame of a framed window before the window manager has mapped one of
// its kind: a caption and thin borders.
constexpr FrameMargins kDefaultFrameMargins {4, 24, 4, 4};
// Tool has to stay the last WindowFrame value, as this sizes the array indexed by frame kind; at()
// throws for a kind beyond it.
constexpr std::size_t kWindowFrameCount = static_cast<std::size_t>(WindowFrame::Tool) + 1;

struct UnmappedFrameMargins {
    // The last non-zero margins of a mapped window, by frame kind.
    std::array<std::optional<FrameMargins>, kWindowFrameCount> seen;
    // When set, this wins over both the remembered and the default margins.
    std::optional<FrameMargins> testOverride;
};

UnmappedFrameMargins& Unmapped()
{
    static UnmappedFrameMargins margins;
    return margins;
}

} // namespace

void SetUnmappedFrameMarginsForTesting(std::optional<FrameMargins> margins)
{
    Unmapped().testOverride = margins;
}

// The host's handlers for what its widgets and the input filter report.
struct HostWindowAccess {
    // Calls the client, if there is one, and returns whether the window still exists afterwards.
    // The flag is shared and copied before the call, because the destructor sets it to false and
    // the peer that held it may then be gone. With no client the result is true. After false, the
    // window must not be touched.
    template <typename Call>
    static bool CallClient(HostWindow& window, const char* where, Call call)
    {
        const std::shared_ptr<bool> alive = window.peer_->alive;
        if (HostWindowClient* client = window.client_) {
            GuardedCall(where, [&] { call(*client); });
        }
        return *alive;
    }

    // Zero without a bar or with the bar switched off. It goes by the flag and not by the widget's
    // visibility, as a Qt child does not count as visible until its window is shown.
    static std::int32_t MenuBarHeight(const HostWindow& window)
    {
        const QWidget* bar = window.peer_->menuBar;
        return bar != nullptr && window.peer_->menuBarShown ? bar->sizeHint().height() : 0;
    }

    static void MarkDirty(HostWindow& window, const DeviceRect& rect);
    static bool DrawCycle(HostWindow& window);
    static void Paint(HostWindow& window, QWidget* widget, const QRegion& exposed);
    static void LayOut(HostWindow& window, bool notify);
    static void ApplyClientSize(HostWindow& window, std::int32_t width, std::int32_t height, bool notify);
    static void Input(HostWindow& window, const InputRecord& record);
    static void Wheel(HostWindow& window, const QWheelEvent& event, WheelLines& lines);
    static void ReadjustCursor(const ToolboxEvent& event);
};

bool IsDragEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave || type == QEvent::Drop;
}

// The area below the menu bar, which shows the backing image. The widget can outlive its host,
// since the host's destructor deletes it later through the frame; the host pointer is null from
// then on, and the handlers check it.
class HostClientWidget final : public QWidget {
public:
    explicit HostClientWidget(QWidget* parent) : QWidget(parent)
    {
        // Without tracking, Qt reports mouse moves only while a button is held.
        setMouseTracking(true);
        // The client area takes the keyboard focus when its window activates
        // with no other widget holding it, never by a click: a click on the
        // window's background leaves the focus where it is (in an edit
        // field, say); only the controls that take the focus by click move it.
        setFocusPolicy(Qt::TabFocus);
        // Painting copies the image over the whole exposed area, so Qt need not erase it first,
        // which would flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAcceptDrops(true);
    }

    HostWindow* host = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (host != nullptr) {
            HostWindowAccess::Paint(*host, this, event->region());
        }
    }

    // Qt asks on Tab from a child widget, and when the focus widget is
    // hidden or disabled. A focus widget that went away hands the focus
    // here, so that keys keep reaching the framework (which decides the
    // target). Tab moves the focus to the next tab stop of a modal window;
    // elsewhere it passes on to this widget and so to the framework.
    bool focusNextPrevChild(bool next) override
    {
        const QWidget* focus = window()->focusWidget();
        // isVisibleTo asks about hiding below the window itself, so a focus widget does not lose
        // its place merely because the whole window is hidden.
        if (focus != nullptr && focus != this && (!focus->isVisibleTo(window()) || !focus->isEnabled())) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Returning false lets Qt go on with Tab as an ordinary key press. For Shift+Tab, next is
        // false and the last argument therefore true.
        return host != nullptr && host->Layer() == WindowLayer::Modal && FocusNextTabStop(*this, !next);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (host != nullptr) {
            HostWindowAccess::Wheel(*host, *event, wheel_);
        }
        // Accepted whether or not the client used it, so that Qt does not offer the event to the
        // parent widget as well.
        event->accept();
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && host != nullptr) {
            // The help position is relative to this widget, which matches the client area's own
            // coordinates; the tip itself is placed by the screen position.
            const auto* help = static_cast<QHelpEvent*>(event);
            const std::optional<std::string> text = ToolTipService::Shared().TextAt(
                    host, ToolboxPoint {static_cast<std::int16_t>(help->pos().y()), static_cast<std::int16_t>(help->pos().x())});
            if (text) {
                QToolTip::showText(help->globalPos(), QtText(ShownToolTipText(*text)), this);
            } else {
                QToolTip::hideText();
                event->ignore();
            }
            return true;
        }
        // Entering counts before the first move arrives, so a key pressed at once already adjusts
        // the cursor of the right window. The event still goes on to Qt.
        if (event->type() == QEvent::Enter && host != nullptr) {
            gUnderMouse = host;
        }
        // Qt's drag-enter and drag-move events derive from the drop event, so one cast serves
        // these three. The leave event does not, and must not be cast.
        if (IsDragEvent(event->type()) && host != nullptr) {
            // Drag-leave carries no position; the drop handler ignores it.
            const QPoint screenPoint = event->type() == QEvent::DragLeave
                    ? QPoint()
                    : mapToGlobal(static_cast<QDropEvent*>(event)->position().toPoint());
            // Refused beforehand, so that the drag stays refused unless the handler accepts it.
            event->ignore();
            GuardedCall("drag", [&] { DeliverDragEvent(host, event, screenPoint); });
            return true;
        }
        return QWidget::event(event);
    }

private:
    WheelLines wheel_;
};

// The top-level widget around the menu bar and the client widget. It turns closing, state changes,
// activation and resizing into calls to the host's client, and like the client widget it may
// outlive its host.
class HostFrameWidget final : public QWidget {
public:
    HostFrameWidget() = default;

    HostWindow* host = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The framework decides whether the window closes.
        event->ignore();
        if (host != nullptr) {
            HostWindowAccess::CallClient(*host, "close", [](HostWindowClient& client) { client.CloseRequested(); });
        }
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || host == nullptr) {
            return;
        }
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates now = windowState();
        std::optional<WindowStateCommand> command;
        // Only a change of the minimized or maximized flag gives a command. Minimized is tested
        // first, so minimizing a maximized window, whose state then holds both flags, reports
        // Minimize. Going from the normal state to full screen changes neither flag and reports
        // nothing.
        if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
            command = WindowStateCommand::Minimize;
        } else if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized)) {
            command = WindowStateCommand::Maximize;
        } else if ((before & (Qt::WindowMinimized | Qt::WindowMaximized)) && !(now & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            command = WindowStateCommand::Restore;
        }
        if (command) {
            HostWindowAccess::CallClient(*host, "window state", [&](HostWindowClient& client) { client.WindowStateChanged(*command); });
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && host != nullptr) {
            HostWindow* window = host;
            // The window manager activated a window whose input is blocked
            // (the user clicked it): the activation does not count, and the
            // client brings its modal window back.
            if (!CurrentWindowSystem().IsInputEnabled(window)) {
                HostWindowAccess::CallClient(*window, "refused activation", [](HostWindowClient& client) { client.InputRefused(); });
                return QWidget::event(event);
            }
            // The client hears of the activation only when the window system answers true. During
            // that call WindowBeingSystemActivated() names this window.
            if (CurrentWindowSystem().NoteSystemActivation(window)) {
                const SystemActivationScope scope(window);
                HostWindowAccess::CallClient(*window, "activate", [](HostWindowClient& client) { client.SystemActivated(); });
            }
            return QWidget::event(event);
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (host != nullptr) {
            // A resize by the user reaches the client by this path, as ClientResized.
            HostWindowAccess::LayOut(*host, true);
        }
    }
};

// The sides are at least 1, because a QImage with an empty size is null and cannot be painted on.
HostWindow::Peer::Peer(std::int32_t width, std::int32_t height, DirtyTrackingDevice::Marker marker)
    : image(std::max(width, 1), std::max(height, 1)), device(image, std::move(marker))
{
}

// Called by the drawing device with the pixels it touched. Collapsing the region to its bounding
// box may take in pixels that did not change; that costs some copying but shows nothing wrong, as
// dirty areas are copied from the finished image.
void HostWindowAccess::MarkDirty(HostWindow& window, const DeviceRect& rect)
{
    HostWindow::Peer& peer = *window.peer_;
    const QRect touched(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    peer.dirty |= touched;
    if (peer.dirty.rectCount() > kMostDirtyRects) {
        peer.dirty = QRegion(peer.dirty.boundingRect());
    }
    // Inside a paint event no update is requested here: Paint copies the exposed part right after
    // drawing and asks for whatever lies outside it.
    if (!peer.inPaintEvent) {
        peer.client->update(touched);
    }
}

// Lets the client draw the invalid area into the image and returns false if the window was
// destroyed meanwhile. Without a client the invalid area is kept for later.
bool HostWindowAccess::DrawCycle(HostWindow& window)
{
    HostWindow::Peer& peer = *window.peer_;
    if (peer.invalid.isEmpty() || window.client_ == nullptr) {
        return true;
    }
    RegionHandle region = NewRegion();
    // The area is taken over and cleared before the client runs, so that what the client
    // invalidates while drawing is kept for the next cycle instead of being wiped.
    QtRegionOf(region) = peer.invalid;
    peer.invalid = QRegion();
    Port* const saved = CurrentPort();
    Port* const port = &window.port_;
    SetCurrentPort(port);
    // The invalid region counts from the client area's top left corner, so the port's origin has
    // to be there before the region becomes its visible region.
    if (port->bounds.left != 0 || port->bounds.top != 0) {
        SetPortOrigin(0, 0);
    }
    // While the client draws, nothing reaches pixels outside the area being
    // updated: a pane that only overlaps that area redraws its whole frame,
    // and drawing that does not simply replace pixels (highlights inverted
    // in place, anti-aliased text) must not land twice on what is already
    // there.
    CopyRegion(region, port->visibleRegion);
    const bool alive = CallClient(window, "paint", [&](HostWindowClient& client) { client.DrawInvalidRegion(region); });
    DisposeRegion(region);
    // The port is a member of the window, so it is restored only if the window survived. The
    // client may have switched ports or moved the origin, hence both are set again.
    if (alive) {
        SetCurrentPort(port);
        SetPortOrigin(0, 0);
        SetRectRegion(port->visibleRegion, kWideOpenClip);
    }
    // If the saved port is this window's own, it is either current again already or was destroyed
    // with the window.
    if (saved != port) {
        SetCurrentPort(saved);
    }
    return alive;
}

// Brings the window up to date: the client draws what is invalid, then the exposed part of the
// image is copied to the widget. While a tracking scope is open the drawing is left out and the
// invalid area waits.
void HostWindowAccess::Paint(HostWindow& window, QWidget* widget, const QRegion& exposed)
{
    HostWindow::Peer& peer = *window.peer_;
    if (gTrackingPaintDepth == 0) {
        peer.inPaintEvent = true;
        // On false the peer is gone too, so its paint flag cannot be reset and nothing is left to
        // copy.
        if (!DrawCycle(window)) {
            return;
        }
        peer.inPaintEvent = false;
    }
    {
        QPainter painter(widget);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QImage& image = ImageOf(peer.image);
        for (const QRect& rect : exposed) {
            painter.drawImage(rect.topLeft(), image, rect);
        }
    }
    // Drawing may have touched pixels outside the exposed area, which this event cannot show. They
    // stay dirty and get a paint event of their own.
    peer.dirty -= exposed;
    if (!peer.dirty.isEmpty()) {
        widget->update(peer.dirty);
    }
}

// Puts the menu bar across the top and gives the client widget the rest. A frame 300 pixels high
// with a bar of 24 leaves a client area of 276 starting at y 24.
void HostWindowAccess::LayOut(HostWindow& window, bool notify)
{
    HostWindow::Peer& peer = *window.peer_;
    const QSize whole = peer.frame->size();
    // A frame lower than its bar cuts the bar short, so the client height does not go below zero.
    const std::int32_t barHeight = std::min(MenuBarHeight(window), whole.height());
    if (peer.menuBar != nullptr) {
        peer.menuBar->setGeometry(0, 0, whole.width(), barHeight);
    }
    peer.client->setGeometry(0, barHeight, whole.width(), whole.height() - barHeight);
    ApplyClientSize(window, whole.width(), whole.height() - barHeight, notify);
}

// Replaces the backing image by one of the new size, keeping the pixels both sizes share. If the
// size is unchanged it returns early, without notifying, so laying out twice in a row is harmless.
void HostWindowAccess::ApplyClientSize(HostWindow& window, std::int32_t width, std::int32_t height, bool notify)
{
    HostWindow::Peer& peer = *window.peer_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage& image = ImageOf(peer.image);
    const QSize before = image.size();
    if (before == QSize(width, height)) {
        return;
    }
    // Filling a single pixel yields the colour as the RGB32 format stores it, which is the form
    // fill() takes for a raw value.
    const std::uint32_t background = [&] {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(ToQColor(peer.background));
        return static_cast<std::uint32_t>(pixel.pixel(0, 0));
    }();
    QImage next(width, height, QImage::Format_RGB32);
    next.setDevicePixelRatio(1);
    next.fill(background);
    const int keepWidth = std::min(width, before.width());
    const int keepHeight = std::min(height, before.height());
    for (int y = 0; y < keepHeight; ++y) {
        // Rows are copied one by one, as the two images have different row lengths; an RGB32 pixel
        // takes 4 bytes.
        std::memcpy(next.scanLine(y), image.constScanLine(y), static_cast<std::size_t>(keepWidth) * 4);
    }

    // The device keeps its clip across the swap; a whole-image clip stays
    // whole for the new size. Setting it again also drops what the device
    // worked out for the old size.
    RegionHandle clip = NewRegion();
    peer.image.CopyClip(clip);
    // The comparison must use the old size. A clip equal to the old image means no real
    // restriction and is set as null; kept as it was, it would shut out the part added by growing.
    const bool wasWhole = QtRegionOf(clip) == QRegion(QRect(QPoint(0, 0), before));
    image = std::move(next);
    peer.image.SetClip(wasWhole ? nullptr : clip);
    DisposeRegion(clip);

    Port& port = window.port_;
    // The port keeps its origin and only its far edges move. They are held to 32767, the most a
    // 16-bit coordinate can store.
    port.bounds.bottom = static_cast<std::int16_t>(std::min(port.bounds.top + height, 32767));
    port.bounds.right = static_cast<std::int16_t>(std::min(port.bounds.left + width, 32767));

    const QRect whole(0, 0, width, height);
    // Only the new strips need drawing. Growing from 100 by 80 to 120 by 80 adds the 20 columns
    // from x 100 on; shrinking adds nothing, and the cut with the whole area drops what now lies
    // outside.
    const QRegion added = QRegion(whole) - QRegion(QRect(QPoint(0, 0), before));
    peer.invalid = (peer.invalid | added) & whole;
    peer.dirty = (peer.dirty | added) & whole;
    peer.client->update(added);
    // This comes last, when image, port and regions agree on the new size, as the client may draw,
    // resize again or destroy the window.
    if (notify) {
        CallClient(window, "size", [&](HostWindowClient& client) { client.ClientResized(width, height); });
    }
}

// Reports a mouse move without one having happened, so that the client under the pointer chooses
// its cursor afresh. That window need not be the one the key went to, and it is skipped while its
// input is blocked.
void HostWindowAccess::ReadjustCursor(const ToolboxEvent& event)
{
    HostWindow* window = gUnderMouse;
    if (window == nullptr || !CurrentWindowSystem().IsInputEnabled(window)) {
        return;
    }
    const ToolboxPoint global = GlobalMousePosition();
    const DevicePoint port = window->GlobalToPort({global.h, global.v});
    CallClient(*window, "cursor", [&](HostWindowClient& client) { client.MouseMoved(ToToolboxPoint(port), event); });
}

// Passes one input record on to the client. Blocking is looked up once per record, and the
// bookkeeping of the window under the mouse and of the pressed window goes on even when the client
// hears nothing.
void HostWindowAccess::Input(HostWindow& window, const InputRecord& record)
{
    const bool enabled = CurrentWindowSystem().IsInputEnabled(&window);
    switch (record.action) {
    case InputAction::kMouseMove:
        gUnderMouse = &window;
        if (enabled) {
            CallClient(window, "mouse move", [&](HostWindowClient& client) { client.MouseMoved(record.local, record.event); });
        }
        return;
    case InputAction::kMouseDown: {
        // A press on a blocked window is answered with InputRefused and is not recorded as taken.
        if (!enabled) {
            CallClient(window, "refused press", [](HostWindowClient& client) { client.InputRefused(); });
            return;
        }
        bool inSizeBox = false;
        const ToolboxPoint screen = record.event.where;
        // The client judges the screen position. A press in the size box starts a resize by the
        // window system, and the client gets no MouseDown for it.
        if (!CallClient(window, "size box", [&](HostWindowClient& client) { inSizeBox = client.PointInSizeBox(screen); })) {
            return;
        }
        if (inSizeBox) {
            window.StartSystemResize();
            return;
        }
        // Recorded before the client is called, so that HostTakingMouseDown() is right during the
        // call and the destructor can clear it if the client closes the window.
        gMouseDown = &window;
        // A click into the client area takes the keyboard back from the menu
        // bar (left focused by a menu worked from the keyboard); any other
        // focus widget, an edit field say, keeps it.
        if (QWidget* bar = window.peer_->menuBar; bar != nullptr && window.peer_->frame->focusWidget() == bar) {
            window.peer_->client->setFocus(Qt::MouseFocusReason);
        }
        CallClient(window, "mouse down", [&](HostWindowClient& client) { client.MouseDown(record.button, record.local, record.event); });
        return;
    }
    case InputAction::kMouseUp:
        // The release ends the press even if the window was blocked in the meantime; otherwise it
        // would go on counting as pressed.
        if (gMouseDown == &window) {
            gMouseDown = nullptr;
        }
        if (enabled) {
            CallClient(window, "mouse up", [&](HostWindowClient& client) { client.MouseUp(record.button, record.local, record.event); });
        }
        return;
    case InputAction::kKeyDown:
    case InputAction::kKeyUp:
        // If the client destroyed the window, the key is done with and the cursor is left alone.
        if (enabled && !CallClient(window, "key", [&](HostWindowClient& client) { client.KeyEvent(record.event); })) {
            return;
        }
        // Pressing or releasing the space bar lets a cursor that depends on held keys follow at
        // once, without a mouse move. Shift and Control do the same below.
        if (record.key == KeyName::kSpace) {
            ReadjustCursor(record.event);
        }
        return;
    case InputAction::kModifierKey:
        if (record.key == KeyName::kShift || record.key == KeyName::kControl) {
            ReadjustCursor(record.event);
        }
        return;
    }
}

// The event is run through the line counter before the checks, so the counter also sees events
// that arrive while the window is blocked or a tracking loop runs. An event that yields no lines
// is not passed on.
void HostWindowAccess::Wheel(HostWindow& window, const QWheelEvent& event, WheelLines& wheel)
{
    const QPoint lines = wheel.Take(event);
    if (gTrackingPaintDepth > 0 || !CurrentWindowSystem().IsInputEnabled(&window) || lines.isNull()) {
        return;
    }
    const QPoint at = event.position().toPoint();
    CallClient(window, "wheel", [&](HostWindowClient& client) {
        client.MouseWheel(ToToolboxPoint({at.x(), at.y()}), lines.x(), lines.y());
    });
}

namespace {

bool AnyWindowInvalid()
{
    return std::any_of(Registry().begin(), Registry().end(),
            [](const HostWindow* window) { return !window->peer().invalid.isEmpty(); });
}

// Asks the event loop, once, for the paints that tracking held back. A
// request that comes while a tracking loop still runs does nothing: the
// loop's last scope asks again.
void RequestDeferredPaints()
{
    // With no application object there is no event loop to post to.
    QCoreApplication* application = QCoreApplication::instance();
    if (gDeferredPaintsPosted || application == nullptr || !AnyWindowInvalid()) {
        return;
    }
    gDeferredPaintsPosted = true;
    QMetaObject::invokeMethod(application, [] {
        // Cleared first, so that a request made from now on posts anew.
        gDeferredPaintsPosted = false;
        if (gTrackingPaintDepth > 0) {
            return;
        }
        // update() only schedules a paint, so no client runs inside this loop and the registry
        // cannot change under it.
        for (HostWindow* window : Registry()) {
            HostWindow::Peer& peer = window->peer();
            if (!peer.invalid.isEmpty()) {
                peer.client->update(peer.invalid);
            }
        }
    }, Qt::QueuedConnection);
}

} // namespace

TrackingPaintScope::TrackingPaintScope()
{
    ++gTrackingPaintDepth;
}

TrackingPaintScope::~TrackingPaintScope()
{
    // Scopes can nest; only the end of the outermost one asks for the paints held back.
    if (--gTrackingPaintDepth == 0) {
        RequestDeferredPaints();
    }
}

// Puts what is already drawn on the screen at once, for use while a loop holds up normal painting.
// The scope keeps repaint() from calling clients, which could otherwise create or destroy windows
// while the registry is being walked. When it closes as the outermost scope, the invalid areas
// left over are requested.
void ShowDrawnAreas()
{
    const TrackingPaintScope tracking;
    for (HostWindow* window : Registry()) {
        HostWindow::Peer& peer = window->peer();
        if (!peer.dirty.isEmpty() && peer.client->isVisible()) {
            peer.client->repaint(peer.dirty);
        }
    }
}

namespace {

// The window field carries the serial in the form of a pointer and must not be dereferenced. A
// record whose window is gone is dropped.
void DispatchInput(const InputRecord& record)
{
    if (HostWindow* window = HostOfSerial(reinterpret_cast<std::uintptr_t>(record.window))) {
        HostWindowAccess::Input(*window, record);
    }
}

// The hook reads the current port when it is called, not when it is installed, so positions are
// converted for whichever port is current at that moment.
void ConnectInput()
{
    InstallInputFilter();
    SetInputDispatcher(DispatchInput);
    SetGlobalToLocalHook([](ToolboxPoint global) { return GlobalToLocal(CurrentPort(), global); });
}

} // namespace

// Builds the window and leaves it hidden. The application object has to exist before the first
// widget, and the peer, port and widgets before SetContentRect, which lays the window out through
// them.
HostWindow::HostWindow(const HostWindowSpec& spec)
    : kind_(spec.kind), layer_(spec.layer), closable_(spec.closable)
{
    EnsureWidgetApplication();
    ConnectInput();
    InstallTabTraversal();
    InstallBlockedInputFilter();
    InstallPaletteClickFocus();
    const std::int32_t width = std::max(spec.content.right - spec.content.left, 1);
    const std::int32_t height = std::max(spec.content.bottom - spec.content.top, 1);
    peer_ = std::make_unique<Peer>(width, height, [this](const DeviceRect& rect) { HostWindowAccess::MarkDirty(*this, rect); });
    Peer& peer = *peer_;
    peer.serial = gNextSerial++;
    peer.background = BackgroundColourOf(kind_.background);
    peer.image.Fill(peer.background);

    // The caller's current port is saved here and put back once the new port is set up.
    Port* const saved = CurrentPort();
    OpenDrawPort(&port_);
    port_.bounds = {0, 0, static_cast<std::int16_t>(std::min(height, 32767)), static_cast<std::int16_t>(std::min(width, 32767))};
    SetRectRegion(port_.visibleRegion, kWideOpenClip);
    port_.device = &peer.device;
    SetCurrentPort(saved);

    auto* frame = new HostFrameWidget;
    frame->setWindowFlags(FlagsFor(kind_, closable_));
    // Qt would otherwise count this window when it decides whether closing the last one ends the
    // program.
    frame->setAttribute(Qt::WA_QuitOnClose, false);
    if (layer_ == WindowLayer::Modal) {
        // The window manager then knows the window as modal for its parent.
        frame->setWindowModality(Qt::ApplicationModal);
    }
    frame->host = this;
    auto* client = new HostClientWidget(frame);
    client->host = this;
    peer.frame = frame;
    peer.client = client;
    // The serial goes along as a pointer-sized tag and comes back in the input records, where
    // DispatchInput turns it into a window again.
    WatchInputWindow(client, reinterpret_cast<void*>(static_cast<std::uintptr_t>(peer.serial)));
    SetTitle(spec.title);
    // The whole area starts invalid, so the first paint event makes the client draw everything.
    peer.invalid = QRegion(0, 0, width, height);
    Registry().push_back(this);
    SetContentRect(spec.content);
}

HostWindow::~HostWindow()
{
    // Clearing the alive flag tells a CallClient further up the stack, which holds its own copy,
    // that the window is gone.
    Peer& peer = *peer_;
    *peer.alive = false;
    CurrentWindowSystem().Forget(this);
    ToolTipService::Shared().RemoveToolsOf(this);
    UnwatchInputWindow(peer.client);
    if (gUnderMouse == this) {
        gUnderMouse = nullptr;
    }
    if (gMouseDown == this) {
        gMouseDown = nullptr;
    }
    std::erase(Registry(), this);

    // Deferred release: this may run inside a call from the peer itself.
    peer.frame->host = nullptr;
    // Both widgets live on until the event loop deletes them; with null hosts their handlers no
    // longer reach this object.
    peer.client->host = nullptr;
    peer.frame->hide();
    peer.frame->deleteLater();

    // If drawing is still aimed at this window's port or device, it is turned to the screen port
    // before the port closes and the device goes, so that no dangling target stays behind.
    Port* targetPort = nullptr;
    DrawDevice* targetDevice = nullptr;
    GetGraphicsTarget(&targetPort, &targetDevice);
    if (targetPort == &port_ || targetDevice == &peer.device) {
        SetGraphicsTarget(DefaultScreenPort(), nullptr);
    }
    CloseDrawPort(&port_);
}

// With null the window draws nothing and keeps collecting its invalid area. Setting a client does
// not by itself ask for a paint.
void HostWindow::SetClient(HostWindowClient* client)
{
    client_ = client;
}

DrawDevice* HostWindow::Device()
{
    return &peer_->device;
}

DeviceColour HostWindow::BackgroundColour() const
{
    return peer_->background;
}

// Adds to the area the client has to draw, cut to the client area; null is ignored. The drawing
// itself waits for the paint event requested here or for RunPaintCycle.
void HostWindow::Invalidate(RegionHandle deviceRegion)
{
    if (deviceRegion == nullptr) {
        return;
    }
    const QRegion area = QtRegionOf(deviceRegion) & QRect(0, 0, ClientWidth(), ClientHeight());
    peer_->invalid |= area;
    peer_->client->update(area);
}

void HostWindow::InvalidateRect(const ToolboxRect& rect)
{
    RegionHandle region = NewRegion();
    SetRectRegion(region, rect);
    Invalidate(region);
    DisposeRegion(region);
}

// Takes the region off the area still to be drawn. The dirty region stays as it is, so pixels
// already drawn there still reach the screen.
void HostWindow::Validate(RegionHandle region)
{
    if (region != nullptr) {
        peer_->invalid -= QtRegionOf(region);
    }
}

void HostWindow::ValidateRect(const ToolboxRect& rect)
{
    RegionHandle region = NewRegion();
    SetRectRegion(region, rect);
    Validate(region);
    DisposeRegion(region);
}

// The handle must already exist; what its region held is replaced.
void HostWindow::CopyInvalidRegion(RegionHandle to) const
{
    QtRegionOf(to) = peer_->invalid;
}

void HostWindow::CopyDirtyRegion(RegionHandle to) const
{
    QtRegionOf(to) = peer_->dirty;
}

// Draws the invalid area now instead of at the next paint event, and shows the result at once. In
// a hidden window the drawing goes into the image and stays dirty. False means the client
// destroyed the window while drawing, and the caller must not use it again.
bool HostWindow::RunPaintCycle()
{
    if (!HostWindowAccess::DrawCycle(*this)) {
        return false;
    }
    Peer& peer = *peer_;
    if (peer.client->isVisible() && !peer.dirty.isEmpty()) {
        peer.client->repaint(peer.dirty);
    }
    return true;
}

// Taken from the image and not from the widget, so it is at least 1 even when the menu bar leaves
// the widget no room.
std::int32_t HostWindow::ClientWidth() const
{
    return peer_->image.Bounds().right;
}

std::int32_t HostWindow::ClientHeight() const
{
    return peer_->image.Bounds().bottom;
}

// The frame widget's geometry leaves out the window manager's frame, and the client's position in
// it adds the menu bar: a frame at y 200 with a bar of 24 has its content at y 224.
DeviceRect HostWindow::ContentRectOnScreen() const
{
    const QPoint topLeft = peer_->frame->geometry().topLeft() + peer_->client->pos();
    return {topLeft.x(), topLeft.y(), topLeft.x() + ClientWidth(), topLeft.y() + ClientHeight()};
}

// Width and height are added to the left and top, because QRect's right() and bottom() are one
// pixel short of the far edge. A frame widget of 200 by 150 at (100, 100) with margins of 4, 24, 4
// and 4 gives 96, 76, 304, 254.
DeviceRect HostWindow::FrameRectOnScreen() const
{
    const QRect frame = peer_->frame->geometry();
    const FrameMargins margins = ExpectedMargins();
    return {frame.left() - margins.left, frame.top() - margins.top, frame.left() + frame.width() + margins.right,
            frame.top() + frame.height() + margins.bottom};
}

// The rectangle is that of the content, so the frame widget reaches higher by the menu bar: a
// content top of 200 with a bar of 24 puts the frame at 176 and makes it 24 pixels taller.
void HostWindow::SetContentRect(const DeviceRect& screenRect)
{
    Peer& peer = *peer_;
    const std::int32_t barHeight = HostWindowAccess::MenuBarHeight(*this);
    const std::int32_t width = std::max(screenRect.right - screenRect.left, 1);
    const std::int32_t height = std::max(screenRect.bottom - screenRect.top, 1) + barHeight;
    // The limits come before the geometry, as Qt holds a widget to the limits in force. A window
    // of fixed size gets its new size as both minimum and maximum.
    if (kind_.userResizable) {
        peer.frame->setMinimumSize(peer.minimum);
        peer.frame->setMaximumSize(peer.maximum);
    } else {
        peer.frame->setFixedSize(width, height);
    }
    peer.frame->setGeometry(screenRect.left, screenRect.top - barHeight, width, height);
    // Qt puts off the resize event of a hidden widget until it is shown, so the layout is done
    // here directly. A resize event that follows with the same size changes nothing.
    HostWindowAccess::LayOut(*this, true);
}

void HostWindow::MoveContentTo(std::int32_t left, std::int32_t top)
{
    // The client geometry, not move(): a shown top-level's move() places its
    // frame, which would put the content one frame margin off.
    QWidget& frame = *peer_->frame;
    frame.setGeometry(left, top - HostWindowAccess::MenuBarHeight(*this), frame.width(), frame.height());
}

// Limits are forced into Qt's range, and a maximum below the minimum is raised to it: 200 and 100
// become 200 and 200. For a window the user cannot resize they are stored but not applied.
void HostWindow::SetSizeLimits(std::int32_t minWidth, std::int32_t minHeight, std::int32_t maxWidth, std::int32_t maxHeight)
{
    Peer& peer = *peer_;
    peer.minimum = QSize(std::clamp(minWidth, 0, QWIDGETSIZE_MAX), std::clamp(minHeight, 0, QWIDGETSIZE_MAX));
    peer.maximum = QSize(std::clamp(maxWidth, peer.minimum.width(), QWIDGETSIZE_MAX),
            std::clamp(maxHeight, peer.minimum.height(), QWIDGETSIZE_MAX));
    if (kind_.userResizable) {
        peer.frame->setMinimumSize(peer.minimum);
        peer.frame->setMaximumSize(peer.maximum);
    }
}

// Sizes count from the base: with a base width of 10 and a step of 8, the widths are 10, 18, 26
// and so on. The menu bar is added to the base height here and taken off again in GetSizeSteps. A
// negative base becomes 0 and a step below 1 becomes 1.
void HostWindow::SetSizeSteps(const SizeSteps& steps)
{
    QWidget& frame = *peer_->frame;
    const QSize base(std::max(steps.baseWidth, 0), std::max(steps.baseHeight, 0) + HostWindowAccess::MenuBarHeight(*this));
    const QSize step(std::max(steps.widthStep, 1), std::max(steps.heightStep, 1));
    frame.setBaseSize(base);
    frame.setSizeIncrement(step);
    // The native window, made now, carries them into the window manager's
    // hints: one made later would start without them.
    frame.winId();
    if (QWindow* handle = frame.windowHandle()) {
        handle->setBaseSize(base);
        handle->setSizeIncrement(step);
    }
}

// Qt reports an increment of 0 when none was set, which is given back as a step of 1.
SizeSteps HostWindow::GetSizeSteps() const
{
    const QWidget& frame = *peer_->frame;
    const QSize base = frame.baseSize();
    const QSize step = frame.sizeIncrement();
    return {base.width(), base.height() - HostWindowAccess::MenuBarHeight(*this), std::max(step.width(), 1),
            std::max(step.height(), 1)};
}

// The margins as they are now, which are zero without a native window or while hidden. Asking has
// a side effect: non-zero margins are remembered for the frame kind, for ExpectedMargins to use.
FrameMargins HostWindow::Margins() const
{
    const Peer& peer = *peer_;
    if (peer.marginsOverride) {
        return *peer.marginsOverride;
    }
    const QWindow* handle = peer.frame->windowHandle();
    if (handle == nullptr || !peer.frame->isVisible()) {
        return {};
    }
    const QMargins qtMargins = handle->frameMargins();
    const FrameMargins margins {qtMargins.left(), qtMargins.top(), qtMargins.right(), qtMargins.bottom()};
    // Zero margins are not remembered, as a window just mapped reports them until its frame
    // arrives, and they would overwrite good values.
    if (margins != FrameMargins {}) {
        Unmapped().seen.at(static_cast<std::size_t>(kind_.frame)) = margins;
    }
    return margins;
}

// The margins to reckon with even before a frame exists. The window's own are taken first, then
// the test value, then those last seen on a window of the same frame kind, and at last the
// default. Frameless and full-screen windows expect no frame and use Margins() directly.
FrameMargins HostWindow::ExpectedMargins() const
{
    if (peer_->marginsOverride || kind_.frame == WindowFrame::Frameless || IsFullScreen()) {
        return Margins();
    }
    // A window just shown has no frame until the window manager has put one
    // round it: until then it expects the frame to come, as an unmapped one.
    if (peer_->frame->isVisible()) {
        if (const FrameMargins margins = Margins(); margins != FrameMargins {}) {
            return margins;
        }
    }
    const UnmappedFrameMargins& unmapped = Unmapped();
    if (unmapped.testOverride) {
        return *unmapped.testOverride;
    }
    // A mapped window of the same kind shows what the window manager gives;
    // asking it also remembers its margins for when none is mapped.
    for (const HostWindow* other : Registry()) {
        if (other->kind_.frame == kind_.frame && other->peer_->frame->isVisible()) {
            static_cast<void>(other->Margins());
        }
    }
    return unmapped.seen.at(static_cast<std::size_t>(kind_.frame)).value_or(kDefaultFrameMargins);
}

void HostWindow::SetFrameMarginsForTesting(std::optional<FrameMargins> margins)
{
    peer_->marginsOverride = margins;
}

// The point counts from the client area's top left corner; a port's origin has to be taken off
// before, as LocalToGlobal does.
DevicePoint HostWindow::PortToGlobal(DevicePoint portPoint) const
{
    const DeviceRect content = ContentRectOnScreen();
    return {portPoint.x + content.left, portPoint.y + content.top};
}

DevicePoint HostWindow::GlobalToPort(DevicePoint screenPoint) const
{
    const DeviceRect content = ContentRectOnScreen();
    return {screenPoint.x - content.left, screenPoint.y - content.top};
}

// Going full screen drops the minimized and maximized flags, so leaving it again leads to the
// normal state even for a window that was maximized before.
void HostWindow::SetFullScreen(bool fullScreen)
{
    QWidget* frame = peer_->frame;
    const Qt::WindowStates state = frame->windowState();
    frame->setWindowState(fullScreen ? (state & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen
                                     : state & ~Qt::WindowFullScreen);
}

bool HostWindow::IsFullScreen() const
{
    return (peer_->frame->windowState() & Qt::WindowFullScreen) != 0;
}

// The frame keeps its size, so the client area gives or takes the room: hiding a bar of 24 makes
// it 24 pixels higher. Without a bar the choice is still stored and applies to one set later.
void HostWindow::SetMenuBarShown(bool shown)
{
    Peer& peer = *peer_;
    if (peer.menuBarShown == shown) {
        return;
    }
    peer.menuBarShown = shown;
    if (peer.menuBar != nullptr) {
        peer.menuBar->setVisible(shown);
        HostWindowAccess::LayOut(*this, true);
    }
}

bool HostWindow::IsMenuBarShown() const
{
    return peer_->menuBarShown;
}

std::int32_t HostWindow::ShownMenuBarHeight() const
{
    return HostWindowAccess::MenuBarHeight(*this);
}

std::string HostWindow::Title() const
{
    return ProgramText(peer_->frame->windowTitle());
}

void HostWindow::SetTitle(std::string_view title)
{
    peer_->frame->setWindowTitle(QtText(title));
}

// Hands the drag of the bottom right corner to the window system. The new sizes come back through
// the frame's resize event. Without a native window nothing happens.
void HostWindow::StartSystemResize()
{
    if (QWindow* handle = peer_->frame->windowHandle()) {
        handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    }
}

void HostWindow::PaintSizeGrip(const ToolboxRect& square)
{
    Peer& peer = *peer_;
    const QRect area(square.left, square.top, square.right - square.left, square.bottom - square.top);
    {
        // The style paints straight into the image and so bypasses the drawing device, its clip
        // and its marking. The area is therefore marked dirty by hand below.
        QPainter painter(&ImageOf(peer.image));
        painter.fillRect(area, ToQColor(peer.background));
        QStyleOption option;
        option.initFrom(peer.client);
        option.rect = area;
        peer.client->style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, peer.client);
    }
    HostWindowAccess::MarkDirty(*this, {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
}

QWidget* FrameWidgetOf(HostWindow& window)
{
    return window.peer().frame;
}

QWidget* ClientWidgetOf(HostWindow& window)
{
    return window.peer().client;
}

QImage& BackingImageOf(HostWindow& window)
{
    return ImageOf(window.peer().image);
}

// Takes over the new bar, which becomes a child of the frame, and deletes the old one; the bar
// already set must not be passed again. The content rectangle is read before the change and set
// again after it, so the content stays in place and the frame makes room for the bar.
void SetMenuBarWidget(HostWindow& window, QWidget* menuBar)
{
    const DeviceRect content = window.ContentRectOnScreen();
    HostWindow::Peer& peer = window.peer();
    delete peer.menuBar;
    peer.menuBar = menuBar;
    if (menuBar != nullptr) {
        menuBar->setParent(peer.frame);
        menuBar->setVisible(peer.menuBarShown);
    }
    window.SetContentRect(content);
}

// Climbs from the widget through its parents, beyond window borders too, so a dialog whose parent
// is in a host window is found to belong to that host.
HostWindow* HostOfWidget(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        for (HostWindow* window : Registry()) {
            if (window->peer().frame == widget) {
                return window;
            }
        }
    }
    return nullptr;
}

// Unlike HostOfWidget, this does not count separate windows: the widget's top-level must itself be
// the host's frame, so a child dialog gives null.
HostWindow* HostOfOwnWindow(const QWidget* widget)
{
    if (widget == nullptr) {
        return nullptr;
    }
    QWidget* top = widget->window();
    HostWindow* host = HostOfWidget(top);
    return host != nullptr && FrameWidgetOf(*host) == top ? host : nullptr;
}

HostWindow* WindowBeingSystemActivated()
{
    return gSystemActivated;
}

HostWindow* HostUnderMouse()
{
    return gUnderMouse;
}

HostWindow* HostTakingMouseDown()
{
    return gMouseDown;
}

// Null for the serial of a destroyed window, which callers have to expect.
HostWindow* HostOfSerial(std::uint64_t serial)
{
    for (HostWindow* window : Registry()) {
        if (window->peer().serial == serial) {
            return window;
        }
    }
    return nullptr;
}

const std::vector<HostWindow*>& AllHostWindows()
{
    return Registry();
}

// Null for a port that belongs to no window; the coordinate conversions below then work with the
// port's origin alone.
HostWindow* HostOfPort(const Port* port)
{
    for (HostWindow* window : Registry()) {
        if (window->GetPort() == port) {
            return window;
        }
    }
    return nullptr;
}

// The list runs from front to back, so the first hit is the topmost window. Frames count with
// their expected margins, and the right and bottom edges are exclusive: a point at x equal to
// frame.right is outside.
HostWindow* FindHostWindowAt(DevicePoint screenPoint)
{
    for (HostWindow* window : CurrentWindowSystem().StackingList()) {
        const DeviceRect frame = window->FrameRectOnScreen();
        if (screenPoint.x >= frame.left && screenPoint.x < frame.right && screenPoint.y >= frame.top && screenPoint.y < frame.bottom) {
            return window;
        }
    }
    return nullptr;
}

HostWindow* FrontHostWindow()
{
    const std::vector<HostWindow*> stack = CurrentWindowSystem().StackingList();
    return stack.empty() ? nullptr : stack.front();
}

HostWindow* ActiveHostWindow()
{
    return CurrentWindowSystem().ActiveWindow();
}

// First the port's origin is taken off, then the window's screen position is added. With
// bounds.left at -10 and the content at x 100, local 5 becomes 15 and then 115. A null port gives
// the point back unchanged, and the result is held to 16 bits.
ToolboxPoint LocalToGlobal(const Port* port, ToolboxPoint local)
{
    if (port == nullptr) {
        return local;
    }
    DevicePoint point {local.h - port->bounds.left, local.v - port->bounds.top};
    if (const HostWindow* window = HostOfPort(port)) {
        point = window->PortToGlobal(point);
    }
    return ToToolboxPoint(point);
}

// The steps of LocalToGlobal in reverse: 115 becomes 15 in the window and then 5 with an origin of
// -10.
ToolboxPoint GlobalToLocal(const Port* port, ToolboxPoint global)
{
    if (port == nullptr) {
        return global;
    }
    DevicePoint point {global.h, global.v};
    if (const HostWindow* window = HostOfPort(port)) {
        point = window->GlobalToPort(point);
    }
    return ToToolboxPoint({point.x + port->bounds.left, point.y + port->bounds.top});
}

// For changes under a resting pointer, where no input event is at hand: a null event is made up
// from the present time, mouse position and held modifiers.
void ReadjustCursorUnderPointer()
{
    ToolboxEvent event;
    event.kind = kNullEvent;
    event.time = Ticks();
    event.where = GlobalMousePosition();
    event.modifiers = HeldModifiers();
    HostWindowAccess::ReadjustCursor(event);
}

} // namespace platform
