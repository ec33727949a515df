/*
 * Builds the Messier object file, its companion of photographs and the credits text from installed
 * astronomy packages. BuildMessierData joins three sources by Messier number: OpenNGC gives
 * positions, sizes and names, the deep-sky catalogue gives magnitudes, distances and spare sizes,
 * and the image list gives photographs with their sky corners. It checks the sources against each
 * other, then has MessierRecordOf make each record. Writing starts only after every object has
 * passed and the companion is known to be under its limit. Positions are in degrees here except in
 * DeepSkyEntry, which holds radians.
 */
#include "tools/databuild/messier_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "astro/core/constants.h"
#include "platform/file_replacement.h"
#include "platform/photograph_preparation.h"
#include "tools/databuild/lenient_json.h"
#include "tools/databuild/star_source_files.h"
#include "tools/datawriter/cell_placement.h"
#include "tools/datawriter/picture_id_table.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace {

using SkyPosition = std::array<double, 2>;
using Vector = std::array<double, 3>;

const std::filesystem::path kOpenNgcFile = "usr/share/kstars/OpenNGC.kscat";
const std::filesystem::path kNebulaFolder = "usr/share/stellarium/nebulae/default";
const std::filesystem::path kStellariumCopyright = "usr/share/doc/stellarium-data/copyright";
constexpr std::size_t kMaxCatalogueBytes = 32u << 20;
// Passed to InflateGzip as its output limit, so a small file cannot expand without bound.
constexpr std::size_t kMaxInflatedCatalogueBytes = 128u << 20;
constexpr std::size_t kMaxImageListBytes = 4u << 20;
constexpr std::size_t kMaxImageBytes = 16u << 20;
constexpr std::size_t kMaxCopyrightBytes = 1u << 20;
constexpr std::uintmax_t kMaxOpenNgcBytes = 64u << 20;
// Radians in one arcminute; multiply to get radians, divide to get arcminutes.
constexpr double kArcmin = std::numbers::pi / (180.0 * 60.0);
constexpr double kLightYearsPerKiloparsec = 3261.5638;
constexpr double kSmallestNominalSize = 10.0 * kArcmin;
constexpr double kDefaultAxis = 5.0;   // arcmin
constexpr double kDoubleStarAxis = 1.0;   // arcmin
constexpr std::uint8_t kDoubleStarCode = 8;
const char kCompanionName[] = "Messier.ssd.qtr";

