/*
 * Builds Qt buttons and scroll bars as native children and passes what the user does with them to
 * a NativeControlClient. The signal handlers and the child's peer share one NativeControlLink,
 * which holds the client and the scroll position the program last set. Handlers look up the client
 * at each event, so DetachNativeControl silences them by clearing it. The functions for buttons
 * and scroll bars find the widget by a cast and do nothing for a child of another kind.
 */
#include "platform/native_control.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/drawing_internal.h"
#include "platform/fonts_qt.h"
#include "platform/host_guard.h"
#include "platform/native_child_qt.h"

namespace platform {

namespace {

// Check boxes and radio buttons whose check mark only the program sets.
class ManualCheckBox final : public QCheckBox {
protected:
    // Qt calls this on a click to toggle the mark. The click is still reported, and the mark
    // changes through SetControlChecked.
    void nextCheckState() override {}
};

class ManualRadioButton final : public QRadioButton {
protected:
    void nextCheckState() override {}
};

// Reports a mouse release anywhere on a scroll bar.
class ReleaseWatcher final : public QObject {
public:
    ReleaseWatcher(QObject* parent, std::shared_ptr<NativeControlLink> link) : QObject(parent), link_(std::move(link)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The local copy keeps the link alive through the call, whatever the client does with
            // the control there.
            const std::shared_ptr<NativeControlLink> link = link_;
            GuardedCall("scroll bar release", [&] {
                if (link->client != nullptr) {
                    link->client->NativeScrollBarAction(ScrollBarPart::kMouseRelease, link->position);
                }
            });
        }
        // The base class answers false, so the bar still gets the release and ends its own press.
        return QObject::eventFilter(watched, event);
    }

private:
    std::shared_ptr<NativeControlLink> link_;
};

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
    // Takes the focus on a click but is left out of the Tab order.
    button->setFocusPolicy(Qt::ClickFocus);
    // The button is also the connection's context, so the connection ends with it; the captured
    // pointer keeps the link alive until then.
    QObject::connect(button, &QAbstractButton::clicked, button, [link] {
        GuardedCall("control click", [&] {
            if (link->client != nullptr) {
                link->client->NativeControlClicked();
            }
        });
    });
}

// Line and page actions go to the client; the bar then shows the position
// the client decided, whatever Qt computed.
void WireScrollBar(QScrollBar* bar, const std::shared_ptr<NativeControlLink>& link)
{
    bar->setFocusPolicy(Qt::NoFocus);
    // Qt emits this after moving the slider position but before taking it over as the value, so a
    // handler can still change the outcome. With the bar at 10, a line down arrives with 11; if
    // the client stays at 10, setting 10 below keeps the bar there.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, link](int action) {
        ScrollBarPart part {};
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: part = ScrollBarPart::kLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: part = ScrollBarPart::kLineDown; break;
        case QAbstractSlider::SliderPageStepSub: part = ScrollBarPart::kPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: part = ScrollBarPart::kPageDown; break;
        case QAbstractSlider::SliderMove: part = ScrollBarPart::kThumbTrack; break;
        // Other actions, such as a jump to either end, are not reported and keep Qt's own result.
        default: return;
        }
        // Read before the client runs, since it may move the bar during the call.
        const int position = bar->sliderPosition();
        GuardedCall("scroll bar action", [&] {
            if (link->client != nullptr) {
                link->client->NativeScrollBarAction(part, position);
            }
        });
        // The client is tested again because the call may have detached it. Thumb tracking is left
        // out, so the thumb keeps following the mouse.
        if (link->client != nullptr && part != ScrollBarPart::kThumbTrack) {
            bar->setSliderPosition(link->position);
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, link] {
        const int position = bar->sliderPosition();
        GuardedCall("scroll bar thumb", [&] {
            if (link->client != nullptr) {
                link->client->NativeScrollBarAction(ScrollBarPart::kThumbRelease, position);
            }
        });
        if (link->client != nullptr) {
            // Once the drag ends the client's position counts: a thumb dropped at 57 goes to 50 if
            // the client settled on 50.
            bar->setSliderPosition(link->position);
        }
    });
    // The bar is the watcher's parent and deletes it.
    bar->installEventFilter(new ReleaseWatcher(bar, link));
}

