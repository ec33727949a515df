#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/native_child.h"

namespace platform {

struct NativeChild::Peer {
    QPointer<QWidget> widget;
};

// Makes the widget a child of the window's client area, hidden and parked
// until its pane gives it a frame, and answers its handle.
std::unique_ptr<NativeChild> AdoptNativeChild(HostWindow& window, QWidget* widget);
QWidget* WidgetOf(NativeChild& child);

} // namespace platform
