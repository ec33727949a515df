/*
 * Turns bookmark records into items and back, and checks what an item does in between: setters,
 * searches, data strings, page markup and opening. Most tests compose a record with the fixture's
 * helpers, pass it to the record reader and compare the flattened bytes or the text that comes
 * out. Tables of rows put the values on both sides of a limit next to each other. The decoding of
 * keys to directions is checked as well, and so is the settings record, which goes through an item
 * file held in memory and, unlike the bookmark records, is big-endian.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/ports/browser_link.h"
#include "astro/ports/preferences_file.h"
#include "framework/io/handle_stream.h"
#include "skydata/ports/plug_in_interface.h"
#include "tests/web/bookmark_fixture.h"
#include "web/bookmark_item.h"
#include "web/bookmark_settings.h"
#include "web/html_text.h"

namespace {

// Handed over beside the record rather than within it, so Key() must return exactly this value.
constexpr std::uint32_t kRecordTestKey = 0x12345678;

std::unique_ptr<TBookmarkItem> RecordTestBuild(const std::string& record, bool own = true)
{
    return MakeBookmarkFromRecord(record.data(), static_cast<std::uint32_t>(record.size()), kRecordTestKey, own);
}

std::string RecordTestFlattened(const TBookmarkItem& item)
{
    std::uint32_t size = 0;
    const std::unique_ptr<char[]> bytes = item.Flatten(size);
    // A null result becomes an empty string, which lets tests compare "flattens to nothing" with
    // "". The explicit size keeps NULs inside the record.
    return bytes == nullptr ? std::string() : std::string(bytes.get(), size);
}

std::string RecordTestText(const LPascalString& text)
{
    return std::string(text.Text());
}

std::string RecordTestStreamText(LHandleStream& stream)
{
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    // Writing leaves the marker behind the last byte, so without this step the read would begin at
    // the end.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// A link with the address as its data, as the record reader makes it.
std::unique_ptr<TBookmarkItem> RecordTestLink(const std::string& address, const std::string& title = "Title")
{
    return RecordTestBuild(UrlRecord("Sirius", title, address));
}

class BookmarkRecordTest : public BookmarkFixture {};

TEST_F(BookmarkRecordTest, ALinkRecordRoundTripsInLittleEndianOrder)
{
    const std::string record = UrlRecord("Sirius", "Sirius page", "http://example.org/sirius", 9000, 1);
    // The kind is a four-character code stored as a little-endian number, so "URLe" appears in the
    // file as "eLRU".
    ASSERT_EQ(record.substr(0, 4), std::string("\x65\x4C\x52\x55", 4));
    // Two 16-bit values, each 1, are followed by the group in 32 bits: 9000 is 0x2328 and is
    // stored as 28 23 00 00. The length is spelled out because of the NULs.
    EXPECT_EQ(record.substr(4, 8), std::string("\x01\x00\x01\x00\x28\x23\x00\x00", 8));

    const std::unique_ptr<TBookmarkItem> item = RecordTestBuild(record, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), kUrlBookmarkKind);
    EXPECT_EQ(RecordTestText(item->ObjectName()), "Sirius");
    EXPECT_EQ(RecordTestText(item->Title()), "Sirius page");
    EXPECT_EQ(item->Key(), kRecordTestKey);
    EXPECT_EQ(item->Group(), 9000);
    EXPECT_EQ(item->Flags(), kBookmarkDeclinationPositiveFlag);
    EXPECT_FALSE(item->IsOwn());
    EXPECT_FALSE(item->IsChanged());
    // An item built straight from a record belongs to no list, and 0 stands for that, as entries
    // in a list count from 1.
    EXPECT_EQ(item->EntryNumber(), 0);
    EXPECT_EQ(RecordTestFlattened(*item), record);
}

TEST_F(BookmarkRecordTest, OnlyWholeAcceptedLinkRecordsBuildLinks)
{
    const std::string link = UrlRecord("Vega", "Vega page", "http://example.org/vega");
    const std::string upgrade = std::string(kBookmarkTestServer) + "/upgradeavailable";
    // The rows cut to 20 bytes keep the full length of a name or title whose characters no longer
    // fit. A later version or an unknown kind does not fail: it becomes a link to the upgrade
    // page. Notes and file references are known kinds that give no item.
    const struct {
        const char* what;
        std::string record;
        std::string address;   // empty: no item
    } rows[] = {
        {"a link", link, "http://example.org/vega"},
        {"a note", BookmarkRecord("TXTe", "Vega", "Note", "some text"), ""},
        {"a file reference", BookmarkRecord("HFSe", "Vega", "File", "C:\\file"), ""},
        {"a link of version 2", UrlRecord("Vega", "Vega page", "http://example.org/vega", 9000, 1, 2), upgrade},
        {"an unknown kind", BookmarkRecord("XXXe", "Vega", "Other", "data"), upgrade},
        {"13 bytes", link.substr(0, 13), ""},
        {"an empty record", "", ""},
        {"a name past the entry", UrlRecord(std::string(20, 'n'), "", "").substr(0, 20), ""},
        {"a title past the entry", UrlRecord("Vega", std::string(10, 't'), "").substr(0, 20), ""},
        {"a link without an address", UrlRecord("Vega", "Vega page", ""), ""},
        {"an address with a NUL", UrlRecord("Vega", "Vega page", std::string("http://a.test/\0tail", 19)),
         "http://a.test/"},
    };
    for (const auto& row : rows) {
        const std::unique_ptr<TBookmarkItem> item = RecordTestBuild(row.record);
        if (row.address.empty()) {
            // Both outcomes count as no bookmark: there may be no item, or one that flattens to
            // nothing and so would not be stored.
            EXPECT_TRUE(item == nullptr || RecordTestFlattened(*item).empty()) << row.what;
            // The checks below dereference the item, which may be null in this case.
            continue;
        }
        ASSERT_NE(item, nullptr) << row.what;
        LPascalString255 address;
        item->GetDataString(address);
        // In the row with a NUL the record carries 19 address bytes, and the 14 before the NUL are
        // what remains.
        EXPECT_EQ(RecordTestText(address), row.address) << row.what;
        // The link to the upgrade page takes over neither the title nor the object name, since the
        // record they came from could not be understood.
        if (row.address == upgrade) {
            EXPECT_EQ(item->Title().Length(), 0) << row.what;
            EXPECT_EQ(item->ObjectName().Length(), 0) << row.what;
        }
    }
}

TEST_F(BookmarkRecordTest, ARecordOfALaterVersionBuildsNothingWithoutAServer)
{
    // Declared before the texts that are given its path, so it is destroyed after them.
    const ScratchFolder folder;
    const BookmarkServerTexts noServer(folder.Path(), "");
    // The same record gives an upgrade link in the table above; without a server there is no page
    // to point to, and the result is null.
    EXPECT_EQ(RecordTestBuild(UrlRecord("Vega", "Vega page", "http://example.org/vega", 9000, 1, 2)), nullptr);
    EXPECT_NE(RecordTestBuild(UrlRecord("Vega", "Vega page", "http://example.org/vega")), nullptr);
}

TEST_F(BookmarkRecordTest, ANewLinkTakesTheObjectsNameKeyGroupAndDeclinationSign)
{
    PlugInObjectInfo object {};
    // The name is a Pascal string: the length comes first, then the seven characters, with no
    // terminator.
    object.name[0] = 7;
    std::memcpy(object.name + 1, "Canopus", 7);
    // A negative code shows that the key takes over the bits unchanged: -2 becomes 0xFFFFFFFE.
    object.identityCode = -2;
    object.layerTypeId = 9000;
    // Both values lie within one of zero, so a sign taken after cutting to a whole number would be
    // lost: -0.9 and 0.9 both become 0.
    for (const double declination : {-0.9, 0.9}) {
        object.declination = declination;
        const TUrlBookmark link(LPascalString255("http://example.org/c"), LPascalString255("Title"), object);
        EXPECT_EQ(RecordTestText(link.ObjectName()), "Canopus");
        EXPECT_EQ(link.Key(), 0xFFFFFFFEu);
        EXPECT_EQ(link.Group(), 9000);
        EXPECT_EQ(link.Flags(), declination > 0 ? kBookmarkDeclinationPositiveFlag : 0);
        EXPECT_TRUE(link.IsOwn());
        EXPECT_EQ(RecordTestFlattened(link), UrlRecord("Canopus", "Title", "http://example.org/c", 9000, link.Flags()));
    }
}

TEST_F(BookmarkRecordTest, SettersMarkTheItemChangedAndDeletedOrEmptyItemsFlattenToNothing)
{
    std::unique_ptr<TBookmarkItem> item = RecordTestLink("http://example.org/");
    item->SetTitle(LPascalString255("New"));
    EXPECT_TRUE(item->IsChanged());
    // Without this the mark left by SetTitle would satisfy the next check, whatever SetData did.
    item->ClearChanged();
    item->SetData("", 0);
    EXPECT_TRUE(item->IsChanged());
    EXPECT_EQ(RecordTestFlattened(*item), "");

    // A fresh item, so that its empty result can only come from MarkDeleted and not from the
    // emptied data.
    item = RecordTestLink("http://example.org/");
    item->MarkDeleted();
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_EQ(RecordTestFlattened(*item), "");
}

TEST_F(BookmarkRecordTest, SearchesIgnoreCaseInTheTitleAndTheFirst255BytesOfTheAddress)
{
    // The base has 19 characters and the filling 236, together 255, so "FAR" begins at byte 256,
    // just outside the searched part. "aaF" would match if the search went a single byte further.
    const std::string address = "http://example.org/" + std::string(236, 'a') + "FAR";
    ASSERT_EQ(address.size(), 258u);
    const std::unique_ptr<TBookmarkItem> item = RecordTestLink(address, "Caf\xE9 Sirius");
    const struct {
        const char* text;
        bool found;
    } rows[] = {
        {"sirius", true}, {"CAF\xC9", true}, {"EXAMPLE.ORG", true}, {"aaF", false}, {"Vega", false},
    };
    for (const auto& row : rows) {
        // In Windows-1252, 0xE9 and 0xC9 are the small and capital form of the same accented
        // letter, so the folding must cover more than ASCII.
        EXPECT_EQ(item->Matches(LPascalString255(row.text)), row.found) << row.text;
    }
}

TEST_F(BookmarkRecordTest, DataStringsAreCutAt254AndAddressesOf240BytesCannotBeEdited)
{
    // An address of 239 bytes is the longest that can be edited. At 300 bytes the shown text stops
    // at 254, one less than an LPascalString255 can hold.
    const struct {
        std::size_t length;
        std::size_t shown;
        bool editable;
    } rows[] = {{0, 0, true}, {239, 239, true}, {240, 240, false}, {300, 254, false}};
    for (const auto& row : rows) {
        std::unique_ptr<TBookmarkItem> item = RecordTestLink("x");
        const std::string data(row.length, 'd');
        item->SetData(data.data(), static_cast<std::uint32_t>(data.size()));
        LPascalString255 text;
        item->GetDataString(text);
        EXPECT_EQ(text.Length(), row.shown) << row.length;
        EXPECT_EQ(item->CanEdit(), row.editable) << row.length;
        // Starts at a value other than 0, so the row without data proves that CopyData sets the
        // size itself.
        std::uint32_t size = 1;
        const std::unique_ptr<char[]> copy = item->CopyData(size);
        // The copy returns all 300 bytes of the longest row; the cut applies to the string form
        // alone.
        EXPECT_EQ(std::string(copy.get(), size), data);
    }
}

TEST_F(BookmarkRecordTest, KeysDecodeToDirectionsWithAPositiveThirdComponent)
{
    // z from the components as fractions of 2147483647.
    const auto zOf = [](std::int32_t x, std::int32_t y) {
        const double fx = x / 2147483647.0;
        const double fy = y / 2147483647.0;
        return static_cast<std::int32_t>(std::sqrt(std::fabs(1.0 - fx * fx - fy * fy)) * 2147483647.0);
    };
    // The low half of a key becomes x and the high half y, each signed and moved up 16 bits: in
    // 0x4000C000 the low half 0xC000 is -0x4000, giving x = -0x40000000. The last row states z as
    // a literal because the helper's product would slightly exceed what 32 bits can hold.
    const struct {
        std::uint32_t key;
        FixedVector3 direction;
    } rows[] = {
        {0x00004000, {0x40000000, 0, zOf(0x40000000, 0)}},
        {0x4000C000, {-0x40000000, 0x40000000, zOf(-0x40000000, 0x40000000)}},
        {0x00000000, {0, 0, 2147483647}},
        // Both halves at -1 (a little past it as fractions): z stays in range.
        {0x80008000, {INT32_MIN, INT32_MIN, 2147483647}},
    };
    for (const auto& row : rows) {
        const FixedVector3 direction = KeyToDirection(row.key);
        EXPECT_EQ(direction.x, row.direction.x) << std::hex << row.key;
        EXPECT_EQ(direction.y, row.direction.y) << std::hex << row.key;
        EXPECT_EQ(direction.z, row.direction.z) << std::hex << row.key;
        EXPECT_GE(direction.z, 0) << std::hex << row.key;
    }
    // 0x4000 stands for one half, so z is the root of 1 - 0.25. Written out here, the check does
    // not depend on the helper above.
    EXPECT_EQ(KeyToDirection(0x00004000).z, static_cast<std::int32_t>(std::sqrt(0.75) * 2147483647.0));
}

TEST_F(BookmarkRecordTest, TextsOfThePageAreEscaped)
{
    LHandleStream stream;
    // The ampersand is part of the text so that double escaping would show: the entities made for
    // other characters must not be escaped again. The byte 0xE9 passes through as it is.
    WriteHtmlEscaped(stream, LPascalString255("<a href='x'>Tom & \"Jerry\"</a> \xE9"));
    EXPECT_EQ(RecordTestStreamText(stream), "&lt;a href=&#39;x&#39;&gt;Tom &amp; &quot;Jerry&quot;&lt;/a&gt; \xE9");
}

TEST_F(BookmarkRecordTest, ALinkIsWrittenOnlyForAnAddressTheProgramOpens)
{
    // An address that may not be opened drops the anchor but keeps the escaped title. In the first
    // row the ampersand and quotes inside the attribute are escaped too, so they cannot end it
    // early.
    const struct {
        std::string address;
        std::string html;
    } rows[] = {
        {"http://a.test/?q=1&r='2'",
         "<DT><A HREF=\"http://a.test/?q=1&amp;r=&#39;2&#39;\">&lt;b&gt;x&lt;/b&gt;</A></DT><br>\r"},
        {"javascript:alert(1)", "<DT>&lt;b&gt;x&lt;/b&gt;</DT><br>\r"},
        {"ftp://a.test/file", "<DT>&lt;b&gt;x&lt;/b&gt;</DT><br>\r"},
    };
    for (const auto& row : rows) {
        LHandleStream stream;
        RecordTestLink(row.address, "<b>x</b>")->WriteHTML(stream);
        EXPECT_EQ(RecordTestStreamText(stream), row.html) << row.address;
    }
}

TEST_F(BookmarkRecordTest, OpeningALinkHandsItsAddressToTheBrowserLink)
{
    struct RecordingLink final : TBrowserLinkInterface {
        void CreateClient() override {}
        bool HasClient() const override { return true; }
        bool OpenURL(std::string_view address) override
        {
            // The view is only sure to be valid during the call, so the text is copied.
            opened = std::string(address);
            return true;
        }
        bool OpenPath(const std::filesystem::path&) override { return false; }
        std::string opened;
    } link;
    // Declared after the link it installs, so the installation is undone before the link itself is
    // destroyed.
    const platform::ScopedInstall<TBrowserLinkInterface> installed(&link);
    RecordTestLink("http://example.org/page")->Open();
    EXPECT_EQ(link.opened, "http://example.org/page");
}

// An item file in memory.
class BookmarkMemoryItemFile final : public TItemFileInterface {
public:
    // Offset is 0 because each item has a stream of its own, which stays owned by the map. The
    // marker is left where the last use put it, so a reader has to move to the offset first. A
    // missing item gives null and a length of 0.
    LStream* FindItem(platform::FourCC type, std::int32_t id, std::int32_t& offset, std::int32_t& length) override
    {
        offset = 0;
        length = 0;
        const auto found = items_.find({type, id});
        if (found == items_.end()) {
            return nullptr;
        }
        length = found->second->GetLength();
        return found->second.get();
    }
    LStream* GetItemStream(platform::FourCC type, std::int32_t id) override
    {
        auto& stream = items_[{type, id}];
        // The item starts over with an empty stream, so a shorter record leaves no tail of the old
        // one. Pointers obtained earlier for the same item become invalid.
        stream = std::make_unique<LHandleStream>();
        return stream.get();
    }
    void Put(const std::string& bytes)
    {
        GetItemStream(kBookmarkSettingsType, kBookmarkSettingsId)
            ->WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    std::string Bytes() { return RecordTestStreamText(*items_.at({kBookmarkSettingsType, kBookmarkSettingsId})); }

private:
    std::map<std::pair<platform::FourCC, std::int32_t>, std::unique_ptr<LHandleStream>> items_;
};

TEST(BookmarkSettingsTest, TheRecordIsReadWithinItsBoundsAndWrittenBigEndian)
{
    BookmarkMemoryItemFile file;
    // The file holds no item yet, so these are the defaults: changes allowed, markers off, and
    // red.
    BookmarkSettingsRecord settings = ReadBookmarkSettings(file);
    EXPECT_TRUE(settings.allowChanges);
    EXPECT_FALSE(settings.showMarkers);
    EXPECT_EQ(settings.markerColour, (TRGBColour {0xFFFF, 0, 0}));

    // Read flag by flag, these bytes would forbid changes and show markers. The defaults come back
    // instead, so a record that breaks off inside the colour is ignored as a whole.
    file.Put(std::string("\x00\x01\x12\x34", 4));
    settings = ReadBookmarkSettings(file);
    EXPECT_TRUE(settings.allowChanges);
    EXPECT_FALSE(settings.showMarkers);

    // Each flag takes one byte and a value other than 0 or 1 still counts: the 2 reads as true.
    // The colour follows as three 16-bit numbers, high byte first.
    file.Put(std::string("\x00\x02\x12\x34\x56\x78\x9A\xBC", 8));
    settings = ReadBookmarkSettings(file);
    EXPECT_FALSE(settings.allowChanges);
    EXPECT_TRUE(settings.showMarkers);
    EXPECT_EQ(settings.markerColour, (TRGBColour {0x1234, 0x5678, 0x9ABC}));

    WriteBookmarkSettings(file, settings);
    // True is written as 1, so the 2 that was read does not come back, while the colour bytes are
    // unchanged.
    EXPECT_EQ(file.Bytes(), std::string("\x00\x01\x12\x34\x56\x78\x9A\xBC", 8));
}

} // namespace
