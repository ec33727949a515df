#include "objectui/orbit_editor_record.h"

#include "astro/orbit_elements.h"
#include "astro/solar_body_record.h"

namespace orbit_editor_record {

std::int16_t Magnitude(const TSolarBodyRecord& record)
{
    return record.GetAbsoluteMagnitude();
}

void SetMagnitude(TSolarBodyRecord& record, std::int16_t hundredths)
{
    record.SetAbsoluteMagnitude(hundredths);
}

void SetKind(TSolarBodyRecord& record, std::int32_t kind)
{
    record.SetBodyType(kind);
}

void SetOrbitColour(TSolarBodyRecord& record, const TRGBColour& colour)
{
    record.SetOrbitColour(colour);
}

void SetSurfaceColour(TSolarBodyRecord& record, const TRGBColour& colour)
{
    record.SetBodyColour(colour);
}

double MeridianOffset(const TSolarBodyRecord& record)
{
    return record.GetPole()[kRotationW0];
}

double RotationRate(const TSolarBodyRecord& record)
{
    return record.GetPole()[kRotationRate];
}

double PoleRightAscension(const TSolarBodyRecord& record)
{
    return record.GetPole()[kPoleRa];
}

double PoleDeclination(const TSolarBodyRecord& record)
{
    return record.GetPole()[kPoleDec];
}

void SetMeridianOffset(TSolarBodyRecord& record, double offset)
{
    record.SetMeridianOffset(offset);
}

void SetRotationRate(TSolarBodyRecord& record, double rate)
{
    record.SetRotationRate(rate);
}

void SetPole(TSolarBodyRecord& record, double rightAscension, double declination)
{
    record.SetPoleRightAscension(rightAscension);
    record.SetPoleDeclination(declination);
}

std::uint8_t FrameCode(const TSolarBodyRecord& record)
{
    const TOrbitElements* elements = record.GetElements();
    return elements != nullptr ? elements->GetFrameCode() : 0;
}

void SetFrameCode(TSolarBodyRecord& record, std::uint8_t code)
{
    if (TOrbitElements* elements = record.GetElements()) {
        elements->SetFrameCode(code);
    }
}

} // namespace orbit_editor_record
