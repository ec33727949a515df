#include "skydata/messier/messier_selection.h"

#include "astro/rect_geometry.h"
#include "astro/sky_projection.h"
#include "framework/io/stream.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_options.h"
#include "skydata/ports/sky_view.h"

namespace {

constexpr double kMessierFract31Unit = 1.0 / 2147483648.0;

} // namespace

TMessierSelection::TMessierSelection(std::int32_t messierNumber)
    : TSkyObjectSelection(kObjectKind, kMessierLayerId, kDefaultSelectionDrawOrder), number(messierNumber)
{
    tag = kClassId;
}

TMessierSelection::TMessierSelection(const TMessierSelection& other) = default;

TMessierSelection::TMessierSelection(LStream& stream) : TSkyObjectSelection(stream), number(stream.ReadSInt32())
{
    tag = kClassId;
}

std::unique_ptr<TSkyObjectSelection> TMessierSelection::Clone() const
{
    return std::make_unique<TMessierSelection>(*this);
}

void TMessierSelection::Write(LStream& stream) const
{
    TSkyObjectSelection::Write(stream);
    stream.WriteSInt32(number);
}

bool TMessierSelection::IsValid() const
{
    return number >= 1 && number <= kMessierObjectCount;
}

MessierObject* TMessierSelection::GetObjectRecord() const
{
    TMessierLayerType* type = FindMessierLayerType();
    return type != nullptr ? &type->Object(number) : nullptr;
}

void TMessierSelection::PrepareCloseUp()
{
    if (MessierObject* object = GetObjectRecord()) {
        object->picture.RequestReload();
    }
}

bool TMessierSelection::HasInfoWindow() const
{
    return GetObjectRecord() != nullptr;
}

void TMessierSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    const MessierObject* object = GetObjectRecord();
    out = object != nullptr ? object->GetLabelDirection() : FixedVector3{};
}

double TMessierSelection::GetMagnitude(TSkyStateLayersInterface& /*state*/)
{
    const MessierObject* object = GetObjectRecord();
    return object != nullptr ? object->magnitude100 / 100.0 : kNoSelectionValue;
}

double TMessierSelection::GetAngularSize(TSkyStateLayersInterface& /*state*/)
{
    const MessierObject* object = GetObjectRecord();
    return object != nullptr ? object->apparentRadius * kMessierFract31Unit * 2.0 : kNoSelectionValue;
}

void TMessierSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    out = "";
    if (const MessierObject* object = GetObjectRecord()) {
        object->GetName(out, true, true);
    }
}

void TMessierSelection::GetKindName(LPascalString& out)
{
    out = "";
    if (const MessierObject* object = GetObjectRecord()) {
        object->GetKindName(out);
    }
}

double TMessierSelection::GetMagnifiedFieldOfView(TSkyViewLayersInterface& view)
{
    const MessierObject* object = GetObjectRecord();
    if (object == nullptr) {
        return TSkyObjectSelection::GetMagnifiedFieldOfView(view);
    }
    LongRect frame;
    view.GetFrameRect(frame);
    const double width = static_cast<double>(frame.Right()) - frame.Left();
    return width / (object->nominalSize * kMessierFract31Unit);
}

std::uint32_t TMessierSelection::GetIdentityCode() const
{
    if (const MessierObject* object = GetObjectRecord()) {
        return object->GetIdentityCode();
    }
    return 0;
}

bool TMessierSelection::IsSame(const TSkyObjectSelection& other) const
{
    const auto* messier = dynamic_cast<const TMessierSelection*>(&other);
    return messier != nullptr && other.tag == tag && messier->number == number;
}

void TMessierSelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kMessierInfoWindow, view);
}
