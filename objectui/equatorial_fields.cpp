#include "objectui/equatorial_fields.h"

#include <cmath>

#include "platform/number_text.h"

namespace {

constexpr double kEquatorialDegreesPerHour = 15.0;
constexpr double kEquatorialMinutesPerUnit = 60.0;
constexpr double kEquatorialFullCircle = 360.0;

} // namespace

EquatorialFieldValues FieldValuesFromDirection(double longitude, double latitude)
{
    longitude = std::fmod(longitude, kEquatorialFullCircle);
    if (longitude < 0.0) {
        longitude += kEquatorialFullCircle;
    }
    // A tiny negative remainder comes back as the full circle.
    if (longitude >= kEquatorialFullCircle) {
        longitude = 0.0;
    }
    EquatorialFieldValues values;
    const double hours = longitude / kEquatorialDegreesPerHour;
    values.hours = static_cast<std::int32_t>(std::trunc(hours));
    values.timeMinutes = (hours - values.hours) * kEquatorialMinutesPerUnit;
    values.degrees = static_cast<std::int32_t>(std::trunc(latitude));
    const double arcMinutes = (latitude - values.degrees) * kEquatorialMinutesPerUnit;
    // With degrees 0 only the minutes can show that the declination is
    // negative.
    values.arcMinutes = values.degrees == 0 ? arcMinutes : std::fabs(arcMinutes);
    return values;
}

bool IsNegativeDegreesText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos && text[first] == '-';
}

double RightAscensionFromFields(std::int32_t hours, double timeMinutes)
{
    return (hours + timeMinutes / kEquatorialMinutesPerUnit) * kEquatorialDegreesPerHour;
}

double DeclinationFromFields(std::int32_t degrees, bool degreesNegative, double arcMinutes)
{
    if (degrees < 0 || degreesNegative) {
        return degrees - std::fabs(arcMinutes) / kEquatorialMinutesPerUnit;
    }
    return degrees + arcMinutes / kEquatorialMinutesPerUnit;
}

EquatorialDegrees DirectionFromFields(std::int32_t hours, double timeMinutes, std::string_view degreesText,
                                      double arcMinutes)
{
    const std::int32_t degrees = platform::TextToNumber(degreesText);
    return {RightAscensionFromFields(hours, timeMinutes),
            DeclinationFromFields(degrees, IsNegativeDegreesText(degreesText), arcMinutes)};
}
