#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/native_child.h"

namespace platform {

class NativeControlClient;

// The guarded link from a native control's widget back to its pane. The
// widget's signal handlers share it; the pane clears the client before it
// dies, and the handlers check it after every call into the pane.
struct NativeControlLink {
    NativeControlClient* client = nullptr;
    // The scroll position the pane decided last.
    int position = 0;
};

struct NativeChild::Peer {
    QPointer<QWidget> widget;
    std::shared_ptr<NativeControlLink> control;   // native controls only
};

// Makes the widget a child of the window's client area, hidden and parked
// until its pane gives it a frame, and answers its handle.
std::unique_ptr<NativeChild> AdoptNativeChild(HostWindow& window, QWidget* widget);
QWidget* WidgetOf(NativeChild& child);

} // namespace platform
