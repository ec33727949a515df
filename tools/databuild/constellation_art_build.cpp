/*
 * Places constellation pictures on the sky by three stars apiece and packs them into the art file,
 * with a record for each row of the constellation table. BuildConstellationArt reads the tables,
 * gathers the HIP numbers that ParseArtLines found and has ArtHipparcosDirections look them up in
 * the star zones. It then matches pictures to rows and goes through the rows in table order; the
 * row index serves as record number, label index and offset of the picture id. The art file is
 * written after the last row has passed its checks, and the credits text follows it.
 */
#include "tools/databuild/constellation_art_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "astro/core/constants.h"
#include "platform/file_replacement.h"
#include "platform/photograph_preparation.h"
#include "tools/databuild/constellation_sources.h"
#include "tools/databuild/star_source_files.h"
#include "tools/databuild/zone_star_file.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

const std::filesystem::path kArtFolder = "usr/share/stellarium/skycultures/western";
const std::filesystem::path kArtList = kArtFolder / "constellationsart.fab";
const std::filesystem::path kArtLabelPointsFile = "usr/share/kstars/cnames.dat";
const std::filesystem::path kArtStarFolder = "usr/share/stellarium/stars/default";
const std::filesystem::path kArtCopyrightFile = "usr/share/doc/stellarium-data/copyright";
const char kArtFileName[] = "Constellation Art.ssd";
const char kArtCompanionName[] = "Constellation Art.ssd.qtr";

constexpr std::size_t kMaxArtTableBytes = 64u << 10;
constexpr std::size_t kMaxArtListBytes = 64u << 10;
constexpr std::size_t kMaxArtLabelPointsBytes = 1u << 20;
constexpr std::size_t kMaxArtZoneFileBytes = 64u << 20;
constexpr std::size_t kMaxArtImageBytes = 8u << 20;
constexpr std::size_t kMaxArtCopyrightBytes = 1u << 20;
// Pictures are stored at their own size; none of the package's is larger.
constexpr std::int32_t kLargestArtSide = 1024;
// Pixels whose channels are all at most this are made black, the key colour
// of the drawing.
constexpr std::int32_t kArtBlackLevel = 8;

std::string ArtLineAt(const std::string& where, std::size_t index)
{
    return where + ":" + std::to_string(index + 1);
}

