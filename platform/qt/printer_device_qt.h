#pragma once

#include <QPainter>

#include "platform/printer_device.h"

namespace platform {

// A device drawing through an active painter (a printer's, or any other
// paint device's) on a page of the given size in device pixels. The painter
// must outlive the device.
std::unique_ptr<PrinterDevice> MakePrinterDevice(QPainter& painter, std::int32_t width, std::int32_t height);

} // namespace platform
