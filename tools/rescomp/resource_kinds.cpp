/*
 * Compiles the body of one resource entry into one or more resources. CompileEntryBody picks the
 * handler by the entry's type: the built-in kinds come first, then the schema's record types, then
 * raw bytes from a file. Each kind checks its allowed members, then builds its bytes in a local
 * writer or takes them from a payload file. A fault leaves by FieldError, so an entry yields its
 * resources complete or not at all. Menus and layouts can yield a second resource under the same
 * id.
 */
#include "tools/rescomp/resource_kinds.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/big_endian_writer.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/json_values.h"
#include "platform/image_probe.h"
#include "tools/rescomp/media_check.h"
#include "tools/rescomp/menu_tree.h"
#include "tools/rescomp/resource_text.h"

namespace rescomp {

namespace {

using platform::FourCC;
using platform::MakeFourCC;

constexpr std::uint8_t kItemDisabled = 1;
constexpr std::uint8_t kItemChecked = 2;
// Counts go out as 16-bit numbers; this limit also keeps them positive when read as signed.
constexpr std::int64_t kLargestKindCount = 32767;
constexpr int kLargestImageSide = 32767;
// A resource's bytes must fit the resource file's 24-bit data offsets.
constexpr std::uintmax_t kLargestRawPayload = 16 * 1024 * 1024 - 1;

// The bytes of a payload file named relative to the JSON file.
std::vector<std::uint8_t> PayloadFile(const nlohmann::json& value, const std::string& field,
        const std::filesystem::path& folder)
{
    if (!value.is_string()) {
        throw FieldError(field, "expected a file path, found " + DescribeValue(value));
    }
    const std::filesystem::path path = folder / value.get<std::string>();
    std::ifstream in(path, std::ios::binary);
    // On some systems a folder opens as a stream and reads as empty, so it is refused along with
    // files that do not open.
    if (!in || std::filesystem::is_directory(path)) {
        throw FieldError(field, "cannot read \"" + path.string() + "\"");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG payload, decoded once to refuse a damaged image.
std::vector<std::uint8_t> PngPayload(const nlohmann::json& entry, const EntryContext& context, platform::ImageSize& size)
{
    std::vector<std::uint8_t> bytes = PayloadFile(Member(entry, "png", ""), "png", context.folder);
    // The bytes are returned as they were read; probing serves to refuse a bad image and to learn
    // its size. The later entry["png"] lookup cannot miss, as Member has found the name.
    const std::optional<platform::ImageSize> decoded = platform::ProbePngImage(bytes.data(), bytes.size());
    if (!decoded) {
        throw FieldError("png", "\"" + entry["png"].get<std::string>() + "\" is not a valid PNG image");
    }
    if (decoded->width > kLargestImageSide || decoded->height > kLargestImageSide) {
        throw FieldError("png", "the image is larger than 32767 pixels on a side");
    }
    size = *decoded;
    return bytes;
}

std::vector<std::uint8_t> StringList(const nlohmann::json& entry)
{
    CheckMembers(entry, {"type", "id", "name", "strings"}, "");
    const nlohmann::json& strings = ArrayValue(Member(entry, "strings", ""), "strings");
    if (static_cast<std::int64_t>(strings.size()) > kLargestKindCount) {
        throw FieldError("strings", "more than 32767 items");
    }
    platform::BigEndianWriter out;
    // The count comes first, then each text with its length byte: "ab" and "c" give 2 + 3 + 2 = 7
    // bytes.
    out.Put16(static_cast<std::uint32_t>(strings.size()));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        out.PutPString(ResourceText(strings[i], ItemPath("strings", i), 255));
    }
    return out.Take();
}

std::vector<std::uint8_t> SingleString(const nlohmann::json& entry)
{
    CheckMembers(entry, {"type", "id", "name", "string"}, "");
    platform::BigEndianWriter out;
    out.PutPString(ResourceText(Member(entry, "string", ""), "string", 255));
    return out.Take();
}

// Builds two parallel lists in one pass: the menu itself and its commands. Entry i of the commands
// belongs to item i, so each path through the loop has to add exactly one number. For "Open" with
// command 5, "-" and "Quit" without a command, the commands are count 3, then 5, 0, 0.
std::vector<CompiledResource> Menu(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "title", "items"}, "");
    const nlohmann::json& items = ArrayValue(Member(entry, "items", ""), "items");
    if (static_cast<std::int64_t>(items.size()) > kLargestKindCount) {
        throw FieldError("items", "more than 32767 items");
    }
    platform::BigEndianWriter menu;
    // The resource id is repeated inside the data; the cast keeps its 16 bits, so -1 becomes
    // 0xFFFF.
    menu.Put16(static_cast<std::uint16_t>(context.id));
    menu.PutPString(ResourceText(Member(entry, "title", ""), "title", 255));
    menu.Put16(static_cast<std::uint32_t>(items.size()));
    platform::BigEndianWriter commands;
    commands.Put16(static_cast<std::uint32_t>(items.size()));
    bool anyCommand = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string field = ItemPath("items", i);
        const nlohmann::json& item = items[i];
        if (item.is_string() && item.get<std::string>() == "-") {
            menu.PutPString("-");
            menu.Put8(0);
            menu.Put8(0);
            commands.Put32(0);
            continue;
        }
        if (!item.is_object()) {
            throw FieldError(field, "expected \"-\" or an item object, found " + DescribeValue(item));
        }
        CheckMembers(item, {"text", "disabled", "checked", "key", "command"}, field);
        menu.PutPString(ResourceText(Member(item, "text", field), FieldPath(field, "text"), 255));
        std::uint8_t flags = 0;
        // Each pair gives a member name and the flag bit it sets; an item with both true gets 1 |
        // 2 = 3.
        for (const auto& [name, bit] : {std::pair<const char*, std::uint8_t>{"disabled", kItemDisabled},
                 std::pair<const char*, std::uint8_t>{"checked", kItemChecked}}) {
            if (const auto found = item.find(name); found != item.end()) {
                if (!found->is_boolean()) {
                    throw FieldError(FieldPath(field, name), "expected true or false, found " + DescribeValue(*found));
                }
                flags = static_cast<std::uint8_t>(flags | (found->get<bool>() ? bit : 0));
            }
        }
        menu.Put8(flags);
        std::string key;
        if (const auto found = item.find("key"); found != item.end()) {
            // The limit of 1 matches the single byte the key has in the data; absent and empty
            // both give 0.
            key = ResourceText(*found, FieldPath(field, "key"), 1);
        }
        // The cast to unsigned char keeps a byte above 127 from being sign-extended where char is
        // signed.
        menu.Put8(key.empty() ? 0u : static_cast<unsigned char>(key[0]));
        std::int64_t command = 0;
        if (const auto found = item.find("command"); found != item.end()) {
            command = IntegerInRange(*found, FieldPath(field, "command"), std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
            // Set by the member's presence, so an explicit 0 also brings the 'Mcmd' resource into
            // being.
            anyCommand = true;
        }
        commands.Put32(static_cast<std::uint32_t>(command));
    }
    std::vector<CompiledResource> made{{context.type, context.id, menu.Take()}};
    if (anyCommand) {
        made.push_back({MakeFourCC("Mcmd"), context.id, commands.Take()});
    }
    return made;
}

std::vector<std::uint8_t> Picture(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "png"}, "");
    platform::ImageSize size;
    const std::vector<std::uint8_t> png = PngPayload(entry, context, size);
    platform::BigEndianWriter out;
    // A 10-byte head goes before the PNG: a zero word, then the frame. An image 64 wide and 32
    // high gives 0, 0, 0, 32, 64.
    out.Put16(0);
    out.Put16(0);                                              // frame top
    out.Put16(0);                                              // left
    out.Put16(static_cast<std::uint32_t>(size.height));        // bottom
    out.Put16(static_cast<std::uint32_t>(size.width));         // right
    out.PutBytes(png);
    return out.Take();
}

