#pragma once

#include <cstdint>
#include <memory>

#include "platform/four_cc.h"
#include "skydata/stars/gsc_star_record.h"
#include "skydata/stars/star_selection.h"

// A selected faint star: its 16-byte record exactly as on file.
class TGSCStarSelection : public TStarSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("HSel");

    explicit TGSCStarSelection(const GSCStarRecord& star);
    TGSCStarSelection(const TGSCStarSelection& other) = default;
    // The common record after its tag, then the 16 record bytes.
    explicit TGSCStarSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    double GetMagnitude(TSkyStateLayersInterface& state) override;
    // The star's label with standard names: "H" + region + "." + number.
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    // The name of the record's object class; "Star" for unknown classes.
    void GetKindName(LPascalString& out) override;
    std::uint32_t GetIdentityCode() const override;
    // Another faint-star selection of the very same record bytes.
    bool IsSame(const TSkyObjectSelection& other) const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;

    GSCStarRecord record;
};
