/*
 * Describes a catalogue data file as text: its kind, header and chunk table and, on request, its
 * cells that hold data. The first byte decides whether the grid header may be read at all; the
 * header then sets up the catalogue that answers for chunks and cells. The text is gathered in
 * memory and returned at the end, so a failure on the way yields an exception and no partial
 * listing.
 */
#include "tools/databuild/catalogue_dump.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_file_header.h"
#include "skydata/datafolder/data_folder_reading.h"

namespace {

// The kinds whose files begin with the grid header.
bool IsCatalogueKind(std::uint8_t kind)
{
    // A byte that matches no case falls to the default, so an unknown kind is never parsed as a
    // grid header.
    switch (static_cast<EDataFileKind>(kind)) {
    case EDataFileKind::kSaoStars:
    case EDataFileKind::kEarthExtras:
    case EDataFileKind::kMilkyWay:
    case EDataFileKind::kSecondMilkyWay:
    case EDataFileKind::kGuideStarRegion:
    case EDataFileKind::kCustomCatalogue:
        return true;
    default:
        return false;
    }
}

// A line is cut after 255 characters, but the newline is added separately and so is never lost.
// The values go through C varargs, which is why strings must be passed as c_str().
template <typename... Values>
void AppendLine(std::string& text, const char* format, Values... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    text += line;
    text += '\n';
}

// Codes from -32767 to -1 are shown as numbers, so -43 gives "error -43". Other codes are taken as
// four packed characters, the high byte first: 0x4C6F5363 gives 'LoSc'.
std::string CodeText(std::int32_t code)
{
    if (code < 0 && code > -32768) {
        return "error " + std::to_string(code);
    }
    const auto four = static_cast<platform::FourCC>(code);
    return std::string("'") + static_cast<char>(four >> 24) + static_cast<char>(four >> 16) +
           static_cast<char>(four >> 8) + static_cast<char>(four) + "'";
}

} // namespace

std::string DumpCatalogue(const std::filesystem::path& path, bool withCells)
{
    std::string text;
    try {
        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(path, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        const std::uint8_t kind = stream->ReadUInt8();
        if (!IsCatalogueKind(kind)) {
            // Another kind of file is a valid answer, not an error: the dump is then this one
            // line.
            AppendLine(text, "kind %d, which holds no cell catalogue", kind);
            return text;
        }
        // Reading the kind moved the marker on by one byte, and the header includes that byte, so
        // it has to be read from the start.
        stream->SetMarker(0, platform::PositionMode::FromStart);
        const TGridFileHeader header(*stream);
        // The catalogue takes over the stream here, so the header must have been read before this
        // and the stream must not be used after it.
        TChunkedCatalogue catalogue(std::move(stream), header, ECatalogueAccess::kLoaded);

        AppendLine(text, "kind %d, format %u, name \"%s\"", header.kind, header.format, header.name.c_str());
        AppendLine(text, "magnitudes x 100: brightest %d, faintest %d", header.brightest, header.faintest);
        AppendLine(text, "grid: %d rows, %d columns; caps of %d rows; %d x %d band chunks of %d rows x %d columns",
                   header.rows, header.columns, header.capRows, header.chunkRows, header.chunkColumns,
                   header.rowsPerChunk, header.columnsPerChunk);
        AppendLine(text, "chunk table: offset %u, %u bytes", header.chunkTableOffset, header.chunkTableSize);
        for (std::int32_t chunk = 0; chunk < catalogue.ChunkTableEntries(); ++chunk) {
            AppendLine(text, "chunk %d: offset %u, %u bytes", chunk, catalogue.ChunkFileOffset(chunk),
                       catalogue.ChunkByteSize(chunk));
        }
        // Cells are listed row by row, and this loads far more than the summary above needs, which
        // is why it is optional.
        if (withCells) {
            for (std::int32_t row = 0; row < header.rows; ++row) {
                for (std::int32_t column = 0; column < header.columns; ++column) {
                    std::uint32_t offset = 0;
                    std::int32_t count = 0;
                    std::int16_t brightest = 0;
                    // The column comes before the row in these calls, the reverse of the loops and
                    // of the printed line.
                    if (!catalogue.GetCellRun(column, row, offset, count, brightest)) {
                        throw std::runtime_error("chunk " + std::to_string(catalogue.ChunkOfCell(column, row)) +
                                                 " cannot be read");
                    }
                    // Cells with no bytes are left out, so a cell missing from the listing is an
                    // empty one.
                    if (count > 0) {
                        AppendLine(text, "cell row %d column %d: %d bytes, brightest %d", row, column, count,
                                   brightest);
                    }
                }
            }
        }
    } catch (const platform::CodeException& error) {
        // Only the platform's coded errors are translated here; the runtime_error thrown for an
        // unreadable chunk passes through unchanged.
        throw std::runtime_error(path.string() + ": damaged data file (" + CodeText(error.Code()) + ")");
    }
    return text;
}
