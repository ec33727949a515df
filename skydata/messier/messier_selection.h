#pragma once

#include <cstdint>
#include <memory>

#include "platform/four_cc.h"
#include "skydata/layers/sky_object_selection.h"

class MessierObject;

// The information window of a Messier object.
inline constexpr std::int16_t kMessierInfoWindow = 2210;

// One Messier object by its number. Stored as an 'MSel' record: the common
// fields, then the number (32 bits). The object is looked up in the
// application's Messier layer type; without one (no data file) the
// selection keeps its number, has no information window and answers
// "none" to every question about the object.
class TMessierSelection : public TSkyObjectSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("MSel");
    static constexpr std::int16_t kObjectKind = 2004;

    explicit TMessierSelection(std::int32_t messierNumber);
    TMessierSelection(const TMessierSelection& other);
    explicit TMessierSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    // The photograph is loaded at full quality next time.
    void PrepareCloseUp() override;
    bool HasInfoWindow() const override;
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    double GetMagnitude(TSkyStateLayersInterface& state) override;
    // The apparent diameter in radians.
    double GetAngularSize(TSkyStateLayersInterface& state) override;
    // "M42 (Orion Nebula)".
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    void GetKindName(LPascalString& out) override;
    // The scale at which the object's nominal size spans the view's width.
    double GetMagnifiedFieldOfView(TSkyViewLayersInterface& view) override;
    std::uint32_t GetIdentityCode() const override;
    bool IsSame(const TSkyObjectSelection& other) const override;
    // Only the numbers of the catalogue, 1 to 110, name an object.
    bool IsValid() const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;

    // The object of the number held to 1 ... 110; null without a Messier
    // layer type.
    MessierObject* GetObjectRecord() const;

    std::int32_t number;
};
