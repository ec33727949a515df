/*
 * Turns Tab presses in modal host windows into focus moves by means of an application-wide event
 * filter. The filter looks up the modal client area around the receiver and passes it to
 * FocusNextTabStop, which collects the stops from the client's children anew on each press. No
 * list is kept between presses, so widgets that come, go or are disabled need no upkeep here.
 */
#include "platform/qt/tab_traversal_qt.h"

#include <QKeyEvent>

#include <algorithm>
#include <vector>

#include "platform/qt/application_filter_qt.h"
#include "platform/qt/host_window_qt.h"

namespace platform {

namespace {

// Tab with any of these is a chord for someone else.
constexpr Qt::KeyboardModifiers kChordModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

std::vector<QWidget*> TabStopsOf(const QWidget& client)
{
    std::vector<QWidget*> stops;
    for (QObject* child : client.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && IsTabStop(client, *widget)) {
            stops.push_back(widget);
        }
    }
    return stops;
}

// The client area of the modal host window that holds the widget; null for
// any other widget.
QWidget* ModalClientOf(const QObject* receiver)
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (widget == nullptr) {
        return nullptr;
    }
    QWidget* top = widget->window();
    HostWindow* host = HostOfWidget(top);
    if (host == nullptr || FrameWidgetOf(*host) != top || host->Layer() != WindowLayer::Modal) {
        return nullptr;
    }
    return ClientWidgetOf(*host);
}

class TabTraversalFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = *static_cast<const QKeyEvent*>(event);
        if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) || (key.modifiers() & kChordModifiers)) {
            return false;
        }
        QWidget* client = ModalClientOf(receiver);
        if (client == nullptr) {
            return false;
        }
        // Shift-Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; both mean
        // backwards.
        FocusNextTabStop(*client, key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier));
        // The press is consumed even when FocusNextTabStop found no stop and moved nothing.
        return true;
    }
};

} // namespace

void InstallTabTraversal()
{
    InstallApplicationFilter<TabTraversalFilter>();
}

bool IsTabStop(const QWidget& client, const QWidget& widget)
{
    // isVisibleTo asks whether the widget would show once the client area does, so stops are also
    // found while the window itself is still hidden.
    return widget.parentWidget() == &client && !widget.isWindow() && (widget.focusPolicy() & Qt::ClickFocus) != 0
        && widget.isVisibleTo(&client) && widget.isEnabled();
}

bool FocusNextTabStop(QWidget& client, bool backwards)
{
    const std::vector<QWidget*> stops = TabStopsOf(client);
    if (stops.empty()) {
        return false;
    }
    // The stop holding the focus, itself or through a child of its own.
    const QWidget* focus = client.window()->focusWidget();
    // Climbs from the focused widget to the direct child of the client area that holds it, since
    // only direct children are in the list. It ends at the client area or at null when no child
    // holds the focus, and the search below then yields count.
    while (focus != nullptr && focus->parentWidget() != &client && focus != &client) {
        focus = focus->parentWidget();
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = std::find(stops.begin(), stops.end(), focus) - stops.begin();
    if (index == count) {
        // Starts one step short of the wanted end, so the step below lands on it: with 3 stops,
        // backwards goes from 0 to (0 + 2) % 3 = 2, forwards from 2 to 3 % 3 = 0.
        index = backwards ? 0 : count - 1;
    }
    index = backwards ? (index + count - 1) % count : (index + 1) % count;
    stops[static_cast<std::size_t>(index)]->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

} // namespace platform
