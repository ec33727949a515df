/*
 * Checks the codec that turns a list of resource entries into one big-endian file image and back.
 * Small helpers build entries, encode them, read and patch big-endian fields, and locate the parts
 * of an encoded image through its own offsets. The tests start from bytes the encoder made, or lay
 * out an image by hand, then change single fields and decode again, so each refusal can be tied to
 * one broken rule. An image has a 16-byte header, a data area of length-prefixed blocks, and a map
 * holding the type list, the reference lists and the names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resource_image.h"

using platform::DecodeResourceFile;
using platform::EncodeResourceFile;
using platform::MakeFourCC;
using platform::ResourceEntry;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing name and an empty one are different inputs: nullopt stores no name, while "" stores a
// name of length zero.
ResourceEntry ImageEntry(platform::FourCC type, std::int16_t id, Bytes data,
                         std::optional<std::string> name = std::nullopt, std::uint8_t attributes = 0)
{
    ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.name = std::move(name);
    entry.attributes = attributes;
    entry.data = std::move(data);
    return entry;
}

// The entries are deliberately out of order and cover the edges: a negative id, the highest id,
// empty data with an empty name, an attribute byte, two resources of one type, and a type whose
// top bit is set. DamagedFilesAreRefused depends on this exact set for its offsets, so adding or
// removing an entry means checking those cases again.
std::vector<ResourceEntry> SampleEntries()
{
    return {
        ImageEntry(MakeFourCC("STR#"), 129, {0, 1, 3, 'a', 'b', 'c'}, "Second"),
        ImageEntry(MakeFourCC("STR "), -5, {2, 'h', 'i'}),
        ImageEntry(MakeFourCC("STR#"), 128, {0, 0}, "First", 0x20),
        ImageEntry(MakeFourCC("PICT"), 0, {}, ""),
        ImageEntry(0xFF000000u, 32767, {1, 2, 3, 4, 5}),
    };
}

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; after a
// failure the caller still gets whatever is in bytes.
Bytes Encode(const std::vector<ResourceEntry>& entries)
{
    Bytes bytes;
    EXPECT_EQ(EncodeResourceFile(entries, bytes), platform::kNoError);
    return bytes;
}

// Widens each byte to 32 bits before shifting, since a byte of 0x80 or more shifted left by 24
// would not fit a signed int. There is no bounds check: at + 3 must lie inside b.
std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::uint16_t Get16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// The shift runs 24, 16, 8, 0, so the highest byte lands first.
void Set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

void Set16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// Offsets of the parts of an encoded file.
struct Layout {
    // These are positions from the start of the file, whereas the stored fields count from the map
    // or from the type list.
    std::size_t map;
    std::size_t typeList;
    std::size_t nameList;
    std::size_t firstReference;   // of the first type's reference list
};

// Follows the offsets stored in the image, so it must be given an intact one; the tests call it
// before doing any damage. Bytes 4 to 7 of the header give the map, and the map's bytes 24 and 26
// give the two lists, counted from the map's start.
Layout LayoutOf(const Bytes& b)
{
    Layout layout{};
    layout.map = Get32(b, 4);
    layout.typeList = layout.map + Get16(b, layout.map + 24);
    layout.nameList = layout.map + Get16(b, layout.map + 26);
    // The type list opens with a 2-byte count, and each 8-byte type entry holds the type (4), the
    // resource count less one (2) and the reference list offset (2). The 2 + 6 therefore reaches
    // the first type's offset, which counts from the type list and not from the map.
    layout.firstReference = layout.typeList + Get16(b, layout.typeList + 2 + 6);
    return layout;
}

// Returns just the error code, for tests that don't look at the entries.
platform::ErrorCode Decode(const Bytes& bytes)
{
    std::vector<ResourceEntry> entries;
    // An exact-size copy, so any read past the end is caught by the sanitizer.
    const Bytes exact(bytes.begin(), bytes.end());
    return DecodeResourceFile(exact.data(), exact.size(), entries);
}

} // namespace

TEST(ResourceImage, RoundTripKeepsTypesIdsNamesAttributesAndBytes)
{
    const Bytes bytes = Encode(SampleEntries());
    std::vector<ResourceEntry> decoded;
    ASSERT_EQ(DecodeResourceFile(bytes.data(), bytes.size(), decoded), platform::kNoError);

    // Types in unsigned order, resources by id.
    ASSERT_EQ(decoded.size(), 5u);
    // 'STR ' comes before 'STR#' because a space (0x20) is less than '#' (0x23).
    EXPECT_EQ(decoded[0].type, MakeFourCC("PICT"));
    EXPECT_EQ(decoded[1].type, MakeFourCC("STR "));
    EXPECT_EQ(decoded[2].type, MakeFourCC("STR#"));
    EXPECT_EQ(decoded[2].id, 128);
    EXPECT_EQ(decoded[3].id, 129);
    // Compared as a signed number this type would be negative and come first.
    EXPECT_EQ(decoded[4].type, 0xFF000000u);

    // The empty name must come back as a name that is present, unlike the missing one of
    // decoded[1].
    EXPECT_EQ(decoded[0].name, std::optional<std::string>(""));
    EXPECT_TRUE(decoded[0].data.empty());
    EXPECT_EQ(decoded[1].id, -5);
    EXPECT_FALSE(decoded[1].name.has_value());
    EXPECT_EQ(decoded[1].data, (Bytes{2, 'h', 'i'}));
    EXPECT_EQ(decoded[2].name, std::optional<std::string>("First"));
    EXPECT_EQ(decoded[2].attributes, 0x20);
    EXPECT_EQ(decoded[3].name, std::optional<std::string>("Second"));
    EXPECT_EQ(decoded[3].data, (Bytes{0, 1, 3, 'a', 'b', 'c'}));
    EXPECT_EQ(decoded[4].id, 32767);

    // The same contents in another order give the same bytes.
    std::vector<ResourceEntry> reversed = SampleEntries();
    // Equal bytes here mean that the encoder sorts the entries itself, so callers may pass them in
    // whatever order they like.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Encode(reversed), bytes);
    EXPECT_EQ(Encode(decoded), bytes);
}

TEST(ResourceImage, LayoutFieldsAreBigEndianAndRepeatedInTheMap)
{
    // The id 0x0102 has two different bytes, so a swapped byte order would show up as 2, 1 in the
    // map.
    const Bytes bytes = Encode({ImageEntry(MakeFourCC("STR "), 0x0102, {9, 8, 7}, "N")});
    // Header: data at 16, 7 bytes of data (length word and 3 bytes).
    EXPECT_EQ(Get32(bytes, 0), 16u);
    EXPECT_EQ(Get32(bytes, 4), 23u);
    EXPECT_EQ(Get32(bytes, 8), 7u);
    // The offsets add up as follows: the fixed part takes 28 bytes, the type list 2 + 8 = 10, and
    // the single reference 12, so names start at 28 + 10 + 12 = 50. The name takes a length byte
    // and one letter, which makes the map 52 bytes long. Counts are stored less one, so a zero
    // stands for one type or one resource.
    const Bytes expectedMap = {
        0, 0, 0, 16, 0, 0, 0, 23, 0, 0, 0, 7, 0, 0, 0, 52,   // header copy
        0, 0, 0, 0, 0, 0, 0, 0,                             // reserved, attributes
        0, 28, 0, 50,                                       // type list and name list offsets
        0, 0, 'S', 'T', 'R', ' ', 0, 0, 0, 10,              // one type, one resource, references at 10
        1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // id, name at 0, attributes, data at 0
        1, 'N',
    };
    EXPECT_EQ(Get32(bytes, 12), expectedMap.size());
    // The length word holds 3, the size of the bytes after it, and does not count itself.
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 23), (Bytes{0, 0, 0, 3, 9, 8, 7}));
    EXPECT_EQ(Bytes(bytes.begin() + 23, bytes.end()), expectedMap);
}

TEST(ResourceImage, EmptyFileHasNoTypes)
{
    const Bytes bytes = Encode({});
    // With no data the map follows the header at 16. It has its 28 fixed bytes and the 2-byte type
    // count.
    EXPECT_EQ(bytes.size(), 16u + 30u);
    // The count is stored less one, so zero types wrap round to 0xFFFF, which the decoder must not
    // take for 65,536 types.
    EXPECT_EQ(Get16(bytes, 16 + 28), 0xFFFF);
    // Starts with a stale entry, so the test also shows that decoding replaces what the vector
    // held.
    std::vector<ResourceEntry> decoded{ImageEntry(1, 1, {})};
    EXPECT_EQ(DecodeResourceFile(bytes.data(), bytes.size(), decoded), platform::kNoError);
    EXPECT_TRUE(decoded.empty());
}

TEST(ResourceImage, RefusesWhatDoesNotFitItsField)
{
    Bytes bytes{42};
    // Data area: 16 MiB is the most a 24-bit offset can address.
    std::vector<ResourceEntry> big{ImageEntry(1, 1, Bytes((1u << 24) - 4, 0xAB))};
    EXPECT_EQ(EncodeResourceFile(big, bytes), platform::kNoError);
    big[0].data.push_back(0);
    EXPECT_EQ(EncodeResourceFile(big, bytes), platform::kErrResourceNotAdded);
    big.clear();

    // Map offsets: the name list must start within 16 bits...
    std::vector<ResourceEntry> many;
    // The name list starts at 28 + 2 + 8 + 12 * n. For 5,458 resources that is 65,534, which fits
    // in 16 bits; one more gives 65,546.
    for (int i = 0; i < 5458; ++i) {
        many.push_back(ImageEntry(7, static_cast<std::int16_t>(i), {}));
    }
    EXPECT_EQ(EncodeResourceFile(many, bytes), platform::kNoError);
    many.push_back(ImageEntry(7, 5458, {}));
    // A marker value: a refused encode must leave the caller's bytes as they were.
    bytes = {42};
    EXPECT_EQ(EncodeResourceFile(many, bytes), platform::kErrResourceNotAdded);
    EXPECT_EQ(bytes, Bytes{42});

    // ...and each name within it, 0xFFFF meaning none.
    std::vector<ResourceEntry> named;
    // Each name takes 256 bytes with its length byte, so the last of the 256 starts at 255 * 256 =
    // 65,280. The next one would start at 65,536, beyond what the 16-bit offset can hold.
    for (int i = 0; i < 256; ++i) {
        named.push_back(ImageEntry(7, static_cast<std::int16_t>(i), {}, std::string(255, 'n')));
    }
    EXPECT_EQ(EncodeResourceFile(named, bytes), platform::kNoError);
    named.push_back(ImageEntry(7, 256, {}, "last"));
    EXPECT_EQ(EncodeResourceFile(named, bytes), platform::kErrResourceNotAdded);

    // A name's length is stored in one byte, so 255 characters is the limit. The call after this
    // one is refused for another reason: the same type and id appear twice.
    EXPECT_EQ(EncodeResourceFile({ImageEntry(7, 1, {}, std::string(256, 'n'))}, bytes), platform::kErrResourceNotAdded);
    EXPECT_EQ(EncodeResourceFile({ImageEntry(7, 1, {1}), ImageEntry(7, 1, {2})}, bytes), platform::kErrResourceNotAdded);
}

// Each case breaks one rule in a fresh copy of a valid image. That image is 188 bytes long: 16 of
// header, 36 of data and a 136-byte map with four types, five references and 14 bytes of names.
TEST(ResourceImage, DamagedFilesAreRefused)
{
    const Bytes valid = Encode(SampleEntries());
    ASSERT_EQ(Decode(valid), platform::kNoError);
    const Layout at = LayoutOf(valid);
    // The first type is 'PICT' (one resource); its reference list is followed
    // by the others, so firstReference + 12 is the 'STR ' resource.
    struct Case {
        // Printed when the case fails, since all cases share one expectation.
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The large values also test for wrap-around. With the map offset at 0xFFFFFFF0, adding the
    // map length of 136 in 32 bits gives 120, which looks like a place inside the file. References
    // are 12 bytes: id, name offset at 2, attributes at 4, then a 24-bit data offset at 5. Hence
    // firstReference + 5 changes the offset's high byte, and firstReference + 3 * 12 is the id of
    // 'STR#' 129, which becomes a second 128.
    const std::vector<Case> cases = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated header", [](Bytes& b) { b.resize(15); }},
        {"file cut short", [](Bytes& b) { b.pop_back(); }},
        {"data area past the end", [](Bytes& b) { Set32(b, 8, static_cast<std::uint32_t>(b.size())); }},
        {"map past the end", [](Bytes& b) { Set32(b, 12, Get32(b, 12) + 1); }},
        {"map offset past the end", [](Bytes& b) { Set32(b, 4, 0xFFFFFFF0u); }},
        {"data inside the header", [](Bytes& b) { Set32(b, 0, 4); }},
        {"areas overlapping", [at](Bytes& b) { Set32(b, 8, static_cast<std::uint32_t>(at.map - 16 + 1)); }},
        {"map too short", [](Bytes& b) { Set32(b, 12, 20); }},
        {"type list outside the map", [at](Bytes& b) { Set16(b, at.map + 24, 0xFFF0); }},
        {"type list in the fixed part", [at](Bytes& b) { Set16(b, at.map + 24, 2); }},
        {"name list outside the map", [at](Bytes& b) { Set16(b, at.map + 26, 0xFFF0); }},
        {"type count too large", [at](Bytes& b) { Set16(b, at.typeList, 40); }},
        {"resource count too large", [at](Bytes& b) { Set16(b, at.typeList + 2 + 4, 500); }},
        {"reference list outside the map", [at](Bytes& b) { Set16(b, at.typeList + 2 + 6, 0xFFF0); }},
        {"name outside the name list", [at](Bytes& b) { Set16(b, at.firstReference + 2, 0x7000); }},
        {"name longer than the name list", [at](Bytes& b) { b[at.nameList] = 250; }},
        {"data offset outside the data area", [at](Bytes& b) { b[at.firstReference + 5] = 0xFF; }},
        {"data length past the data area", [](Bytes& b) { Set32(b, 16, 0xFFFFFFF0u); }},
        {"data length one past the data area",
         [](Bytes& b) { Set32(b, 16, Get32(b, 8) - 4 + 1); }},
        {"pair twice", [at](Bytes& b) { Set16(b, at.firstReference + 3 * 12, 128); }},
        {"two types sharing one reference list",
         [at](Bytes& b) { Set16(b, at.typeList + 2 + 8 + 6, Get16(b, at.typeList + 2 + 6)); }},
        {"reference list starting inside another",
         [at](Bytes& b) { Set16(b, at.typeList + 2 + 3 * 8 + 6, Get16(b, at.typeList + 2 + 2 * 8 + 6) + 12); }},
        {"a data file", [](Bytes& b) {
             // Text has no marker to reject: its first four characters are simply read as a data
             // offset, far larger than the text itself.
             const std::string text = "Sirius,-1.46,101.287,-16.716\nCanopus,-0.74,95.988,-52.696\n";
             b.assign(text.begin(), text.end());
         }},
        {"an executable", [](Bytes& b) {
             // If the program is missing, b ends up empty, which must be refused as well.
             std::ifstream in("/bin/true", std::ios::binary);
             b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
         }},
    };
    for (const Case& c : cases) {
        Bytes damaged = valid;
        c.damage(damaged);
        EXPECT_EQ(Decode(damaged), platform::kErrResourceFileDamaged) << c.what;
    }
}

TEST(ResourceImage, TypesPointingAtOneFullReferenceListAreRefusedAtOnce)
{
    // One list of 65,536 references and eight types that all name it: read
    // as it claims, the file would hold half a million resources.
    constexpr std::size_t kTypes = 8;
    constexpr std::size_t kReferences = 65536;
    const std::size_t typeList = 28;
    const std::size_t references = typeList + 2 + kTypes * 8;
    const std::size_t mapLength = references + kReferences * 12;
    // The data area is a single zero length word at offset 16. The references keep a data offset
    // of 0, so they all name that one empty block.
    Bytes b(16 + 4 + mapLength, 0);
    const std::size_t map = 16 + 4;
    // Writes the same four header fields at the start of the file and at the start of the map,
    // which carries a copy.
    for (std::size_t at : {std::size_t{0}, map}) {
        Set32(b, at, 16);
        Set32(b, at + 4, static_cast<std::uint32_t>(map));
        Set32(b, at + 8, 4);
        Set32(b, at + 12, static_cast<std::uint32_t>(mapLength));
    }
    Set16(b, map + 24, static_cast<std::uint16_t>(typeList));
    Set16(b, map + 26, static_cast<std::uint16_t>(typeList));   // no names
    Set16(b, map + typeList, kTypes - 1);
    for (std::size_t t = 0; t < kTypes; ++t) {
        const std::size_t entry = map + typeList + 2 + t * 8;
        // Adding t changes the last character, giving TYP0 to TYP7.
        Set32(b, entry, MakeFourCC("TYP0") + static_cast<std::uint32_t>(t));
        // 65,535 stands for 65,536 references, the most this 16-bit field can express.
        Set16(b, entry + 4, kReferences - 1);
        // The offset counts from the type list: 94 - 28 = 66, the same for all eight types.
        Set16(b, entry + 6, static_cast<std::uint16_t>(references - typeList));
    }
    for (std::size_t r = 0; r < kReferences; ++r) {
        const std::size_t reference = map + references + r * 12;
        // The loop uses each 16-bit id once, so a list named by a single type holds no duplicates;
        // values from 32,768 up are negative ids.
        Set16(b, reference, static_cast<std::uint16_t>(r));
        Set16(b, reference + 2, 0xFFFF);
    }
    EXPECT_EQ(Decode(b), platform::kErrResourceFileDamaged);

    // The same list named by one type is a valid file.
    Set16(b, map + typeList, 0);
    EXPECT_EQ(Decode(b), platform::kNoError);
}

// Changes one byte at a time in the header and the map, leaving the data area alone. Some changes
// still give a readable image, for instance a new id or attribute, so either result is accepted as
// long as the output agrees with it.
TEST(ResourceImage, EveryHeaderAndMapByteSetToExtremesNeverReadsOutOfBounds)
{
    const Bytes valid = Encode(SampleEntries());
    const Layout at = LayoutOf(valid);
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < 16; ++i) {
        positions.push_back(i);
    }
    for (std::size_t i = at.map; i < valid.size(); ++i) {
        positions.push_back(i);
    }
    int refused = 0;
    for (std::size_t position : positions) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            Bytes changed = valid;
            changed[position] = value;
            std::vector<ResourceEntry> entries;
            const platform::ErrorCode error = DecodeResourceFile(changed.data(), changed.size(), entries);
            if (error == platform::kNoError) {
                for (const ResourceEntry& entry : entries) {
                    // A block lies within the file, so a larger size would mean that a length was
                    // believed without being checked.
                    EXPECT_LE(entry.data.size(), changed.size());
                }
            } else {
                EXPECT_EQ(error, platform::kErrResourceFileDamaged);
                // A failed decode must not hand back the entries it had read before reaching the
                // damage.
                EXPECT_TRUE(entries.empty());
                ++refused;
            }
        }
    }
    // Guards against the loop passing without having exercised a refusal.
    EXPECT_GT(refused, 0);
}

TEST(ResourceImage, HeaderClaimTellsResourceFilesFromOtherFiles)
{
    const Bytes valid = Encode(SampleEntries());
    EXPECT_TRUE(platform::ClaimsToBeResourceFile(valid.data(), valid.size(), valid.size()));
    // The second argument is the number of bytes at hand and the third the size of the whole file;
    // 15 bytes are one short of a header.
    EXPECT_FALSE(platform::ClaimsToBeResourceFile(valid.data(), 15, valid.size()));
    // The header puts the end of the map at valid.size(), one byte past the size given here.
    EXPECT_FALSE(platform::ClaimsToBeResourceFile(valid.data(), 16, valid.size() - 1));
    // At 35 characters the text is longer than a header, so it has to be refused for its contents
    // and not for its length.
    const std::string text = "#!/bin/sh\necho not a resource file\n";
    EXPECT_FALSE(platform::ClaimsToBeResourceFile(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                                  text.size()));
}
