/*
 * Turns the JSON table of solar system bodies into checked SolarBodySource records in au, radians,
 * solar masses and centuries. ReadSolarBodies parses the document, reads the two file-wide values
 * and passes each entry to ReadBody. That fetches values through a BodyReader, which checks them
 * and names the body in its errors, and then calls ReadSeries, ReadElements and CheckSources in
 * that order. CheckTree runs once all bodies are read, because ids and parents can only be
 * compared over the whole list. The first failure ends the read with an exception that carries the
 * file's path.
 */
#include "tools/planetdata/solar_bodies.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "astro/core/constants.h"

namespace {

using Json = nlohmann::json;

// The radii of the source table are turned into au with the IAU 2012 au of
// the sources they come from, not the program's slightly shorter one.
constexpr double kKilometresPerAu = 149597870.7;
// Compared with std::string::size, so the limit counts bytes: a letter that takes two bytes in
// UTF-8 counts twice.
constexpr std::size_t kLongestName = 39;

// Value groups of a body that must each name a source.
constexpr const char* kSourcedGroups[] = {"ids",      "colours", "equatorialRadiusKm", "sunMassRatio",
                                          "absoluteMagnitude", "pole", "elements"};

// Checked access to one body's JSON. The getters that take an object can also look inside nested
// ones such as "pole", while errors still name the body.
class BodyReader {
public:
    BodyReader(const Json& body, std::string where) : body_(body), where_(std::move(where)) {}

    // The result refers into the parsed document and is valid only as long as that is. A key that
    // holds null counts as present here, so the type is left to the caller to test.
    const Json& Field(const Json& object, const char* name) const
    {
        if (!object.is_object() || !object.contains(name)) {
            Fail(std::string("missing \"") + name + "\"");
        }
        return object.at(name);
    }

    double Number(const Json& object, const char* name) const
    {
        const Json& value = Field(object, name);
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            Fail(std::string("\"") + name + "\" is not a finite number");
        }
        return value.get<double>();
    }

    // Both bounds are included. A number written as 5.0 is refused, because the parser stores it
    // as floating point. Callers rely on the bounds when they cast the result to a narrower type.
    std::int64_t Integer(const Json& object, const char* name, std::int64_t low, std::int64_t high) const
    {
        const Json& value = Field(object, name);
        if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high) {
            Fail(std::string("\"") + name + "\" is not an integer from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return value.get<std::int64_t>();
    }

    // A polynomial [value, rate] or [value, rate, acceleration].
    std::vector<double> Polynomial(const Json& object, const char* name, std::size_t terms) const
    {
        // The length must match exactly, so a rate that does not apply is written as 0 and not
        // left out.
        const Json& value = Field(object, name);
        if (!value.is_array() || value.size() != terms) {
            Fail(std::string("\"") + name + "\" needs " + std::to_string(terms) + " numbers");
        }
        std::vector<double> numbers;
        for (const Json& item : value) {
            if (!item.is_number() || !std::isfinite(item.get<double>())) {
                Fail(std::string("\"") + name + "\" holds a value that is not a finite number");
            }
            numbers.push_back(item.get<double>());
        }
        return numbers;
    }

    std::array<std::uint16_t, 3> Colour(const char* name) const
    {
        const Json& value = Field(body_, name);
        if (!value.is_array() || value.size() != 3) {
            Fail(std::string("\"") + name + "\" needs three components");
        }
        std::array<std::uint16_t, 3> colour{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_number_integer() || value[i].get<std::int64_t>() < 0 ||
                value[i].get<std::int64_t>() > 0xFFFF) {
                Fail(std::string("\"") + name + "\" components must be 0 to 65535");
            }
            colour[i] = static_cast<std::uint16_t>(value[i].get<std::int64_t>());
        }
        return colour;
    }

    // Being noreturn, it lets the getters use a value straight after the test that calls it.
    [[noreturn]] void Fail(const std::string& message) const { throw std::runtime_error(where_ + ": " + message); }

    const Json& Body() const { return body_; }

private:
    // Held by reference, so the document must outlive the reader.
    const Json& body_;
    std::string where_;
};

// Works in two steps: the required groups must be present, then each entry given, required or not,
// must be a string that is a key of the document's own "sources". The second step is what checks
// the source of an optional value such as "elementToleranceCenturies".
void CheckSources(const BodyReader& reader, const Json& sources, bool hasSeries)
{
    const Json& named = reader.Field(reader.Body(), "sources");
    if (!named.is_object()) {
        reader.Fail("\"sources\" is not an object");
    }
    for (const char* group : kSourcedGroups) {
        reader.Field(named, group);
    }
    if (hasSeries) {
        reader.Field(named, "series");
    }
    for (const auto& [group, source] : named.items()) {
        if (!source.is_string() || !sources.contains(source.get<std::string>())) {
            reader.Fail("the source of \"" + group + "\" is not listed under \"sources\"");
        }
    }
}

