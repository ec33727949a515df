/*
 * Turns the packaged deep-sky catalogue from gzip bytes into DeepSkyEntry values. InflateGzip
 * comes first and holds the whole stream in memory; ReadDeepSkyStream then walks it with one
 * big-endian reader whose position the helpers share. Records carry no length or field tags, so a
 * field is reached only by reading or skipping what precedes it, in exact stream order. Bad data
 * ends either step with a std::runtime_error, not with a partial result.
 */
#include "tools/databuild/deep_sky_stream.h"

#include <limits>
#include <stdexcept>

#include <zlib.h>

#include "platform/big_endian_reader.h"

namespace {

constexpr std::uint32_t kNullStringLength = 0xFFFFFFFF;
// The fields after the catalogue numbers: the 3rd and the 6th to 12th are
// strings, the rest 32-bit numbers.
constexpr std::array<bool, 17> kTrailingFieldIsString = {false, false, true,  false, false, true,
                                                         true,  true,  true,  true,  true,  true,
                                                         false, false, false, false, false};
constexpr std::size_t kRedshiftToDistance = 4;   // distance is the 5th of the six values after the axes

[[noreturn]] void RefuseStream(const platform::BigEndianReader& reader, const std::string& what)
{
    throw std::runtime_error("deep-sky catalogue: " + what + " at byte " + std::to_string(reader.Position()));
}

// Must run before each read of a fixed-size value, so that a short stream is reported with the
// field's name and the byte position.
void Need(const platform::BigEndianReader& reader, std::size_t count, const char* what)
{
    if (!reader.Holds(count)) {
        RefuseStream(reader, std::string("the data ends inside ") + what);
    }
}

std::uint32_t StreamWhole(platform::BigEndianReader& reader, const char* what)
{
    Need(reader, 4, what);
    return reader.Read32();
}

double StreamDouble(platform::BigEndianReader& reader, const char* what)
{
    Need(reader, 8, what);
    return reader.ReadDouble();
}

void SkipStreamString(platform::BigEndianReader& reader, const char* what)
{
    const std::uint32_t length = StreamWhole(reader, what);
    // The null mark has to be tested before the parity: 0xFFFFFFFF is odd and would otherwise be
    // refused as damaged text.
    if (length == kNullStringLength) {
        return;
    }
    if (length % 2 != 0) {
        RefuseStream(reader, std::string("odd length of UTF-16 text in ") + what);
    }
    if (length > reader.Remaining()) {
        RefuseStream(reader, std::string("a length past the end in ") + what);
    }
    reader.Skip(length);
}

DeepSkyEntry ReadDeepSkyEntry(platform::BigEndianReader& reader)
{
    DeepSkyEntry entry;
    entry.id = StreamWhole(reader, "an object's id");
    entry.rightAscension = StreamDouble(reader, "a position");
    entry.declination = StreamDouble(reader, "a position");
    entry.magnitudeB = StreamDouble(reader, "a magnitude");
    entry.magnitudeV = StreamDouble(reader, "a magnitude");
    entry.type = StreamWhole(reader, "an object's type");
    SkipStreamString(reader, "the morphology");
    entry.majorAxis = StreamDouble(reader, "an axis");
    entry.minorAxis = StreamDouble(reader, "an axis");
    // Read and dropped; the call matters because it moves the reader on to the distances.
    StreamWhole(reader, "the orientation");
    // All six values must be consumed although just the fifth is kept.
    for (std::size_t i = 0; i < 6; ++i) {
        const double value = StreamDouble(reader, "the distances");
        if (i == kRedshiftToDistance) {
            entry.distance = value;
        }
    }
    for (std::uint32_t& number : entry.numbers) {
        number = StreamWhole(reader, "the catalogue numbers");
    }
    // These fields are not kept, but the walk over them decides where the next record starts. One
    // wrong flag would misplace every later field.
    for (const bool isString : kTrailingFieldIsString) {
        if (isString) {
            SkipStreamString(reader, "the names");
        } else {
            StreamWhole(reader, "the closing fields");
        }
    }
    return entry;
}

} // namespace

std::vector<DeepSkyEntry> ReadDeepSkyStream(const std::uint8_t* bytes, std::size_t size)
{
    platform::BigEndianReader reader(bytes, size);
    SkipStreamString(reader, "the format version");
    SkipStreamString(reader, "the edition");
    std::vector<DeepSkyEntry> entries;
    // The stream has no record count. Leftover bytes too few for a record begin another one and
    // make Need throw, while a stream of just the two strings gives an empty vector.
    while (!reader.AtEnd()) {
        entries.push_back(ReadDeepSkyEntry(reader));
    }
    return entries;
}

std::vector<std::uint8_t> InflateGzip(const std::string& compressed, std::size_t maxBytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    constexpr int kGzipWindow = 16 + MAX_WBITS;
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        throw std::runtime_error("cannot start decompressing");
    }
    if (compressed.size() > std::numeric_limits<uInt>::max()) {
        // Once inflateInit2 has succeeded, every way out has to pass through inflateEnd, which
        // frees zlib's state.
        inflateEnd(&stream);
        throw std::runtime_error("compressed data too large");
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 65536> piece{};
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = piece.data();
        stream.avail_out = static_cast<uInt>(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            throw std::runtime_error("damaged compressed data");
        }
        const std::size_t produced = piece.size() - stream.avail_out;
        // Tested before the piece is appended, so out never grows past maxBytes; exactly maxBytes
        // is accepted.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            throw std::runtime_error("decompressed data larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(produced));
        // Keeps input that stops short from looping for ever. A call that can make no progress may
        // also return Z_BUF_ERROR, which the status test above turns into an exception.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            inflateEnd(&stream);
            throw std::runtime_error("compressed data ends early");
        }
    }
    inflateEnd(&stream);
    return out;
}