double ArtDot(const datawriter::UnitVector& a, const datawriter::UnitVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The angle between two unit vectors of the fixed-point record and of
// doubles, in degrees.
double ArtDegreesBetween(const datawriter::FixedDirection& fixed, const datawriter::UnitVector& unit)
{
    // Rounding to fixed point leaves the vector slightly off length 1, so the next step divides by
    // its real length; unit is taken to have length 1 already.
    const datawriter::UnitVector a = {fixed[0] / datawriter::kFixedUnit, fixed[1] / datawriter::kFixedUnit,
                                      fixed[2] / datawriter::kFixedUnit};
    // Rounding can push the cosine of two nearly equal directions just past 1, where acos gives
    // NaN; the clamp prevents that.
    const double cosine = std::clamp(ArtDot(a, unit) / std::sqrt(ArtDot(a, a)), -1.0, 1.0);
    return std::acos(cosine) / kRadiansPerDegree;
}

bool IsPlainArtFileName(std::string_view name)
{
    // The name is joined to kArtFolder, so it may hold no separator and may not be a folder's own
    // "." or "..".
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

// The Hipparcos stars' J2000.0 directions that the art lines name.
std::map<std::int32_t, datawriter::UnitVector> ArtHipparcosDirections(const std::filesystem::path& root,
                                                                    const std::set<std::int32_t>& wanted)
{
    std::map<std::int32_t, datawriter::UnitVector> directions;
    for (const char* file : kHipparcosZoneFiles) {
        const std::filesystem::path path = kArtStarFolder / file;
        const ZoneStarFile zones =
            DecodeZoneStarFile(ReadStarSourceFile(root, path, kMaxArtZoneFileBytes), path.string());
        for (const ZoneStar& star : zones.stars) {
            // A star without a Hipparcos number has hip 0. When a number occurs more than once,
            // the first star in the order of kHipparcosZoneFiles is kept. A wanted number that is
            // not found is no error here; the builder refuses it when a picture needs it.
            if (star.hip != 0 && wanted.contains(star.hip) && !directions.contains(star.hip)) {
                directions[star.hip] = star.direction;
            }
        }
    }
    return directions;
}

// The paragraph of the package's copyright file that credits the
// constellation art, author and licence.
std::string ArtCreditParagraph(const std::filesystem::path& root)
{
    const std::string text = ReadStarSourceFile(root, kArtCopyrightFile, kMaxArtCopyrightBytes);
    const std::size_t start = text.find("Constellation art");
    // The licence is searched for from the art's entry onwards, so an earlier mention of it does
    // not count. If the entry is missing, licence becomes npos as well, and one test covers both.
    const std::size_t licence = start == std::string::npos ? start : text.find("Free Art License", start);
    if (licence == std::string::npos) {
        throw std::runtime_error(kArtCopyrightFile.string() + ": no author and licence of the constellation art");
    }
    // Through the licence's line and the address line after it.
    std::size_t end = text.find('\n', licence);
    // If the licence's line is the last and has no newline, end stays npos and the substr below
    // runs to the end of the text.
    if (end != std::string::npos) {
        const std::size_t next = text.find('\n', end + 1);
        end = next == std::string::npos ? text.size() : next;
    }
    std::string paragraph;
    for (const std::string_view line : SourceLines(std::string_view(text).substr(start, end - start))) {
        paragraph += std::string(TrimBlanks(line)) + "\n";
    }
    return paragraph;
}

void WriteArtCredits(const std::filesystem::path& path, const std::vector<ArtLine>& lines,
                     const std::string& paragraph)
{
    std::string text = "Constellation pictures\n\n"
                       "The constellation pictures come unchanged in size from the western sky culture of the\n"
                       "stellarium-data package, with their darkest pixels made black, placed on the sky by the\n"
                       "three stars its constellationsart.fab names for each. Pictures:\n\n";
    for (const ArtLine& line : lines) {
        text += line.abbreviation + ": " + line.image + "\n";
    }
    text += "\nAuthor and licence, as the package's copyright file gives them:\n\n" + paragraph;
    // The text goes into a subfolder that the caller has not created.
    std::filesystem::create_directories(path.parent_path());
    datawriter::ReplaceWholeFile(path, text);
}

} // namespace

std::vector<ArtLine> ParseArtLines(std::string_view text, const std::string& where)
{
    std::vector<ArtLine> art;
    const std::vector<std::string_view> lines = SourceLines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = TrimBlanks(lines[index]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string_view> fields;
        // Splitting at single spaces gives empty fields where several spaces align the columns;
        // they are dropped so that the count below sees real fields.
        for (const std::string_view field : SplitSourceFields(line, ' ')) {
            if (!TrimBlanks(field).empty()) {
                fields.push_back(TrimBlanks(field));
            }
        }
        // Two names, then x, y and HIP number for three stars: 2 + 3 * 3 = 11.
        if (fields.size() != 11) {
            throw std::runtime_error(ArtLineAt(where, index) + ": not eleven fields");
        }
        ArtLine entry;
        entry.abbreviation = std::string(fields[0]);
        entry.image = std::string(fields[1]);
        if (!IsPlainArtFileName(entry.image)) {
            throw std::runtime_error(ArtLineAt(where, index) + ": the image " + entry.image + " is not a file name");
        }
        for (std::size_t anchor = 0; anchor < 3; ++anchor) {
            // The star groups start at fields 2, 5 and 8: for anchor 1, x is field 5, y field 6
            // and the HIP number field 7.
            entry.x[anchor] = SourceDecimal(fields[2 + 3 * anchor], ArtLineAt(where, index));
            entry.y[anchor] = SourceDecimal(fields[3 + 3 * anchor], ArtLineAt(where, index));
            const std::int64_t hip = SourceWhole(fields[4 + 3 * anchor], ArtLineAt(where, index));
            // Checked while still 64 bits wide, so the narrowing below cannot change the number.
            if (hip <= 0 || hip > 200000) {
                throw std::runtime_error(ArtLineAt(where, index) + ": HIP " + std::to_string(hip) + " out of range");
            }
            entry.hip[anchor] = static_cast<std::int32_t>(hip);
        }
        art.push_back(std::move(entry));
    }
    return art;
}

ConstellationArtReport BuildConstellationArt(const std::filesystem::path& root, const std::filesystem::path& table,
                                             const std::filesystem::path& pictureIds,
                                             const std::filesystem::path& outFolder)
{
    const datawriter::PictureIdTable idTable = datawriter::PictureIdTable::Read(pictureIds);
    // The table's path is used as the caller gave it, with an empty root, as it does not belong to
    // the installed packages.
    const std::vector<ConstellationRow> rows =
        ReadConstellationTable(ReadStarSourceFile({}, table, kMaxArtTableBytes), table.string());
    const auto labels = ReadLabelPoints(ReadStarSourceFile(root, kArtLabelPointsFile, kMaxArtLabelPointsBytes),
                                        kArtLabelPointsFile.string(), rows);
    const std::vector<ArtLine> art =
        ParseArtLines(ReadStarSourceFile(root, kArtList, kMaxArtListBytes), kArtList.string());

    // Collected before the zones are read, so that they are decoded once for all pictures and only
    // the needed stars are kept. A star shared by several pictures counts once.
    std::set<std::int32_t> wanted;
    for (const ArtLine& line : art) {
        wanted.insert(line.hip.begin(), line.hip.end());
    }
    const std::map<std::int32_t, datawriter::UnitVector> stars = ArtHipparcosDirections(root, wanted);

    ConstellationArtReport report;
    datawriter::ConstellationArtWriter writer;
    // The picture line of each table row, null where there is none. The pointers lead into art,
    // which must stay unchanged until the rows are done.
    std::vector<const ArtLine*> artOf(rows.size(), nullptr);
    for (const ArtLine& line : art) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ConstellationRow& r) {
            return r.abbreviation == line.abbreviation;
        });
        // An abbreviation that stands on two rows would leave the picture's row open, so it is
        // refused. The test of row against the end comes first because row + 1 is not valid there.
        const bool shared = row != rows.end() && std::any_of(row + 1, rows.end(), [&](const ConstellationRow& r) {
            return r.abbreviation == line.abbreviation;
        });
        if (row == rows.end() || shared) {
            throw std::runtime_error(kArtList.string() + ": " + line.abbreviation +
                                     " names no single constellation of the table");
        }
        const auto number = static_cast<std::size_t>(row - rows.begin());
        // Without this a second line for the same constellation would silently replace the first.
        if (artOf[number] != nullptr) {
            throw std::runtime_error(kArtList.string() + ": " + line.abbreviation + " has two pictures");
        }
        artOf[number] = &line;
    }

    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ConstellationRow& row = rows[index];
        const auto number = static_cast<std::int32_t>(index);
        const datawriter::UnitVector& label = labels[index];
        const ArtLine* line = artOf[index];
        // A constellation without a picture still gets a record, made from its label point, so
        // record numbers keep matching the table's rows.
        if (line == nullptr) {
            writer.SetRecord(number, datawriter::UnpicturedConstellation(label));
            report.withoutPicture.push_back(row.key);
            continue;
        }
        const std::filesystem::path imagePath = kArtFolder / line->image;
        const std::string image = ReadStarSourceFile(root, imagePath, kMaxArtImageBytes);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
        // Decoded first to learn the picture's own size, which the preparation below is given as
        // its limit.
        const std::optional<platform::GreyLevels> decoded = platform::DecodeGreyLevels(bytes, image.size());
        if (!decoded || decoded->width <= 0 || decoded->height <= 0 || decoded->width > kLargestArtSide ||
            decoded->height > kLargestArtSide) {
            throw std::runtime_error(imagePath.string() + ": does not decode as a PNG of at most " +
                                     std::to_string(kLargestArtSide) + " pixels a side");
        }
        // The limit is the longer side, so a picture of 512 by 256 is prepared with 512 and has no
        // need to shrink.
        const std::optional<platform::PreparedPhotograph> prepared = platform::PreparePhotograph(
            bytes, image.size(), std::max(decoded->width, decoded->height), kArtBlackLevel);
        // The anchors' x and y go on unscaled, so a picture of another size would put its stars in
        // the wrong places.
        if (!prepared || prepared->width != decoded->width || prepared->height != decoded->height) {
            throw std::runtime_error(imagePath.string() + ": cannot be prepared at its own size");
        }
        std::array<datawriter::ArtAnchor, 3> anchors{};
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            const auto star = stars.find(line->hip[i]);
            if (star == stars.end()) {
                throw std::runtime_error(line->abbreviation + ": the star zones hold no HIP " +
                                         std::to_string(line->hip[i]));
            }
            anchors[i] = {line->x[i], line->y[i], star->second};
        }
        datawriter::ConstellationArtRecord record;
        try {
            record = datawriter::PlaceConstellationArt(prepared->width, prepared->height, anchors);
        } catch (const std::runtime_error& error) {
            // Adds the constellation and its image, so that a failed placement can be traced to
            // its line of the list.
            throw std::runtime_error(line->abbreviation + " (" + line->image + "): " + error.what());
        }
        // Cross-checks two independent sources: the centre comes from the three stars, the label
        // point from another package. A wrong HIP number or anchor tends to show as a large
        // distance.
        const double offset = ArtDegreesBetween(record.anchor, label);
        // Written as a negated comparison so that a NaN is refused too; offset > limit would be
        // false for it and let it through.
        if (!(offset <= kLargestArtCentreOffset)) {
            throw std::runtime_error(line->abbreviation + ": the picture's centre lies " + std::to_string(offset) +
                                     " degrees from the label point");
        }
        if (offset > report.largestCentreOffset) {
            report.largestCentreOffset = offset;
            report.largestCentreOffsetName = line->abbreviation;
        }
        // Ids follow the row, not the count of pictures: if row 1 has none, rows 0 and 2 get the
        // base and the base + 2. Adding a picture later therefore leaves the other ids alone.
        record.pictureId = static_cast<std::int16_t>(kConstellationArtPictureBase + number);
        idTable.Check(kArtCompanionName, record.pictureId);
        writer.SetRecord(number, record);
        datawriter::CompanionPicture picture;
        picture.id = record.pictureId;
        // Both sides are at most kLargestArtSide, 1024, so they fit into 16 bits.
        picture.bottom = static_cast<std::int16_t>(prepared->height);
        picture.right = static_cast<std::int16_t>(prepared->width);
        picture.png = prepared->png;
        writer.AttachPicture(std::move(picture));
        ++report.pictures;
    }
    report.companionBytes = writer.CompanionBytes().size();
    // Reached only when no row was refused, so a bad picture or star stops the build before
    // anything is written.
    std::filesystem::create_directories(outFolder);
    writer.WriteTo(outFolder / kArtFileName);
    WriteArtCredits(outFolder / "Credits" / "Constellation art.txt", art, ArtCreditParagraph(root));
    return report;
}