// Needs body.recordKind to be set already, since the series is checked against it.
void ReadSeries(const BodyReader& reader, SolarBodySource& body)
{
    const Json& json = reader.Body();
    const bool planetKind = body.recordKind == 2 || body.recordKind == 3 || body.recordKind == 4 ||
                            body.recordKind == 7;
    if (json.contains("series")) {
        if (!json.at("series").is_string()) {
            reader.Fail("\"series\" is not a string");
        }
        const std::string series = json.at("series").get<std::string>();
        if (series == "moon") {
            body.series = BodySeries::kMoon;
        } else if (series == "pluto") {
            body.series = BodySeries::kPluto;
        } else if (series.starts_with("vsop87d/")) {
            body.series = BodySeries::kPlanet;
            // The whole string is kept, prefix included, because PlanetFileSources::planets is
            // keyed by it.
            body.seriesFile = series;
        } else {
            reader.Fail("unknown series \"" + series + "\"");
        }
    }
    // The test works both ways: kind 5 without a series is refused, and so is kind 0 with "moon".
    const BodySeries expected = planetKind            ? BodySeries::kPlanet
                                : body.recordKind == 5 ? BodySeries::kPluto
                                : body.recordKind == 6 ? BodySeries::kMoon
                                                       : BodySeries::kNone;
    if (body.series != expected) {
        reader.Fail("record kind " + std::to_string(body.recordKind) + " does not match its series");
    }
}

