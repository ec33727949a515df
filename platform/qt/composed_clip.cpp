#include "platform/qt/drawing_internal.h"

namespace platform {

const QRegion& ComposedClip::Of(const DeviceState& state, const QRect& whole)
{
    const Port* port = CurrentPort();
    const Region* clip = port != nullptr ? port->clipRegion : nullptr;
    const Region* visible = port != nullptr ? port->visibleRegion : nullptr;
    if (valid_ && whole == whole_ && state.clipSerial == deviceClipSerial_ && port == port_ && clip == portClip_
        && visible == portVisible_ && (clip == nullptr || clip->serial == portClipSerial_)
        && (visible == nullptr || visible->serial == portVisibleSerial_) && (port == nullptr || port->bounds == portBounds_)) {
        return area_;
    }
    QRegion area = state.clipWhole ? QRegion(whole) : state.clip.intersected(whole);
    if (port != nullptr) {
        QRegion local = clip != nullptr ? clip->area : QRegion(whole);
        if (visible != nullptr) {
            local &= visible->area;
        }
        local.translate(-port->bounds.left, -port->bounds.top);
        area &= local;
    }
    area_ = area;
    serial_ = NextRegionSerial();
    valid_ = true;
    whole_ = whole;
    deviceClipSerial_ = state.clipSerial;
    port_ = port;
    portClip_ = clip;
    portVisible_ = visible;
    portClipSerial_ = clip != nullptr ? clip->serial : 0;
    portVisibleSerial_ = visible != nullptr ? visible->serial : 0;
    portBounds_ = port != nullptr ? port->bounds : ToolboxRect {};
    return area_;
}

} // namespace platform
