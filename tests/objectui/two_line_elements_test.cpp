/*
 * Exercises two-line element sets in both directions: lines read into fields, fields put into
 * orbit elements, and elements written back as lines. Several tests bend one column range of a
 * valid pair at a time, so that a failure points at a single rule. Others run real sets through
 * the whole path and compare elements byte by byte and lines as whole strings. Beeps are counted
 * through a hook, since a refused pair has to sound once and an accepted one not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/core/constants.h"
#include "astro/elements_ksss.h"
#include "objectui/two_line_elements.h"
#include "platform/beep.h"
#include "tests/objectui/two_line_sets_fixture.h"

namespace {

const std::string kIssLineOne = "1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701";
const std::string kIssLineTwo = "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649";
const std::string kFengyunLineOne = "1 41882U 16077A   18020.54120315 -.00000327  00000-0  00000-0 0  9999";

// The line with its columns from first on replaced by the text.
std::string TwoLineTestLine(std::string line, std::size_t first, std::string_view text)
{
    // Columns are counted from 1, as the format numbers them, hence the step down to a string
    // index. As many characters are replaced as the text has, so the line keeps its length as long
    // as the text ends by column 69; a text of the wrong width would leave part of the old field
    // standing or run into the next one.
    line.replace(first - 1, text.size(), text);
    return line;
}

std::string TwoLineTestColumns(const std::string& line, std::size_t first, std::size_t last)
{
    // Both ends are included: columns 19 to 32 give 14 characters starting at index 18.
    return line.substr(first - 1, last - first + 1);
}

// Returns a reference into the caller's vector, so the vector has to outlive it. The first title
// beginning with the name wins, and a name that matches none throws, which fails the test.
const TwoLineSet& TwoLineSetNamed(const std::vector<TwoLineSet>& sets, std::string_view name)
{
    for (const TwoLineSet& set : sets) {
        if (set.title.starts_with(name)) {
            return set;
        }
    }
    throw std::runtime_error("no set " + std::string(name));
}

// Counts beeps while it lives.
class TwoLineBeepCount {
public:
    // The hook captures this object's address, so the object must stay where it was made. The
    // destructor empties the hook instead of bringing back an earlier one, so two counters must
    // not overlap.
    TwoLineBeepCount() { platform::SetBeepHookForTesting([this] { ++count; }); }
    ~TwoLineBeepCount() { platform::SetBeepHookForTesting({}); }
    int count = 0;
};

TEST(TwoLineElementsTest, RefusedPairsBeepOnceAndChangeNeitherTextsNorElements)
{
    struct Case {
        const char* what;
        std::string lineOne;
        std::string lineTwo;
    };
    // Each pair departs from the valid ISS pair in one respect. Replacement texts fill their whole
    // field, as with the 11 blanks over columns 53 to 63, so the length stays 69 and the refusal
    // comes from the content. The first three cases test the length itself.
    const Case cases[] = {
        {"line one of 68 characters", kIssLineOne.substr(0, 68), kIssLineTwo},
        {"line one of 70 characters", kIssLineOne + "0", kIssLineTwo},
        {"line two of 68 characters", kIssLineOne, kIssLineTwo.substr(0, 68)},
        {"lines swapped", kIssLineTwo, kIssLineOne},
        {"inclination 51.6x97", kIssLineOne, TwoLineTestLine(kIssLineTwo, 9, " 51.6x97")},
        {"mean motion blank", kIssLineOne, TwoLineTestLine(kIssLineTwo, 53, "           ")},
        {"mean motion -1.0", kIssLineOne, TwoLineTestLine(kIssLineTwo, 53, "       -1.0")},
        {"mean motion 0", kIssLineOne, TwoLineTestLine(kIssLineTwo, 53, " 0.00000000")},
        {"eccentricity with a sign", kIssLineOne, TwoLineTestLine(kIssLineTwo, 27, "-006431")},
        {"node with two points", kIssLineOne, TwoLineTestLine(kIssLineTwo, 18, " 78.49.9")},
        {"epoch year 0x", TwoLineTestLine(kIssLineOne, 19, "0x"), kIssLineTwo},
        {"epoch year blank", TwoLineTestLine(kIssLineOne, 19, "  "), kIssLineTwo},
    };
    const std::vector<TwoLineSet> sets = ReadTwoLineSets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The elements start from a different satellite than the lines describe, so even a partial
        // write before the refusal would show in the bytes.
        auto elements = TwoLineElementsOfSet(TwoLineSetNamed(sets, "MOLNIYA"));
        const std::vector<unsigned char> before = TwoLineElementBytes(*elements);
        // The lines are passed as copies that the call may rewrite; the case keeps the originals
        // to compare with.
        std::string lineOne = c.lineOne;
        std::string lineTwo = c.lineTwo;
        double tolerance = 0.5;
        // A new counter for each case starts at 0, after the elements have been prepared, so it
        // counts the beeps of this one call.
        TwoLineBeepCount beeps;
        EXPECT_FALSE(ApplyTwoLineElements(lineOne, lineTwo, *elements, TwoLineEarthSatelliteBounds(), tolerance));
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(lineOne, c.lineOne);
        EXPECT_EQ(lineTwo, c.lineTwo);
        EXPECT_EQ(TwoLineElementBytes(*elements), before);
        EXPECT_EQ(tolerance, 0.5);
    }
}

TEST(TwoLineElementsTest, FieldsReadAsTheirColumnsSay)
{
    using Field = std::function<double(const TwoLineElementFields&)>;
    const Field decay = [](const TwoLineElementFields& f) { return f.decayTerm; };
    const Field catalogue = [](const TwoLineElementFields& f) { return f.catalogueNumber; };
    struct Case {
        const char* what;
        std::string lineOne;
        std::string lineTwo;
        Field field;
        double expected;
    };
    // The decay term, the ephemeris type and the catalogue number fall back to 0 when they cannot
    // be read, whereas bad text in the inclination or the epoch year refuses the pair. The
    // catalogue number comes from line one and need not agree with line two: the FENGYUN case
    // pairs 41882 with 25544 and must still parse.
    const Case cases[] = {
        {"a published decay term", kIssLineOne, kIssLineTwo, decay, 0.00019728},
        {"a wrong checksum is accepted", TwoLineTestLine(kIssLineOne, 69, "0"), kIssLineTwo, decay, 0.00019728},
        {"a negative decay term without its zero", kFengyunLineOne, kIssLineTwo, decay, -3.27e-6},
        {"ephemeris type 1 drops the decay term", TwoLineTestLine(kIssLineOne, 63, "1"), kIssLineTwo, decay, 0.0},
        {"an ephemeris type that is no number reads as 0", TwoLineTestLine(kIssLineOne, 63, "x"), kIssLineTwo, decay,
         0.00019728},
        {"a decay term that is no number counts as 0", TwoLineTestLine(kIssLineOne, 34, " .0001x728"), kIssLineTwo,
         decay, 0.0},
        {"catalogue A0001 gives 0", TwoLineTestLine(kIssLineOne, 3, "A0001"), kIssLineTwo, catalogue, 0.0},
        {"catalogue written with leading zeros", TwoLineTestLine(kIssLineOne, 3, "00005"), kIssLineTwo, catalogue,
         5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TwoLineElementFields> fields = ParseTwoLineElements(c.lineOne, c.lineTwo);
        ASSERT_TRUE(fields.has_value());
        // The comparison is exact: a column has to give the same double as the decimal literal
        // written here.
        EXPECT_EQ(c.field(*fields), c.expected);
    }
}

TEST(TwoLineElementsTest, TheIssLinesReadIntoEveryField)
{
    const std::optional<TwoLineElementFields> fields = ParseTwoLineElements(kIssLineOne, kIssLineTwo);
    ASSERT_TRUE(fields.has_value());
    // Several columns need more than plain reading. Year 04 becomes 2004, and the eccentricity
    // 0006431 has an implied point in front, giving 0.0006431. In line two the mean motion runs
    // straight into the revolution number and checksum: 15.66405366292649 splits into 15.66405366,
    // 29264 and 9.
    TwoLineElementFields expected;
    expected.catalogueNumber = 25544;
    expected.epochYear = 2004;
    expected.epochDay = 5.51955591;
    expected.decayTerm = 0.00019728;
    expected.elementSetNumber = 970;
    expected.inclination = 51.6297;
    expected.node = 78.4979;
    expected.eccentricity = 0.0006431;
    expected.argumentOfPerigee = 344.6528;
    expected.meanAnomaly = 119.5204;
    expected.meanMotion = 15.66405366;
    expected.revolutionNumber = 29264;
    EXPECT_EQ(*fields, expected);
}

TEST(TwoLineElementsTest, ValuesAreWrittenIntoTheirColumns)
{
    struct Case {
        const char* what;
        std::function<void(TwoLineElementFields&)> set;
        bool lineOne;
        std::size_t first;
        std::size_t last;
        const char* expected;
    };
    // Each case changes default fields and looks at one range of columns. The values just below a
    // decimal tell rounding from cutting: one step under 0.6877146 would be cut to 6877145. An
    // angle of 359.99999 rounds to 360.0000 at four places and has to be written as 0.0000. An
    // eccentricity that is not a number becomes zeros, so the column stays digits.
    const Case cases[] = {
        {"year 05 and day 5.5", [](auto& f) { f.epochYear = 2005; f.epochDay = 5.5; }, true, 19, 32,
         " 5  5.50000000"},
        {"day above 100", [](auto& f) { f.epochYear = 1994; f.epochDay = 305.49999999; }, true, 19, 32,
         "94305.49999999"},
        {"a decay term", [](auto& f) { f.decayTerm = 0.00019728; }, true, 34, 43, "0.00019728"},
        {"the placeholders and the ephemeris type", [](auto&) {}, true, 10, 63,
         "xxxxxxxx  0  1.00000000 0.00000000 xxxxxxxx xxxxxxxx 0"},
        {"element set", [](auto& f) { f.elementSetNumber = 970; }, true, 64, 68, "  970"},
        {"catalogue number without leading zeros", [](auto& f) { f.catalogueNumber = 5; }, false, 1, 8,
         "2     5 "},
        {"e = 0.0001234", [](auto& f) { f.eccentricity = 0.0001234; }, false, 27, 33, "0001234"},
        {"e rounded, not cut", [](auto& f) { f.eccentricity = std::nextafter(0.6877146, 0.0); }, false, 27, 33,
         "6877146"},
        {"e that is not a number", [](auto& f) { f.eccentricity = std::nan(""); }, false, 27, 33, "0000000"},
        {"an angle one unit in the last place below its text",
         [](auto& f) { f.inclination = std::nextafter(54.7298, 0.0); }, false, 9, 16, " 54.7298"},
        {"an angle that rounds to 360", [](auto& f) { f.node = 359.99999; }, false, 18, 25, "  0.0000"},
        {"mean motion below 1", [](auto& f) { f.meanMotion = 0.07309491; }, false, 53, 63, " 0.07309491"},
        {"revolution number", [](auto& f) { f.revolutionNumber = 2014; }, false, 64, 68, " 2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoLineElementFields fields;
        c.set(fields);
        std::string lineOne;
        std::string lineTwo;
        FormatTwoLineElements(fields, lineOne, lineTwo);
        // The column numbers below hold only for lines of full length, so a wrong size ends the
        // test before anything is cut out.
        ASSERT_EQ(lineOne.size(), kTwoLineLength);
        ASSERT_EQ(lineTwo.size(), kTwoLineLength);
        EXPECT_EQ(TwoLineTestColumns(c.lineOne ? lineOne : lineTwo, c.first, c.last), c.expected);
    }
}

TEST(TwoLineElementsTest, ChecksumCountsDigitsAndMinusSigns)
{
    const std::string blank = "1" + std::string(68, ' ');
    struct Case {
        std::string line;
        char expected;
    };
    // The sum is the digits plus 1 for each minus sign, and its last figure is the checksum. The
    // leading 1 with two minus signs gives 3, the plus, letter and point adding nothing; 1 with 99
    // gives 19, so 9. The 7 already in column 69 is left out of the sum and overwritten.
    const Case cases[] = {
        {blank, '1'},
        {TwoLineTestLine(blank, 10, "-"), '2'},
        {TwoLineTestLine(blank, 10, "- -+x."), '3'},
        {TwoLineTestLine(blank, 60, "99"), '9'},
        {TwoLineTestLine(blank, 69, "7"), '1'},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        TwoLineChecksum(line);
        EXPECT_EQ(line.size(), kTwoLineLength);
        EXPECT_EQ(line.back(), c.expected) << c.line;
        EXPECT_EQ(line.substr(0, 68), c.line.substr(0, 68));
    }
}

TEST(TwoLineElementsTest, DecayTermSetsItsSizeWithinTheCapAndTightensTheTolerance)
{
    const std::vector<TwoLineSet> sets = ReadTwoLineSets();
    struct Case {
        const char* set;
        double heldTolerance;
        double rate;
        double tolerance;
    };
    // The first two rows differ in the tolerance held beforehand. A decay term lowers it to 0.01
    // divided by the days in a century, about 2.7e-7, but does not raise it, so 1e-9 stays.
    // FENGYUN's term is negative while the rate is its size; WIND's term is large enough to reach
    // the cap.
    const Case cases[] = {
        {"FENGYUN", 1.0, 3.27e-6 * kDecayRateUnit, 0.01 / kDaysPerJulianCentury},
        {"FENGYUN", 1e-9, 3.27e-6 * kDecayRateUnit, 1e-9},
        {"WIND", 1.0, TElementsKSSS::kGreatestMeanMotionRate, 0.01 / kDaysPerJulianCentury},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        double tolerance = c.heldTolerance;
        auto elements = TwoLineElementsOfSet(TwoLineSetNamed(sets, c.set), &tolerance);
        EXPECT_DOUBLE_EQ(elements->GetMeanMotionRate(), c.rate);
        EXPECT_DOUBLE_EQ(tolerance, c.tolerance);
    }

    double tolerance = 0.25;
    const TwoLineSet& iss = TwoLineSetNamed(sets, "ISS");
    // Ephemeris type 1 in column 63 drops the decay term, so the rate is 0 and the held tolerance
    // has to stay as it was.
    const TwoLineSet noDecay{"", TwoLineTestLine(iss.lineOne, 63, "1"), iss.lineTwo};
    EXPECT_EQ(TwoLineElementsOfSet(noDecay, &tolerance)->GetMeanMotionRate(), 0.0);
    EXPECT_EQ(tolerance, 0.25);
}

// Put into elements that held a near-circular low orbit, a long elliptic
// orbit keeps its eccentricity: the eccentricity is set again once the mean
// motion has given the elements their new semi-major axis.
TEST(TwoLineElementsTest, EccentricOrbitsPastedOverALowOrbitKeepTheirEccentricity)
{
    const std::vector<TwoLineSet> sets = ReadTwoLineSets();
    const std::pair<const char*, double> cases[] = {{"MOLNIYA", 0.6877146}, {"WIND", 0.9728298}};
    for (const auto& [name, eccentricity] : cases) {
        SCOPED_TRACE(name);
        // The starting orbit matters. With a semi-major axis near 1.06 Earth radii, an
        // eccentricity of 0.6877146 would put the pericentre at about 0.33 radii, far under the
        // lower bound of 1.01, so the eccentricity can be held in full only once the axis has
        // grown.
        auto elements = TwoLineElementsOfSet(TwoLineSetNamed(sets, "ISS"));
        const TwoLineSet& set = TwoLineSetNamed(sets, name);
        double tolerance = 1.0;
        SetTwoLineElements(ParseTwoLineElements(set.lineOne, set.lineTwo).value(), *elements,
                           TwoLineEarthSatelliteBounds(), tolerance);
        EXPECT_EQ(elements->GetEccentricity(elements->GetEpoch()), eccentricity);
    }
}

// Each real set written back from the elements it was put into: line two as
// published but for the catalogue number's leading zeros, and every line
// with a correct checksum.
TEST(TwoLineElementsTest, RealSetsAreWrittenBackAsPublished)
{
    for (const TwoLineSet& set : ReadTwoLineSets()) {
        SCOPED_TRACE(set.title);
        auto elements = TwoLineElementsOfSet(set);
        std::string lineOne;
        std::string lineTwo;
        FormatTwoLineElements(TwoLineFieldsFromElements(*elements), lineOne, lineTwo);

        std::string expectedTwo = set.lineTwo;
        // Indexes 2 to 5 are the first four digits of the catalogue number. The fifth is left
        // alone, so 00005 becomes four blanks and a 5. The checksum stays right, because a 0 and a
        // blank both add nothing.
        for (std::size_t column = 2; column < 6 && expectedTwo[column] == '0'; ++column) {
            expectedTwo[column] = ' ';
        }
        EXPECT_EQ(lineTwo, expectedTwo);
        // The published lines are summed too, which checks the checksum routine against figures it
        // did not produce.
        for (const std::string& line : {lineOne, lineTwo, set.lineOne, set.lineTwo}) {
            std::string summed = line;
            TwoLineChecksum(summed);
            EXPECT_EQ(summed, line);
        }
        if (set.title.starts_with("ISS")) {
            // Line one cannot come back as published, since some columns are written as
            // placeholders. The checksum changes with them: the digits here add up to 113, giving
            // 3, where the published line's digits and minus sign make 171, giving 1.
            EXPECT_EQ(lineOne, "1 25544  xxxxxxxx  4  5.51955591 0.00019728 xxxxxxxx xxxxxxxx 0  9703");
        }
    }
}

// "Set Elements" pressed again and again changes nothing after the first.
TEST(TwoLineElementsTest, SettingElementsRepeatedlyIsAFixedPoint)
{
    for (const TwoLineSet& set : ReadTwoLineSets()) {
        SCOPED_TRACE(set.title);
        auto elements = TwoLineEquatorOfDateElements();
        std::string lineOne = set.lineOne;
        std::string lineTwo = set.lineTwo;
        double tolerance = 1.0;
        TwoLineBeepCount beeps;
        ASSERT_TRUE(ApplyTwoLineElements(lineOne, lineTwo, *elements, TwoLineEarthSatelliteBounds(), tolerance));
        // The baseline is taken after the first press, because the published text may differ from
        // the text written back. Each later press reads the lines left by the one before, so the
        // placeholders have to be accepted as input and no rounding may creep from press to press.
        const std::string firstOne = lineOne;
        const std::string firstTwo = lineTwo;
        const std::vector<unsigned char> firstElements = TwoLineElementBytes(*elements);
        for (int press = 2; press <= 10; ++press) {
            ASSERT_TRUE(ApplyTwoLineElements(lineOne, lineTwo, *elements, TwoLineEarthSatelliteBounds(), tolerance));
        }
        EXPECT_EQ(lineOne, firstOne);
        EXPECT_EQ(lineTwo, firstTwo);
        EXPECT_EQ(TwoLineElementBytes(*elements), firstElements);
        EXPECT_EQ(beeps.count, 0);
    }
}

} // namespace
