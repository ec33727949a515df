#include "palettes/surface_map_pane.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "palettes/location_messages.h"
#include "platform/bitmap.h"
#include "platform/resource_manager.h"

namespace {

constexpr std::int16_t kSurfaceMapMarkerRadius = 4;
constexpr std::int16_t kSurfaceMapRingPen = 2;
constexpr std::int16_t kSurfaceMapHelpItem = 9;
constexpr std::int16_t kSurfaceMapHalfTurn = 180;
constexpr std::int16_t kSurfaceMapQuarterTurn = 90;
constexpr TRGBColour kSurfaceMapFrameColour {0, 0, 0};
constexpr TRGBColour kSurfaceMapRingColour {0xFFFF, 0, 0};
// Drawn exclusive-or, white inverts the pixels under the dragged ring.
constexpr TRGBColour kSurfaceMapDragColour {0xFFFF, 0xFFFF, 0xFFFF};

// Makes the resource file current again that was current when it was made.
class SurfaceMapFileGuard {
public:
    SurfaceMapFileGuard() : file_(platform::CurrentResourceFile()) {}
    SurfaceMapFileGuard(const SurfaceMapFileGuard&) = delete;
    SurfaceMapFileGuard& operator=(const SurfaceMapFileGuard&) = delete;
    ~SurfaceMapFileGuard()
    {
        if (file_ > 0) {
            platform::UseResourceFile(file_);
        }
    }

private:
    platform::FileRef file_;
};

// The maps scaled so far, by the picture they come from (its id and the
// files its record names): a map is decoded and scaled once in the
// program's life, not at every opening of a panel or change of body.
using SurfaceMapKey = std::array<std::int32_t, 4>;
std::map<SurfaceMapKey, platform::PictureOwner>& ScaledSurfaceMaps()
{
    static std::map<SurfaceMapKey, platform::PictureOwner> maps;
    return maps;
}

platform::ToolboxRect SurfaceMapRingAround(platform::ToolboxPoint centre)
{
    return {static_cast<std::int16_t>(centre.v - kSurfaceMapMarkerRadius), static_cast<std::int16_t>(centre.h - kSurfaceMapMarkerRadius),
            static_cast<std::int16_t>(centre.v + kSurfaceMapMarkerRadius), static_cast<std::int16_t>(centre.h + kSurfaceMapMarkerRadius)};
}

void FrameSurfaceMapRing(const platform::ToolboxRect& rect)
{
    gDrawContext.SetPenSize(kSurfaceMapRingPen, kSurfaceMapRingPen);
    gDrawContext.FrameOval(rect);
    gDrawContext.ResetPen();
}

} // namespace

platform::PictureHandle FindSurfaceMapPicture(const TSolarBodyRecord& record, MapPictureLoader load)
{
    const SurfaceMapFileGuard guard;
    const std::int32_t base = record.GetPictureId();
    const std::int32_t ids[] = {base, base + kSecondPictureOffset, base + kThirdPictureOffset};
    const std::int32_t files[] = {record.GetPrimaryPictureId(), record.GetSecondPictureId(),
                                  record.GetThirdPictureId()};
    for (std::size_t index = 0; index < std::size(ids); ++index) {
        const std::int32_t file = files[index];
        const std::int32_t id = ids[index];
        if (file <= 0 || id < INT16_MIN || id > INT16_MAX ||
            platform::ResourceFilePath(static_cast<platform::FileRef>(file)) == nullptr) {
            continue;
        }
        platform::UseResourceFile(static_cast<platform::FileRef>(file));
        const auto pictureId = static_cast<std::int16_t>(id);
        if (platform::LookUpResourceInCurrentFile(platform::kPictureResourceType, pictureId) == nullptr) {
            continue;
        }
        if (platform::PictureHandle picture = load(pictureId)) {
            return picture;
        }
    }
    return nullptr;
}

TSurfaceMapPane::TSurfaceMapPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

TSurfaceMapPane::TSurfaceMapPane(LStream& stream) : LView(stream) {}

TSurfaceMapPane::~TSurfaceMapPane() = default;

void TSurfaceMapPane::FinishCreateSelf()
{
    LView::FinishCreateSelf();
    SetHelpTextFromResource(kLocationHelpList, kSurfaceMapHelpItem);
}

platform::ToolboxRect TSurfaceMapPane::MarkerRect(double longitude, double latitude)
{
    const auto h = static_cast<std::int16_t>(std::trunc(longitude * kDegreesPerRadian) + kSurfaceMapHalfTurn);
    const auto v = static_cast<std::int16_t>(kSurfaceMapQuarterTurn - std::trunc(latitude * kDegreesPerRadian));
    return SurfaceMapRingAround({v, h});
}

platform::ToolboxRect TSurfaceMapPane::ComputeMarkerRect() const
{
    if (location_ == nullptr) {
        return {};
    }
    SphericalPosition position;
    location_->GetSurfacePosition(position);
    return MarkerRect(position.longitude, position.latitude);
}

