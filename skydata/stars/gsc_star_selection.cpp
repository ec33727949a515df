#include "skydata/stars/gsc_star_selection.h"

#include "framework/io/stream.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"

namespace {

// The information window of a faint star.
constexpr std::int16_t kGSCInfoLayout = 2209;

} // namespace

TGSCStarSelection::TGSCStarSelection(const GSCStarRecord& star)
    : TStarSelection(TStarLayerType::kObjectKind, kStarLayerId, kDefaultSelectionDrawOrder), record(star)
{
    tag = kClassId;
}

TGSCStarSelection::TGSCStarSelection(LStream& stream) : TStarSelection(stream)
{
    tag = kClassId;
    stream.CheckBytesLeft(GSCStarRecord::kSize);
    stream.ReadBlock(record.bytes.data(), static_cast<std::int32_t>(GSCStarRecord::kSize));
}

std::unique_ptr<TSkyObjectSelection> TGSCStarSelection::Clone() const
{
    return std::make_unique<TGSCStarSelection>(*this);
}

void TGSCStarSelection::Write(LStream& stream) const
{
    TStarSelection::Write(stream);
    stream.WriteBlock(record.bytes.data(), static_cast<std::int32_t>(GSCStarRecord::kSize));
}

void TGSCStarSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    out = record.Direction();
}

double TGSCStarSelection::GetMagnitude(TSkyStateLayersInterface& /*state*/)
{
    return record.GetMagnitude() * 0.01;
}

void TGSCStarSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    record.LabelName(out, nullptr);
}

void TGSCStarSelection::GetKindName(LPascalString& out)
{
    const std::uint8_t objectClass = record.GetClass();
    const std::int16_t item = objectClass < kGSCClassTextCount ? static_cast<std::int16_t>(objectClass + 1) : 1;
    out.AssignFromResource(kGSCClassTexts, item);
}

std::uint32_t TGSCStarSelection::GetIdentityCode() const
{
    return DirectionIdentityCode(record.Direction());
}

bool TGSCStarSelection::IsSame(const TSkyObjectSelection& other) const
{
    if (other.tag != tag) {
        return false;
    }
    const auto* star = dynamic_cast<const TGSCStarSelection*>(&other);
    return star != nullptr && star->record.bytes == record.bytes;
}

void TGSCStarSelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kGSCInfoLayout, view);
}
