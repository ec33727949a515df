/*
 * Loads the packaged star tables into one StarSources, joins the bright stars to zone records, and
 * writes the bright catalogue and then the faint files. The join's claimed flags are indexed like
 * sources.zoneStars, so the same unchanged StarSources has to serve both the join and the faint
 * collection. The two checks of the zone decoding throw before the output folder is created. The
 * check of refused joins runs between the two writing steps, so a failure there comes after
 * Stars.ssd but before the first faint file.
 */
#include "tools/databuild/star_catalogue_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "astro/core/constants.h"
#include "tools/databuild/star_faint_files.h"
#include "tools/databuild/star_proper_names.h"
#include "tools/databuild/star_source_files.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
// No leading slash here or below: std::filesystem's operator/ drops its left side when the right
// side is absolute, which would lose the root.
const std::filesystem::path kStarFolder = "usr/share/stellarium/stars/default";
const std::filesystem::path kBSCFile = "usr/share/xplanet/stars/BSC";
const std::filesystem::path kStarNamesFile = "usr/share/stellarium/skycultures/western/star_names.fab";
// The order sets the index of each record in zoneStars, which the claimed flags share. The level
// is taken from the decoded file, not from the place in this list.
const char* const kZoneFiles[] = {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat",
                                  "stars_3_1v0_4.cat"};
const datawriter::CatalogueLayout kBrightLayout{36, 72, 2, 4, 12};
constexpr char kBrightName[] = "SAO bright stars";

// The check of the decoding: Sirius's zone position, in degrees.
constexpr std::int32_t kSiriusHIP = 32349;
constexpr double kSiriusRightAscension = 101.28716;
constexpr double kSiriusDeclination = -16.71612;
// In degrees, just over half a unit of the fifth decimal to which the two angles above are given,
// so their rounding alone (at most 0.000005) passes.
constexpr double kSiriusTolerance = 0.000006;
// The bright stars whose join by HIP is known to be refused: catalogue
// differences checked by hand. Any other refusal fails the build.
struct KnownJoinDifference {
    // The only key of the lookup; an entry whose star is not refused has no effect.
    std::int32_t hr;
    // Printed after the colon on the refused star's line of the report.
    const char* what;
};
constexpr KnownJoinDifference kKnownJoinDifferences[] = {
    {4443, "cross-id.dat names HIP 56820 (a star of V 10 at +43 degrees) for the pair HR 4443/4444, whose "
           "Hipparcos records are HIP 56280 at BSC's place"},
    {4444, "the brighter star of the same pair"},
};

// Level-3 stars may lie this far outside their zone's edges (radians).
constexpr double kZoneEdgeTolerance = 1e-9;

std::string ReadStarFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                         std::size_t maxMegabytes)
{
    // Callers give the limit in megabytes: 4 becomes 4194304 bytes.
    return ReadStarSourceFile(root, relative, maxMegabytes * kMegabyte);
}

double Degrees(double radians)
{
    return radians * kDegreesPerRadian;
}

// Compares one decoded star with a known place, so that a mistake in the zone decoding stops the
// build before a file is written. A missing record fails as well, since otherwise the check would
// pass without having compared anything.
void CheckSirius(const StarSources& sources)
{
    for (const ZoneStarOfLevel& record : sources.zoneStars) {
        if (record.star.hip == kSiriusHIP) {
            const double ra = Degrees(RightAscensionOf(record.star.direction));
            const double dec = Degrees(DeclinationOf(record.star.direction));
            std::printf("Sirius (HIP %d) decodes to RA %.5f deg, Dec %.5f deg\n", kSiriusHIP, ra, dec);
            // A plain difference is enough for the right ascension, because 101 degrees is far
            // from the wrap at 0/360.
            if (std::abs(ra - kSiriusRightAscension) > kSiriusTolerance ||
                std::abs(dec - kSiriusDeclination) > kSiriusTolerance) {
                throw std::runtime_error("Sirius should decode to RA 101.28716 deg, Dec -16.71612 deg");
            }
            // The first record with this HIP settles the check; later ones are not compared.
            return;
        }
    }
    throw std::runtime_error("the zone files hold no record of Sirius");
}

void CheckTychoZones(const StarSources& sources)
{
    constexpr int kTychoLevel = 3;
    std::int64_t outside = 0;
    for (const ZoneStarOfLevel& record : sources.zoneStars) {
        // The level is tested first because the zone number indexes the triangles of level 3; a
        // record of another level counts its zones differently.
        if (record.level == kTychoLevel &&
            !ZoneContains(ZoneTriangles(kTychoLevel)[static_cast<std::size_t>(record.star.zone)],
                          record.star.direction, kZoneEdgeTolerance)) {
            ++outside;
        }
    }
    std::printf("level-3 stars outside their zone: %lld\n", static_cast<long long>(outside));
    if (outside != 0) {
        throw std::runtime_error("level-3 stars lie outside their zones: the zone decoding is wrong");
    }
}

