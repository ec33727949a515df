#include "solarsystem/solar_body_selection.h"

#include <cmath>

#include "astro/core/vector3.h"
#include "astro/planet_database.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// Streams up to this version keep the body number in one signed byte.
constexpr std::int32_t kLastByteBodyNumberVersion = 2;
// The precision (radians) of a selected body's direction.
constexpr double kSelectionDirectionPrecision = 1e-7;
// The part of the view's width a magnified body fills, and its most pixels.
constexpr double kMagnifiedWidthShare = 0.3;
constexpr double kMostMagnifiedPixels = 130.0;
// The body shown at half that size when magnified.
constexpr std::int32_t kHalfMagnifiedBody = 17;
// Beyond this scale the magnified scale is held at kLargestMagnifiedScale.
constexpr double kMagnifiedScaleBound = 71582788.0;
constexpr double kLargestMagnifiedScale = 71582783.0;

std::int16_t SelectionKindOf(const TSolarBodyRecord* record)
{
    return record != nullptr ? static_cast<std::int16_t>(record->GetBodyType()) : 0;
}

// The body's distance from the observer of the state's latest positions.
double CachedDistance(const TSolarBody& body, TSkyStateInterface& state)
{
    double distance = 0.0;
    if (!body.GetDistanceIfCurrent(state.GetEphemerisStamp(), distance)) {
        distance = body.GetDistance();
    }
    return distance;
}

} // namespace

TSolarBodySelection::TSolarBodySelection(const TSolarBody& body)
    : TSkyObjectSelection(SelectionKindOf(body.GetRecord()), kPlanetsLayerId, kPlanetsLayerId),
      bodyNumber(body.GetId())
{
    tag = kClassId;
}

TSolarBodySelection::TSolarBodySelection(LStream& stream) : TSkyObjectSelection(stream)
{
    tag = kClassId;
    drawOrder = kPlanetsLayerId;
    if (gOptionsStreamVersion <= kLastByteBodyNumberVersion) {
        stream.CheckBytesLeft(1);
        bodyNumber = stream.ReadInt8();
    } else {
        stream.CheckBytesLeft(4);
        bodyNumber = stream.ReadSInt32();
    }
    const TSolarBodyRecord* record = FindBody();
    if (record == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    kind = SelectionKindOf(record);
}

std::unique_ptr<TSkyObjectSelection> TSolarBodySelection::Clone() const
{
    return std::make_unique<TSolarBodySelection>(*this);
}

void TSolarBodySelection::Write(LStream& stream) const
{
    TSkyObjectSelection::Write(stream);
    if (gOptionsStreamVersion <= kLastByteBodyNumberVersion) {
        stream.WriteInt8(static_cast<std::int8_t>(bodyNumber));
    } else {
        stream.WriteSInt32(bodyNumber);
    }
}

LTextStyle TSolarBodySelection::GetLabelTextTraits(TSkyViewLayersInterface& view)
{
    const TSolarBodyRecord* record = FindBody();
    if (record != nullptr && record->GetBodyType() == kBodyComet) {
        const auto* layer = dynamic_cast<const TPlanetsLayer*>(view.GetSkyState().FindLayerEntry(layerId));
        if (layer != nullptr && layer->cometOptions != nullptr && layer->cometOptions->textStyle != nullptr) {
            return *layer->cometOptions->textStyle;
        }
    }
    return TSkyObjectSelection::GetLabelTextTraits(view);
}

bool TSolarBodySelection::ProjectToView(TSkyViewLayersInterface& view, Point16& point)
{
    TSolarBody* body = FindBodyIn(view.GetSkyState());
    if (body == nullptr) {
        return false;
    }
    LongPoint screen;
    if (!body->IsOnScreen(view, screen)) {
        return false;
    }
    const std::int32_t halfSize = body->GetApparentSize(*view.GetProjection()) / 2;
    point.v = static_cast<std::int16_t>(screen.v);
    point.h = static_cast<std::int16_t>(screen.h + halfSize);
    return true;
}

void TSolarBodySelection::GetDirection(TSkyStateInterface& state, FixedVector3& out, double /*date*/)
{
    TSolarBody* body = FindBodyIn(state);
    if (body == nullptr) {
        return;
    }
    try {
        Vector3 observer;
        state.GetViewingLocation()->GetPosition(observer, kSelectionDirectionPrecision);
        Vector3 toBody;
        body->ComputeObserverVector(kSelectionDirectionPrecision, observer,
                                    state.GetTimeFlow()->GetDynamicalCenturies(), toBody);
        NormalizeVector(toBody);
        FixedVector3 direction;
        state.GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEquatorJ2000,
                                                         VectorToFixed(toBody), direction);
        out = direction;
    } catch (const platform::CodeException&) {
        // The direction cannot be worked out now: out keeps what it held.
    }
}