// A published satellite orbit: a precessing ellipse at a Julian-day epoch,
// over the satellite's Laplace plane ('KEDS') or the set's frame ('KESS').
void ReadSatelliteElements(const BodyReader& reader, const Json& elements, bool overPlane, SolarBodySource& body)
{
    // The periods are in Julian years of 365.25 days.
    constexpr double kYearsPerCentury = 100.0;
    const double aKm = reader.Number(elements, "aKm");
    const double e = reader.Number(elements, "e");
    const double argument = reader.Number(elements, "w");
    const double meanAnomaly = reader.Number(elements, "M");
    const double inclination = reader.Number(elements, "i");
    const double node = reader.Number(elements, "node");
    const double meanMotion = reader.Number(elements, "meanMotionPerDay");
    const double apsidalPeriod = reader.Number(elements, "apsidalPeriodYears");
    const double nodalPeriod = reader.Number(elements, "nodalPeriodYears");
    // A circular orbit, e = 0, is accepted, but e = 1 is not an ellipse. Retrograde motion cannot
    // be given as a negative mean motion.
    if (aKm <= 0.0 || e < 0.0 || e >= 1.0 || meanMotion <= 0.0) {
        reader.Fail("satellite elements need a > 0, 0 <= e < 1 and a positive mean motion");
    }
    // Turns a Julian day into centuries from J2000.0: a day 3652.5 after it gives 0.1.
    body.elementsEpoch = (reader.Number(elements, "epochJulianDay") - kJulianDayJ2000) / kDaysPerJulianCentury;

    // Stays 0 for 'KESS', so the sums below then count the node from the set's frame.
    double planeNode = 0.0;
    // A pole at right ascension 40 and declination 80 degrees gives a plane inclined by 90 - 80 =
    // 10 degrees with its node at 40 + 90 = 130 degrees.
    if (overPlane) {
        const Json& pole = reader.Field(elements, "laplacePole");
        const double poleDeclination = reader.Number(pole, "dec");
        if (std::abs(poleDeclination) > 90.0) {
            reader.Fail("\"laplacePole\" declination beyond 90 degrees");
        }
        planeNode = reader.Number(pole, "ra") + 90.0;
        body.planeElements = true;
        body.plane.p0 = (90.0 - poleDeclination) * kRadiansPerDegree;
        body.plane.q0 = planeNode * kRadiansPerDegree;
    }
    // Degrees per century from a period in years: 10 gives 3600, -10 gives -3600. A period of 0
    // means no motion and must not reach the division.
    const auto turnsPerCentury = [](double periodYears) {
        return periodYears != 0.0 ? 360.0 / periodYears * kYearsPerCentury : 0.0;
    };
    const double nodeRate = turnsPerCentury(nodalPeriod);
    const double argumentRate = turnsPerCentury(apsidalPeriod);
    // Angles add up in degrees: with a plane node of 130, node 20, w 30 and M 50, the stored node
    // is 150, varpi 180 and the mean longitude 230. None is reduced to one turn.
    const double storedNode = planeNode + node;
    const double varpi = storedNode + argument;

    KessCoefficients& c = body.elements;
    // Clears the set first, so the fields not assigned below, such as aRate, eRate and iRate, keep
    // their defaults.
    c = KessCoefficients{};
    c.a0 = aKm / kKilometresPerAu;
    c.e0 = e;
    c.L0 = (varpi + meanAnomaly) * kRadiansPerDegree;
    // The mean longitude moves at the mean motion alone. As varpi moves too, the mean anomaly L -
    // varpi advances at the mean motion less varpiRate.
    c.LRate = meanMotion * kDaysPerJulianCentury * kRadiansPerDegree;
    // Per day squared becomes per century squared, so the days in a century enter twice.
    if (elements.contains("meanLongitudeAccelerationPerDay2")) {
        c.LAcceleration = reader.Number(elements, "meanLongitudeAccelerationPerDay2") * kDaysPerJulianCentury *
                          kDaysPerJulianCentury * kRadiansPerDegree;
    }
    c.i0 = inclination * kRadiansPerDegree;
    c.node0 = storedNode * kRadiansPerDegree;
    c.nodeRate = nodeRate * kRadiansPerDegree;
    c.varpi0 = varpi * kRadiansPerDegree;
    // varpi is node plus argument, so its rate is the sum of both: a node period of -10 years and
    // an apsidal period of 5 give -3600 + 7200 = 3600 degrees per century.
    c.varpiRate = (nodeRate + argumentRate) * kRadiansPerDegree;
    // Refused for 'KESS', because the libration is only written with plane elements.
    if (elements.contains("meanLongitudeLibration")) {
        if (!overPlane) {
            reader.Fail("a mean longitude libration needs a Laplace plane");
        }
        const Json& libration = reader.Field(elements, "meanLongitudeLibration");
        const double periodDays = reader.Number(libration, "periodDays");
        if (periodDays == 0.0) {
            reader.Fail("a mean longitude libration needs a period");
        }
        // The amplitude and phase become radians and the period centuries, so 3652.5 days is
        // stored as 0.1. Unlike the precession periods, 0 is refused here, since it cannot stand
        // for "no swing".
        body.libration = MeanLongitudeLibration{reader.Number(libration, "amplitudeDegrees") * kRadiansPerDegree,
                                                periodDays / kDaysPerJulianCentury,
                                                reader.Number(libration, "phaseDegrees") * kRadiansPerDegree};
        // Read only from inside the libration object, so a body without a libration keeps the
        // default forced eccentricity.
        if (libration.contains("forcedEccentricity")) {
            // Its pericentre's longitude is counted as node + w are.
            const Json& forced = reader.Field(libration, "forcedEccentricity");
            const double forcedE = reader.Number(forced, "e");
            if (forcedE < 0.0 || forcedE >= 1.0) {
                reader.Fail("a forced eccentricity needs 0 <= e < 1");
            }
            body.forcedEccentricity = ForcedEccentricity{
                forcedE, (planeNode + reader.Number(forced, "pericentreLongitudeDegrees")) * kRadiansPerDegree};
        }
    }
}