std::vector<std::uint8_t> Icon(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "png"}, "");
    // The size is not needed here; PngPayload is called for its checks and for the bytes, which
    // are the resource as they stand.
    platform::ImageSize size;
    return PngPayload(entry, context, size);
}

std::vector<std::uint8_t> Cursor(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "png", "hotSpot"}, "");
    platform::BigEndianWriter out;
    // A field description made by hand lets WriteField apply the same [v, h] check as for schema
    // records. The two numbers take 4 bytes ahead of the PNG.
    FieldSpec point{"hotSpot", FieldKind::Point, 0, std::nullopt};
    WriteField(out, point, Member(entry, "hotSpot", ""), "hotSpot");
    platform::ImageSize size;
    out.PutBytes(PngPayload(entry, context, size));
    return out.Take();
}

std::vector<std::uint8_t> Sound(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "wav"}, "");
    std::vector<std::uint8_t> wav = PayloadFile(Member(entry, "wav", ""), "wav", context.folder);
    // An empty text means that the sound is accepted; otherwise the text is the reason given in
    // the message.
    if (const std::string problem = WavProblem(wav); !problem.empty()) {
        throw FieldError("wav", "\"" + entry["wav"].get<std::string>() + "\": " + problem);
    }
    return wav;
}

std::vector<CompiledResource> Layout(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "objects", "listeners"}, "");
    std::vector<CompiledResource> made{
            {context.type, context.id, CompileLayout(Member(entry, "objects", ""), context.schema)}};
    // Present but empty still makes an 'RidL' resource, with count 0. The count is written as
    // unsigned 16-bit, hence the limit of 65535.
    if (const auto found = entry.find("listeners"); found != entry.end()) {
        const nlohmann::json& listeners = ArrayValue(*found, "listeners");
        if (static_cast<std::int64_t>(listeners.size()) > 65535) {
            throw FieldError("listeners", "more than 65535 pane ids");
        }
        platform::BigEndianWriter list;
        list.Put16(static_cast<std::uint32_t>(listeners.size()));
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            list.Put32(FourCharCode(listeners[i], ItemPath("listeners", i), true));
        }
        made.push_back({MakeFourCC("RidL"), context.id, list.Take()});
    }
    return made;
}

