/*
 * Feeds the resource compiler small source folders written on the spot and checks which faults it
 * reports, where it says they are, and what it still compiles. A test takes an emptied folder from
 * CaseFolder, fills it with JSON and payload files, and only then lets a Compiler read it; Compile
 * does that step when the errors alone matter. Tests that also look at the entries drive a
 * Compiler themselves. The last test skips the file system and hands faulty tables straight to the
 * schema loader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/wav_bytes.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

namespace {

namespace fs = std::filesystem;

// One faulty source and the place its single error must name. The source may hold several entries
// separated by commas, as the pair defined twice does.
struct ErrorCase {
    const char* what;
    std::string source;        // the "resources" list of case.json
    const char* resource;      // as the error names it
    // A path into the entry: dots lead to members and brackets hold positions counted from zero,
    // as in objects[0].subpanes[0].class.
    const char* field;
};

// Returns an empty folder for the given name. Whatever an earlier run left there is removed first,
// because the compiler reads all sources it finds in the folder and stale ones would add entries
// or errors. Two tests must not use the same name at the same time.
fs::path CaseFolder(const std::string& name)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // c_str() gives both arms of the conditional the same type. The temporary path it points into
    // lives until the end of this statement, by which time the folder path has its own copy.
    const fs::path folder = fs::path(cache != nullptr ? cache : fs::temp_directory_path().c_str()) / "rescomp" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps payload bytes unchanged, and an existing file is replaced as a whole. The
    // stream is a temporary, so the file is flushed and closed before the function returns and a
    // compile may follow at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lowest byte first, as RIFF wants its sizes: 8000 is 0x1F40 and becomes 40 1F 00 00. The brace
// list makes a string of exactly four characters, zeros included.
std::string Le32(std::uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A RIFF/WAVE file of 32-bit float samples: not PCM.
std::string FloatWav()
{
    // Format tag 3 is IEEE float, followed by one channel, 8000 samples a second, 8000 * 4 = 32000
    // bytes a second, 4 bytes a frame and 32 bits a sample. The explicit lengths are needed
    // because the literals contain zero bytes, where a plain conversion would stop.
    const std::string format = std::string("\x03\x00\x01\x00", 4) + Le32(8000) + Le32(32000)
            + std::string("\x04\x00\x20\x00", 4);
    const std::string body = "WAVEfmt " + Le32(16) + format + "data" + Le32(4) + std::string(4, '\0');
    // The RIFF size leaves out its own eight-byte header: the body is 8 + 4 + 16 + 4 + 4 + 4 = 40
    // bytes, the whole file 48.
    return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Compiles one folder with both schema files loaded and returns a copy of the errors, which
// outlives the local compiler.
std::vector<rescomp::CompileError> Compile(const fs::path& folder)
{
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA, ORVANTA_RESCOMP_TEST_SCHEMA});
    rescomp::Compiler compiler(schema);
    compiler.AddFolder(folder);
    return compiler.Errors();
}

TEST(RescompErrors, EachFaultNamesFileResourceAndField)
{
    // One character more than a single length byte can count; the limits test below shows that 255
    // still pass.
    const std::string longText(256, 'x');
    // Number cases sit just past a limit: 32768 and -32769 for signed 16-bit values, 65536 for a
    // colour part. The characters ¡, Ò, Ó, Ô and Õ exist in Windows-1252 and are still expected to
    // be refused. An id out of range must appear in the error as written, not cut to 16 bits. In
    // the case of the menu beside a Tall record, the one error expected is at fields.a of the Tall
    // record, whose fields are empty.
    const std::vector<ErrorCase> cases = {
        {"character outside Windows-1252", R"({"type": "STR#", "id": 1, "strings": ["ok", "Ω"]})", "'STR#' 1",
                "strings[1]"},
        {"inverted exclamation mark", R"({"type": "STR ", "id": 2, "string": "¡Hola"})", "'STR ' 2", "string"},
        {"O grave", R"({"type": "MENU", "id": 3, "title": "Ò", "items": []})", "'MENU' 3", "title"},
        {"O acute", R"({"type": "wSTR", "id": 3, "string": "Ó"})", "'wSTR' 3", "string"},
        {"O circumflex", R"({"type": "STR ", "id": 3, "string": "Ô"})", "'STR ' 3", "string"},
        {"O tilde in a menu item", R"({"type": "MENU", "id": 3, "title": "T", "items": [{"text": "Õ"}]})",
                "'MENU' 3", "items[0].text"},
        {"256-byte text", R"({"type": "STR#", "id": 4, "strings": [")" + longText + R"("]})", "'STR#' 4",
                "strings[0]"},
        {"id above 16 bits", R"({"type": "STR ", "id": 32768, "string": "a"})", "'STR ' 32768", "id"},
        {"id below 16 bits", R"({"type": "STR ", "id": -32769, "string": "a"})", "'STR ' -32769", "id"},
        {"pair defined twice",
                R"({"type": "STR ", "id": 6, "string": "a"}, {"type": "STR ", "id": 6, "string": "b"})",
                "'STR ' 6", "id"},
        {"menu commands clash with a record",
                R"({"type": "Tall", "id": 9, "fields": {}}, {"type": "MENU", "id": 9, "title": "T",
                    "items": [{"text": "a", "command": 1}]})",
                "'Tall' 9", "fields.a"},
        {"unknown class id", R"({"type": "PPob", "id": 7, "objects": [{"class": "Zzzz"}]})", "'PPob' 7",
                "objects[0].class"},
        {"unknown class id in a subpane",
                R"({"type": "PPob", "id": 7, "objects": [{"class": "Tbas", "fields": {"paneId": 1,
                    "frame": [0, 0, 1, 1]}, "subpanes": [{"class": "Zzzz"}]}]})",
                "'PPob' 7", "objects[0].subpanes[0].class"},
        {"unknown createAs", R"({"type": "PPob", "id": 7, "objects": [{"class": "Tbas", "createAs": "Yyyy"}]})",
                "'PPob' 7", "objects[0].createAs"},
        {"missing field", R"({"type": "PPob", "id": 8, "objects": [{"class": "Tbas", "fields": {"paneId": 1}}]})",
                "'PPob' 8", "objects[0].fields.frame"},
        {"missing record field", R"({"type": "Txtr", "id": 8, "fields": {"size": 9}})", "'Txtr' 8",
                "fields.fontNumber"},
        {"unknown field",
                R"({"type": "PPob", "id": 8, "objects": [{"class": "Tbas", "fields": {"paneId": 1,
                    "frame": [0, 0, 1, 1], "colour": 3}}]})",
                "'PPob' 8", "objects[0].fields.colour"},
        {"value out of range", R"({"type": "Txtr", "id": 10, "fields": {"size": 32768, "fontNumber": 0}})",
                "'Txtr' 10", "fields.size"},
        {"colour out of range",
                R"({"type": "Txtr", "id": 10, "fields": {"size": 9, "fontNumber": 0, "colour": [0, 65536, 0]}})",
                "'Txtr' 10", "fields.colour[1]"},
        {"fraction for a whole number", R"({"type": "Tall", "id": 2, "fields": {"a": 1.5}})", "'Tall' 2",
                "fields.a"},
        {"damaged PNG", R"({"type": "PICT", "id": 11, "png": "damaged.png"})", "'PICT' 11", "png"},
        {"missing PNG", R"({"type": "wICN", "id": 11, "png": "absent.png"})", "'wICN' 11", "png"},
        {"WAV not PCM", R"({"type": "snd ", "id": 12, "wav": "float.wav"})", "'snd ' 12", "wav"},
        {"cursor without hot spot", R"({"type": "CURS", "id": 13, "png": "good.png"})", "'CURS' 13", "hotSpot"},
        {"unknown type", R"({"type": "Nope", "id": 14})", "'Nope' 14", "type"},
        {"type not four characters", R"({"type": "STR", "id": 15, "string": "a"})", "'STR' 15", "type"},
        {"missing raw payload", R"({"type": "CoD9", "id": 16, "data": "absent.bin"})", "'CoD9' 16", "data"},
        {"raw payload not a path", R"({"type": "CoD9", "id": 16, "data": 7})", "'CoD9' 16", "data"},
        {"raw payload for a built-in type", R"({"type": "STR ", "id": 17, "string": "a", "data": "good.png"})",
                "'STR ' 17", "data"},
    };
    const std::string goodPng = ReadFileText(fs::path(ORVANTA_RESCOMP_FIXTURE_DIR) / "images/frame.png");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ErrorCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path folder = CaseFolder("case" + std::to_string(i));
        // Every case gets all three payload files, whether its source names them or not. Files
        // that no entry mentions must cause no error, or the count below would be off.
        WriteFile(folder / "good.png", goodPng);
        // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes removes that chunk and also
        // cuts 8 bytes off the one before it.
        WriteFile(folder / "damaged.png", goodPng.substr(0, goodPng.size() - 20));
        WriteFile(folder / "float.wav", FloatWav());
        WriteFile(folder / "case.json", R"({"resources": [)" + c.source + "]}");
        const std::vector<rescomp::CompileError> errors = Compile(folder);
        // Exactly one error: a fault must not bring follow-up errors with it. The assertion also
        // guards the accesses to errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, (folder / "case.json").string());
        EXPECT_EQ(errors[0].resource, c.resource);
        EXPECT_EQ(errors[0].field, c.field);
        const std::string text = rescomp::FormatError(errors[0]);
        // The formatted line has to run like "case.json: resource 'STR#' 1: field strings[1]: ".
        // The closing colon makes sure the field path ends there and is not just the start of a
        // longer one.
        EXPECT_NE(text.find("case.json: resource " + std::string(c.resource) + ": field " + c.field + ": "),
                std::string::npos)
                << text;
    }
}

// The compiler refuses exactly the sounds the player refuses.
TEST(RescompErrors, DamagedSoundsAreRefused)
{
    // One folder serves all the sounds, since each pass overwrites both of its files.
    const fs::path folder = CaseFolder("sounds");
    for (const wav_bytes::DamagedWav& damaged : wav_bytes::DamagedWavs()) {
        SCOPED_TRACE(damaged.what);
        WriteFile(folder / "damaged.wav", std::string(damaged.bytes.begin(), damaged.bytes.end()));
        WriteFile(folder / "case.json", R"({"resources": [{"type": "snd ", "id": 12, "wav": "damaged.wav"}]})");
        const std::vector<rescomp::CompileError> errors = Compile(folder);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].field, "wav");
    }
}

TEST(RescompErrors, LimitsThemselvesAreAccepted)
{
    const fs::path folder = CaseFolder("limits");
    WriteFile(folder / "limits.json", R"({"resources": [
        {"type": "STR ", "id": -32768, "string": ")" + std::string(255, 'y') + R"("},
        {"type": "STR ", "id": 32767, "string": "\u0000ÿ€"},
        {"type": "Txtr", "id": 1, "fields": {"size": -32768, "fontNumber": 32767, "colour": [65535, 65535, 65535]}}
    ]})");
    EXPECT_TRUE(Compile(folder).empty());
}

TEST(RescompErrors, FaultyEntriesAreAllReportedAndTheRestCompiled)
{
    const fs::path folder = CaseFolder("several");
    // Sources in subfolders are compiled along with those at the top.
    fs::create_directories(folder / "b");
    WriteFile(folder / "a.json", R"({"resources": [{"type": "STR ", "id": 1, "string": "Ω"},
                                                   {"type": "STR ", "id": 2, "string": "fine"}]})");
    // Id 2 is already taken by the sound entry in a.json, so this one is the duplicate.
    WriteFile(folder / "b" / "c.json", R"({"resources": [{"type": "STR ", "id": 2, "string": "again"}]})");
    // Broken off inside the list, so the file isn't valid JSON and can only be reported as a
    // whole.
    WriteFile(folder / "d.json", "{\"resources\": [");
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    rescomp::Compiler compiler(schema);
    compiler.AddFolder(folder);
    // The unencodable Ω, the duplicate and the broken file, in the order a.json, b/c.json, d.json.
    // The checks by index depend on that order.
    ASSERT_EQ(compiler.Errors().size(), 3u);
    EXPECT_EQ(compiler.Errors()[0].field, "string");
    EXPECT_EQ(compiler.Errors()[1].file, (folder / "b" / "c.json").string());
    // The duplicate is reported against the later file, and its message leads back to the first
    // definition.
    EXPECT_NE(compiler.Errors()[1].message.find("a.json"), std::string::npos);
    EXPECT_EQ(compiler.Errors()[2].file, (folder / "d.json").string());
    // Only "fine" is left: a faulty neighbour in the same file doesn't discard it, and neither
    // does the later duplicate.
    ASSERT_EQ(compiler.Entries().size(), 1u);
    EXPECT_EQ(compiler.Entries()[0].id, 2);
}

// Types the compiler does not know take their bytes from a file unchanged;
// further folders compile with the first, and a type and id defined in two
// of them is refused naming the first definition.
TEST(RescompErrors, RawPayloadsAndExtraFoldersCompileTogether)
{
    const fs::path folder = CaseFolder("extra");
    const fs::path generated = folder / "generated";
    fs::create_directories(folder / "main");
    fs::create_directories(generated);
    WriteFile(folder / "main" / "texts.json", R"({"resources": [{"type": "STR ", "id": 1, "string": "a"}]})");
    // The length is given because the text starts with a zero byte. The braces and the invalid
    // UTF-8 byte 0xFF show that the payload is copied and not parsed.
    const std::string raw("\x00\xFF\x7B\x00{}", 6);
    WriteFile(generated / "table.bin", raw);
    // The data path is relative: table.bin is found beside the JSON file that names it.
    WriteFile(generated / "tables.json", R"({"resources": [
        {"type": "CoD9", "id": 0, "name": "Table", "data": "table.bin"},
        {"type": "STR ", "id": 2, "string": "b"}]})");
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    rescomp::Compiler compiler(schema);
    compiler.AddFolder(folder / "main");
    compiler.AddFolder(generated);
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(compiler.Errors().empty()) << rescomp::FormatError(compiler.Errors().front());
    ASSERT_EQ(compiler.Entries().size(), 3u);
    // Entries keep the order in which they were added: the one from main comes first, then the two
    // from generated, which puts the table at index 1.
    const platform::ResourceEntry& table = compiler.Entries()[1];
    EXPECT_EQ(table.type, platform::MakeFourCC("CoD9"));
    EXPECT_EQ(table.name, "Table");
    EXPECT_EQ(std::string(table.data.begin(), table.data.end()), raw);

    WriteFile(generated / "tables.json", R"({"resources": [{"type": "STR ", "id": 1, "string": "again"}]})");
    // A compiler collects entries over all its AddFolder calls, so the second round needs a new
    // one; the old one would still hold the entries from before.
    rescomp::Compiler twice(schema);
    twice.AddFolder(folder / "main");
    twice.AddFolder(generated);
    ASSERT_EQ(twice.Errors().size(), 1u);
    EXPECT_EQ(twice.Errors()[0].file, (generated / "tables.json").string());
    EXPECT_NE(twice.Errors()[0].message.find((folder / "main" / "texts.json").string()), std::string::npos);
}

TEST(RescompErrors, DeeplyNestedSourcesAreRefusedWithTheirLine)
{
    const fs::path folder = CaseFolder("deep");
    // Far beyond the limit of 256. Just one error is expected, so the misplaced list in "id" must
    // not be reported as a second fault.
    constexpr std::size_t kDepth = 200000;
    WriteFile(folder / "deep.json", "{\"resources\": [\n{\"type\": \"STR \", \"id\": " + std::string(kDepth, '[')
            + "1" + std::string(kDepth, ']') + ", \"string\": \"x\"}]}");
    const std::vector<rescomp::CompileError> errors = Compile(folder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, (folder / "deep.json").string());
    EXPECT_EQ(errors[0].message, "line 2: lists and objects nest deeper than 256 levels");

    // Brackets inside texts do not count, and 256 levels are accepted.
    WriteFile(folder / "deep.json", R"({"resources": [{"type": "STR ", "id": 1, "string": ")" + std::string(255, '[')
            + R"("}], "x": )" + std::string(254, '[') + std::string(254, ']') + "}");
    // The 255 brackets in the string are plain characters, and 255 is also the longest text
    // allowed. The extra member "x" next to "resources" is accepted without an error.
    EXPECT_TRUE(Compile(folder).empty());
}

TEST(RescompSchema, FaultyTablesAreRefusedWithTheirPlace)
{
    // Each table is paired with a part of the message it must cause. Among the faults are two
    // classes that name each other as base, a field name repeated from a base class, and a default
    // of 256 for a u8, which ends at 255.
    const std::vector<std::pair<const char*, const char*>> tables = {
        {R"({"types": {"Txtr": {"fields": [{"name": "a", "kind": "s17"}]}}})", "field \"a\": unknown kind"},
        {R"({"classes": {"Tsub": {"base": "Tnon", "fields": []}}})", "unknown base class 'Tnon'"},
        {R"({"classes": {"Aaaa": {"base": "Bbbb"}, "Bbbb": {"base": "Aaaa"}}})", "cycle"},
        {R"({"classes": {"Aaaa": {"fields": [{"name": "x", "kind": "u8"}]},
             "Bbbb": {"base": "Aaaa", "fields": [{"name": "x", "kind": "u8"}]}}})", "already a field of a base class"},
        {R"({"types": {"Txtr": {"fields": [{"name": "a", "kind": "u8", "default": 256}]}}})", "bad default"},
        {R"({"types": {"Txtr": {"fields": [{"name": "a", "kind": "cstring:0"}]}}})", "bad size"},
    };
    for (const auto& [table, message] : tables) {
        SCOPED_TRACE(table);
        try {
            // The name beside the table stands in for a file name and is what the error must
            // quote.
            rescomp::Schema::FromJson({{nlohmann::json::parse(table), "test-schema.json"}});
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining tables are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const rescomp::SchemaError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("test-schema.json"), std::string::npos);
        }
    }
    // A class given in two files is refused too.
    const nlohmann::json table = nlohmann::json::parse(R"({"classes": {"Aaaa": {}}})");
    EXPECT_THROW(rescomp::Schema::FromJson({{table, "one.json"}, {table, "two.json"}}), rescomp::SchemaError);
}

} // namespace
