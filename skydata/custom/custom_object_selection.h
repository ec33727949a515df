#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"
#include "platform/four_cc.h"
#include "skydata/custom/custom_object_record.h"
#include "skydata/layers/sky_object_selection.h"

class TCustomCatalogue;

// The information window of a custom object.
inline constexpr std::int16_t kCustomObjectInfoWindow = 2207;

// One object of a custom catalogue: a copy of its record and the catalogue
// it belongs to, and its web address when the catalogue has a "URL" field.
// Stored as a 'USel' record: the common fields, then the record's fields in
// the selection order of CustomObjectRecord.
class TCustomObjectSelection : public TSkyObjectSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("USel");
    static constexpr std::int16_t kObjectKind = 2006;

    // Drawn in the catalogue's order, but never before the stars.
    TCustomObjectSelection(const TCustomCatalogue& catalogue, const CustomObjectRecord& record,
                           std::int32_t objectLayerId, std::int32_t subId);
    TCustomObjectSelection(const TCustomObjectSelection& other);
    // Reads the whole record, then takes the catalogue of the layer type of
    // its layer id; 'trsa' when no custom layer type has it, with the
    // stream standing after the record.
    explicit TCustomObjectSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    // -9999.0 for an object without a magnitude.
    double GetMagnitude(TSkyStateLayersInterface& state) override;
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    // The catalogue's name of the object's symbol.
    void GetKindName(LPascalString& out) override;
    std::uint32_t GetIdentityCode() const override;
    // The web address; empty without one.
    void GetExtraText(LPascalString& out) override;
    // The catalogue's web address of the object, while it has one.
    bool GetOwnWebAddress(LPascalString255& address) const override;
    bool IsSame(const TSkyObjectSelection& other) const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;

    bool HasExtraText() const { return hasExtraText_; }
    void GetNumberText(LPascalString& out) const;
    void GetEntryText(LPascalString& out) const;
    const CustomObjectRecord& Record() const { return record_; }
    const TCustomCatalogue& Catalogue() const { return *catalogue_; }

private:
    // The text of field URL index + 2 of the entry, when the catalogue has
    // a "URL" field.
    void ComputeExtraText();

    CustomObjectRecord record_;
    const TCustomCatalogue* catalogue_ = nullptr;
    bool hasExtraText_ = false;
    LPascalString255 extraText_;
};
