#pragma once

#include <QWidget>

#include <memory>

namespace platform {

struct NativeControlLink;

// The widget of a popup (see native_popup.h), wired to the link.
QWidget* MakePopupWidget(const std::shared_ptr<NativeControlLink>& link);

} // namespace platform