platform::PictureHandle TSurfaceMapPane::MapPicture()
{
    const TSolarBodyRecord* record = location_->GetBodyRecord();
    if (record == nullptr) {
        return nullptr;
    }
    const SurfaceMapKey key {record->GetPictureId(), record->GetPrimaryPictureId(), record->GetSecondPictureId(),
                             record->GetThirdPictureId()};
    std::map<SurfaceMapKey, platform::PictureOwner>& maps = ScaledSurfaceMaps();
    auto found = maps.find(key);
    if (found == maps.end()) {
        const platform::PictureOwner full(FindSurfaceMapPicture(*record));
        platform::PictureOwner scaled(platform::ScaledPicture(full.Get(), kMapWidth, kMapHeight));
        found = maps.emplace(key, std::move(scaled)).first;
    }
    return found->second.Get();
}

void TSurfaceMapPane::DrawSelf()
{
    if (location_ == nullptr) {
        return;
    }
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    if (platform::PictureHandle picture = MapPicture()) {
        platform::DrawPicture(picture, frame);
    } else {
        gDrawContext.SetForeColor(location_->GetBodyColour());
        gDrawContext.PaintRect(frame);
    }
    gDrawContext.ResetPen();
    gDrawContext.SetForeColor(kSurfaceMapFrameColour);
    gDrawContext.FrameRect(frame);
    gDrawContext.SetForeColor(kSurfaceMapRingColour);
    markerRect_ = ComputeMarkerRect();
    FrameSurfaceMapRing(markerRect_);
}

std::unique_ptr<TSkyTracker> TSurfaceMapPane::MakeTracker(platform::ToolboxPoint anchor)
{
    return std::make_unique<TSurfaceMapTracker>(*location_, *this, anchor);
}

void TSurfaceMapPane::ClickSelf(const MouseDownRecord& record)
{
    if (location_ == nullptr) {
        return;
    }
    if (TSolarBodyRecord* body = location_->GetBodyRecord()) {
        location_->SetName(body->GetName());
    }
    struct TrackingScope {
        explicit TrackingScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~TrackingScope() { flag_ = false; }
        bool& flag_;
    };
    {
        const TrackingScope tracking(tracking_);
        FocusDraw();
        MakeTracker(record.localPoint)->Track();
    }
    // The drag's ring is gone with the drag: the map's own ring moves to
    // where it ended, as no listener tells the map of its own changes.
    MoveMarker();
    std::int32_t redrawNow = 0;
    BroadcastMessage(kMsgPanelLocationChanged, &redrawNow);
}

void TSurfaceMapPane::InvalidateMarker(const platform::ToolboxRect& marker)
{
    platform::ToolboxRect area {static_cast<std::int16_t>(marker.top - 1), static_cast<std::int16_t>(marker.left - 1),
                                static_cast<std::int16_t>(marker.bottom + 2),
                                static_cast<std::int16_t>(marker.right + 2)};
    LocalToPortRect(area);
    InvalPortRect(area);
}

void TSurfaceMapPane::ListenToMessage(std::int32_t message, void* /*param*/)
{
    if (message != kMsgPanelLocationChanged || tracking_ || location_ == nullptr) {
        return;
    }
    MoveMarker();
}

void TSurfaceMapPane::MoveMarker()
{
    FocusDraw();
    const platform::ToolboxRect marker = ComputeMarkerRect();
    InvalidateMarker(markerRect_);
    InvalidateMarker(marker);
    markerRect_ = marker;
}

// -- TSurfaceMapTracker --

TSurfaceMapTracker::TSurfaceMapTracker(TPlanetSurfaceLocation& location, TSurfaceMapPane& pane,
                                       platform::ToolboxPoint anchor)
    : TSkyTracker(pane, anchor), location_(location), mapPane_(pane)
{
}

void TSurfaceMapTracker::Begin()
{
    SetFeedbackColour();
    ApplyPoint(GetAnchor());
}

void TSurfaceMapTracker::Continue(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint point, bool moved)
{
    if (moved) {
        ApplyPoint(point);
    }
}

void TSurfaceMapTracker::DrawFeedback(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint point)
{
    FrameSurfaceMapRing(SurfaceMapRingAround(point));
}

void TSurfaceMapTracker::SetFeedbackColour()
{
    UseFeedbackColour(kSurfaceMapDragColour);
}

void TSurfaceMapTracker::ApplyPoint(platform::ToolboxPoint point)
{
    location_.SetLongitude((point.h - kSurfaceMapHalfTurn) * kRadiansPerDegree, true);
    location_.SetLatitude((kSurfaceMapQuarterTurn - point.v) * kRadiansPerDegree);
    std::int32_t redrawNow = 1;
    mapPane_.BroadcastMessage(kMsgPanelLocationChanged, &redrawNow);
    mapPane_.FocusDraw();
}
