#pragma once

#include "framework/core/listener.h"
#include "objectui/info_window.h"

class TSolarBody;
class TSolarBodySelection;

// The information window of a solar-system body: its distance, length of
// year, rotation, magnitude, angular size and illumination, then the
// position section. The distance, magnitude, size and illumination follow
// the location and time of the window's own sky; for the Moon the year
// gives way to its age, and its name carries its phase.
class TPlanetInfoWindow : public TInfoWindow, public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GPla");

    explicit TPlanetInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return false; }
    // The location and time changes of the window's sky refresh the values.
    void ListenToMessage(std::int32_t message, void* param) override;

private:
    void EraseBehindPane(platform::FourCC id);
    bool IsMoon() const;
    // The body in the window's sky, brought to its time; null when the sky
    // no longer has it.
    TSolarBody* CurrentBody();
    // The values that follow the window's sky; "<unknown>" without the body.
    void RefreshValues();
    void RefreshMoonNameAndAge(const TSolarBody* moon);
    // The rotation and the length of year, worked out once.
    void FillPeriods(TSolarBody* body);
    // The orbit's longitude at a time (Julian centuries), worked out on the
    // body of the search sky, so that the shown sky keeps its positions;
    // 0 when that sky lacks the body.
    double OrbitLongitudeAt(double centuries);

    TSolarBodySelection* body_ = nullptr;
};
