#pragma once

#include "objectui/element_pane.h"

// The AMSAT pane (layout 3010): a satellite's elements as plain fields in
// the units of satellite element sets: the epoch as a NASA epoch, angles in
// degrees, mean motion in revolutions per day and its decay in revolutions
// per day squared, with the catalogue, element set and revolution numbers.
// Every value is typed, so every change asks for a delayed update.
class TAmsatElementPane : public TElementPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("AMEd");
    static constexpr std::int16_t kLayoutId = 3010;

    explicit TAmsatElementPane(LStream& stream);

    std::int16_t LayoutId() const override { return kLayoutId; }

protected:
    void FillFields() override;
    void HandleField(std::int32_t paneId, void* param) override;

private:
    // The three numbers that only label the set: set without an update.
    bool HandleLabelNumber(std::int32_t paneId);
};
