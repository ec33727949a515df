#include "skydata/constellations/constellation_selection.h"

#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "graphics/clipped_pen.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// STR# 10046 item 1: "Constellation".
constexpr std::int16_t kConstellationKindNames = 10046;
constexpr std::int16_t kConstellationKindItem = 1;

std::uint8_t CheckedConstellationNumber(std::int32_t number)
{
    if (number < 0 || number >= kConstellationAreaCount) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return static_cast<std::uint8_t>(number);
}

} // namespace

TConstellationSelection::TConstellationSelection(std::int32_t constellation)
    : TSkyObjectSelection(kObjectKind, kConstellationLayerId, kDrawOrder),
      number(CheckedConstellationNumber(constellation)),
      data(FindConstellationData())
{
    tag = kClassId;
}

TConstellationSelection::TConstellationSelection(const TConstellationSelection& other) = default;

TConstellationSelection::TConstellationSelection(LStream& stream)
    : TSkyObjectSelection(stream), number(CheckedConstellationNumber(stream.ReadUInt8())), data(FindConstellationData())
{
    tag = kClassId;
}

std::unique_ptr<TSkyObjectSelection> TConstellationSelection::Clone() const
{
    return std::make_unique<TConstellationSelection>(*this);
}

void TConstellationSelection::Write(LStream& stream) const
{
    TSkyObjectSelection::Write(stream);
    stream.WriteInt8(static_cast<std::int8_t>(number));
}

void TConstellationSelection::DrawHighlight(TSkyViewLayersInterface& view, std::uint8_t colourMode)
{
    GetLabelTextTraits(view).ApplyScaled(view.GetLabelScale());
    auto* layer = dynamic_cast<TConstellationLayer*>(view.GetSkyState().FindLayerEntry(kConstellationLayerId));
    if (layer != nullptr) {
        layer->DrawHighlighted(view, number, colourMode);
    }
}

void TConstellationSelection::DrawLabel(TSkyViewLayersInterface& view, bool erase)
{
    if (erase) {
        view.Refresh();
        return;
    }
    DrawHighlight(view, TConstellationLayer::kToolWindowColours);
}

void TConstellationSelection::DrawSelected(TSkyViewLayersInterface& view)
{
    LongRect frame;
    view.GetFrameRect(frame);
    gSkyPen.SetClipRect(frame);
    DrawHighlight(view, TConstellationLayer::kCurrentColour);
}

bool TConstellationSelection::HasInfoWindow() const
{
    return data != nullptr;
}

void TConstellationSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    out = data != nullptr ? data->GetLabelDirection(number) : FixedVector3{};
}

void TConstellationSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    out = "";
    if (data != nullptr) {
        data->GetName(number, out);
    }
}

void TConstellationSelection::GetKindName(LPascalString& out)
{
    out.AssignFromResource(kConstellationKindNames, kConstellationKindItem);
}

std::uint32_t TConstellationSelection::GetIdentityCode() const
{
    return kIdentityBase | number;
}

bool TConstellationSelection::IsSame(const TSkyObjectSelection& other) const
{
    const auto* constellation = dynamic_cast<const TConstellationSelection*>(&other);
    return constellation != nullptr && other.tag == tag && constellation->number == number;
}

void TConstellationSelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kConstellationInfoWindow, view);
}