// Fills one of two input forms: published satellite elements, handled by ReadSatelliteElements, or
// the table's own epoch with polynomials. Frame and class are read first as both forms share them.
void ReadElements(const BodyReader& reader, SolarBodySource& body)
{
    const Json& elements = reader.Field(reader.Body(), "elements");
    const Json& classId = reader.Field(elements, "class");
    body.elementsFrame = static_cast<std::uint8_t>(reader.Integer(elements, "frame", 0, 5));
    if (classId != "KEPL" && classId != "KESS" && classId != "KEDS") {
        reader.Fail("elements class must be \"KEPL\", \"KESS\" or \"KEDS\"");
    }
    // The key "aKm" marks the satellite form for 'KESS', while 'KEDS' exists only in that form, so
    // a missing "aKm" is then reported by the satellite reader.
    if (elements.contains("aKm") || classId == "KEDS") {
        if (classId == "KEPL") {
            reader.Fail("satellite elements are written as \"KESS\" or \"KEDS\"");
        }
        ReadSatelliteElements(reader, elements, classId == "KEDS", body);
        return;
    }
    // Stored as given, in centuries, unlike the satellites' "epochJulianDay", which is converted.
    body.elementsEpoch = reader.Number(elements, "epoch");
    // 'KEPL' takes only its frame and epoch from the table; body.elements stays at its defaults.
    if (classId == "KEPL") {
        body.keplerElements = true;
        return;
    }
    const auto a = reader.Polynomial(elements, "a", 2);
    const auto e = reader.Polynomial(elements, "e", 2);
    const auto i = reader.Polynomial(elements, "i", 2);
    const auto L = reader.Polynomial(elements, "L", 3);
    const auto varpi = reader.Polynomial(elements, "varpi", 2);
    const auto node = reader.Polynomial(elements, "node", 3);
    KessCoefficients& c = body.elements;
    // The semi-major axis and eccentricity are stored unchanged, so "a" must already be in au. The
    // angles and their rates are in degrees in the table and only need the factor to radians.
    c.a0 = a[0];
    c.aRate = a[1];
    c.e0 = e[0];
    c.eRate = e[1];
    c.L0 = L[0] * kRadiansPerDegree;
    c.LRate = L[1] * kRadiansPerDegree;
    c.LAcceleration = L[2] * kRadiansPerDegree;
    c.i0 = i[0] * kRadiansPerDegree;
    c.iRate = i[1] * kRadiansPerDegree;
    c.node0 = node[0] * kRadiansPerDegree;
    c.nodeRate = node[1] * kRadiansPerDegree;
    c.nodeAcceleration = node[2] * kRadiansPerDegree;
    c.varpi0 = varpi[0] * kRadiansPerDegree;
    c.varpiRate = varpi[1] * kRadiansPerDegree;
    if (c.a0 <= 0.0 || c.e0 < 0.0 || c.e0 >= 1.0) {
        reader.Fail("elements need a > 0 and 0 <= e < 1");
    }
}

SolarBodySource ReadBody(const Json& json, const Json& sources, std::size_t index)
{
    // Built before the name is checked, so that even an error about the name can say which body it
    // concerns, by its index from 0 and by its name if there is one.
    std::string where = "body " + std::to_string(index);
    if (json.is_object() && json.contains("name") && json.at("name").is_string()) {
        where += " (" + json.at("name").get<std::string>() + ")";
    }
    const BodyReader reader(json, where);
    SolarBodySource body;
    const Json& name = reader.Field(json, "name");
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > kLongestName) {
        reader.Fail("\"name\" must be 1 to 39 characters");
    }
    body.name = name.get<std::string>();
    // Ids start at 1 because parent 0 marks the root.
    body.id = static_cast<std::int32_t>(reader.Integer(json, "id", 1, std::numeric_limits<std::int32_t>::max()));
    body.parentId =
        static_cast<std::int32_t>(reader.Integer(json, "parent", 0, std::numeric_limits<std::int32_t>::max()));
    body.recordKind = static_cast<std::uint8_t>(reader.Integer(json, "recordKind", 0, 9));
    body.bodyType = static_cast<std::int32_t>(reader.Integer(json, "bodyType", 1, 7));
    body.pictureId = static_cast<std::int16_t>(reader.Integer(json, "pictureId", 10000, 10999));
    body.iconId = static_cast<std::int16_t>(reader.Integer(json, "iconId", 0, 32767));
    body.bodyColour = reader.Colour("bodyColour");
    body.orbitColour = reader.Colour("orbitColour");
    const double radiusKm = reader.Number(json, "equatorialRadiusKm");
    const double massRatio = reader.Number(json, "sunMassRatio");
    // Also guards the division below. The ratio is the Sun's mass over the body's, so 1000 is
    // stored as 0.001 solar masses.
    if (radiusKm <= 0.0 || massRatio <= 0.0) {
        reader.Fail("radius and mass ratio must be positive");
    }
    body.diameter = 2.0 * radiusKm / kKilometresPerAu;
    body.mass = 1.0 / massRatio;
    const double magnitude = reader.Number(json, "absoluteMagnitude");
    // Keeps the hundredths within 16 bits: 300 becomes 30000, below the limit of 32767.
    if (std::abs(magnitude) > 300.0) {
        reader.Fail("\"absoluteMagnitude\" out of range");
    }
    // Rounds and does not truncate, since 0.29 * 100 falls just below 29 in floating point and
    // would be cut to 28.
    body.absoluteMagnitude = static_cast<std::int16_t>(std::lround(magnitude * 100.0));
    const Json& pole = reader.Field(json, "pole");
    // The rates of the pole's direction are already per century, but the rotation rate is per day
    // and needs the extra factor.
    body.pole = {reader.Number(pole, "ra") * kRadiansPerDegree,
                 reader.Number(pole, "raRatePerCentury") * kRadiansPerDegree,
                 reader.Number(pole, "dec") * kRadiansPerDegree,
                 reader.Number(pole, "decRatePerCentury") * kRadiansPerDegree,
                 reader.Number(pole, "W") * kRadiansPerDegree,
                 reader.Number(pole, "WRatePerDay") * kRadiansPerDegree * kDaysPerJulianCentury};
    ReadSeries(reader, body);
    ReadElements(reader, body);
    // Optional; without it body.elementTolerance stays empty. A body that gives it must also name
    // its source. Only the presence of that entry is tested here, and CheckSources then tests that
    // the source is listed.
    if (json.contains("elementToleranceCenturies")) {
        const double tolerance = reader.Number(json, "elementToleranceCenturies");
        if (tolerance <= 0.0) {
            reader.Fail("\"elementToleranceCenturies\" must be positive");
        }
        reader.Field(reader.Field(json, "sources"), "elementToleranceCenturies");
        body.elementTolerance = tolerance;
    }
    // Comes after ReadSeries, which sets body.series: a body with a series must name a source for
    // it as well.
    CheckSources(reader, sources, body.series != BodySeries::kNone);
    return body;
}

