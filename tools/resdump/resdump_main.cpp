// orvanta-resdump: lists a resource file and dumps one of its resources.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/big_endian_reader.h"
#include "platform/file_spec.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"

namespace {

using platform::ErrorCode;
using platform::FourCC;

constexpr int kExitMissingResource = 1;
// Shared by file errors, an output that cannot be written and wrong command lines; the message on
// standard error tells them apart.
constexpr int kExitUnusable = 2;

constexpr const char* kUsage =
        "usage: orvanta-resdump list FILE\n"
        "       orvanta-resdump dump FILE TYPE ID [--text] [-o OUT]\n"
        "\n"
        "list   prints one line per resource: type, id, size in bytes, name.\n"
        "dump   writes the bytes of resource TYPE ID (TYPE is four characters,\n"
        "       ID a number) to standard output, or to OUT with -o. With --text\n"
        "       a 'STR#', 'STR ' or 'wSTR' is written as numbered UTF-8 lines,\n"
        "       control characters shown as \\0, \\n, \\r, \\t or \\xHH.\n"
        "\n"
        "FILE is the resource file itself, or a file whose resources lie in its\n"
        "companion FILE.qtr or FILE.#RES.\n"
        "Exit status: 0 done, 1 the resource is missing, 2 the file cannot be\n"
        "opened or is damaged, or the command is wrong.\n";

// Falls back to a general input/output text for a code without a case of its own. Fail prints the
// number beside it, so such an error can still be told apart.
std::string ErrorMeaning(ErrorCode error)
{
    switch (error) {
    case platform::kErrFileNotFound: return "no such file, and no .qtr or .#RES companion";
    case platform::kErrFolderNotFound: return "a folder on the path is missing";
    case platform::kErrResourceFileDamaged: return "damaged resource file";
    case platform::kErrPermission: return "no permission";
    case platform::kErrBadName: return "bad file name";
    case platform::kErrTooManyFilesOpen: return "too many files open";
    case platform::kErrOutOfMemory: return "out of memory";
    case platform::kErrResourceNotFound: return "resource not found";
    default: return "input/output error";
    }
}

// Takes the code's bytes from the highest down: 0x53545223 gives 53 54 52 23, which is "STR#". The
// bytes count as Windows-1252, so a type with a byte above 0x7F still prints as UTF-8.
std::string TypeText(FourCC type)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((type >> shift) & 0xFF);
    }
    return platform::Win1252ToUtf8(bytes);
}

// Windows-1252 text as UTF-8 with control characters made visible.
std::string VisibleText(std::string_view text)
{
    std::string visible;
    for (const char c : text) {
        // Through unsigned char, since a signed char would make bytes from 0x80 up negative and
        // send them to the escape for values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case 0: visible += "\\0"; break;
        case '\n': visible += "\\n"; break;
        case '\r': visible += "\\r"; break;
        case '\t': visible += "\\t"; break;
        // A backslash is doubled so that a backslash followed by an n in the text cannot be
        // mistaken for an escaped line feed.
        case '\\': visible += "\\\\"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", byte);
                visible += escape;
            } else {
                visible += platform::Win1252ToUtf8(std::string_view(&c, 1));
            }
        }
    }
    return visible;
}

int Fail(const std::string& file, ErrorCode error)
{
    std::cerr << "orvanta-resdump: " << file << ": error " << error << " (" << ErrorMeaning(error) << ")\n";
    return kExitUnusable;
}

int UsageError(const std::string& problem)
{
    std::cerr << "orvanta-resdump: " << problem << "\n" << kUsage;
    return kExitUnusable;
}

// Opens FILE read-only the way every resource file is opened; the reference
// number, or the exit status with the message already written.
std::optional<platform::FileRef> OpenFile(const std::string& file, int& status)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(std::filesystem::path(file), spec);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    // A reference of zero or below means that the open failed. The status is written on this path
    // alone, so callers read it only when no reference comes back.
    if (ref <= 0) {
        status = Fail(file, platform::LastResourceError());
        return std::nullopt;
    }
    return ref;
}

int List(const std::string& file)
{
    int status = 0;
    const std::optional<platform::FileRef> ref = OpenFile(file, status);
    if (!ref) {
        return status;
    }
    std::vector<platform::ResourceSummary> resources;
    const ErrorCode error = platform::ListResources(*ref, resources);
    // Closed before the error is looked at, so the file is closed on both ways out.
    platform::CloseResourceFile(*ref);
    if (error != platform::kNoError) {
        return Fail(file, error);
    }
    for (const platform::ResourceSummary& resource : resources) {
        char line[64];
        std::snprintf(line, sizeof line, "%6d %9u", resource.id, static_cast<unsigned>(resource.size));
        std::cout << "'" << TypeText(resource.type) << "'" << line;
        if (resource.name) {
            std::cout << "  " << VisibleText(*resource.name);
        }
        std::cout << '\n';
    }
    return 0;
}