// Prints the refused joins; one not among the known differences throws.
void CheckRefusedJoins(const BrightStarJoin& join)
{
    std::printf("bright stars whose join by HIP is refused (farther than %.0f\" beyond their proper motion): %zu\n",
                kJoinRefusalLimit, join.refused.size());
    // Gathers the unlisted refusals so that one failed run names them all, as "HR 1, HR 2", after
    // every refusal has been printed.
    std::string unknown;
    for (const RefusedStarJoin& refused : join.refused) {
        const auto known = std::find_if(std::begin(kKnownJoinDifferences), std::end(kKnownJoinDifferences),
                                        [&refused](const KnownJoinDifference& d) { return d.hr == refused.hr; });
        std::printf("  HR %d (HIP %d): %.1f\" from its catalogue position, kept at its catalogue place%s%s\n",
                    refused.hr, refused.hip, refused.distance, known != std::end(kKnownJoinDifferences) ? ": " : "",
                    known != std::end(kKnownJoinDifferences) ? known->what : "");
        if (known == std::end(kKnownJoinDifferences)) {
            unknown += (unknown.empty() ? "" : ", ") + ("HR " + std::to_string(refused.hr));
        }
    }
    if (!unknown.empty()) {
        throw std::runtime_error("bright stars refused their Hipparcos join and are not known catalogue "
                                 "differences: " + unknown);
    }
}

} // namespace

// The parsers get each path beside the text so that their messages can name the file. The strings
// file is used as given, not looked up under the root.
StarSources ReadStarSources(const std::filesystem::path& root, const std::filesystem::path& stringsFile)
{
    StarSources sources;
    sources.bright = ReadBSCStars(ReadStarFile(root, kBSCFile, 4), kBSCFile.string());
    for (const char* file : kZoneFiles) {
        const std::filesystem::path path = kStarFolder / file;
        ZoneStarFile zoneFile = DecodeZoneStarFile(ReadStarFile(root, path, 64), path.string());
        for (const ZoneStar& star : zoneFile.stars) {
            sources.zoneStars.push_back({star, zoneFile.level});
        }
    }
    const std::filesystem::path spectralPath = kStarFolder / "stars_hip_sp_0v0_4.cat";
    const std::string spectral = ReadStarFile(root, spectralPath, 4);
    // Blank lines are kept too: a type is found by its line number, so skipping one would shift
    // all that follow. Each line is copied into its own string, which outlives the text read here.
    for (const std::string_view line : SourceLines(spectral)) {
        sources.spectralTypes.emplace_back(line);
    }
    const std::filesystem::path crossPath = kStarFolder / "cross-id.dat";
    // The text is a temporary that lives to the end of this statement, which is enough because the
    // returned tables hold numbers only.
    sources.crossIds = ReadStarCrossIds(ReadStarFile(root, crossPath, 32), crossPath.string());
    const std::filesystem::path motionPath = kStarFolder / "hip_pm.dat";
    sources.properMotions = ReadStarProperMotions(ReadStarFile(root, motionPath, 32), motionPath.string());
    const std::filesystem::path parallaxPath = kStarFolder / "hip_plx_err.dat";
    sources.parallaxErrors = ReadStarParallaxErrors(ReadStarFile(root, parallaxPath, 32), parallaxPath.string());
    sources.properNames = ReadStarProperNames(ReadStarFile(root, kStarNamesFile, 4), kStarNamesFile.string());
    sources.texts = ReadStarNameTexts(stringsFile);
    return sources;
}

void BuildStarCatalogues(const std::filesystem::path& root, const std::filesystem::path& stringsFile,
                         const std::filesystem::path& folder)
{
    const StarSources sources = ReadStarSources(root, stringsFile);
    CheckSirius(sources);
    CheckTychoZones(sources);
    const BrightStarJoin join = JoinBrightStars(sources);

    std::filesystem::create_directories(folder);
    datawriter::MakeSAOCatalogueWriter(kBrightName, kBrightLayout, join.stars).WriteTo(folder / "Stars.ssd");
    std::printf("Stars.ssd: %zu stars (%d with SAO numbers), %d name entries\n", join.stars.size(), join.withSAO,
                join.nameEntries);
    // The stars without a match are the catalogue's size less the matched ones: 100 stars with 97
    // matched give 3. The subtraction is unsigned, so the matched count must not exceed the size.
    std::printf("bright stars matched by HIP: %d; without a match: %zu, of which %d removed a faint record by "
                "position\n",
                join.matchedByHIP, sources.bright.size() - static_cast<std::size_t>(join.matchedByHIP),
                join.removedByPosition);
    std::printf("bright stars without a spectral type: %d\n", join.withoutSpectralType);
    std::printf("matched bright stars farther than %.0f\" from their catalogue position: %zu\n", kMatchDistanceLimit,
                join.fartherThanLimit.size());
    for (const std::string& line : join.fartherThanLimit) {
        std::printf("  %s\n", line.c_str());
    }
    // Comes after the figures are printed, so that a refusal that stops the build still leaves
    // them to read.
    CheckRefusedJoins(join);

    const FaintFilesReport faint = WriteFaintStarFiles(CollectFaintStars(sources, join.claimed), folder);
    // CollectFaintStars makes one faint star of each unclaimed record, so the difference is the
    // number claimed: 1000 records and 990 faint stars mean 10 went to the bright catalogue.
    const std::size_t removed = sources.zoneStars.size() -
                                static_cast<std::size_t>(faint.hipparcosStars + faint.tychoStars);
    std::printf("%d faint files: %lld stars (%lld Hipparcos, %lld Tycho-2); %zu of the %zu zone records went to "
                "the bright catalogue\n",
                faint.files, static_cast<long long>(faint.hipparcosStars + faint.tychoStars),
                static_cast<long long>(faint.hipparcosStars), static_cast<long long>(faint.tychoStars), removed,
                sources.zoneStars.size());
}