// Takes right ascension and declination in degrees. The x axis points to right ascension 0 on the
// equator and the z axis to the north celestial pole.
Vector UnitOf(const SkyPosition& position)
{
    const double ra = position[0] * kRadiansPerDegree;
    const double dec = position[1] * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// The vector must not be zero, since its length is the divisor.
Vector Normalised(const Vector& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

SkyPosition PositionOf(const Vector& v)
{
    double ra = std::atan2(v[1], v[0]) / kRadiansPerDegree;
    // atan2 gives -180 to 180 degrees, while right ascension runs from 0 to 360: -30 becomes 330.
    if (ra < 0.0) {
        ra += 360.0;
    }
    // Rounding can leave z a hair beyond 1 near a pole, where asin would give NaN; the clamp
    // prevents that.
    return {ra, std::asin(std::clamp(v[2], -1.0, 1.0)) / kRadiansPerDegree};
}

std::array<std::int32_t, 3> FixedOf(const SkyPosition& position)
{
    return datawriter::FixedUnitDirection(position[0] * kRadiansPerDegree, position[1] * kRadiansPerDegree);
}

// Returns pointers into the caller's vector, which must outlive them and must not be resized
// meanwhile. Each of M1 to M110 has to occur exactly once, or the build stops.
std::vector<const DeepSkyEntry*> DeepSkyMessierEntries(const std::vector<DeepSkyEntry>& entries)
{
    // One slot more than there are objects, so the Messier number is the index; slot 0 stays null.
    std::vector<const DeepSkyEntry*> byNumber(111, nullptr);
    for (const DeepSkyEntry& entry : entries) {
        const std::uint32_t number = entry.Number(DeepSkyNumber::M);
        if (number < 1 || number > 110) {
            continue;
        }
        if (byNumber[number] != nullptr) {
            throw std::runtime_error("deep-sky catalogue: M" + std::to_string(number) + " found twice");
        }
        byNumber[number] = &entry;
    }
    for (std::size_t number = 1; number <= 110; ++number) {
        if (byNumber[number] == nullptr) {
            throw std::runtime_error("deep-sky catalogue: M" + std::to_string(number) + " not found");
        }
    }
    return byNumber;
}

// The corners of an axis rectangle on the tangent plane at the centre,
// the major axis turned from north through east, north up and east left.
std::array<SkyPosition, 4> AreaCornersOf(const SkyPosition& centre, double major, double minor, double positionAngle)
{
    const double ra = centre[0] * kRadiansPerDegree;
    const double dec = centre[1] * kRadiansPerDegree;
    const Vector middle = UnitOf(centre);
    // Unit vectors towards east and north at the centre. Together with the centre's own direction
    // they form a right-angled frame.
    const Vector east = {-std::sin(ra), std::cos(ra), 0.0};
    const Vector north = {-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
    const double turn = positionAngle * kRadiansPerDegree;
    Vector up{};
    Vector left{};
    for (std::size_t i = 0; i < 3; ++i) {
        // At position angle 0 up is north and left is east; at 90 degrees up is east and left is
        // south.
        up[i] = north[i] * std::cos(turn) + east[i] * std::sin(turn);
        left[i] = east[i] * std::cos(turn) - north[i] * std::sin(turn);
    }
    // On the tangent plane an angle from the centre appears as its tangent. Using half of each
    // axis makes the rectangle's edges lie at exactly that angle from the centre, measured along
    // the axis.
    const double halfUp = std::tan(major * kArcmin / 2.0);
    const double halfLeft = std::tan(minor * kArcmin / 2.0);
    const auto corner = [&](double upSign, double leftSign) {
        Vector point{};
        for (std::size_t i = 0; i < 3; ++i) {
            point[i] = middle[i] + upSign * halfUp * up[i] + leftSign * halfLeft * left[i];
        }
        return PositionOf(Normalised(point));
    };
    // Upper left, upper right, lower left, lower right. Elements 0 and 3 are therefore opposite
    // corners, which MessierRecordOf relies on for the diagonal.
    return {corner(1, 1), corner(1, -1), corner(-1, 1), corner(-1, -1)};
}

// Accepts a prefix followed by one to four digits and nothing else: NGC224 gives NGC and 224,
// while NGC224A or another catalogue's name gives None and 0.
std::pair<datawriter::MessierDesignation, std::int16_t> DesignationOf(const std::string& identifier)
{
    for (const auto& [prefix, catalogue] :
         {std::pair{std::string("NGC"), datawriter::MessierDesignation::NGC},
          std::pair{std::string("IC"), datawriter::MessierDesignation::IC}}) {
        if (identifier.rfind(prefix, 0) == 0 && identifier.size() > prefix.size() &&
            std::all_of(identifier.begin() + static_cast<std::ptrdiff_t>(prefix.size()), identifier.end(),
                        [](char c) { return c >= '0' && c <= '9'; }) &&
            identifier.size() - prefix.size() <= 4) {
            return {catalogue, static_cast<std::int16_t>(std::stoi(identifier.substr(prefix.size())))};
        }
    }
    return {datawriter::MessierDesignation::None, 0};
}

std::string CopyrightNotes(const std::filesystem::path& root)
{
    const std::string text = ReadStarSourceFile(root, kStellariumCopyright, kMaxCopyrightBytes);
    const std::size_t start = text.find("Files: *");
    if (start == std::string::npos) {
        throw std::runtime_error(kStellariumCopyright.string() + ": no licence of the package's files");
    }
    std::size_t end = text.find("\nComment:", start);
    const std::size_t nextStanza = text.find("\n\n", start);
    // npos is the largest value of its type, so min picks the mark that was found; if both are
    // missing, the rest of the text is taken.
    end = std::min(end, nextStanza);
    // The + 1 keeps the newline that ends the last line.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

void WriteCredits(const std::filesystem::path& path, const std::vector<MessierPhotograph>& photographs,
                  const std::string& notes)
{
    std::string text = "Photographs of the Messier objects\n\n"
                       "The photographs come from the deep-sky images of the stellarium-data package,\n"
                       "scaled and with their darkest pixels made black. Per photograph:\n\n";
    // Every photograph in the list is credited, including those without a credit, which are marked
    // as such.
    for (const MessierPhotograph& photograph : photographs) {
        text += "M" + std::to_string(photograph.number) + " (" + photograph.image + "): " +
                (photograph.credit.empty() ? std::string("uncredited") : photograph.credit);
        if (!photograph.infoUrl.empty()) {
            text += ", " + photograph.infoUrl;
        }
        text += "\n";
    }
    text += "\nLicence of the package's files:\n\n" + notes;
    std::filesystem::create_directories(path.parent_path());
    datawriter::ReplaceWholeFile(path, text);
}

std::string ObjectName(std::int32_t number)
{
    return "M" + std::to_string(number);
}

} // namespace

// Reorders the image list's corners into the order of AreaCornersOf. Given corners that run round
// the outline, elements 0 and 3 come out opposite each other, as the diagonals measured by
// MessierRecordOf and BuildMessierData require.
std::array<std::array<double, 2>, 4> PictureCornersOf(const MessierPhotograph& photograph)
{
    const auto& world = photograph.worldCorners;
    return {world[3], world[2], world[0], world[1]};
}

std::uint8_t MessierTypeCode(std::int32_t openNgcType, std::uint32_t deepSkyType)
{
    // Has to come before the switch, because this deep-sky type overrides whatever OpenNGC says.
    if (deepSkyType == kDeepSkyClusterWithNebulosity) {
        return 4;
    }
    switch (openNgcType) {
    case 7: return 0;
    case 4: return 1;
    case 3:
    case 13: return 2;
    case 5: return 5;
    case 6: return 6;
    case 8: return 7;
    // MessierRecordOf also looks for this code, to give the object a fixed small area.
    case 17: return kDoubleStarCode;
    // Every type not listed above shares code 3.
    default: return 3;
    }
}

// Takes positions in degrees and returns radians from 0 to pi. The arctangent of cross and dot
// product stays accurate for tiny separations, where the arccosine of a value near 1 would lose
// most of its digits.
double SkyAngle(const std::array<double, 2>& a, const std::array<double, 2>& b)
{
    const Vector u = UnitOf(a);
    const Vector v = UnitOf(b);
    const Vector cross = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    return std::atan2(sine, u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
}

// Expects an entry whose V magnitude has already been checked, since the value is stored as it
// stands. A null photograph means the area is made from the object's axes and pictureId keeps its
// default.
datawriter::MessierRecord MessierRecordOf(const OpenNgcObject& object, const DeepSkyEntry& entry,
                                          const MessierPhotograph* photograph)
{
    datawriter::MessierRecord record;
    const SkyPosition centre = {object.rightAscension, object.declination};
    record.number = static_cast<std::int16_t>(object.number);
    record.type = MessierTypeCode(object.type, entry.type);
    record.centre = FixedOf(centre);
    std::array<SkyPosition, 4> corners{};
    if (photograph != nullptr) {
        corners = PictureCornersOf(*photograph);
        // Must equal the id under which BuildMessierData attaches the picture, or the record would
        // point to no picture.
        record.pictureId = static_cast<std::int16_t>(kMessierPictureBase + object.number);
    } else {
        double major = object.majorAxis.value_or(0.0);
        double minor = object.minorAxis.value_or(major);
        // Without a major axis from OpenNGC both axes come from the deep-sky catalogue, whose
        // degrees become arcminutes: 0.5 gives 30. A missing minor axis copies the major, and with
        // no size at all the area is 5 by 5 arcminutes.
        if (major <= 0.0) {
            major = entry.majorAxis > 0.0 ? entry.majorAxis * 60.0 : kDefaultAxis;
            minor = entry.minorAxis > 0.0 ? entry.minorAxis * 60.0 : major;
        }
        if (minor <= 0.0) {
            minor = major;
        }
        // Replaces whatever size the catalogues gave, so this test has to follow the fallbacks.
        if (record.type == kDoubleStarCode) {
            major = minor = kDoubleStarAxis;
        }
        // Without a known position angle the major axis points north.
        corners = AreaCornersOf(centre, major, minor, object.positionAngle.value_or(0.0));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        record.corners[i] = FixedOf(corners[i]);
    }
    // The diagonal of the area, but at least 10 arcminutes. The default area of 5 by 5 has a
    // diagonal of about 7.1 and is raised to 10.
    const double nominal = std::max(SkyAngle(corners[0], corners[3]), kSmallestNominalSize);
    record.nominalSize = static_cast<std::int32_t>(std::lround(nominal * datawriter::kFixedUnit));
    // Stored in hundredths of a magnitude: 8.4 becomes 840.
    record.magnitude = static_cast<std::int16_t>(std::lround(entry.magnitudeV * 100.0));
    const double distance = entry.distance * kLightYearsPerKiloparsec;
    // In light years, so 0.41 kpc becomes about 1337. Zero means unknown, and a negative or
    // non-finite value is stored as zero too.
    record.distance = std::isfinite(distance) && distance > 0.0 ? static_cast<float>(distance) : 0.0F;
    const auto [designation, designationNumber] = DesignationOf(object.identifier);
    record.designation = designation;
    record.designationNumber = designationNumber;
    return record;
}

MessierBuildReport BuildMessierData(const std::filesystem::path& root, const std::filesystem::path& pictureIds,
                                    const std::filesystem::path& outFolder, std::uintmax_t companionLimit)
{
    const datawriter::PictureIdTable idTable = datawriter::PictureIdTable::Read(pictureIds);
    const std::filesystem::path openNgcPath = root / kOpenNgcFile;
    // With an error code a missing file does not throw by itself, so it gets the same message as
    // one that is too large.
    std::error_code sizeError;
    const std::uintmax_t openNgcSize = std::filesystem::file_size(openNgcPath, sizeError);
    if (sizeError || openNgcSize > kMaxOpenNgcBytes) {
        throw std::runtime_error(openNgcPath.string() + ": cannot read, or larger than " +
                                 std::to_string(kMaxOpenNgcBytes) + " bytes");
    }
    const std::vector<OpenNgcObject> objects = ReadOpenNgcMessier(openNgcPath);

    const std::string compressed = ReadStarSourceFile(root, kNebulaFolder / "catalog.dat", kMaxCatalogueBytes);
    const std::vector<std::uint8_t> stream = InflateGzip(compressed, kMaxInflatedCatalogueBytes);
    // Must stay alive and unchanged through the loop below, because entries points into it.
    const std::vector<DeepSkyEntry> deepSky = ReadDeepSkyStream(stream.data(), stream.size());
    const std::vector<const DeepSkyEntry*> entries = DeepSkyMessierEntries(deepSky);

    const std::filesystem::path listPath = kNebulaFolder / "textures.json";
    const std::string listText = ReadStarSourceFile(root, listPath, kMaxImageListBytes);
    const std::vector<MessierPhotograph> photographs =
        MessierPhotographsOf(ParseLenientJson(listText, listPath.string()), listPath.string());

    MessierBuildReport report;
    datawriter::MessierFileWriter writer;
    for (const OpenNgcObject& object : objects) {
        // The number has to lie within 1 to 110, as slot 0 holds no entry.
        const DeepSkyEntry& entry = *entries[static_cast<std::size_t>(object.number)];
        const SkyPosition position = {object.rightAscension, object.declination};
        // SkyAngle wants degrees, so the entry's radians are converted first; the result is then
        // turned into arcminutes.
        const double disagreement =
            SkyAngle(position, {entry.rightAscension / kRadiansPerDegree, entry.declination / kRadiansPerDegree}) / kArcmin;
        // Written as a negated comparison so that NaN is refused as well; the magnitude and centre
        // tests below do the same.
        if (!(disagreement <= kMessierMaxPositionDisagreement)) {
            throw std::runtime_error(ObjectName(object.number) + ": the two catalogues' positions differ by " +
                                     std::to_string(disagreement) + " arcmin");
        }
        if (disagreement > report.largestDisagreement) {
            report.largestDisagreement = disagreement;
            report.largestDisagreementObject = object.number;
        }
        // 99 stands for no magnitude and would otherwise be stored as 9900.
        if (!(entry.magnitudeV < 99.0)) {
            throw std::runtime_error(ObjectName(object.number) + ": the deep-sky catalogue gives no V magnitude");
        }
        const auto photograph = std::find_if(photographs.begin(), photographs.end(), [&](const MessierPhotograph& p) {
            return p.number == object.number;
        });
        // Null when the list has no photograph of this object, which is allowed; the record then
        // gets an area made from its axes.
        const MessierPhotograph* own = photograph == photographs.end() ? nullptr : &*photograph;
        if (own != nullptr) {
            const std::array<SkyPosition, 4> corners = PictureCornersOf(*own);
            // The centre is the direction of the summed corner vectors. Averaging the angles would
            // fail where right ascension wraps: corners at 359.9 and 0.1 degrees would average to
            // 180.
            Vector sum{};
            for (const SkyPosition& corner : corners) {
                const Vector unit = UnitOf(corner);
                for (std::size_t i = 0; i < 3; ++i) {
                    sum[i] += unit[i];
                }
            }
            const double offCentre = SkyAngle(PositionOf(Normalised(sum)), position);
            const double diagonal = SkyAngle(corners[0], corners[3]);
            // Catches an image matched to the wrong object or given wrong corners. With a diagonal
            // of 30 arcminutes the object may lie up to 10 from the picture's centre.
            if (!(offCentre <= diagonal / 3.0)) {
                throw std::runtime_error(ObjectName(object.number) + ": the centre of " + own->image +
                                         " lies too far from the object");
            }
            const std::string image = ReadStarSourceFile(root, kNebulaFolder / own->image, kMaxImageBytes);
            const std::optional<platform::PreparedPhotograph> prepared =
                platform::PreparePhotograph(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(),
                                            kMessierPictureSide, kMessierBlackLevel);
            if (!prepared) {
                throw std::runtime_error(own->image + ": does not decode as PNG");
            }
            const auto id = static_cast<std::int16_t>(kMessierPictureBase + object.number);
            idTable.Check(kCompanionName, id);
            datawriter::CompanionPicture picture;
            picture.id = id;
            // The prepared size becomes the picture's lower right corner, so bottom takes the
            // height and right the width.
            picture.bottom = static_cast<std::int16_t>(prepared->height);
            picture.right = static_cast<std::int16_t>(prepared->width);
            picture.png = prepared->png;
            // The picture is moved from here and must not be used afterwards.
            writer.AttachPicture(std::move(picture));
            ++report.photographs;
        }
        writer.SetObject(MessierRecordOf(object, entry, own));
        ++report.objects;
    }
    // Measured on the bytes in memory, before any output exists, so going over the limit leaves
    // the output folder untouched. Reaching the limit exactly is refused too.
    report.companionBytes = writer.CompanionBytes().size();
    if (report.companionBytes >= companionLimit) {
        throw std::runtime_error(std::string(kCompanionName) + ": the photographs take " +
                                 std::to_string(report.companionBytes) + " bytes, not under the limit of " +
                                 std::to_string(companionLimit));
    }
    std::filesystem::create_directories(outFolder);
    writer.WriteTo(outFolder / "Messier.ssd");
    // WriteCredits makes the Credits folder itself. The licence text is read only now, so a
    // missing licence stops the build after the data file has been written.
    WriteCredits(outFolder / "Credits" / "Messier photographs.txt", photographs, CopyrightNotes(root));
    return report;
}
