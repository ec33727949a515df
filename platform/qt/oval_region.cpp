/*
 * Sets a region to the ellipse that fills a rectangle, replacing what it held; a rectangle without
 * width or height empties it.
 */
#include <QRect>
#include <QRegion>

#include "platform/regions.h"
#include "platform/qt/regions_qt.h"

namespace platform {

void SetOvalRegion(RegionHandle region, const ToolboxRect& rect)
{
    QRegion& area = QtRegionOf(region);
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        area = QRegion();
        return;
    }
    area = QRegion(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), QRegion::Ellipse);
}

} // namespace platform
