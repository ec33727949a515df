/*
 * Represents one selected object of a custom catalogue, for display, comparison and storage. It
 * holds its own copy of the record but only points to the catalogue, which it asks for names,
 * number text and symbol names and which must therefore outlive it. The web address is derived
 * from the catalogue in each constructor and never stored; a selection read from a stream finds
 * its catalogue again through the layer id.
 */
#include "skydata/custom/custom_object_selection.h"

#include <algorithm>

#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/stars/star_name_fields.h"

namespace {

// A magnitude field's value in magnitudes; an object without one keeps the
// marker's value.
double CustomMagnitudeValue(std::int16_t field)
{
    // Stored values are hundredths, so 650 gives 6.5. The marker is not divided, which keeps it at
    // -9999.0 instead of -99.99.
    return field == kNoCustomMagnitude ? static_cast<double>(kNoCustomMagnitude) : field / 100.0;
}

} // namespace

TCustomObjectSelection::TCustomObjectSelection(const TCustomCatalogue& catalogue, const CustomObjectRecord& record,
                                               std::int32_t objectLayerId, std::int32_t subId)
    : TSkyObjectSelection(kObjectKind, objectLayerId, std::max(subId, kDefaultSelectionDrawOrder)),
      record_(record), catalogue_(&catalogue)
{
    tag = kClassId;
    ComputeExtraText();
}

TCustomObjectSelection::TCustomObjectSelection(const TCustomObjectSelection& other)
    : TSkyObjectSelection(other), record_(other.record_), catalogue_(other.catalogue_)
{
    // The text is worked out again from the copied record and the shared catalogue pointer instead
    // of being copied.
    ComputeExtraText();
}

TCustomObjectSelection::TCustomObjectSelection(LStream& stream) : TSkyObjectSelection(stream)
{
    tag = kClassId;
    record_.Read(stream);
    // The layer id was filled by the base class's reading. The pointer must be set before
    // ComputeExtraText, which uses it without a test.
    catalogue_ = FindCustomCatalogue(layerId);
    if (catalogue_ == nullptr) {
        platform::ThrowCode(platform::kCodeTransferFailed);
    }
    ComputeExtraText();
}

std::unique_ptr<TSkyObjectSelection> TCustomObjectSelection::Clone() const
{
    return std::make_unique<TCustomObjectSelection>(*this);
}

void TCustomObjectSelection::Write(LStream& stream) const
{
    TSkyObjectSelection::Write(stream);
    record_.Write(stream);
}

void TCustomObjectSelection::ComputeExtraText()
{
    hasExtraText_ = false;
    extraText_ = "";
    const std::int32_t field = catalogue_->URLFieldIndex();
    if (field == kNoURLField) {
        return;
    }
    LPascalString255 entry;
    GetEntryText(entry);
    std::int32_t position = 1;
    // Each pass overwrites extraText_ and moves position on, so the text of the last pass remains.
    // With URL index 0 two fields are taken and the second is kept; with index 3 the fifth is
    // kept.
    for (std::int32_t taken = 0; taken < field + 2; ++taken) {
        position = ExtractTabField(entry, position, extraText_);
    }
    // An empty field counts as no address.
    hasExtraText_ = extraText_.Length() != 0;
}

void TCustomObjectSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    out = record_.GetDirection();
}

double TCustomObjectSelection::GetMagnitude(TSkyStateLayersInterface& /*state*/)
{
    // The catalogue's default magnitude is not put in here, unlike in the layer's drawing and hit
    // test.
    return CustomMagnitudeValue(record_.Magnitude());
}

void TCustomObjectSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    catalogue_->GetObjectName(record_, out);
}

void TCustomObjectSelection::GetKindName(LPascalString& out)
{
    catalogue_->GetSymbolName(record_.Symbol(), out);
}

std::uint32_t TCustomObjectSelection::GetIdentityCode() const
{
    // Built from the direction alone, so objects at the same direction share one code.
    return DirectionIdentityCode(record_.GetDirection());
}

void TCustomObjectSelection::GetExtraText(LPascalString& out)
{
    out = extraText_;
}

bool TCustomObjectSelection::GetOwnWebAddress(LPascalString255& address) const
{
    // The output is set in both cases, so an old text in address does not survive a false result.
    address = hasExtraText_ ? extraText_ : LPascalString255();
    return hasExtraText_;
}

bool TCustomObjectSelection::IsSame(const TSkyObjectSelection& other) const
{
    if (other.tag != tag) {
        return false;
    }
    const auto* custom = dynamic_cast<const TCustomObjectSelection*>(&other);
    // The comparison rests on the record's values, not on the catalogue pointer, so a selection
    // restored from a stream can match one made by a click.
    return custom != nullptr && custom->record_.Magnitude() == record_.Magnitude() &&
           custom->record_.Number() == record_.Number() && custom->record_.Symbol() == record_.Symbol() &&
           custom->record_.GetDirection().x == record_.GetDirection().x;
}

void TCustomObjectSelection::OpenInfoWindow(TSkyViewLayersInterface* view)
{
    OpenInfoWindowOfLayout(kCustomObjectInfoWindow, view);
}

void TCustomObjectSelection::GetNumberText(LPascalString& out) const
{
    catalogue_->GetNumberText(record_, out);
}

void TCustomObjectSelection::GetEntryText(LPascalString& out) const
{
    catalogue_->GetEntryText(record_, out);
}
