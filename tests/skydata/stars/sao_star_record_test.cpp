/*
 * Checks how a 36-byte star record is read and how names and spectral texts are made from it. A
 * record is put together field by field in big-endian order and read back through its accessors. A
 * star's name comes from a separate entry text of four tab-separated fields, which is split and
 * then joined again under the control of the star options. The name tests need the program's texts
 * loaded, which their fixture does; the record and field tests work without them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/core/pascal_string.h"
#include "platform/big_endian_writer.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/star_name_fields.h"
#include "skydata/stars/star_options.h"
#include "tests/support/program_resources.h"

namespace {

// The constellation characters of Centaurus (19), Orion (60) and Canis
// Major (14).
constexpr char kCentaurus = static_cast<char>(99 + 19);
constexpr char kCanisMajor = static_cast<char>(99 + 14);

// Writes the fields in file order: three direction words at 0, magnitude at 12, spectral code at
// 14, colour index at 16, name offset at 20, SAO number at 24, then distance, radial velocity and
// the two proper motions from 28 to 35. The single zero byte and the zero word fill the gaps at 15
// and 18.
SAOStarRecord MakeRecord(std::int16_t magnitude, std::int32_t sao, std::uint8_t spectral = 52)
{
    platform::BigEndianWriter writer;
    writer.Put32(static_cast<std::uint32_t>(-100));
    writer.Put32(200);
    writer.Put32(0x7FFFFFFF);
    writer.Put16(static_cast<std::uint16_t>(magnitude));
    writer.Put8(spectral);
    writer.Put8(0);
    writer.Put16(static_cast<std::uint16_t>(-25));
    writer.Put16(0);
    writer.Put32(static_cast<std::uint32_t>(kNoStarValue));
    writer.Put32(static_cast<std::uint32_t>(sao));
    writer.Put16(26);
    writer.Put16(static_cast<std::uint16_t>(-8));
    writer.Put16(static_cast<std::uint16_t>(-546));
    writer.Put16(static_cast<std::uint16_t>(-1223));
    SAOStarRecord record;
    // The copy takes its length from the writer, so the puts above have to add up to no more than
    // the record's 36 bytes.
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), record.bytes.begin());
    return record;
}

std::string Text(const LPascalString& text)
{
    return std::string(text.Text());
}

TEST(SAOStarRecord, AccessorsReadTheBigEndianFields)
{
    const SAOStarRecord record = MakeRecord(-146, 151881, 31);
    EXPECT_EQ((FixedVector3{-100, 200, 0x7FFFFFFF}), record.Direction());
    EXPECT_EQ(-146, record.Magnitude());
    EXPECT_EQ(31, record.SpectralCode());
    // The colour index is stored in hundredths, so -25 reads as -0.25; the distance below is
    // stored in tenths, so 26 reads as 2.6.
    EXPECT_DOUBLE_EQ(-0.25, record.ColourIndex());
    EXPECT_EQ(kNoStarValue, record.NameOffset());
    EXPECT_EQ(151881, record.SAONumber());
    EXPECT_DOUBLE_EQ(2.6, record.Distance());
    EXPECT_EQ(-8, record.RadialVelocity());
    EXPECT_EQ(-546, record.ProperMotionRA());
    EXPECT_EQ(-1223, record.ProperMotionDec());
}

TEST(StarNameFields, TabFieldsSplitAndEmptyFieldsStayEmpty)
{
    const struct {
        std::string entry;
        std::string proper, bayer, flamsteed, constellation;
    } cases[] = {
        {"Sirius\ta\t9\tq", "Sirius", "a", "9", "q"},
        {"\ta2\t\tu", "", "a2", "", "u"},
        {"Polaris", "Polaris", "", "", ""},
        {"\t\t61\t", "", "", "61", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The length is passed along with the data, so the empty entry is a valid case too and
        // gives four empty fields.
        const StarNameFields fields(LPascalString255(c.entry.data(), static_cast<std::int32_t>(c.entry.size())));
        EXPECT_EQ(c.proper, Text(fields.properName));
        EXPECT_EQ(c.bayer, Text(fields.bayer));
        EXPECT_EQ(c.flamsteed, Text(fields.flamsteed));
        EXPECT_EQ(c.constellation, Text(fields.constellation));
    }
    LPascalString255 field;
    // Positions count from 1 and the result is where the next field starts. In "ab\tc" the tab is
    // at 3, so the first call gives 4. The second field ends with the text at 4, and the result is
    // 6, as if a tab stood at 5.
    EXPECT_EQ(4, ExtractTabField(LPascalString255("ab\tc"), 1, field));
    EXPECT_EQ(6, ExtractTabField(LPascalString255("ab\tc"), 4, field));
    EXPECT_EQ("c", Text(field));
}

class StarNames : public ::testing::Test {
protected:
    std::string Format(const SAOStarRecord& record, const TStarOptions* options, const std::string& entry,
                       bool genitive, bool* bayer = nullptr)
    {
        LPascalString255 text;
        // The result tells whether the text begins with a Bayer letter, which a caller needs to
        // know to draw that letter in the symbol font.
        const bool startsWithBayer = record.FormatName(
            text, options, LPascalString255(entry.data(), static_cast<std::int32_t>(entry.size())), genitive);
        if (bayer != nullptr) {
            *bayer = startsWithBayer;
        }
        return Text(text);
    }

    ProgramResources resources_;
};

// The parts are tried in the order proper name, Bayer letter, Flamsteed number, and the SAO number
// stands in when the entry is empty. Null options give the standard form with the constellation,
// which the genitive switch turns from "Cen" into "Centauri".
TEST_F(StarNames, StandardNamesTakeTheFirstPartPresentAndTheConstellation)
{
    const SAOStarRecord record = MakeRecord(-146, 151881);
    const std::string rigil = std::string("Rigil Kentaurus\ta1\t\t") + kCentaurus;
    const std::string hadar = std::string("\tb\t\t") + kCentaurus;
    const std::string flamsteed = std::string("\t\t9\t") + kCanisMajor;
    TStarOptions withoutConstellation;
    withoutConstellation.includeConstellation = false;
    const struct {
        const TStarOptions* options;
        std::string entry;
        bool genitive;
        std::string name;
        bool bayer;
    } cases[] = {
        {nullptr, rigil, true, "Rigil Kentaurus Centauri", false},
        {nullptr, hadar, true, "b Centauri", true},
        {nullptr, hadar, false, "b Cen", true},
        {nullptr, flamsteed, false, "9 CMa", false},
        {&withoutConstellation, hadar, false, "b", true},
        {nullptr, "", false, "SAO 151881", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool bayer = false;
        EXPECT_EQ(c.name, Format(record, c.options, c.entry, c.genitive, &bayer));
        EXPECT_EQ(c.bayer, bayer);
    }
    // With neither an entry nor a number nothing is left to name the star by, and a fixed text is
    // given.
    EXPECT_EQ("<none>", Format(MakeRecord(300, kNoStarValue), nullptr, "", false));
}

// Unlike standard names, a custom format may give an empty text: it does not fall back to the SAO
// number. When both are chosen, the Bayer letter leads and the proper name follows in parentheses.
TEST_F(StarNames, CustomNamesJoinTheChosenParts)
{
    const SAOStarRecord record = MakeRecord(-72, 234480);
    const std::string full = std::string("Canopus\ta\t7\t") + kCentaurus;
    const std::string noBayer = std::string("Canopus\t\t7\t") + kCentaurus;
    struct Switches {
        bool proper, bayer, flamsteed, constellation, magnitudes;
    };
    const struct {
        Switches on;
        std::string entry;
        std::string name;
        bool bayer;
    } cases[] = {
        {{true, false, false, false, false}, full, "Canopus", false},
        {{true, true, false, true, false}, full, "a Cen (Canopus)", true},
        {{false, true, true, true, false}, full, "a 7 Cen", true},
        {{false, false, true, false, false}, full, "7", false},
        // The constellation only follows another part.
        {{false, false, false, true, false}, full, "", false},
        // A missing Bayer letter leaves the symbol font to nothing.
        {{false, true, true, false, false}, noBayer, "7", false},
        {{true, false, false, false, true}, full, "Canopus -0.72", false},
        {{false, false, false, false, true}, full, "-0.72", false},
        {{true, true, true, true, false}, "", "", false},
        {{true, true, true, true, true}, "", "-0.72", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStarOptions options;
        // Custom parts count just when standard names are off; the five switches are then set for
        // each case, so no case rests on their defaults.
        options.standardNames = false;
        options.properName = c.on.proper;
        options.bayerLetter = c.on.bayer;
        options.flamsteedNumber = c.on.flamsteed;
        options.includeConstellation = c.on.constellation;
        options.showMagnitudes = c.on.magnitudes;
        bool bayer = false;
        EXPECT_EQ(c.name, Format(record, &options, c.entry, false, &bayer));
        EXPECT_EQ(c.bayer, bayer);
    }
    TStarOptions standard;
    standard.showMagnitudes = true;
    // The magnitude is added to standard names as well: -72 hundredths become -0.72 after the
    // number.
    EXPECT_EQ("SAO 234480 -0.72", Format(record, &standard, "", false));
}

// Where a code gives a class with a digit, the digit is the code's last one: 52 is G2, 99 is C9
// and 146 is M6. Codes without a text give two blanks, and the kind name is then plain "Star". The
// literals are split after \x97 because a hex escape would take the digits of 6000 as its own.
TEST_F(StarNames, SpectralTextsAndKindNames)
{
    const struct {
        std::uint8_t code;
        std::string text;
        std::string kind;
    } cases[] = {
        {52, "G2 (5000\x97" "6000K)", "Class G2 (5000\x97" "6000K) star"},
        {5, "WR (~50,000K)", "Class WR (~50,000K) star"},
        {99, "C9 (<2000K)", "Class C9 (<2000K) star"},
        {100, "WN", "Class WN star"},
        {104, "WC", "Class WC star"},
        {141, "Mb", "Class Mb star"},
        {146, "M6", "Class M6 star"},
        {155, "Pe", "Class Pe star"},
        {161, "Na", "Class Na star"},
        {172, "MD", "Class MD star"},
        {160, "  ", "Star"},
        {175, "  ", "Star"},
        {200, "  ", "Star"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        LPascalString255 text;
        SpectralText(c.code, text);
        EXPECT_EQ(c.text, Text(text));
        SpectralKindName(c.code, text);
        EXPECT_EQ(c.kind, Text(text));
    }
}

} // namespace