// Reads a file-wide value written as an object with "value" and "source". The order of the tests
// matters, as each lookup relies on the one before having found its key and type.
double SourcedNumber(const Json& document, const char* name, const Json& sources)
{
    if (!document.contains(name) || !document.at(name).is_object() || !document.at(name).contains("value") ||
        !document.at(name).at("value").is_number() || !document.at(name).contains("source") ||
        !document.at(name).at("source").is_string() ||
        !sources.contains(document.at(name).at("source").get<std::string>())) {
        throw std::runtime_error(std::string("\"") + name + "\" needs a number and a listed source");
    }
    return document.at(name).at("value").get<double>();
}

// Uses two passes: the first collects the ids, so the second can accept a parent that is listed
// after its child. Picture ids must be unique too.
void CheckTree(const std::vector<SolarBodySource>& bodies)
{
    std::set<std::int32_t> ids;
    std::set<std::int16_t> pictures;
    int roots = 0;
    for (const SolarBodySource& body : bodies) {
        if (!ids.insert(body.id).second) {
            throw std::runtime_error(body.name + ": id " + std::to_string(body.id) + " is used twice");
        }
        if (!pictures.insert(body.pictureId).second) {
            throw std::runtime_error(body.name + ": picture id " + std::to_string(body.pictureId) + " is used twice");
        }
        roots += body.parentId == 0 ? 1 : 0;
    }
    if (roots != 1) {
        throw std::runtime_error("exactly one body must have parent 0");
    }
    for (const SolarBodySource& body : bodies) {
        if (body.parentId != 0 && ids.count(body.parentId) == 0) {
            throw std::runtime_error(body.name + ": parent " + std::to_string(body.parentId) + " is not listed");
        }
    }
}

} // namespace

SolarBodiesSource ReadSolarBodies(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot open");
    }
    // Parse errors and failed checks alike leave as std::runtime_error with the path in front, for
    // example "<path>: body 3 (<name>): <message>". The open failure is thrown before the try and
    // so gets the path only once.
    try {
        const Json document = Json::parse(file);
        if (!document.is_object() || !document.contains("sources") || !document.at("sources").is_object() ||
            !document.contains("bodies") || !document.at("bodies").is_array()) {
            throw std::runtime_error("needs \"sources\" and \"bodies\"");
        }
        const Json& sources = document.at("sources");
        SolarBodiesSource result;
        const double flag = SourcedNumber(document, "fileFlag", sources);
        // The flag arrives as a double, so a fraction, a negative number or one too large for 32
        // bits is refused before the cast.
        if (flag != std::trunc(flag) || flag < 0.0 || flag > 2147483647.0 || flag == 2.0) {
            throw std::runtime_error("\"fileFlag\" must be a whole number other than 2 (user files)");
        }
        result.fileFlag = static_cast<std::int32_t>(flag);
        result.elementTolerance = SourcedNumber(document, "elementToleranceCenturies", sources);
        std::size_t index = 0;
        // Bodies keep the order of the table, and the index passed on serves only for error
        // messages.
        for (const Json& body : document.at("bodies")) {
            result.bodies.push_back(ReadBody(body, sources, index++));
        }
        CheckTree(result.bodies);
        return result;
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}
