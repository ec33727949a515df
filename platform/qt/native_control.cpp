/*
 * Builds Qt buttons, check boxes, radio buttons, scroll bars and popups for a pane, and passes
 * what the user does to the pane's client. MakeNativeControl creates one shared link, MakeWidget
 * wires the widget's handlers to it, and the NativeChild keeps it too, so clearing the client in
 * one place silences the handlers. The client, not Qt, decides the outcome: check marks change
 * only through SetControlChecked, and a scroll bar returns to the position last stored by
 * SetScrollBarPosition. The setters act on the widget found through WidgetOf and do nothing when
 * it is gone or of another kind.
 */
#include "platform/native_control.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/qt/drawing_internal.h"
#include "platform/qt/fonts_qt.h"
#include "platform/host_guard.h"
#include "platform/qt/native_child_qt.h"
#include "platform/qt/native_popup_qt.h"
#include "platform/qt/wheel_lines.h"

namespace platform {

namespace {

// A push button that leaves Return and Enter to its window, even as the
// default button: the dialog presses its default button itself.
class WindowKeysPushButton final : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ignoring the event lets Qt pass it on to the parent widget; the base class would click
        // the button if it were the default.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// Check boxes and radio buttons whose check mark only the program sets.
class ManualCheckBox final : public QCheckBox {
protected:
    // Qt calls this on a click to flip the mark. Left empty, the click still emits clicked, and
    // the mark waits for SetControlChecked.
    void nextCheckState() override {}
};

class ManualRadioButton final : public QRadioButton {
protected:
    void nextCheckState() override {}
};

void ReportScrollAction(QScrollBar* bar, const std::shared_ptr<NativeControlLink>& link, ScrollBarPart part,
                        bool restore);

// A scroll bar that reports a mouse release anywhere on it, after its own
// handling of the release (which lets the thumb go first), and the wheel as
// clicks in its arrows, one a line (a vertical wheel turns a horizontal bar
// too).
class ScrollBarWidget final : public QScrollBar {
public:
    ScrollBarWidget(Qt::Orientation orientation, std::shared_ptr<NativeControlLink> link)
        : QScrollBar(orientation), link_(std::move(link))
    {
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // Accepted even when no full line results, so the parent does not scroll as well.
        event->accept();
        const QPoint lines = wheel_.Take(*event);
        // A horizontal bar prefers sideways movement and falls back to the vertical one. Lines of
        // (0, 3) give 3, which becomes three kLineDown reports.
        const int along = orientation() == Qt::Vertical || lines.x() == 0 ? lines.y() : lines.x();
        // A local copy keeps the link alive through the client calls, and the loop stops as soon
        // as one of them clears the client.
        const std::shared_ptr<NativeControlLink> link = link_;
        for (int line = 0; line < std::abs(along) && link->client != nullptr; ++line) {
            ReportScrollAction(this, link, along < 0 ? ScrollBarPart::kLineUp : ScrollBarPart::kLineDown, true);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base class emits sliderReleased here, so after a drag the client hears kThumbRelease
        // before kMouseRelease.
        QScrollBar::mouseReleaseEvent(event);
        const std::shared_ptr<NativeControlLink> link = link_;
        GuardedCall("scroll bar release", [&] {
            if (link->client != nullptr) {
                link->client->NativeScrollBarAction(ScrollBarPart::kMouseRelease, link->position);
            }
        });
    }

private:
    std::shared_ptr<NativeControlLink> link_;
    WheelLines wheel_;
};

// Null when the widget is gone or is not a button, which callers must check.
QAbstractButton* ButtonOf(NativeChild& control)
{
    return qobject_cast<QAbstractButton*>(WidgetOf(control));
}

QScrollBar* ScrollBarOf(NativeChild& control)
{
    return qobject_cast<QScrollBar*>(WidgetOf(control));
}

void WireButton(QAbstractButton* button, const std::shared_ptr<NativeControlLink>& link)
{
    button->setFocusPolicy(Qt::ClickFocus);
    // The handler owns a share of the link, so the link stays valid for as long as the widget can
    // still emit clicked.
    QObject::connect(button, &QAbstractButton::clicked, button, [link] {
        GuardedCall("control click", [&] {
            if (link->client != nullptr) {
                link->client->NativeControlClicked();
            }
        });
    });
}

// Tells the client what the user did, then shows the position the client
// decided, whatever Qt computed. Putting the bar back reports nothing.
void ReportScrollAction(QScrollBar* bar, const std::shared_ptr<NativeControlLink>& link, ScrollBarPart part,
                        bool restore)
{
    // During actionTriggered Qt has already moved the slider position but not yet the value. From
    // 10 with a step of 1, line down reports 11; if the client then stores 13, the bar is put at
    // 13 and Qt takes that as the new value.
    const int position = bar->sliderPosition();
    GuardedCall("scroll bar action", [&] {
        if (link->client != nullptr) {
            link->client->NativeScrollBarAction(part, position);
        }
    });
    // The client is tested again because the call above may have detached it; then the bar is left
    // as it is.
    if (restore && link->client != nullptr) {
        // Outside an action, setSliderPosition triggers a SliderMove of its own, which unblocked
        // would come back to the client as a kThumbRelease.
        const QSignalBlocker blocker(bar);
        bar->setSliderPosition(link->position);
    }
}

// Line and page steps, thumb drags and the thumb's release go to the client.
// While the thumb is dragged it follows the mouse; every other action ends
// with the bar at the client's position. A move without the thumb held
// counts as a thumb let go there.
void WireScrollBar(QScrollBar* bar, const std::shared_ptr<NativeControlLink>& link)
{
    // Clicking the bar leaves the keyboard focus where it was.
    bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, link](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: ReportScrollAction(bar, link, ScrollBarPart::kLineUp, true); break;
        case QAbstractSlider::SliderSingleStepAdd: ReportScrollAction(bar, link, ScrollBarPart::kLineDown, true); break;
        case QAbstractSlider::SliderPageStepSub: ReportScrollAction(bar, link, ScrollBarPart::kPageUp, true); break;
        case QAbstractSlider::SliderPageStepAdd: ReportScrollAction(bar, link, ScrollBarPart::kPageDown, true); break;
        case QAbstractSlider::SliderMove:
            if (bar->isSliderDown()) {
                ReportScrollAction(bar, link, ScrollBarPart::kThumbTrack, false);
            } else {
                ReportScrollAction(bar, link, ScrollBarPart::kThumbRelease, true);
            }
            break;
        default: break;
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [bar, link] { ReportScrollAction(bar, link, ScrollBarPart::kThumbRelease, true); });
}

QWidget* MakeWidget(NativeControlKind kind, const std::shared_ptr<NativeControlLink>& link)
{
    switch (kind) {
    case NativeControlKind::kPushButton: {
        auto* button = new WindowKeysPushButton;
        // Keeps Qt from making the button the default just because it has the focus;
        // SetControlDefault decides that.
        button->setAutoDefault(false);
        WireButton(button, link);
        return button;
    }
    case NativeControlKind::kCheckBox: {
        auto* box = new ManualCheckBox;
        WireButton(box, link);
        return box;
    }
    case NativeControlKind::kRadioButton: {
        auto* radio = new ManualRadioButton;
        // With Qt's exclusivity on, checking one radio button would uncheck its siblings under the
        // same parent, and the checked one could not be cleared.
        radio->setAutoExclusive(false);
        WireButton(radio, link);
        return radio;
    }
    case NativeControlKind::kHorizontalScrollBar:
    case NativeControlKind::kVerticalScrollBar: {
        auto* bar = new ScrollBarWidget(kind == NativeControlKind::kVerticalScrollBar ? Qt::Vertical : Qt::Horizontal,
                                        link);
        WireScrollBar(bar, link);
        return bar;
    }
    case NativeControlKind::kPopup:
        return MakePopupWidget(link);
    }
    // A kind outside the cases gets a bare widget, so the caller has one to adopt in any case.
    return new QWidget;
}

} // namespace

std::unique_ptr<NativeChild> MakeNativeControl(HostWindow& window, NativeControlKind kind, std::string_view title,
                                               FontHandle font, NativeControlClient* client)
{
    auto link = std::make_shared<NativeControlLink>();
    link->client = client;
    QWidget* widget = MakeWidget(kind, link);
    // A new control starts disabled and takes no input until SetEnabled is called.
    widget->setEnabled(false);
    if (font != nullptr) {
        widget->setFont(QtFontOf(font));
    }
    std::unique_ptr<NativeChild> child = AdoptNativeChild(window, widget);
    // The peer must hold the same link as the handlers, since DetachNativeControl and the
    // NativeChild destructor reach the client through it.
    child->peer().control = std::move(link);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(TextForFont(font, title));
    }
    return child;
}

