/*
 * Reads resources from the built file by type and id and compares their bytes, strings and
 * pictures with values written out in the tests. The first test opens the file itself; the others
 * inherit an open one from the base fixture, and derived fixtures add helpers for numbers, window
 * records, byte searches and pictures. A layout is not parsed: a test searches its bytes for a
 * record's class and id, checks that enough bytes follow, then reads big-endian numbers at offsets
 * from that point. Ids recur across layouts, listener lists and bitmaps, so changing one can touch
 * several tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_spec.h"
#include "platform/image_probe.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "tests/tools/built_resource_file.h"

namespace {

// The program's resource file as the build wrote it.
TEST(BuiltResources, FileDialogFilterListHoldsItsTenItemsWithNuls)
{
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_RESOURCE_FILE), spec), platform::kNoError);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(ref, 0) << platform::LastResourceError();

    // IndexedString gives one item at a time and does not show how many the list claims to hold,
    // so the raw list is looked up too. The handle is released before its file is closed.
    const platform::Handle list = platform::LookUpResourceInCurrentFile(platform::MakeFourCC("STR#"), 10063);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(platform::HandleSize(list), 2);
    // The list starts with its item count, high byte first. The casts to unsigned char keep a byte
    // of 0x80 or more from being sign-extended into the sum. Here the bytes 0x00 0x0A give (0 <<
    // 8) | 10 = 10.
    EXPECT_EQ(((static_cast<unsigned char>((*list)[0]) << 8) | static_cast<unsigned char>((*list)[1])), 10);

    using namespace std::string_literals;
    // Filter texts and default extensions alternate, two items per file kind. The s suffix makes
    // strings of known length: a plain C string would end at its first NUL and lose the pattern
    // and the two closing NULs.
    const std::string expected[] = {
        "Orvanta Option Files (*.OVO)\0*.ovo\0\0"s, ".ovo",
        "Movie Files (*.MOV)\0*.mov\0\0"s, ".mov",
        "Orvanta Files (*.OVF)\0*.ovf\0\0"s, ".ovf",
        "Orvanta Data File (*.SSD)\0*.ssd\0\0"s, ".ssd",
        "HTML Pages (*.HTML)\0*.html\0\0"s, ".html",
    };
    // Items count from 1 and the array from 0, so item 3, the movie filter, is compared with
    // expected[2].
    for (std::int16_t index = 1; index <= 10; ++index) {
        EXPECT_EQ(platform::IndexedString(10063, index), expected[index - 1]) << "item " << index;
    }
    // Asking for an item past the end gives an empty string. Together with the count above this
    // shows that the list stops at ten.
    EXPECT_EQ(platform::IndexedString(10063, 11), "");
    platform::ReleaseResource(list);
    platform::CloseResourceFile(ref);
}

// The Tools palette's resources, read from the built file.
class ToolsPaletteResources : public BuiltResourceFileTest {
protected:
    // The resource's bytes; empty when the file lacks it.
    static std::vector<std::uint8_t> Bytes(platform::FourCC type, std::int16_t id)
    {
        // The bytes are copied into a vector before the handle is released, so the result stays
        // valid whatever happens to the resource afterwards. A resource of zero length also comes
        // back empty, the same answer as for a missing one.
        const platform::Handle handle = platform::LookUpResourceInCurrentFile(type, id);
        if (handle == nullptr) {
            return {};
        }
        // A handle points to a pointer to the data, so one dereference gives the first byte.
        // Reading it as unsigned bytes lets Word and Long combine values without sign trouble.
        const auto* data = reinterpret_cast<const std::uint8_t*>(*handle);
        std::vector<std::uint8_t> bytes(data, data + platform::HandleSize(handle));
        platform::ReleaseResource(handle);
        return bytes;
    }

    static int Word(const std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        // Joins two bytes, high byte first, and narrows the result to a signed 16-bit value: 0x02
        // 0x5A gives 602, 0xFF 0xFE gives -2. The at() calls throw when the offset runs past the
        // end, which the test framework reports as a failure of that test.
        return static_cast<std::int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
    }

    // A window record's title, the length-prefixed string at byte 18.
    static std::string WindowTitle(const std::vector<std::uint8_t>& window)
    {
        // Byte 18 holds the length and the text starts at 19, so "Tools" has a 5 there and takes
        // bytes 19 to 23. The record must hold the title in full, because the range is built from
        // plain iterators.
        return std::string(window.begin() + 19, window.begin() + 19 + window.at(18));
    }

    // A window record's content size, definition and title; its bytes, or
    // none when the record is too short to hold them.
    static std::vector<std::uint8_t> ExpectWindowRecord(std::int16_t id, int width, int height, int definition,
                                                        const std::string& title)
    {
        const std::vector<std::uint8_t> window = Bytes(platform::MakeFourCC("WINd"), id);
        // Fatal assertions work only in functions that return void, so a short record is reported
        // here and then signalled by an empty result. Callers that read more fields from the
        // record assert that it is not empty first.
        EXPECT_GE(window.size(), 20u) << id;
        if (window.size() < 20u) {
            return {};
        }
        // The bounds are stored as top, left, bottom, right in the words at 0, 2, 4 and 6. Width
        // is therefore word 6 minus word 2, and height word 4 minus word 0; the window's position
        // itself is not checked.
        EXPECT_EQ(Word(window, 6) - Word(window, 2), width) << id;
        EXPECT_EQ(Word(window, 4) - Word(window, 0), height) << id;
        EXPECT_EQ(Word(window, 8), definition) << id;
        EXPECT_EQ(WindowTitle(window), title) << id;
        return window;
    }

    // The image resource decodes as a PNG of that size.
    static void ExpectPngOfSize(platform::FourCC type, std::int16_t id, int width, int height)
    {
        const std::vector<std::uint8_t> bytes = Bytes(type, id);
        // The fatal assertions here leave only this helper, not the test that called it. A loop
        // over several ids therefore goes on after a bad picture and reports the others too.
        ASSERT_FALSE(bytes.empty()) << id;
        const auto size = platform::ProbePngImage(bytes.data(), bytes.size());
        ASSERT_TRUE(size.has_value()) << id;
        EXPECT_EQ(size->width, width) << id;
        EXPECT_EQ(size->height, height) << id;
    }
};

// Checks the Tools palette as three resources that share the id 1501: the layout must exist, the
// listener list must name these controls in this order, and the window record must have the
// expected size, definition and title.
TEST_F(ToolsPaletteResources, LayoutListensToItsControlsInAWindowOfItsContentSize)
{
    EXPECT_FALSE(Bytes(platform::MakeFourCC("PPob"), 1501).empty());

    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 1501);
    const char* const expected[] = {"Arro", "cSel", "Hand", "lScr", "Magn", "AngS", "Pict", "Movi",
                                    "Time", "Plan", "Coor", "Togl", "UpUp", "Down", "Home", "LocB",
                                    "ZoOu", "ZoIn", "SFOV", "Norm", "Menu", "Full"};
    // A listener list is a two-byte count followed by four bytes for each control. With 22
    // controls that makes 2 + 4 * 22 = 90 bytes, and the exact size also rules out trailing data.
    // The check is fatal because the loop below cuts the entries out with iterators.
    ASSERT_EQ(listeners.size(), 2u + 4u * std::size(expected));
    EXPECT_EQ(Word(listeners, 0), 22);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Entry i occupies bytes 2 + 4i up to, but not including, 6 + 4i. The first is 2 to 5, and
        // the last, i = 21, is 86 to 89.
        EXPECT_EQ(std::string(listeners.begin() + 2 + 4 * i, listeners.begin() + 6 + 4 * i), expected[i]) << i;
    }

    // Bounds (top, left, bottom, right), definition, visible, close box,
    // reference constant, title.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1501, 55, 328, 2065, "Tools");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 12), 1);
}

// The Time palette's resources, read from the built file.
class TimePaletteResources : public ToolsPaletteResources {
protected:
    // The layout's bytes from the first occurrence of the given bytes (a
    // class and pane id, or a record's tail) on; empty when there is none.
    static std::vector<std::uint8_t> From(const std::vector<std::uint8_t>& layout, const std::string& start)
    {
        // The search text is converted to unsigned bytes first, so that a character such as 0xCD
        // equals the layout's byte 0xCD even where char is signed. The returned copy starts at the
        // match, which lets callers use offsets relative to the record. An empty layout gives an
        // empty result, so a missing resource fails a presence check without a separate assertion.
        const std::vector<std::uint8_t> wanted(start.begin(), start.end());
        const auto at = std::search(layout.begin(), layout.end(), wanted.begin(), wanted.end());
        return at == layout.end() ? std::vector<std::uint8_t> {} : std::vector<std::uint8_t>(at, layout.end());
    }

    static long Long(const std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        // The top byte is widened to an unsigned type before the shift, since shifting it into the
        // sign bit of an int could overflow. The cast at the end restores the sign: 0x00 0x00 0x03
        // 0x84 gives 900, and four bytes FF FF FF FE give -2.
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(bytes.at(at)) << 24) | (bytes.at(at + 1) << 16)
                                         | (bytes.at(at + 2) << 8) | bytes.at(at + 3));
    }
};

// Reads the Time palette's layout in several passes: first the frame of each pane, then the extra
// fields of the picture buttons, then byte runs for the radio group and the texts. The listener
// list and the window record with the same id follow.
TEST_F(TimePaletteResources, LayoutPlacesItsPanesAndListensToItsEightControls)
{
    using namespace std::string_literals;
    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 1502);
    ASSERT_FALSE(layout.empty());
    EXPECT_FALSE(From(layout, "FloT").empty());

    // Each pane's class and id, then its size and place in the pane record
    // (width, height, six flags, left, top).
    const struct {
        // The first four characters are the class and the last four the pane id, as they stand
        // next to each other in the layout. Searching for both together tells apart panes of one
        // class, such as "butnsbac" and "butnspla".
        const char* classAndID;
        int width;
        int height;
        int left;
        int top;
    } panes[] = {
        {"ZTexSetJ", 48, 16, 22, 40}, {"viewTimV", 108, 32, 116, 3}, {"viewSteV", 107, 20, 5, 3},
        {"butnsbac", 15, 15, 116, 40}, {"butnspla", 15, 15, 208, 40}, {"TeRaReve", 15, 15, 136, 40},
        {"TeRaStop", 15, 15, 152, 40}, {"TeRaForw", 15, 15, 168, 40}, {"TeRaReal", 20, 15, 184, 40},
        {"butnSysT", 15, 16, 6, 40},
    };
    for (const auto& pane : panes) {
        const std::vector<std::uint8_t> record = From(layout, pane.classAndID);
        // The last field read is the four-byte top at offset 22, so a record needs 22 + 4 = 26
        // bytes. The check is fatal because an empty result, meaning that the pane was not found,
        // would make the reads below throw.
        ASSERT_GE(record.size(), 26u) << pane.classAndID;
        EXPECT_EQ(Word(record, 8), pane.width) << pane.classAndID;
        EXPECT_EQ(Word(record, 10), pane.height) << pane.classAndID;
        // Sizes are stored as two-byte words but places as four-byte numbers, hence Long here. The
        // six flag bytes at 12 to 17 lie between the two groups and are skipped.
        EXPECT_EQ(Long(record, 18), pane.left) << pane.classAndID;
        EXPECT_EQ(Long(record, 22), pane.top) << pane.classAndID;
    }

    // The picture buttons' control record (value message, value, minimum,
    // maximum) and their graphic type and two bitmaps.
    const struct {
        // The message a button sends is stored apart from its pane id. The three "butn" rows
        // repeat the id as a four-character code, while the four flow buttons carry the numbers
        // 10110 to 10113. Among these buttons only "TeRaStop" has the value 1.
        const char* classAndID;
        long message;
        long value;
        int normal;
        int pushed;
    } buttons[] = {
        {"butnsbac", platform::MakeFourCC("sbac"), 0, 8050, 8051},
        {"butnspla", platform::MakeFourCC("spla"), 0, 8060, 8061},
        {"TeRaReve", 10110, 0, 8010, 8011}, {"TeRaStop", 10111, 1, 8020, 8021},
        {"TeRaForw", 10112, 0, 8030, 8031}, {"TeRaReal", 10113, 0, 8040, 8041},
        {"butnSysT", platform::MakeFourCC("SysT"), 0, 7030, 7031},
    };
    for (const auto& button : buttons) {
        const std::vector<std::uint8_t> record = From(layout, button.classAndID);
        // The second bitmap id is the word at 56, so the record must reach 58 bytes.
        ASSERT_GE(record.size(), 58u) << button.classAndID;
        EXPECT_EQ(Long(record, 34), button.message) << button.classAndID;
        EXPECT_EQ(Long(record, 38), button.value) << button.classAndID;
        // Four numbers of four bytes each, from 34 to 49, come before this type code. The layout
        // says "PICT", while the bitmap tests find the same ids under the type "wBMP"; both sides
        // have to keep the same numbers.
        EXPECT_EQ(std::string(record.begin() + 50, record.begin() + 54), "PICT") << button.classAndID;
        EXPECT_EQ(Word(record, 54), button.normal) << button.classAndID;
        EXPECT_EQ(Word(record, 56), button.pushed) << button.classAndID;
    }
    // The radio group over the four flow buttons, the caption's text and
    // text traits, and the Julian button's kind, text traits and label.
    EXPECT_FALSE(From(layout, "radg\x00\x04ReveStopForwReal"s).empty());
    // The leading 9 is the length of "time step" and the word after the text is 0x0084, or 132.
    // Including both pins the whole caption and not just its letters.
    EXPECT_FALSE(From(layout, "\x09time step\x00\x84"s).empty());
    EXPECT_FALSE(From(layout, "butt\x00\x00\x82\x09Julian..."s).empty());

    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 1502);
    // These are the id halves of the pane names above: "ZTexSetJ" listens as "SetJ", "TeRaReve" as
    // "Reve". The two "view" panes, "TimV" and "SteV", are not in the list. A new control needs
    // its id here, and the count below has to follow.
    const char* const expected[] = {"SetJ", "sbac", "spla", "Reve", "Stop", "Forw", "Real", "SysT"};
    ASSERT_EQ(listeners.size(), 2u + 4u * std::size(expected));
    EXPECT_EQ(Word(listeners, 0), 8);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::string(listeners.begin() + 2 + 4 * i, listeners.begin() + 6 + 4 * i), expected[i]) << i;
    }

    // A floating palette window with a close box, wide and high enough for
    // every pane with a margin.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1502, 228, 60, 2065, "Time");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 12), 1);
}

TEST_F(TimePaletteResources, ToolTipsOfTheButtonsFieldsAndCheckBox)
{
    // The order of this array is the numbering of the list, so a text inserted in the middle
    // shifts the item numbers of those after it.
    const char* const tips[] = {
        "Set Time to Now", "Set Julian Date", "Set Julian Date (no sky window is open)",
        "Single Step Back in Time", "Flow Time Back", "Stop Time", "Flow Time Forward",
        "Flow Time Forward in Realtime", "Single Step Forward in Time", "Year", "Era", "Month", "Day", "Hour",
        "Minutes", "Seconds", "AM/PM", "Universal Time", "Time Step", "Time Step Unit", "Daylight Saving Time",
    };
    for (std::size_t i = 0; i < std::size(tips); ++i) {
        const auto item = static_cast<std::int16_t>(i + 1);
        EXPECT_EQ(platform::IndexedString(4011, item), tips[i]) << "item " << item;
    }
    // The array has 21 texts, so item 22 is the first one past them and must be empty.
    EXPECT_EQ(platform::IndexedString(4011, 22), "");
}

// Every bitmap at the size of its button, the check box icons at the icon
// size, and each pushed or checked look different from the other one.
TEST_F(TimePaletteResources, EveryBitmapAndIconDecodesAtItsSizeAndItsTwoLooksDiffer)
{
    const platform::FourCC bitmap = platform::MakeFourCC("wBMP");
    // Each row names the two looks of one button or check box and the size both must have. The
    // stop button's pair, 8020 and 8021, is decoded in EveryBitmapIconAndCursorDecodesAtItsSize
    // instead.
    const struct {
        platform::FourCC type;
        std::int16_t first;
        std::int16_t second;
        int width;
        int height;
    } pairs[] = {
        {bitmap, 7030, 7031, 15, 16}, {bitmap, 8010, 8011, 15, 15}, {bitmap, 8030, 8031, 15, 15},
        {bitmap, 8040, 8041, 20, 15}, {bitmap, 8050, 8051, 15, 15}, {bitmap, 8060, 8061, 15, 15},
        {platform::MakeFourCC("cicn"), 8712, 8713, 32, 32},
    };
    for (const auto& pair : pairs) {
        // Both copies are kept until the end of the row, because the size checks look at one
        // picture at a time and the last check needs the two together.
        std::vector<std::uint8_t> looks[2];
        for (int i = 0; i < 2; ++i) {
            const std::int16_t id = i == 0 ? pair.first : pair.second;
            looks[i] = Bytes(pair.type, id);
            ASSERT_FALSE(looks[i].empty()) << id;
            const auto size = platform::ProbePngImage(looks[i].data(), looks[i].size());
            ASSERT_TRUE(size.has_value()) << id;
            EXPECT_EQ(size->width, pair.width) << id;
            EXPECT_EQ(size->height, pair.height) << id;
        }
        // This compares the stored bytes, not decoded pixels. It catches one picture having been
        // built under both ids, which the size checks would let pass.
        EXPECT_NE(looks[0], looks[1]) << pair.first;
    }
}

TEST_F(ToolsPaletteResources, TextsOfThePaletteAndTheReadOut)
{
    // Only selected items are listed, so a gap in the numbering says nothing about the text there.
    // A row with an empty text asserts that the item reads as empty; since IndexedString also
    // answers so past the end of a list, such a row cannot tell an empty item from an absent one.
    const struct {
        std::int16_t list;
        std::int16_t item;
        const char* text;
    } rows[] = {
        {4010, 1, "Object Selection Tool (F3)"}, {4010, 2, "Grabber Tool (F4)"},
        {4010, 3, "Magnification Tool (F8)"}, {4010, 4, "Angular Separation Tool (F7)"}, {4010, 5, ""},
        {4010, 6, "Picture Selection Tool (F9)"}, {4010, 8, "Movie Tool (F10)"},
        {4010, 10, "Show/Hide Time Floater Button"}, {4010, 11, "Show/Hide Planet Floater Button"},
        {4010, 12, "Show/Hide Mouse Info Floater Button"}, {4010, 13, "Set Location Button"},
        {4010, 14, "Current Viewing Location"}, {4010, 15, "Lower Viewing Elevation"},
        {4010, 17, "Increase Viewing Elevation"}, {4010, 19, "Return Home"}, {4010, 20, "Current Elevation"},
        {4010, 21, "Zoom Out (-)"}, {4010, 23, "Zoom In (+)"}, {4010, 25, "Standard Field of View"},
        {4010, 26, "Current Field of View"}, {4010, 27, "Standard Screen Mode"},
        {4010, 28, "Full Screen Mode with Menu Bar"}, {4010, 29, "Full Screen Mode"},
        {4010, 30, "Shows Longitude"}, {4010, 31, ""}, {4010, 33, "Constellation Selection Tool (F5)"},
        {4010, 34, "Location Scroller Tool (F6)"},
        {10013, 1, "Dec:"}, {10013, 2, "RA:"}, {10013, 4, ""}, {10013, 5, "None"}, {10013, 6, "Mouse Info"},
        {10022, 1, "Lat"}, {10022, 2, "Lon"}, {10022, 3, "X"}, {10022, 5, "Z"}, {10022, 6, "Hover"},
        {10022, 7, "W"}, {10022, 8, "E"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::IndexedString(row.list, row.item), row.text) << row.list << " item " << row.item;
    }
}

// The sky view's texts: the recording strip, the measuring labels, the movie
// file dialog, the context menu and the recording buttons' two-paragraph tool
// tips, whose carriage returns the tool-tip service shows as line breaks.
TEST_F(ToolsPaletteResources, TextsOfTheSkyViewItsContextMenuAndRecording)
{
    // The texts are compared as stored, in single bytes: the degree sign is the one byte 0xB0, not
    // a UTF-8 pair. Leading and trailing spaces, as in "Frames: " or "Select ", belong to the text
    // and must stay.
    const struct {
        std::int16_t list;
        std::int16_t item;
        const char* text;
    } rows[] = {
        {10006, 7, ""}, {10006, 8, "Frames: "}, {10006, 9, "  Time: "}, {10006, 10, "s"}, {10006, 11, ""},
        {10006, 12, "Enter movie file name:"}, {10006, 13, "Space Movie"}, {10006, 14, "n/a"},
        {10006, 19, " \xB0 (position angle)"},
        {10044, 1, "Select "}, {10044, 2, "Centre"}, {10044, 3, "Select "}, {10044, 4, ""}, {10044, 5, "Magnify"},
        {10044, 6, "Info Window..."}, {10044, 7, "Show Orbit"}, {10044, 8, "Track Local Path"},
        {10044, 9, "Track Celestial Path"}, {10044, 10, ""}, {10044, 11, "Deselect "}, {10044, 12, "Go There"},
        {10044, 13, ""}, {10044, 14, "Get Constellation Info"},
        {3014, 1, "Pause Button\r\rTo pause recording of the current movie, click here. While paused no frames are "
                  "recorded."},
        {3014, 2, "Finish Button\r\rTo complete recording of the current movie, click here."},
        {3014, 3, "Record Button\r\rTo resume recording of a movie after it has been paused, click here."},
        {10030, 3, "This file was created by a newer version of Orvanta and can not be opened."},
        {10030, 4, "The QuickTime movie has stopped because your disk has run out of room."},
        {10030, 5, "File is already open by another application."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::IndexedString(row.list, row.item), row.text) << row.list << " item " << row.item;
    }
}

// Builds one table of pictures with their expected sizes and then checks them in a single loop.
// Most groups below come in pairs, where the second look has the id after the first, so a row of
// base ids is enough to describe them.
TEST_F(ToolsPaletteResources, EveryBitmapIconAndCursorDecodesAtItsSize)
{
    const platform::FourCC bitmap = platform::MakeFourCC("wBMP");
    const platform::FourCC icon = platform::MakeFourCC("cicn");
    const platform::FourCC cursor = platform::MakeFourCC("CURS");
    struct Image {
        platform::FourCC type;
        std::int16_t id;
        int width;
        int height;
    };
    std::vector<Image> images{{bitmap, 6009, 29, 64}};
    for (const std::int16_t tool : {6010, 6015, 6020, 6025, 6030, 6040, 6050, 6060}) {
        images.push_back({bitmap, tool, 26, 23});
        // Adding 1 to a 16-bit id yields an int, which braces refuse to narrow, hence the cast.
        // Tool 6010 thus adds the pictures 6010 and 6011, both 26 x 23.
        images.push_back({bitmap, static_cast<std::int16_t>(tool + 1), 26, 23});
    }
    for (const std::int16_t switchOff : {7100, 7110, 7120, 7130}) {
        images.push_back({bitmap, switchOff, 16, 16});
        images.push_back({bitmap, static_cast<std::int16_t>(switchOff + 1), 16, 16});
    }
    // The first pair spells out its type so that the list's element type can be deduced; the
    // braced pairs after it then convert to it. These buttons are all 16 wide and differ in
    // height.
    for (const auto& [normal, height] : {std::pair<std::int16_t, int>{6200, 17}, {6210, 17}, {6110, 15},
                                         {6120, 15}, {7020, 17}, {7040, 15}}) {
        images.push_back({bitmap, normal, 16, height});
        images.push_back({bitmap, static_cast<std::int16_t>(normal + 1), 16, height});
    }
    for (const std::int16_t id : {5000, 5001, 5002, 5003, 7200, 7210, 7220}) {
        images.push_back({icon, id, 32, 32});
    }
    // Here the height is 15 throughout and the width varies. The pair 8020 and 8021 belongs to the
    // Time palette's stop button.
    for (const auto& [normal, width] : {std::pair<std::int16_t, int>{8090, 15}, {8020, 15}, {8100, 27}}) {
        images.push_back({bitmap, normal, width, 15});
        images.push_back({bitmap, static_cast<std::int16_t>(normal + 1), width, 15});
    }
    for (const std::int16_t id : {300, 301, 302, 303, 304, 307, 308, 309, 310, 311, 312}) {
        images.push_back({cursor, id, 16, 16});
    }

    for (const Image& image : images) {
        std::vector<std::uint8_t> bytes = Bytes(image.type, image.id);
        const bool isCursor = image.type == cursor;
        // A cursor resource has four bytes in front of its picture, two words for the hot spot.
        // The picture data is probed from offset 4 for cursors and from 0 for the other types.
        const std::size_t start = isCursor ? 4 : 0;
        // One comparison serves both cases: a bitmap or icon must not be empty, and a cursor must
        // be longer than its four bytes. It also keeps the two word reads within the data and the
        // subtraction in the probe call above zero.
        ASSERT_GT(bytes.size(), start) << image.id;
        if (isCursor) {
            // The hot spot (v, h) lies on the cursor.
            EXPECT_GE(Word(bytes, 0), 0) << image.id;
            // The vertical coordinate is stored first, so word 0 is held against the height and
            // word 2 against the width. For a 16 x 16 cursor both must lie in 0 to 15.
            EXPECT_LT(Word(bytes, 0), image.height) << image.id;
            EXPECT_GE(Word(bytes, 2), 0) << image.id;
            EXPECT_LT(Word(bytes, 2), image.width) << image.id;
        }
        const auto size = platform::ProbePngImage(bytes.data() + start, bytes.size() - start);
        ASSERT_TRUE(size.has_value()) << image.id;
        EXPECT_EQ(size->width, image.width) << image.id;
        EXPECT_EQ(size->height, image.height) << image.id;
    }
}

// The Julian-date dialog is built in code on its window record and these
// texts.
class JulianDateDialogResources : public ToolsPaletteResources {};

// The dialog has no layout to check here, so the test covers what its code relies on: the window
// record 1102 and the strings of two lists.
TEST_F(JulianDateDialogResources, WindowRecordAndTexts)
{
    // Bounds (top, left, bottom, right), definition, visible, close box,
    // reference constant, title.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1102, 232, 82, 5, "Julian Date");
    ASSERT_FALSE(window.empty());
    // The word at 10 is the visible flag and the one at 12 the close box, both after the
    // definition at 8.
    EXPECT_EQ(Word(window, 10), 0) << "hidden when created";

    EXPECT_EQ(platform::IndexedString(10021, 14), "Set Time");
    EXPECT_EQ(platform::IndexedString(10021, 15), "Julian Date:");
    EXPECT_EQ(platform::IndexedString(10000, 5), "Cancel");
    EXPECT_EQ(platform::IndexedString(10000, 4), "");
}

// The Toggler palette's resources, read from the built file.
class TogglerPaletteResources : public TimePaletteResources {
protected:
    // A class id followed by a numeric pane id, as the layout stores them.
    static std::string ClassAndNumber(const char* classID, long paneID)
    {
        // The number is appended high byte first to match the layout, with each zero byte kept.
        // For "TTog" and 6006, which is 0x1776, the result is "TTog" followed by 00 00 17 76. The
        // unsigned cast makes the shifts well defined for negative ids too.
        std::string bytes(classID);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(paneID) >> shift) & 0xFF));
        }
        return bytes;
    }
};

// Checks the largest layout in groups, since toggles, options buttons and plain panes share the
// start of a record but differ after it. The id of a toggle doubles as its command, which ties the
// layout to the listener list near the end of the test.
TEST_F(TogglerPaletteResources, LayoutHoldsTheTogglesOptionsButtonsBackdropsAndLabels)
{
    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 1503);
    ASSERT_FALSE(layout.empty());
    EXPECT_FALSE(From(layout, "FloD").empty());

    // Toggles: the pane record (size, place, user constant), the control
    // record (value message), the five bitmaps, then the title.
    const struct {
        // The rows are 15 apart, from 4 to 124, and each toggle is 13 high, which leaves 2 between
        // them. The command numbers 5001 and 5002 also occur as bitmap ids below, but the two are
        // unrelated numbers.
        long command;
        int top;
        int width;
        const char* title;
    } toggles[] = {
        {6006, 4, 64, "Feet"},       {6000, 19, 52, "Info"},     {6001, 34, 52, "Local"},
        {6002, 49, 52, "Equatorial"}, {6003, 64, 52, "Ecliptic"}, {6004, 79, 52, "Galactic"},
        {6005, 94, 52, "Constellations"}, {5002, 109, 64, "Daylight"}, {5001, 124, 52, "Horizon"},
    };
    for (const auto& toggle : toggles) {
        const std::vector<std::uint8_t> record = From(layout, ClassAndNumber("TTog", toggle.command));
        // The title's length byte is at 64, so 65 bytes are needed before it can be read. The
        // title itself starts right after it, at 65.
        ASSERT_GE(record.size(), 65u) << toggle.title;
        EXPECT_EQ(Word(record, 8), toggle.width) << toggle.title;
        EXPECT_EQ(Word(record, 10), 13) << toggle.title;
        EXPECT_EQ(Long(record, 18), 3) << toggle.title;
        EXPECT_EQ(Long(record, 22), toggle.top) << toggle.title;
        // The command appears three times in a record: as the pane id searched for, as the user
        // constant at 26 and as the value message at 34. All three must change together.
        EXPECT_EQ(Long(record, 26), toggle.command) << toggle.title;
        EXPECT_EQ(Long(record, 34), toggle.command) << toggle.title;
        EXPECT_EQ(std::string(record.begin() + 50, record.begin() + 54), "PICT") << toggle.title;
        // The width selects the bitmap pair, because a picture has to fit its toggle: 52 wide uses
        // 5000 and 5001, 64 wide uses 5008 and 5009. "Feet" is 64 wide, so pressed is 5009 and
        // normal 5008.
        const int pressed = toggle.width == 52 ? 5001 : 5009;
        const int normal = pressed - 1;
        EXPECT_EQ(Word(record, 54), pressed) << toggle.title << ": a shown layer looks pressed in";
        EXPECT_EQ(Word(record, 56), normal) << toggle.title;
        EXPECT_EQ(Word(record, 58), normal) << toggle.title;
        EXPECT_EQ(Word(record, 60), pressed) << toggle.title;
        EXPECT_EQ(Word(record, 62), 32767) << toggle.title;
        EXPECT_EQ(std::string(record.begin() + 65, record.begin() + 65 + record[64]), toggle.title);
    }

    // Options buttons: at x 54 on their toggle's row, their set's tag as
    // user constant, the two options bitmaps.
    const struct {
        // An options button's id is its toggle's command plus 10000 and its top is the same: 6000
        // "Info" at 19 goes with 16000 at 19, and 5001 "Horizon" at 124 with 15001. "Feet" and
        // "Daylight" have no row here; they are 64 wide and end at 3 + 64 = 67, just where these
        // buttons end, 54 + 13.
        long paneID;
        int top;
        platform::FourCC set;
    } options[] = {
        {16000, 19, platform::MakeFourCC("InOp")}, {16001, 34, platform::MakeFourCC("LSOp")},
        {16002, 49, platform::MakeFourCC("CSOp")}, {16003, 64, platform::MakeFourCC("ESOp")},
        {16004, 79, platform::MakeFourCC("GSOp")}, {16005, 94, platform::MakeFourCC("CoOp")},
        {15001, 124, platform::MakeFourCC("HoOp")},
    };
    for (const auto& button : options) {
        const std::vector<std::uint8_t> record = From(layout, ClassAndNumber("butn", button.paneID));
        ASSERT_GE(record.size(), 58u) << button.paneID;
        EXPECT_EQ(Word(record, 8), 13) << button.paneID;
        EXPECT_EQ(Word(record, 10), 13) << button.paneID;
        EXPECT_EQ(Long(record, 18), 54) << button.paneID;
        EXPECT_EQ(Long(record, 22), button.top) << button.paneID;
        // The tag is four characters stored as one number, so it can be read with Long and
        // compared after a cast to the same type.
        EXPECT_EQ(Long(record, 26), static_cast<long>(button.set)) << button.paneID;
        EXPECT_EQ(Long(record, 34), button.paneID) << button.paneID;
        // The order of the ids is the reverse of what the numbers suggest: 5011 comes first in the
        // record and 5010 second. The bitmap test takes 5011 as the normal look and 5010 as the
        // pressed one.
        EXPECT_EQ(Word(record, 54), 5011) << button.paneID;
        EXPECT_EQ(Word(record, 56), 5010) << button.paneID;
    }

    // Backdrops, labels and the bottom-bound placeholders: size, place, the
    // bindings (left, top, right, bottom) and user constant 0.
    const struct {
        // The three backdrops have the same frames as the "Local", "Daylight" and "Horizon"
        // toggles. Likewise "panePlac" repeats the frame of the "Horizon" toggle and "paneOPla"
        // that of its options button, so moving one of those rows means changing both tables.
        const char* classAndID;
        int width;
        int height;
        int left;
        int top;
        // Four raw bytes, one flag for each side. They contain NULs, so the comparison below
        // builds its string with an explicit length of 4; without it "\0\1\0\1" would become an
        // empty string.
        const char* bindings;
    } others[] = {
        {"pictBkLo", 52, 13, 3, 34, "\0\0\0\0"}, {"pictBkDa", 64, 13, 3, 109, "\0\0\0\0"},
        {"pictBkHo", 52, 13, 3, 124, "\0\0\0\0"}, {"pictGuid", 13, 106, 69, 4, "\0\0\0\0"},
        {"pictData", 13, 0, 69, 137, "\0\1\0\1"}, {"panePlac", 52, 13, 3, 124, "\1\0\0\1"},
        {"paneOPla", 13, 13, 54, 124, "\1\0\0\1"},
    };
    for (const auto& pane : others) {
        const std::vector<std::uint8_t> record = From(layout, pane.classAndID);
        ASSERT_GE(record.size(), 30u) << pane.classAndID;
        EXPECT_EQ(Word(record, 8), pane.width) << pane.classAndID;
        EXPECT_EQ(Word(record, 10), pane.height) << pane.classAndID;
        EXPECT_EQ(std::string(record.begin() + 14, record.begin() + 18), std::string(pane.bindings, 4))
            << pane.classAndID;
        EXPECT_EQ(Long(record, 18), pane.left) << pane.classAndID;
        EXPECT_EQ(Long(record, 22), pane.top) << pane.classAndID;
        EXPECT_EQ(Long(record, 26), 0) << pane.classAndID;
    }
    // The second 'Guid' label, beside the daylight and horizon toggles.
    const std::vector<std::uint8_t> firstGuides = From(layout, "pictGuid");
    ASSERT_GE(firstGuides.size(), 4u);
    const std::vector<std::uint8_t> secondGuides = From({firstGuides.begin() + 4, firstGuides.end()}, "pictGuid");
    ASSERT_GE(secondGuides.size(), 30u);
    EXPECT_EQ(Word(secondGuides, 10), 40);
    EXPECT_EQ(Long(secondGuides, 22), 107);
    // Each caption is a length byte, the text and the word 0x00CD. "Daylight" is split from its
    // length because a hex escape would go on and swallow the D, which is itself a hex digit.
    for (const char* title : {"\x05Local\x00\xcd", "\x08" "Daylight\x00\xcd", "\x07Horizon\x00\xcd"}) {
        // The length is computed because the text contains a NUL. For "Local" it is 5 + 3 = 8: the
        // length byte, five letters and two more bytes. The message cuts out characters 1 to 5
        // again to show only the name.
        const std::string caption(title, static_cast<std::size_t>(title[0]) + 3);
        EXPECT_FALSE(From(layout, caption).empty()) << "the greyed caption " << caption.substr(1, caption.size() - 3);
    }

    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 1503);
    // The list holds the nine toggles and seven options buttons of the tables above as numbers, in
    // the order stored in the file. That order is part of the check, although it differs from the
    // order on screen.
    const long expected[] = {16001, 6001, 16002, 6002, 16003, 6003, 16004, 6004,
                             16005, 6005, 16000, 6000, 6006, 5002, 5001, 15001};
    ASSERT_EQ(listeners.size(), 2u + 4u * std::size(expected));
    EXPECT_EQ(Word(listeners, 0), 16);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Long(listeners, 2 + 4 * i), expected[i]) << i;
    }

    // A floating window with a close box, 85 x 139, titled as the Window
    // menu and the Tools palette name it.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1503, 85, 139, 2065, "Display");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 12), 1);
}

TEST_F(TogglerPaletteResources, ToolTipsAndEveryBitmapAtItsSize)
{
    EXPECT_EQ(platform::IndexedString(4031, 1), "Toggles Display On/Off");
    EXPECT_EQ(platform::IndexedString(4031, 2), "Options Button");
    // Two texts serve all controls of the palette: one for toggles, one for options buttons. The
    // empty third item marks the end.
    EXPECT_EQ(platform::IndexedString(4031, 3), "");

    const struct {
        std::int16_t id;
        int width;
        int height;
    } bitmaps[] = {
        {5000, 52, 13}, {5001, 52, 13}, {5008, 64, 13}, {5009, 64, 13}, {5010, 13, 13}, {5011, 13, 13},
        {5002, 13, 106}, {5005, 13, 40}, {5003, 13, 300},
    };
    for (const auto& bitmap : bitmaps) {
        ExpectPngOfSize(platform::MakeFourCC("wBMP"), bitmap.id, bitmap.width, bitmap.height);
    }
    // The pressed looks differ from the normal ones.
    for (const std::int16_t normal : {5000, 5008, 5011}) {
        // For the toggles the pressed bitmap follows the normal one, 5000 then 5001. The options
        // pair runs the other way, from 5011 down to 5010, and so needs its own case.
        const std::int16_t pressed = normal == 5011 ? 5010 : static_cast<std::int16_t>(normal + 1);
        EXPECT_NE(Bytes(platform::MakeFourCC("wBMP"), normal), Bytes(platform::MakeFourCC("wBMP"), pressed)) << normal;
    }
}

// The question asked before centring a body below the horizon: its window,
// its buttons and caption in the layout, and the listeners.
TEST_F(TimePaletteResources, BelowHorizonQuestionLayoutWindowAndListeners)
{
    const std::vector<std::uint8_t> window = ExpectWindowRecord(3050, 358, 116, 5, "Orvanta");

    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 3050);
    ASSERT_FALSE(layout.empty());
    // The asterisk is stored literally in the text. The quotes are the single bytes 0x93 and 0x94,
    // so the search would fail with a source string in UTF-8.
    const std::string text = "\x93*\x94 is beneath the current horizon. Do you want to hide the horizon before centering?";
    EXPECT_FALSE(From(layout, text).empty()) << "the caption's text, curly quotes as single bytes";
    for (const std::string title : {"Don\x92t Hide", "Cancel", "Hide"}) {
        EXPECT_FALSE(From(layout, title).empty()) << title;
    }

    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3050);
    // Three listeners make 2 + 4 * 3 = 14 bytes. Two of them are the numbers 900 and 901 and the
    // third is a four-character id, which is why the entries are read in different ways. The exact
    // size also means that the range from 10 to the end is four bytes.
    ASSERT_EQ(listeners.size(), 2u + 4u * 3u);
    EXPECT_EQ(Word(listeners, 0), 3);
    EXPECT_EQ(Long(listeners, 2), 900);
    EXPECT_EQ(Long(listeners, 6), 901);
    EXPECT_EQ(std::string(listeners.begin() + 10, listeners.end()), "DONT");
}

// The Find dialog: a closable regular window with its title, the listeners
// of its five controls, its tool tips, its notes and the eight frames of
// its search spinner, which differ from one another.
TEST_F(ToolsPaletteResources, FindDialogWindowTextsAndSpinner)
{
    // Read directly and not through ExpectWindowRecord, because no size is laid down for this
    // window. The 20-byte check is therefore repeated here before any field is read.
    const std::vector<std::uint8_t> window = Bytes(platform::MakeFourCC("WINd"), 3060);
    ASSERT_GE(window.size(), 20u);
    EXPECT_EQ(Word(window, 8), 5);
    EXPECT_EQ(Word(window, 10), 0) << "hidden when created";
    EXPECT_EQ(Word(window, 12), 1) << "closable";
    EXPECT_EQ(WindowTitle(window), "Find");
    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3060);
    ASSERT_GE(listeners.size(), 2u);
    // Only the count is compared, not the ids, so exchanging one control for another would go
    // unnoticed here.
    EXPECT_EQ(Word(listeners, 0), 5);

    EXPECT_EQ(platform::IndexedString(4017, 1), "Finds object described above");
    EXPECT_EQ(platform::IndexedString(4017, 6), "Selects kind of object");
    EXPECT_EQ(platform::IndexedString(10030, 22), "No more sky objects matching the search criteria were found.");
    EXPECT_EQ(platform::IndexedString(10030, 23), "No sky objects matching the search criteria were found.");
    EXPECT_EQ(platform::IndexedString(10030, 24), "Revert to the last saved version of \x93*\x94?");

    std::vector<std::vector<std::uint8_t>> frames;
    for (std::int16_t id = 4501; id <= 4508; ++id) {
        ExpectPngOfSize(platform::MakeFourCC("cicn"), id, 32, 32);
        frames.push_back(Bytes(platform::MakeFourCC("cicn"), id));
        // The new frame is already in the list when it is counted, so exactly one match means that
        // it equals none of the earlier frames. Done for 4501 to 4508 in turn, this shows that all
        // eight differ.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.back()), 1) << id;
    }
}

// The six kinds' information windows: titled, closable, not resizable, at
// their sizes, each made by its class; the Moon's label of the year has its
// own id, and the Moon's phase texts are there.
TEST_F(TimePaletteResources, InformationWindowsOfTheSixKinds)
{
    struct Kind {
        // One id serves both the window record and the layout of a kind. The class name is looked
        // for in the layout, so the pairing of id and class is what the table pins.
        std::int16_t id;
        const char* windowClass;
        int width;
        int height;
    };
    const Kind kinds[] = {{2205, "GSAO", 431, 301}, {2206, "GPla", 432, 273}, {2207, "GCus", 431, 273},
                          {2208, "GCon", 431, 193}, {2209, "GHub", 432, 273}, {2210, "GMes", 431, 273}};
    for (const Kind& kind : kinds) {
        const std::vector<std::uint8_t> window = ExpectWindowRecord(kind.id, kind.width, kind.height, 4, "Get Info");
        ASSERT_FALSE(window.empty()) << kind.id;
        EXPECT_EQ(Word(window, 12), 1) << kind.id;
        const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), kind.id);
        EXPECT_FALSE(From(layout, kind.windowClass).empty()) << kind.id;
    }
    const std::vector<std::uint8_t> planet = Bytes(platform::MakeFourCC("PPob"), 2206);
    // The inner search moves to the label's id and the outer one looks for the text from there on.
    // The text must therefore come after "LoYe" in the layout; if the id is missing, the outer
    // search runs on nothing and the check fails.
    EXPECT_FALSE(From(From(planet, "LoYe"), "Length of year:").empty());
    EXPECT_EQ(platform::IndexedString(10061, 5), " (Full)");
    EXPECT_EQ(platform::IndexedString(10061, 16), " * days before last quarter");
}

// The planet list's icons: the lock, the centre, the lock inside a collapsed
// row and "You Are Here", each in a 32 x 32 square.
TEST_F(ToolsPaletteResources, PlanetListIconsDecodeAsSquares)
{
    // ExpectPngOfSize names the id in each failure, so the loop needs no message of its own.
    for (const std::int16_t id : {7700, 7701, 7702, 8070}) {
        ExpectPngOfSize(platform::MakeFourCC("cicn"), id, 32, 32);
    }
}

// The Planets palette's layout, its question before a deletion, its texts
// and its pictures.
class PlanetsPaletteResources : public TimePaletteResources {};

// Covers the layout, listener list and window record that share the id 1500. Unlike the Time and
// Toggler tests, this one also reads the palette's own record at the head of the layout, because
// the limits for resizing are stored there.
TEST_F(PlanetsPaletteResources, LayoutPlacesItsPanesInAResizableWindowAndListensToItsSixButtons)
{
    using namespace std::string_literals;
    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 1500);
    ASSERT_FALSE(layout.empty());
    // The window record: size box on a floating palette, 148 x 113 to
    // 600 x 1600.
    const std::vector<std::uint8_t> palette = From(layout, "FlPl");
    // This record is built differently from a pane's: after the class comes a two-byte id at 4,
    // then attribute bits at 8 and the size limits as words from 12 to 19. Hence 20 bytes are
    // enough here, and offset 8 is not a width.
    ASSERT_GE(palette.size(), 20u);
    EXPECT_EQ(Word(palette, 4), 1500);
    // Each attribute is one bit of the number at 8, so it is masked out and the remaining bits are
    // left unchecked.
    EXPECT_NE(Long(palette, 8) & 0x02000000, 0) << "size box";
    EXPECT_NE(Long(palette, 8) & 0x40000000, 0) << "floating";
    EXPECT_EQ(Word(palette, 12), 148);
    EXPECT_EQ(Word(palette, 14), 113);
    EXPECT_EQ(Word(palette, 16), 600);
    EXPECT_EQ(Word(palette, 18), 1600);

    // Class and id, size, place, bindings (left, top, right, bottom) and
    // user constant of each pane.
    const struct {
        // The caption's id is not text but the four bytes FF FF FF FE, which is -2. The bindings
        // are strings with the s suffix because they begin with or contain NULs. The table
        // "htabPlst" is 130 wide where its scroller is 146, which leaves 16, and it alone has the
        // user constant 1.
        std::string classAndID;
        int width;
        int height;
        int left;
        int top;
        std::string bindings;
        long userCon;
    } panes[] = {
        {"ZTexGoTh", 52, 16, 3, 4, "\0\0\0\0"s, 0}, {"ZIcnLkOn", 16, 16, 56, 4, "\0\0\0\0"s, 0},
        {"ZIcnCntr", 16, 16, 73, 4, "\0\0\0\0"s, 0}, {"pictPict", 34, 12, 100, 12, "\0\0\1\0"s, 0},
        {"ascrPScr", 146, 158, 2, 24, "\1\1\1\1"s, 0}, {"htabPlst", 130, 158, 0, 0, "\1\1\1\1"s, 1},
        {"capt\xFF\xFF\xFF\xFE"s, 92, 14, 5, 185, "\1\0\0\1"s, 0}, {"ZTexAddP", 40, 16, 2, 200, "\1\0\0\1"s, 0},
        {"ZTexEdiP", 40, 16, 43, 200, "\1\0\0\1"s, 0}, {"ZTexDelP", 45, 16, 84, 200, "\1\0\0\1"s, 0},
    };
    for (const auto& pane : panes) {
        const std::vector<std::uint8_t> record = From(layout, pane.classAndID);
        ASSERT_GE(record.size(), 30u) << pane.classAndID;
        EXPECT_EQ(Word(record, 8), pane.width) << pane.classAndID;
        EXPECT_EQ(Word(record, 10), pane.height) << pane.classAndID;
        EXPECT_EQ(std::string(record.begin() + 14, record.begin() + 18), pane.bindings) << pane.classAndID;
        EXPECT_EQ(Long(record, 18), pane.left) << pane.classAndID;
        EXPECT_EQ(Long(record, 22), pane.top) << pane.classAndID;
        EXPECT_EQ(Long(record, 26), pane.userCon) << pane.classAndID;
    }
    EXPECT_FALSE(From(layout, "doplPlstobjd"s).empty()) << "the list is made as the program's class";
    // The 12 counts the letters of "Orbit Editor" with the space, and the word after them is
    // 0x00C9, or 201.
    EXPECT_FALSE(From(layout, "\x0cOrbit Editor\x00\xc9"s).empty());
    EXPECT_FALSE(From(layout, "butt\x00\x00\x82\x08Go There"s).empty());
    // The last two bytes are the icon id with the high byte first: 0x1E14 is 30 * 256 + 20 = 7700.
    // The icon pictures themselves are decoded in PlanetListIconsDecodeAsSquares.
    EXPECT_FALSE(From(layout, "butt\x00\x1e\x14"s).empty()) << "'LkOn' shows icon 7700";
    EXPECT_FALSE(From(layout, "butt\x00\x1e\x15"s).empty()) << "'Cntr' shows icon 7701";
    EXPECT_FALSE(From(layout, "\x0b\xbd"s).empty()) << "'Pict' shows bitmap 3005";

    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 1500);
    const char* const expected[] = {"DelP", "EdiP", "AddP", "GoTh", "LkOn", "Cntr"};
    ASSERT_EQ(listeners.size(), 2u + 4u * std::size(expected));
    EXPECT_EQ(Word(listeners, 0), 6);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::string(listeners.begin() + 2 + 4 * i, listeners.begin() + 6 + 4 * i), expected[i]) << i;
    }

    // The starting size has to lie within the limits read above: 150 is between 148 and 600, and
    // 219 between 113 and 1600. The definition is 2067 here, while the other palettes tested have
    // 2065.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1500, 150, 219, 2067, "Planets");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 12), 1);
}

TEST_F(PlanetsPaletteResources, DeleteQuestionAsksWithTheNameBetweenCurlyQuotes)
{
    using namespace std::string_literals;
    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 3051);
    ASSERT_FALSE(layout.empty());
    EXPECT_FALSE(From(layout, "Permanently delete \x93*\x94 from the planet database? "s).empty());
    // The literal is in two parts because D and e are hex digits: written in one piece, the escape
    // would read on into the word. The 6 is the length of the label; "Cancel" needs the same
    // split.
    EXPECT_FALSE(From(layout, "\x06""Delete"s).empty());
    EXPECT_FALSE(From(layout, "\x06""Cancel"s).empty());
    const struct {
        // Ids given as numbers are written out in bytes: 0x0385 is 901 and 0x0384 is 900. The
        // caption's id "MSG " keeps its trailing space, which fills the fourth character. The
        // right-hand button ends at 289 + 59 = 348 and 86 + 20 = 106, each 10 short of the 358 x
        // 116 window.
        std::string classAndID;
        int width;
        int height;
        int left;
        int top;
    } panes[] = {
        {"cicn\0\0\0\0"s, 32, 32, 10, 10}, {"captMSG ", 273, 68, 75, 10},
        {"gpsh\0\0\x03\x85"s, 59, 20, 215, 86}, {"gpsh\0\0\x03\x84"s, 59, 20, 289, 86},
    };
    for (const auto& pane : panes) {
        const std::vector<std::uint8_t> record = From(layout, pane.classAndID);
        ASSERT_GE(record.size(), 26u) << pane.classAndID;
        EXPECT_EQ(Word(record, 8), pane.width) << pane.classAndID;
        EXPECT_EQ(Word(record, 10), pane.height) << pane.classAndID;
        EXPECT_EQ(Long(record, 18), pane.left) << pane.classAndID;
        EXPECT_EQ(Long(record, 22), pane.top) << pane.classAndID;
    }
    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3051);
    // Two listeners of four bytes after the two-byte count make 10. The list has 900 before 901,
    // the reverse of the row order in the table above.
    ASSERT_EQ(listeners.size(), 10u);
    EXPECT_EQ(Long(listeners, 2), 900);
    EXPECT_EQ(Long(listeners, 6), 901);

    const std::vector<std::uint8_t> window = ExpectWindowRecord(3051, 358, 116, 5, "Orvanta");
}

TEST_F(PlanetsPaletteResources, ToolTipsEditorTitlesAndPictures)
{
    const struct {
        std::int16_t list;
        std::int16_t item;
        const char* text;
    } rows[] = {
        {4013, 1, "Change Viewing Location"}, {4013, 3, "Centre Selected Planet"},
        {4013, 5, "Lock-on Selected Planet"}, {4013, 12, "Add New Planet"}, {4013, 14, "Edit Planet"},
        {4013, 16, "Delete Planet"}, {4013, 7, ""}, {4013, 18, ""},
        {10022, 9, "Edit"}, {10022, 10, "Open"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::IndexedString(row.list, row.item), row.text) << row.list << " item " << row.item;
    }
    // Each disabled text is its tip with the reason after it.
    for (const std::int16_t item : {1, 3, 5, 12, 14, 16}) {
        const std::string tip = platform::IndexedString(4013, item);
        const std::string disabled = platform::IndexedString(4013, static_cast<std::int16_t>(item + 1));
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix. Item 2, for example, must begin with "Change Viewing Location (", while
        // the reason in the brackets is left open.
        EXPECT_EQ(disabled.rfind(tip + " (", 0), 0U) << "item " << item + 1 << ": " << disabled;
    }

    // The size equals that of the "pictPict" pane in the layout, 34 x 12, and 3005 is the id
    // searched for there as 0x0BBD.
    ExpectPngOfSize(platform::MakeFourCC("wBMP"), 3005, 34, 12);
}

// The add-location dialog is built in code on its window record; the
// question before a place is removed is a layout with its window.
class PlaceListDialogResources : public ToolsPaletteResources {};

TEST_F(PlaceListDialogResources, WindowRecordsLayoutAndTexts)
{
    const std::vector<std::uint8_t> window = ExpectWindowRecord(2016, 320, 80, 5, "New Location");

    // The record is read by hand, so its definition is not compared. Only size and title are, with
    // the same offsets that ExpectWindowRecord uses: 358 wide and 104 high.
    const std::vector<std::uint8_t> question = Bytes(platform::MakeFourCC("WINd"), 3055);
    ASSERT_GE(question.size(), 20u);
    EXPECT_EQ(Word(question, 6) - Word(question, 2), 358);
    EXPECT_EQ(Word(question, 4) - Word(question, 0), 104);
    EXPECT_EQ(WindowTitle(question), "Delete Location");
    EXPECT_FALSE(Bytes(platform::MakeFourCC("PPob"), 3055).empty());
    EXPECT_FALSE(Bytes(platform::MakeFourCC("RidL"), 3055).empty());

    EXPECT_EQ(platform::IndexedString(10000, 7), "OK");
    EXPECT_EQ(platform::IndexedString(10005, 4), "Name:");
    EXPECT_EQ(platform::IndexedString(10005, 5), "Somewhere");
    EXPECT_EQ(platform::IndexedString(10030, 8),
              "There was a problem opening the Preferences file so the location list could not be loaded.");
}


// The location dialogs: their windows, the controls they listen to and the
// View From popup's menu.
class LocationDialogResources : public TimePaletteResources {};

TEST_F(LocationDialogResources, WindowsListenersAndTheViewFromMenu)
{
    struct DialogWindow {
        std::int16_t id;
        int height;
        const char* title;
        // Ids are kept as four raw bytes so that numbers and character codes fit in one list. The
        // numeric ones need the explicit length 4, because they start with zero bytes at which the
        // conversion from a C string would stop.
        std::vector<std::string> listeners;
    };
    const DialogWindow dialogs[] = {
        {2000, 303, "Viewing Location", {std::string("\0\0\x03\x85", 4), std::string("\0\0\x03\x84", 4), "PlPo", "GetS"}},
        {2003, 306, "Home Location", {"SaDF", std::string("\0\0\x03\x85", 4)}},
    };
    for (const DialogWindow& dialog : dialogs) {
        // Adds the dialog's id to each failure reported in this pass, since several of the checks
        // below do not name it.
        SCOPED_TRACE(dialog.id);
        // Bounds (top, left, bottom, right), definition, visible, close box,
        // reference constant, title, then the positioning.
        const std::vector<std::uint8_t> window = ExpectWindowRecord(dialog.id, 539, dialog.height, 5, dialog.title);
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(Word(window, 12), 1) << "closable";
        // The field after the title has no fixed offset. For "Viewing Location", 16 letters, (16 +
        // 2) with the lowest bit cleared is 18, which puts it at 36. For "Home Location", 13
        // letters, 15 becomes 14 and the offset is 32.
        const std::size_t titleLength = window[18];
        // The title's length byte and text are padded to an even size.
        const std::size_t positioning = 18 + ((titleLength + 2) & ~std::size_t {1});
        // The title's length decides how long the record has to be, so the 20 bytes already
        // checked do not cover this word.
        ASSERT_GE(window.size(), positioning + 2);
        EXPECT_EQ(Word(window, positioning), 0x300A) << "centred at a third of the height";

        const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), dialog.id);
        // The expected size follows from the table: 2 + 4 * 4 = 18 bytes for the first dialog and
        // 2 + 4 * 2 = 10 for the second.
        ASSERT_EQ(listeners.size(), 2u + 4u * dialog.listeners.size());
        for (std::size_t i = 0; i < dialog.listeners.size(); ++i) {
            EXPECT_EQ(std::string(listeners.begin() + 2 + 4 * static_cast<long>(i),
                                  listeners.begin() + 6 + 4 * static_cast<long>(i)),
                      dialog.listeners[i])
                << i;
        }
    }
    for (const std::int16_t panel : {2001, 2002, 2004}) {
        const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), panel);
        EXPECT_FALSE(From(layout, "LoLi").empty()) << panel;
        EXPECT_FALSE(From(layout, "LoEd").empty()) << panel;
    }
    // The caption of the home panel, and 'TzHo' from -12 to +14 hours.
    const std::vector<std::uint8_t> home = Bytes(platform::MakeFourCC("PPob"), 2004);
    EXPECT_FALSE(From(home, "Orvanta needs to know your computer\x92s physical location. Enter your location below "
                            "and the press the \x93Set Home Location\x94 button.")
                     .empty());
    const std::vector<std::uint8_t> zoneHours = From(Bytes(platform::MakeFourCC("PPob"), 2001), "TzHo");
    EXPECT_FALSE(zoneHours.empty());

    EXPECT_FALSE(Bytes(platform::MakeFourCC("MENU"), 700).empty());
}

// The Options dialog is built in code on its window record and these texts.
TEST_F(JulianDateDialogResources, OptionsDialogWindowRecordAndTexts)
{
    // Unlike the palettes, which take their titles and sizes from similar records, this dialog has
    // no layout checked here. Its record and strings are what the code that builds it depends on.
    const std::vector<std::uint8_t> window = ExpectWindowRecord(1100, 420, 314, 5, "Options");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 10), 0) << "hidden when created";
    EXPECT_NE(Word(window, 12), 0) << "a close box";

    EXPECT_EQ(platform::IndexedString(10012, 26), "Apply");
    EXPECT_EQ(platform::IndexedString(10012, 27), "Options:");
    EXPECT_EQ(platform::IndexedString(10040, 2), "Default Options");
    EXPECT_EQ(platform::IndexedString(10000, 7), "OK");
    EXPECT_EQ(platform::IndexedString(3001, 23), "To show names/labels, check this box.");
}

// The Preferences dialog: its window, the controls it listens to, its
// menus and its tool tips.
class PreferencesDialogResources : public TimePaletteResources {};

TEST_F(PreferencesDialogResources, WindowListenersMenusAndTips)
{
    // The bytes it returns are not needed. A wrong record is reported without ending the test, so
    // the layout, menus and tips are still checked.
    ExpectWindowRecord(3073, 624, 426, 5, "Preferences");
    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 3073);
    EXPECT_FALSE(From(layout, "Pref").empty());
    // A missing layout would also give an empty result. The search for "Pref" just before fails in
    // that case, which is what gives this absence its meaning.
    EXPECT_TRUE(From(layout, "FulD").empty()) << "no drag-full-windows box";
    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3073);
    ASSERT_GE(listeners.size(), 2u);
    EXPECT_EQ(Word(listeners, 0), 16);
    for (const std::int16_t menu : {705, 710, 711, 712}) {
        EXPECT_FALSE(Bytes(platform::MakeFourCC("MENU"), menu).empty()) << menu;
    }
    struct Tip {
        std::int16_t item;
        const char* text;
    };
    const Tip tips[] = {{1, "Factor by which Magnification is Changed"},
                        {13, "Update When Using Scrollbars"},
                        {26, "Azimuth Number Format"},
                        {27, "Use Arrows to Point to Named Objects"},
                        {28, "drag contents, instead of outlines"}};
    for (const Tip& tip : tips) {
        EXPECT_EQ(platform::IndexedString(4000, tip.item), tip.text) << "item " << tip.item;
    }
}

} // namespace

// The Magnitude dialog: a closable regular window, the controls it listens
// to, its sixteen tool tips and its title without a sky.
class MagnitudeDialogResources : public TimePaletteResources {};

// The fixtures from here on stand outside the unnamed namespace, whose names remain visible in
// this file. The classes that TEST_F forms from fixture and test name are therefore global, and
// their names must be unique in the whole test program.
TEST_F(MagnitudeDialogResources, WindowListenersAndTexts)
{
    const std::vector<std::uint8_t> window = ExpectWindowRecord(3062, 470, 286, 5, "Magnitudes");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(Word(window, 12), 1) << "closable";
    EXPECT_FALSE(Bytes(platform::MakeFourCC("PPob"), 3062).empty());
    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3062);
    ASSERT_GE(listeners.size(), 2u);
    EXPECT_EQ(Word(listeners, 0), 12);
    for (std::int16_t item = 1; item <= 16; ++item) {
        // The tips need only be present; their wording is not fixed by this test.
        EXPECT_FALSE(platform::IndexedString(3009, item).empty()) << item;
    }
    EXPECT_EQ(platform::IndexedString(10040, 3), "Default Magnitudes");
}

// The orbit editor's four element panes: each layout's root is its pane
// class, and its list names the controls the pane listens to; the comet
// pane carries its note on epochs.
class ElementPaneResources : public TimePaletteResources {};

TEST_F(ElementPaneResources, LayoutsOfTheFourPanesAndTheirListeners)
{
    struct Case {
        std::int16_t id;
        const char* root;
        // The ids are written without separators, four characters each, in the order of the list.
        // Each must keep its full four characters, or those after it no longer line up.
        const char* listeners;
    };
    const Case cases[] = {
        {3008, "CEdi", "EccePdisAscePargInclPtimEDat"},
        {3009, "AsEd", "MdisEcceInclAscePargMalyEDat"},
        {3010, "AMEd", "CatNEDatESetInclAsceEccePargMalyMMotDRatRvNm"},
        {3011, "NAEd", "SetN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), c.id);
        EXPECT_FALSE(From(layout, c.root).empty());
        const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), c.id);
        ASSERT_GE(listeners.size(), 2u);
        // The stored count times the four bytes of an id must equal the length of the text: for
        // 3008 that is 7 * 4 = 28, for 3011 it is 1 * 4 = 4.
        EXPECT_EQ(Word(listeners, 0) * 4, static_cast<int>(std::string(c.listeners).size()));
        // Everything after the count is compared, up to the end of the resource, so an extra entry
        // fails here even when the count is right.
        EXPECT_EQ(std::string(listeners.begin() + 2, listeners.end()), c.listeners);
    }
    EXPECT_FALSE(From(Bytes(platform::MakeFourCC("PPob"), 3008), "Comets are almost always given as J2000 (2451545.0)")
                     .empty());
}

// The orbit editor's window and the warning of a picture it cannot take:
// modeless and closable, its layout listening to every control with Save
// and Cancel last; the warning a small window with its text and "OK".
class OrbitEditorResources : public TimePaletteResources {};

TEST_F(OrbitEditorResources, EditorAndPasteWarningWindowsLayoutsAndListeners)
{
    using namespace std::string_literals;
    const std::vector<std::uint8_t> editor = ExpectWindowRecord(3006, 610, 530, 5, "Orbit Editor");
    ASSERT_FALSE(editor.empty());
    EXPECT_EQ(Word(editor, 10), 0) << "shown once filled";
    EXPECT_EQ(Word(editor, 12), 1) << "close box";

    const std::vector<std::uint8_t> layout = Bytes(platform::MakeFourCC("PPob"), 3006);
    EXPECT_FALSE(From(layout, "OEdi").empty());
    EXPECT_FALSE(From(layout, "The major planets and moons that ship with Orvanta can not be edited.").empty());
    const std::vector<std::uint8_t> listeners = Bytes(platform::MakeFourCC("RidL"), 3006);
    // These 19 ids take 19 * 4 = 76 bytes. The two numeric ids that follow add 8, which explains
    // the 8u in the size below and the total of 21 in the count: 2 + 76 + 8 = 86 bytes in all.
    const std::string controls = "KindNameOColMagnKPopRefPSOffSRatRSycPRigPDecDiamCop1Pas1Cle1Cop2Pas2Cle2SCol";
    ASSERT_EQ(listeners.size(), 2u + controls.size() + 8u);
    EXPECT_EQ(Word(listeners, 0), 21);
    EXPECT_EQ(std::string(listeners.begin() + 2, listeners.begin() + 2 + static_cast<long>(controls.size())),
              controls);
    // The numeric ids lie right behind the text ids, at 2 + 76 = 78 and 6 + 76 = 82. Taking the
    // offsets from the string keeps them right when an id is added to it.
    EXPECT_EQ(Long(listeners, 2 + controls.size()), 900);
    EXPECT_EQ(Long(listeners, 6 + controls.size()), 901);

    const std::vector<std::uint8_t> warning = ExpectWindowRecord(3058, 360, 120, 5, "Orvanta");
    const std::vector<std::uint8_t> alert = Bytes(platform::MakeFourCC("PPob"), 3058);
    // Only the end of the sentence is searched for, so its beginning is not fixed by this test.
    EXPECT_FALSE(From(alert, "paste picture because it was either too large or too small.").empty());
    EXPECT_FALSE(From(alert, "\x02OK"s).empty());
    const std::vector<std::uint8_t> ok = Bytes(platform::MakeFourCC("RidL"), 3058);
    // The warning has a single listener, so the list is the count and one id: 2 + 4 = 6 bytes.
    ASSERT_EQ(ok.size(), 6u);
    EXPECT_EQ(Long(ok, 2), 900);
}
