#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "platform/four_cc.h"
#include "skydata/layers/sky_object_selection.h"

// A bare position in the sky, such as the place Find goes to. It has no
// layer, no name and no information window.
class TSkyPointSelection : public TSkyObjectSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("SpSe");

    // A unit vector in the equator of J2000.0 (frame code 4).
    explicit TSkyPointSelection(const FixedVector3& position);
    TSkyPointSelection(const TSkyPointSelection& other) = default;
    // The common record after its tag, then the direction.
    explicit TSkyPointSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    bool HasInfoWindow() const override;
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    std::uint32_t GetIdentityCode() const override;
    // Another point selection at exactly the same position.
    bool IsSame(const TSkyObjectSelection& other) const override;

    FixedVector3 direction;
};
