#pragma once

#include <QImage>

#include <cstdint>

#include "platform/memory.h"
#include "platform/resource_manager.h"

// The colour icon of the current resource files, decoded; a null image when
// there is none.
inline QImage IconImage(std::int16_t id)
{
    const platform::Handle icon = platform::LookUpResource(platform::MakeFourCC("cicn"), id);
    if (icon == nullptr) {
        return {};
    }
    return QImage::fromData(reinterpret_cast<const uchar*>(*icon), static_cast<int>(platform::HandleSize(icon)))
            .convertToFormat(QImage::Format_ARGB32);
}