// Silences the handlers while the widget stays in place; later clicks and scrolls find a null
// client and report nothing.
void DetachNativeControl(NativeChild& control)
{
    if (control.peer().control) {
        control.peer().control->client = nullptr;
    }
}

void SetControlPressed(NativeChild& control, bool pressed)
{
    if (QAbstractButton* button = ButtonOf(control)) {
        button->setDown(pressed);
    }
}

bool IsControlPressed(NativeChild& control)
{
    const QAbstractButton* button = ButtonOf(control);
    return button != nullptr && button->isDown();
}

void SetControlChecked(NativeChild& control, bool checked)
{
    if (QAbstractButton* button = ButtonOf(control)) {
        // setChecked has no effect on a button that is not checkable, as a push button is at
        // first. Neither call emits clicked, so the client is not told of its own change.
        button->setCheckable(true);
        button->setChecked(checked);
    }
}

void SetControlDefault(NativeChild& control, bool isDefault)
{
    // Only push buttons can be a default, so the cast leaves check boxes and radio buttons out.
    if (auto* button = qobject_cast<QPushButton*>(WidgetOf(control))) {
        button->setDefault(isDefault);
    }
}

void FocusControl(NativeChild& control)
{
    if (QWidget* widget = WidgetOf(control)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void SetScrollBarRange(NativeChild& control, std::int32_t minimum, std::int32_t maximum)
{
    if (QScrollBar* bar = ScrollBarOf(control)) {
        // Qt pulls the value into the new range, and the blocker keeps that change silent. The
        // position stored in the link is not touched here.
        const QSignalBlocker blocker(bar);
        bar->setRange(minimum, maximum);
    }
}

// The link is updated as well as the bar because ReportScrollAction restores from it: a client
// that wants to move calls this from within NativeScrollBarAction. The link keeps the position as
// given, while Qt limits the bar's value to its range.
void SetScrollBarPosition(NativeChild& control, std::int32_t position)
{
    if (control.peer().control) {
        control.peer().control->position = position;
    }
    if (QScrollBar* bar = ScrollBarOf(control)) {
        const QSignalBlocker blocker(bar);
        bar->setValue(position);
    }
}

void SetScrollBarPageStep(NativeChild& control, std::int32_t pageStep)
{
    if (QScrollBar* bar = ScrollBarOf(control)) {
        bar->setPageStep(pageStep);
    }
}

ScrollBarState GetScrollBarState(NativeChild& control)
{
    ScrollBarState state;
    if (const QScrollBar* bar = ScrollBarOf(control)) {
        // The slider position rather than the value, so a call from within an action already sees
        // where the action moved the thumb.
        state = {bar->minimum(), bar->maximum(), bar->sliderPosition(), bar->pageStep()};
    }
    return state;
}

} // namespace platform