// The length-prefixed strings of a string resource, as far as its bytes go.
std::string StringLines(FourCC type, const std::vector<std::uint8_t>& bytes)
{
    std::ostringstream lines;
    platform::BigEndianReader reader(bytes.data(), bytes.size());
    // A 'STR ' or 'wSTR' is read as one string without a count, so the loop runs once; a 'STR#'
    // starts with a 16-bit count.
    std::size_t count = 1;
    if (type == platform::MakeFourCC("STR#")) {
        count = reader.Read16();   // 0 when the bytes cannot hold it
    }
    for (std::size_t item = 1; item <= count; ++item) {
        // Checked before each item, so a count of 5 over bytes that hold 3 strings gives three
        // lines and a message on standard error. The lines read so far are kept and the dump still
        // goes on.
        if (reader.Failed() || reader.AtEnd()) {
            std::cerr << "orvanta-resdump: the list claims " << count << " items; its bytes end after "
                      << item - 1 << "\n";
            break;
        }
        const std::uint8_t length = reader.Read8();
        // The length byte may promise more than is left: 10 with 4 bytes remaining gives a text of
        // 4.
        const std::string text = reader.ReadText(std::min<std::size_t>(length, reader.Remaining()));
        lines << item << ": " << VisibleText(text) << '\n';
    }
    return lines.str();
}

// The dump command's words as typed: main only sorts them, and Dump checks type and id before it
// opens the file.
struct DumpRequest {
    std::string file;
    std::string type;
    std::string id;
    bool text = false;
    std::optional<std::string> output;
};

int Dump(const DumpRequest& request)
{
    // The length is counted after the conversion, because an accented letter takes two bytes in
    // UTF-8 but one in Windows-1252.
    const std::string type1252 = platform::Utf8ToWin1252(request.type);
    if (type1252.size() != 4) {
        return UsageError("TYPE must be four characters: '" + request.type + "'");
    }
    int id = 0;
    // from_chars takes neither a plus sign nor leading blanks and stops at the first character
    // that does not fit, so the test of end refuses "12a". The range is that of a 16-bit id, which
    // keeps the cast at the lookup from changing the number.
    const auto [end, problem] = std::from_chars(request.id.data(), request.id.data() + request.id.size(), id);
    if (problem != std::errc() || end != request.id.data() + request.id.size() || id < -32768 || id > 32767) {
        return UsageError("ID must be a number from -32768 to 32767: " + request.id);
    }
    const FourCC type = platform::MakeFourCC({type1252[0], type1252[1], type1252[2], type1252[3], 0});
    const bool isString = type == platform::MakeFourCC("STR#") || type == platform::MakeFourCC("STR ")
        || type == platform::MakeFourCC("wSTR");
    if (request.text && !isString) {
        return UsageError("--text works for 'STR#', 'STR ' and 'wSTR' resources only");
    }
    int status = 0;
    const std::optional<platform::FileRef> ref = OpenFile(request.file, status);
    if (!ref) {
        return status;
    }
    // The lookup takes no file reference; it relies on the file just opened being the current one.
    platform::Handle handle = platform::LookUpResourceInCurrentFile(type, static_cast<std::int16_t>(id));
    std::vector<std::uint8_t> bytes;
    if (handle != nullptr) {
        // The bytes are copied out before the handle is released and the file closed; after that
        // the handle is only compared with null.
        bytes.assign(*handle, *handle + platform::HandleSize(handle));
        platform::ReleaseResource(handle);
    }
    platform::CloseResourceFile(*ref);
    if (handle == nullptr) {
        std::cerr << "orvanta-resdump: " << request.file << ": no resource '" << request.type << "' " << id << "\n";
        return kExitMissingResource;
    }
    const std::string contents = request.text ? StringLines(type, bytes)
                                              : std::string(bytes.begin(), bytes.end());
    if (request.output) {
        std::ofstream out(*request.output, std::ios::binary | std::ios::trunc);
        out << contents;
        out.close();
        // Tested after the close, so a failure to open, to write or to flush the last buffered
        // bytes ends up here.
        if (!out) {
            std::cerr << "orvanta-resdump: " << *request.output << ": cannot be written\n";
            return kExitUnusable;
        }
        return 0;
    }
    std::cout << contents;
    std::cout.flush();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return UsageError("no command given");
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] == "list") {
        return args.size() == 2 ? List(args[1]) : UsageError("list takes one FILE");
    }
    if (args[0] != "dump") {
        return UsageError("unknown command '" + args[0] + "'");
    }
    DumpRequest request;
    std::vector<std::string> positional;
    // Options may stand anywhere after the command. Any other word counts as positional, which
    // lets a negative ID such as -5 through and makes a misspelled option show up as one word too
    // many.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--text") {
            request.text = true;
        } else if (args[i] == "-o") {
            if (i + 1 == args.size()) {
                return UsageError("-o needs a file name");
            }
            // Takes the next word whatever it looks like and steps over it; with -o given twice
            // the last name wins.
            request.output = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3) {
        return UsageError("dump takes FILE TYPE ID");
    }
    request.file = positional[0];
    request.type = positional[1];
    request.id = positional[2];
    return Dump(request);
}