double TSolarBodySelection::GetMagnitude(TSkyStateLayersInterface& state)
{
    TSolarBody* body = FindBodyIn(state);
    if (body == nullptr) {
        return kNoBodyMagnitude;
    }
    return body->GetApparentMagnitudeCached() / 100.0;
}

double TSolarBodySelection::GetAngularSize(TSkyStateLayersInterface& state)
{
    TSolarBody* body = FindBodyIn(state);
    if (body == nullptr) {
        return 0.0;
    }
    return 2.0 * body->GetAngularRadius(CachedDistance(*body, state));
}

void TSolarBodySelection::GetName(LPascalString& out, TSkyStateLayersInterface& state)
{
    const TSolarBody* body = FindBodyIn(state);
    const TSolarBodyRecord* record = body != nullptr ? body->GetRecord() : FindBody();
    out = record != nullptr ? record->GetName().c_str() : "";
}

void TSolarBodySelection::GetKindName(LPascalString& out)
{
    const TSolarBodyRecord* record = FindBody();
    std::int32_t type = record != nullptr ? record->GetBodyType() : kBodyPlanet;
    if (type < kBodyPlanet || type > kBodySun) {
        type = kBodyPlanet;
    }
    out = LPascalString255(kBodyTypeNamesList, static_cast<std::int16_t>(type));
}

std::int16_t TSolarBodySelection::GetKind() const
{
    return kind != 0 ? static_cast<std::int16_t>(kind + 1) : 0;
}

double TSolarBodySelection::GetMagnifiedFieldOfView(TSkyViewLayersInterface& view)
{
    const double floor = view.GetProjection()->GetScale();
    TSolarBody* body = FindBodyIn(view.GetSkyState());
    if (body == nullptr) {
        return floor;
    }
    const double distance = CachedDistance(*body, view.GetSkyState());
    if (!(distance > 0.0)) {
        return floor;
    }
    const bool comet = body->GetRecord()->GetBodyType() == kBodyComet;
    const double ratio = (comet ? body->GetRadius() : body->GetRecord()->GetRadius()) / distance;
    LongRect frame;
    view.GetFrameRect(frame);
    double pixels = std::min(kMagnifiedWidthShare * static_cast<double>(frame.Right() - frame.Left()), kMostMagnifiedPixels);
    if (bodyNumber == kHalfMagnifiedBody) {
        pixels *= 0.5;
    }
    const double scale = pixels / ratio;
    if (!std::isfinite(ratio) || !std::isfinite(scale) || scale < floor) {
        return floor;
    }
    return scale > kMagnifiedScaleBound ? kLargestMagnifiedScale : scale;
}

std::uint32_t TSolarBodySelection::GetIdentityCode() const
{
    return static_cast<std::uint32_t>(bodyNumber);
}

bool TSolarBodySelection::IsSame(const TSkyObjectSelection& other) const
{
    if (other.tag != tag) {
        return false;
    }
    const auto* body = dynamic_cast<const TSolarBodySelection*>(&other);
    return body != nullptr && body->bodyNumber == bodyNumber;
}

void TSolarBodySelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kPlanetInfoLayout, view);
}

std::int16_t TSolarBodySelection::GetPictureId() const
{
    const TSolarBodyRecord* record = FindBody();
    return record != nullptr ? record->GetPictureId() : 0;
}

TSolarBodyRecord* TSolarBodySelection::FindBody() const
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    if (types == nullptr || types->planetDatabase == nullptr) {
        return nullptr;
    }
    TSolarBodyRecord* root = types->planetDatabase->GetRoot();
    return root != nullptr ? static_cast<TSolarBodyRecord*>(root->FindById(bodyNumber)) : nullptr;
}

TSolarBody* TSolarBodySelection::FindBodyIn(TSkyStateInterface& state) const
{
    return state.FindBody(bodyNumber);
}

std::unique_ptr<TSolarBodySelection> MakeSolarBodySelection(const TSolarBody& body)
{
    return std::make_unique<TSolarBodySelection>(body);
}
