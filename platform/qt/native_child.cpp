/*
 * Keeps one QWidget inside a host window's client area and shows it only while it is both wanted
 * and given a frame that fits. SetShown, SetFrame and TakeFocus record what is asked for, and
 * ApplyVisibility turns that state into what Qt shows. The widget is held through a QPointer, so
 * the methods look it up afresh and do nothing once Qt has destroyed it.
 */
#include "platform/native_child.h"

#include <QVariant>

#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/tool_tips.h"

namespace platform {

namespace {

// One below kLowestCoordinate, so a frame that passes the check never has its corner at the parked
// spot.
constexpr int kParkedPosition = -32768;
constexpr std::int64_t kLowestCoordinate = -32767;
constexpr std::int64_t kHighestCoordinate = 32766;

} // namespace

// The far edges are added in 64 bits, so a large left plus width cannot overflow before the test.
// With left 32000 and width 1000 the right edge is 33000, above 32766, and the frame does not fit.
bool FrameFitsSixteenBits(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    const auto fits = [](std::int64_t value) { return value >= kLowestCoordinate && value <= kHighestCoordinate; };
    return fits(left) && fits(top) && fits(static_cast<std::int64_t>(left) + width)
        && fits(static_cast<std::int64_t>(top) + height);
}

std::unique_ptr<NativeChild> MakeNativeChild(std::unique_ptr<NativeChild::Peer> peer)
{
    return std::unique_ptr<NativeChild>(new NativeChild(std::move(peer)));
}

std::unique_ptr<NativeChild> AdoptNativeChild(HostWindow& window, QWidget* widget)
{
    auto peer = std::make_unique<NativeChild::Peer>();
    peer->widget = widget;
    widget->setParent(ClientWidgetOf(window));
    widget->hide();
    widget->move(kParkedPosition, kParkedPosition);
    std::unique_ptr<NativeChild> child = MakeNativeChild(std::move(peer));
    return child;
}

QWidget* WidgetOf(NativeChild& child)
{
    return child.peer().widget.data();
}

NativeChild::NativeChild(std::unique_ptr<Peer> peer) : peer_(std::move(peer)), parked_(true) {}

NativeChild::~NativeChild()
{
    // The widget's handlers share this link and the widget outlives this destructor, so the client
    // is cleared first.
    if (peer_->control) {
        peer_->control->client = nullptr;
    }
    if (QWidget* widget = peer_->widget.data()) {
        widget->hide();
        // Deletion waits for the event loop, since the destructor may run inside one of the
        // widget's own signal handlers.
        widget->deleteLater();
    }
}

void NativeChild::ApplyVisibility()
{
    if (QWidget* widget = peer_->widget.data()) {
        widget->setVisible(shown_ && !parked_);
        if (focusWhenShown_ && !widget->isHidden()) {
            focusWhenShown_ = false;
            widget->setFocus(Qt::OtherFocusReason);
        }
    }
}

void NativeChild::TakeFocus()
{
    QWidget* widget = peer_->widget.data();
    if (widget == nullptr) {
        return;
    }
    // Qt keeps the focus of a hidden widget to itself: its window would not
    // name it as the focus widget once it is shown.
    focusWhenShown_ = widget->isHidden();
    if (!focusWhenShown_) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void NativeChild::SetFrame(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    QWidget* widget = peer_->widget.data();
    if (widget == nullptr) {
        return;
    }
    // Parking leaves shown_ alone, so the next frame that fits brings the widget back without
    // another SetShown.
    parked_ = !FrameFitsSixteenBits(left, top, width, height);
    if (parked_) {
        widget->hide();
        widget->move(kParkedPosition, kParkedPosition);
        return;
    }
    widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    ApplyVisibility();
}

void NativeChild::SetShown(bool shown)
{
    shown_ = shown;
    ApplyVisibility();
}

void NativeChild::SetEnabled(bool enabled)
{
    if (QWidget* widget = peer_->widget.data()) {
        widget->setEnabled(enabled);
    }
}

std::string NativeChild::Descriptor() const
{
    const QWidget* widget = peer_->widget.data();
    if (widget == nullptr) {
        return {};
    }
    // A widget with a text property, such as a button, answers that; one without, such as a scroll
    // bar, answers its window title. SetDescriptor chooses the same way, so the two agree.
    const QVariant text = widget->property("text");
    const QString value = text.isValid() ? text.toString() : widget->windowTitle();
    return ProgramText(value);
}

void NativeChild::SetDescriptor(std::string_view text)
{
    QWidget* widget = peer_->widget.data();
    if (widget == nullptr) {
        return;
    }
    if (widget->property("text").isValid()) {
        widget->setProperty("text", QtText(text));
    } else {
        widget->setWindowTitle(QtText(text));
    }
}

void NativeChild::SetToolTipText(std::string_view text)
{
    if (QWidget* widget = peer_->widget.data()) {
        widget->setToolTip(QtText(ShownToolTipText(text)));
    }
}

} // namespace platform
