/*
 * Loads text traits records from a resource file built in memory and checks what they do to the
 * port, to the records themselves and to the font cache. A record is found by ID, has its font
 * name and number filled in on loading, and is then applied to the current port or turned into a
 * cached font. Records that are missing or too short give the defaults instead. The font names,
 * colour flag, font cache and current port are global, so the fixture sets them up and puts them
 * back around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/font_cache.h"
#include "framework/core/support_routines.h"
#include "framework/drawing/text_style.h"
#include "framework/drawing/text_traits.h"
#include "platform/code_exception.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "tests/framework/draw_test_support.h"

namespace {

using draw_test::Resource;

constexpr platform::FourCC kTxtr = platform::MakeFourCC("Txtr");

// Writes eight big-endian 16-bit values, 16 bytes in all, then a length byte and the name. The
// font number therefore sits at offset 14, the name length at 16 and the name at 17; an empty name
// gives a 17-byte record.
std::vector<std::uint8_t> TraitsRecord(std::int16_t size, std::int16_t style, std::int16_t justification,
                                       std::int16_t mode, TRGBColour colour, std::int16_t fontNumber,
                                       const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    for (std::int16_t value : {size, style, justification, mode, static_cast<std::int16_t>(colour.red),
                               static_cast<std::int16_t>(colour.green), static_cast<std::int16_t>(colour.blue),
                               fontNumber}) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// Reads the loaded record in place by the offsets TraitsRecord uses: the length at 16 and the name
// from 17.
std::string RecordName(platform::Handle handle)
{
    const auto* record = reinterpret_cast<const unsigned char*>(*handle);
    return std::string(reinterpret_cast<const char*>(record + 17), record[16]);
}

std::int16_t RecordFontNumber(platform::Handle handle)
{
    const auto* record = reinterpret_cast<const unsigned char*>(*handle);
    return static_cast<std::int16_t>((record[14] << 8) | record[15]);
}

// The records differ in one respect each: 141 is too short, 142 claims more name than it has, 144
// lacks the length byte, and 145 carries a name in lower case. Font number 0 stands for the system
// font and 1 for the application font when the name is empty.
class TextTraitsTest : public ::testing::Test {
protected:
    TextTraitsTest()
        : resources_({
              Resource(kTxtr, 140, TraitsRecord(14, 0x0101, -1, 0, {0xFFFF, 0, 0}, 1, "")),
              Resource(kTxtr, 141, std::vector<std::uint8_t>(10, 0)),
              Resource(kTxtr, 142, Overlong()),
              Resource(kTxtr, 143, TraitsRecord(9, 0, 1, 1, {}, 0, "")),
              Resource(kTxtr, 144, Unnamed()),
              Resource(kTxtr, 145, TraitsRecord(16, 0, 0, 1, {}, -1, "dejavu sans")),
              Resource(kTxtr, 152, TraitsRecord(10, 0, 0, 1, {}, 1, "")),
          })
    {
        savedApplication_ = gApplicationFontName;
        savedSystem_ = gSystemFontName;
        // Two different families, so that a test can tell which of the two defaults was picked.
        gApplicationFontName = "DejaVu Sans";
        gSystemFontName = "DejaVu Serif";
        platform::OpenDrawPort(&port_);
        gDrawContext.SetPort(&port_);
        ResetDrawState();
        SetFeatureFlag(kFeatureColorDrawing, true);
    }

    ~TextTraitsTest() override
    {
        SetFeatureFlag(kFeatureColorDrawing, false);
        // Cached fonts are keyed by traits ID, so one left behind could answer for the same ID in
        // the next test.
        FreeFontCache();
        gApplicationFontName = savedApplication_;
        gSystemFontName = savedSystem_;
        // The context moves to the screen port first, so that it is not left using a port that is
        // being closed.
        gDrawContext.SetPort(platform::DefaultScreenPort());
        platform::CloseDrawPort(&port_);
    }

    // A name length byte of 20 with three bytes after it.
    static std::vector<std::uint8_t> Overlong()
    {
        std::vector<std::uint8_t> bytes = TraitsRecord(12, 0, 0, 1, {}, -1, "Dej");
        bytes[16] = 20;
        return bytes;
    }

    // Exactly 16 bytes: no name length byte.
    static std::vector<std::uint8_t> Unnamed()
    {
        std::vector<std::uint8_t> bytes = TraitsRecord(12, 0, 0, 1, {}, 1, "");
        bytes.pop_back();
        return bytes;
    }

    static std::string FontName()
    {
        LPascalString255 name;
        gDrawContext.GetFontName(name);
        return std::string(name.Text());
    }

    std::int16_t NumberOf(const char* family)
    {
        // GetFontNumber answers 0 for an unknown family, so a -1 coming back would mean that it
        // wrote nothing.
        std::int16_t number = -1;
        GetFontNumber(LPascalString255(family), number);
        return number;
    }

    draw_test::ScopedResourceFile resources_;
    LPascalString255 savedApplication_;
    LPascalString255 savedSystem_;
    platform::Port port_;
};

TEST_F(TextTraitsTest, IdZeroAndUnusableRecordsApplyTheDefaults)
{
    // ID 0 asks for the defaults, 141 is too short to be a record, and 199 does not exist.
    for (std::int16_t id : {0, 141, 199}) {
        SCOPED_TRACE(id);
        // The port is first given values unlike the defaults, so that a call that changed nothing
        // would fail the checks below.
        gDrawContext.SetForeColor({0, 0xFFFF, 0});
        gDrawContext.SetTextFace(3);
        gDrawContext.SetTextMode(0);
        gDrawContext.SetTextSize(20);
        EXPECT_EQ(0, SetTextTraits(id));
        EXPECT_EQ("DejaVu Serif", FontName());
        EXPECT_EQ(0, port_.textSize);
        EXPECT_EQ(0, port_.textFace);
        EXPECT_EQ(1, port_.textMode);
        EXPECT_EQ((TRGBColour {0, 0, 0}), platform::ForeColour());
    }
    EXPECT_EQ(nullptr, LoadTextTraits(141));
    EXPECT_EQ(nullptr, LoadTextTraits(199));
}

TEST_F(TextTraitsTest, ARecordIsAppliedWithItsColourOnlyWhileColourDrawingIsOn)
{
    // The result is the record's justification, which the caller needs for drawing, as the port
    // does not hold it.
    EXPECT_EQ(-1, SetTextTraits(140));
    EXPECT_EQ("DejaVu Sans", FontName());
    EXPECT_EQ(14, port_.textSize);
    // The record's style is 0x0101, and only its low byte reaches the port as the face.
    EXPECT_EQ(1, port_.textFace);
    EXPECT_EQ(0, port_.textMode);
    EXPECT_EQ((TRGBColour {0xFFFF, 0, 0}), platform::ForeColour());

    SetFeatureFlag(kFeatureColorDrawing, false);
    // Blue appears in neither the records nor the defaults, so it survives only if the traits
    // leave the colour alone.
    gDrawContext.SetForeColor({0, 0, 0xFFFF});
    EXPECT_EQ(1, SetTextTraits(143));
    EXPECT_EQ("DejaVu Serif", FontName());
    EXPECT_EQ(-1, SetTextTraits(140));
    EXPECT_EQ((TRGBColour {0, 0, 0xFFFF}), platform::ForeColour());
    SetTextTraits(0);
    EXPECT_EQ((TRGBColour {0, 0, 0xFFFF}), platform::ForeColour());
}

TEST_F(TextTraitsTest, AnEmptyNameIsFilledOnceAndTheFontNumberResolved)
{
    platform::Handle handle = LoadTextTraits(152);
    ASSERT_NE(nullptr, handle);
    // The resource was 17 bytes long; loading grows it to the full record size, which leaves room
    // for the filled-in name.
    EXPECT_EQ(kTextTraitsRecordSize, platform::HandleSize(handle));
    EXPECT_EQ("DejaVu Sans", RecordName(handle));
    EXPECT_EQ(NumberOf("DejaVu Sans"), RecordFontNumber(handle));

    gApplicationFontName = "Something Else";
    // The same handle comes back with its name already set, so a later change of the application
    // font does not reach it.
    EXPECT_EQ(handle, LoadTextTraits(152));
    EXPECT_EQ("DejaVu Sans", RecordName(handle));

    platform::Handle system = LoadTextTraits(143);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ("DejaVu Serif", RecordName(system));
    platform::Handle unnamed = LoadTextTraits(144);
    ASSERT_NE(nullptr, unnamed);
    // Loaded only after the change, this record takes the new name. No family is called that, so
    // its font number becomes 0.
    EXPECT_EQ("Something Else", RecordName(unnamed));
    EXPECT_EQ(0, RecordFontNumber(unnamed));

    // A named record resolves by name, regardless of case.
    platform::Handle named = LoadTextTraits(145);
    ASSERT_NE(nullptr, named);
    EXPECT_EQ("dejavu sans", RecordName(named));
    EXPECT_EQ(NumberOf("DejaVu Sans"), RecordFontNumber(named));
}

TEST_F(TextTraitsTest, AnOverlongNameKeepsTheBytesPresent)
{
    platform::Handle handle = LoadTextTraits(142);
    ASSERT_NE(nullptr, handle);
    // The length byte says 20, but the 20-byte record has only 20 - 17 = 3 bytes left for the
    // name, so the length is cut to 3.
    EXPECT_EQ("Dej", RecordName(handle));
    EXPECT_EQ(0, RecordFontNumber(handle));   // no family of that name
}

TEST_F(TextTraitsTest, TraitsFontsAreCachedUnderTheirIdUntilTheCacheIsFreed)
{
    platform::FontHandle font = GetTextTraitsFont(152);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(font, GetTextTraitsFont(152));
    EXPECT_EQ(10, platform::FontPixelSize(font));
    // Two requests for the same ID make one entry.
    EXPECT_EQ(1, CachedFontCount());
    FreeFontCache();
    EXPECT_EQ(0, CachedFontCount());
    // The old pointer is not compared with the new one: its font has been freed, and a new font
    // may get the same address.
    platform::FontHandle again = GetTextTraitsFont(152);
    EXPECT_EQ(1, CachedFontCount());
    EXPECT_EQ(10, platform::FontPixelSize(again));

    EXPECT_EQ(12, platform::FontPixelSize(GetTextTraitsFont(0)));
    EXPECT_EQ(12, platform::FontPixelSize(GetTextTraitsFont(199)));
    // Entries go by ID and not by content, so 0 and 199 take one each next to 152, though both
    // give the 12-pixel default.
    EXPECT_EQ(3, CachedFontCount());
    platform::FontDescription description;
    // This font is created directly for the caller, who has to delete it. The height is negative
    // because GDI takes that as the character height and not the cell height.
    DeleteGdiObject(CreateFontByName(LPascalString255("DejaVu Sans"), 10, &description));
    EXPECT_EQ(-10, description.height);
    EXPECT_EQ("DejaVu Sans", description.faceName);
}

TEST_F(TextTraitsTest, ChooseDefaultFontsNamesInstalledFamilies)
{
    REQUIRE_DEJAVU();
    ChooseDefaultFonts();
    EXPECT_EQ("Symbol", gSymbolFontName.Text());
    EXPECT_TRUE(FontFamilyExists(gApplicationFontName)) << gApplicationFontName.Text();
    // One chosen family serves as application, system, symbol and fallback default font.
    EXPECT_EQ(gApplicationFontName.Text(), gSystemFontName.Text());
    EXPECT_EQ(gApplicationFontName.Text(), platform::SymbolFontFamily());
    EXPECT_EQ(gApplicationFontName.Text(), platform::DefaultFontFamily());
    EXPECT_FALSE(FontFamilyExists(LPascalString255("No Such Family Anywhere")));
    EXPECT_EQ(0, NumberOf("No Such Family Anywhere"));
    EXPECT_EQ(0, NumberOf(""));
    // ChooseDefaultFonts also changed these two platform settings, which the fixture's destructor
    // does not restore.
    platform::SetSymbolFontFamily(platform::kFallbackFontFamily);
    platform::SetDefaultFontFamily(platform::kFallbackFontFamily);
}

TEST(ChooseApplicationFontFamily, TakesTheFirstInstalledSansSerifFamilyElseDejaVuSans)
{
    struct Case {
        std::vector<std::string> installed;
        const char* chosen;
    };
    // The function's own order of preference decides, not the order of the list: Arial wins
    // although DejaVu Sans comes before it. Names must match exactly, so neither "arial" nor
    // "Arial Black" counts as Arial. DejaVu Sans is the answer when nothing matches, even if it is
    // not installed.
    const Case cases[] = {
        {{"C059", "DejaVu Sans", "Arial", "Verdana"}, "Arial"},
        {{"Times New Roman", "Verdana", "Nimbus Sans"}, "Verdana"},
        {{"C059", "DejaVu Sans", "DejaVu Serif", "Nimbus Sans", "Nimbus Roman"}, "Nimbus Sans"},
        {{"Arimo", "Liberation Sans"}, "Liberation Sans"},
        {{"C059", "DejaVu Serif", "DejaVu Sans"}, "DejaVu Sans"},
        {{"Times New Roman", "C059"}, "DejaVu Sans"},
        {{"arial", "Arial Black"}, "DejaVu Sans"},
        {{}, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chosen, ChooseApplicationFontFamily(c.installed)) << ::testing::PrintToString(c.installed);
    }
}

#ifdef ORVANTA_BUILT_RESOURCE_FILE
// Applies records from the program's own resource file, opened in addition to the fixture's. None
// of the IDs used here is in the fixture's file, so a match cannot come from there.
TEST_F(TextTraitsTest, TheProgramsRecords)
{
    platform::FileSpec spec;
    spec.path = ORVANTA_BUILT_RESOURCE_FILE;
    spec.name = "OVData.qtr";
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(ref, 0);
    struct Case {
        std::int16_t id;
        std::int16_t justification;
        std::int16_t size;
        const char* name;
        // One value stands for red, green and blue alike; 205 is the only case that is not black,
        // and it needs the colour flag set by the fixture.
        std::uint16_t grey;
    };
    for (const Case& c : {Case {131, -2, 11, "DejaVu Sans", 0}, Case {133, -1, 9, "DejaVu Sans", 0},
                          Case {164, 1, 10, "DejaVu Sans", 0}, Case {205, -2, 11, "DejaVu Sans", 0x7777},
                          Case {139, 0, 10, "DejaVu Sans Mono", 0}, Case {300, 0, 11, "Symbol", 0}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.justification, SetTextTraits(c.id));
        EXPECT_EQ(c.size, port_.textSize);
        EXPECT_EQ(c.name, FontName());
        EXPECT_EQ((TRGBColour {c.grey, c.grey, c.grey}), platform::ForeColour());
    }
    // Closed again so that its records are not found by later tests.
    platform::CloseResourceFile(ref);
}
#endif

} // namespace