// A type the compiler does not know, its bytes taken as they are from a
// file (a table the data build writes, for instance).
std::vector<std::uint8_t> RawPayload(const nlohmann::json& entry, const EntryContext& context)
{
    CheckMembers(entry, {"type", "id", "name", "data"}, "");
    const nlohmann::json& file = Member(entry, "data", "");
    if (file.is_string()) {
        // The size is asked for beforehand so that an oversized file is not read into memory. A
        // failed query is passed over, because PayloadFile then reports the unreadable file, as it
        // does a "data" value that is no text.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(context.folder / file.get<std::string>(), error);
        if (!error && size > kLargestRawPayload) {
            throw FieldError("data", "\"" + file.get<std::string>() + "\" is larger than 16 MB");
        }
    }
    return PayloadFile(file, "data", context.folder);
}

std::vector<std::uint8_t> SchemaRecord(const nlohmann::json& entry, const std::vector<FieldSpec>& fields)
{
    CheckMembers(entry, {"type", "id", "name", "fields"}, "");
    platform::BigEndianWriter out;
    // Names inside "fields" are checked by WriteRecord against the schema; CheckMembers sees the
    // outer names.
    WriteRecord(out, fields, Member(entry, "fields", ""), "fields");
    return out.Take();
}

} // namespace

std::vector<CompiledResource> CompileEntryBody(const nlohmann::json& entry, const EntryContext& context)
{
    const FourCC type = context.type;
    // Wraps the bytes of a kind that yields a single resource, under the entry's own type and id.
    const auto one = [&](std::vector<std::uint8_t> data) {
        return std::vector<CompiledResource>{{type, context.id, std::move(data)}};
    };
    if (type == MakeFourCC("STR#")) {
        return one(StringList(entry));
    }
    if (type == MakeFourCC("STR ") || type == MakeFourCC("wSTR")) {
        return one(SingleString(entry));
    }
    if (type == MakeFourCC("MENU")) {
        return Menu(entry, context);
    }
    if (type == MakeFourCC("MENB")) {
        return one(CompileMenuTree(entry));
    }
    if (type == MakeFourCC("ACCL")) {
        return one(CompileAcceleratorTable(entry));
    }
    if (type == MakeFourCC("PICT")) {
        return one(Picture(entry, context));
    }
    if (type == MakeFourCC("cicn") || type == MakeFourCC("ICN#") || type == MakeFourCC("wICN")
            || type == MakeFourCC("wBMP") || type == MakeFourCC("ppat")) {
        return one(Icon(entry, context));
    }
    if (type == MakeFourCC("CURS")) {
        return one(Cursor(entry, context));
    }
    if (type == MakeFourCC("snd ")) {
        return one(Sound(entry, context));
    }
    if (type == MakeFourCC("PPob")) {
        return Layout(entry, context);
    }
    // Built-in kinds are matched above, so a schema record for one of their types has no effect
    // here.
    if (const std::vector<FieldSpec>* fields = context.schema.TypeFields(type)) {
        return one(SchemaRecord(entry, *fields));
    }
    // Reached when neither a built-in kind nor the schema knows the type; for those, "data" is
    // refused as an unknown field.
    if (entry.contains("data")) {
        return one(RawPayload(entry, context));
    }
    throw FieldError("type", "unknown resource type " + FourCCText(type) + " (not a built-in kind, nor in the schema)");
}

} // namespace rescomp