QWidget* MakeWidget(NativeControlKind kind, const std::shared_ptr<NativeControlLink>& link)
{
    switch (kind) {
    case NativeControlKind::kPushButton: {
        auto* button = new QPushButton;
        // Otherwise a button in a dialog could become the default by gaining focus; here
        // SetControlDefault decides.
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
        // Qt would otherwise uncheck the other radio buttons of the same parent, and the program
        // sets each mark itself.
        radio->setAutoExclusive(false);
        WireButton(radio, link);
        return radio;
    }
    case NativeControlKind::kHorizontalScrollBar:
    case NativeControlKind::kVerticalScrollBar: {
        auto* bar = new QScrollBar(kind == NativeControlKind::kVerticalScrollBar ? Qt::Vertical : Qt::Horizontal);
        WireScrollBar(bar, link);
        return bar;
    }
    }
    // Reached only by a kind outside the cases above; an inert widget lets MakeNativeControl carry
    // on without a null check.
    return new QWidget;
}

} // namespace

std::unique_ptr<NativeChild> MakeNativeControl(HostWindow& window, NativeControlKind kind, std::string_view title,
                                               FontHandle font, NativeControlClient* client)
{
    // Made before the widget, because the handlers capture it while the widget is being built.
    auto link = std::make_shared<NativeControlLink>();
    link->client = client;
    QWidget* widget = MakeWidget(kind, link);
    // A new control takes no input until it is enabled through its handle.
    widget->setEnabled(false);
    if (font != nullptr) {
        widget->setFont(QtFontOf(font));
    }
    std::unique_ptr<NativeChild> child = AdoptNativeChild(window, widget);
    // The peer gets the same link the handlers hold, which is how detaching and setting the
    // position reach them.
    child->peer().control = std::move(link);
    // Scroll bars fail this cast, so their title is ignored.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(TextForFont(font, title));
    }
    return child;
}

// Must be called before the client is destroyed: the link holds a bare pointer, and the widget can
// outlive its handle for a while.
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
        // Qt ignores setChecked on a button that is not checkable, which is how push buttons
        // start.
        button->setCheckable(true);
        button->setChecked(checked);
    }
}

bool IsControlChecked(NativeChild& control)
{
    const QAbstractButton* button = ButtonOf(control);
    return button != nullptr && button->isChecked();
}

void SetControlDefault(NativeChild& control, bool isDefault)
{
    if (auto* button = qobject_cast<QPushButton*>(WidgetOf(control))) {
        button->setDefault(isDefault);
    }
}

bool IsControlDefault(NativeChild& control)
{
    const auto* button = qobject_cast<QPushButton*>(WidgetOf(control));
    return button != nullptr && button->isDefault();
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
        // A narrower range can force a new value, and the blocker keeps that from being signalled.
        // The link is not changed: with 80 set, a maximum of 50 moves the bar to 50 while the link
        // keeps 80 until SetScrollBarPosition.
        const QSignalBlocker blocker(bar);
        bar->setRange(minimum, maximum);
    }
}

void SetScrollBarPosition(NativeChild& control, std::int32_t position)
{
    if (control.peer().control) {
        // This is the position the handlers return the bar to after an action, so a client answers
        // a scroll by calling this function. It is stored as given, while the bar limits its value
        // to its range.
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
        // sliderPosition is where the thumb stands, which during an action may already differ from
        // the bar's value.
        state = {bar->minimum(), bar->maximum(), bar->sliderPosition(), bar->pageStep()};
    }
    return state;
}

} // namespace platform
