#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"

class TSolarBodyRecord;

// The fields of a body's record as the orbit editor reads and writes them.
namespace orbit_editor_record {

// The absolute magnitude in hundredths.
std::int16_t Magnitude(const TSolarBodyRecord& record);
void SetMagnitude(TSolarBodyRecord& record, std::int16_t hundredths);
void SetKind(TSolarBodyRecord& record, std::int32_t kind);
void SetOrbitColour(TSolarBodyRecord& record, const TRGBColour& colour);
void SetSurfaceColour(TSolarBodyRecord& record, const TRGBColour& colour);

// Radians, and radians per Julian century for the rate.
double MeridianOffset(const TSolarBodyRecord& record);
double RotationRate(const TSolarBodyRecord& record);
double PoleRightAscension(const TSolarBodyRecord& record);
double PoleDeclination(const TSolarBodyRecord& record);
void SetMeridianOffset(TSolarBodyRecord& record, double offset);
void SetRotationRate(TSolarBodyRecord& record, double rate);
void SetPole(TSolarBodyRecord& record, double rightAscension, double declination);

// The frame code of the record's elements; 0 without elements.
std::uint8_t FrameCode(const TSolarBodyRecord& record);
void SetFrameCode(TSolarBodyRecord& record, std::uint8_t code);

} // namespace orbit_editor_record
