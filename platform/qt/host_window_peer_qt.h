#pragma once

#include <QCursor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/dirty_tracking_device.h"
#include "platform/host_window.h"
#include "platform/image_device.h"

namespace platform {

class HostFrameWidget;
class HostClientWidget;

// The Qt side of a host window. The widgets hold a back pointer to the host
// that the host's destructor cuts; they are then released with deleteLater.
struct HostWindow::Peer {
    Peer(std::int32_t width, std::int32_t height, DirtyTrackingDevice::Marker marker);

    std::uint64_t serial = 0;          // the input token of the window
    HostFrameWidget* frame = nullptr;  // owns the client widget and menu bar
    HostClientWidget* client = nullptr;
    QWidget* menuBar = nullptr;
    bool menuBarShown = true;
    ImageDevice image;
    DirtyTrackingDevice device;
    DeviceColour background = 0;
    QRegion invalid;
    QRegion dirty;
    bool inPaintEvent = false;
    std::optional<FrameMargins> marginsOverride;
    // False once the host is destroyed; kept by callers across client calls.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Sizes of the top-level widget allowed by the framework.
    QSize minimum {0, 0};
    QSize maximum {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

// Registry of the widgets' hosts, for the input dispatcher and cursors.
HostWindow* HostOfSerial(std::uint64_t serial);
// The cursor set last (SetCursor), applied to windows as the mouse meets them.
const QCursor& CurrentQtCursor();

} // namespace platform
