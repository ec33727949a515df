// orvanta-databuild: writes and inspects the program's catalogue data files.
//
//   orvanta-databuild [--root DIR] cells --kind K --name N --layout R,C,P,H,W --in table.csv --out file.ssd
//   orvanta-databuild [--root DIR] dump FILE [--cells]
//   orvanta-databuild [--root DIR] sounds --in event-sounds.json --out Standard.sss
//   orvanta-databuild [--root DIR] stars --texts star-texts.json --out FOLDER
//   orvanta-databuild [--root DIR] gsc-regions --texts star-texts.json --out gsc-regions.csv
//   orvanta-databuild [--root DIR] milkyway --out FOLDER
//   orvanta-databuild [--root DIR] messier --picture-ids picture-ids.csv --out FOLDER
//   orvanta-databuild [--root DIR] constellations --tables FOLDER --out FOLDER
//   orvanta-databuild [--root DIR] constellation-art --table constellations.csv --picture-ids picture-ids.csv --out FOLDER
//   orvanta-databuild [--root DIR] ngcic --icons OVData.qtr --out FOLDER
//   orvanta-databuild [--root DIR] planet-pictures --table planet-pictures.json --bodies solar-bodies.json
//                     --picture-ids picture-ids.csv --out FOLDER
//   orvanta-databuild [--root DIR] scenery --table scenery-sets.json --picture-ids picture-ids.csv --out FOLDER
//   orvanta-databuild [--root DIR] cities --table cities.csv --out FOLDER
//   orvanta-databuild --help
//
// The cells table holds one object a line: right ascension and declination
// in degrees, magnitude x 100 and the record bytes in hexadecimal, comma
// separated, no header line. --root names where the Debian packages' files
// are installed (default "/"), for the subcommands that read them.

#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/databuild/cell_table.h"
#include "tools/databuild/catalogue_dump.h"
#include "tools/databuild/city_table_build.h"
#include "tools/databuild/constellation_art_build.h"
#include "tools/databuild/constellation_build.h"
#include "tools/databuild/event_sounds.h"
#include "tools/databuild/milky_way_build.h"
#include "tools/databuild/messier_build.h"
#include "tools/databuild/ngcic_build.h"
#include "tools/databuild/ngcic_legend.h"
#include "tools/databuild/planet_pictures_build.h"
#include "tools/databuild/scenery_build.h"
#include "tools/databuild/star_catalogue_build.h"
#include "tools/databuild/star_region_table.h"

namespace {

// A command line that cannot be carried out ends with 1, an exception from the work itself with 2.
// Scripts can tell the two apart, so a new subcommand should keep to the same split.
constexpr int kExitUsage = 1;
constexpr int kExitFailed = 2;

// One string in adjacent pieces, each with its own line end. It is printed with fputs and not as a
// format, so a percent sign in it would need no doubling.
const char kUsage[] =
    "usage: orvanta-databuild [--root DIR] SUBCOMMAND ...\n"
    "  cells --kind K --name N --layout R,C,P,H,W --in table.csv --out file.ssd\n"
    "        writes a catalogue data file of kind K from a table of objects: right\n"
    "        ascension and declination in degrees, magnitude x 100 and the record\n"
    "        bytes in hexadecimal, one object a line\n"
    "  dump FILE [--cells]\n"
    "        shows a data file's header, layout and chunk table and, with --cells,\n"
    "        each non-empty cell; exits with 2 on a damaged file\n"
    "  sounds --in event-sounds.json --out Standard.sss\n"
    "        synthesises the event sounds of a table of notes into a sound set:\n"
    "        the set file and its companion resource file (.qtr)\n"
    "  stars --texts star-texts.json --out FOLDER\n"
    "        writes the bright-star catalogue Stars.ssd and the 48 faint-star files\n"
    "        from the packaged star files (xplanet, stellarium-data), with the\n"
    "        Greek letters and constellations of the program's string table\n"
    "  gsc-regions --texts star-texts.json --out gsc-regions.csv\n"
    "        writes the subdivision of the faint stars' large regions, made from\n"
    "        the number of faint stars in each\n"
    "  messier --picture-ids picture-ids.csv --out FOLDER\n"
    "        writes Messier.ssd with its photographs (Messier.ssd.qtr) and their\n"
    "        credits from OpenNGC (kstars-data) and the deep-sky catalogue and\n"
    "        images of stellarium-data\n"
    "  constellation-art --table constellations.csv --picture-ids picture-ids.csv --out FOLDER\n"
    "        writes \"Constellation Art.ssd\" with its pictures (.qtr) and their credits\n"
    "        from the western constellation art of stellarium-data, placed by its\n"
    "        anchor stars, and the label points of kstars-data\n"
    "  ngcic --icons OVData.qtr --out FOLDER\n"
    "        writes \"NGC and IC Objects.ssd\", a custom catalogue of the NGC and IC\n"
    "        objects of OpenNGC (kstars-data), with its legend drawn from the print\n"
    "        icons of the program's resource file in its companion\n"
    "  planet-pictures --table planet-pictures.json --bodies solar-bodies.json --picture-ids picture-ids.csv\n"
    "                  --out FOLDER\n"
    "        writes Planets.ssd.qtr, the planet data file's pictures: the bodies' maps,\n"
    "        the rings, the comet tail and the small-body picture, from the table's\n"
    "        packaged textures\n"
    "  cities --table cities.csv --out FOLDER\n"
    "        writes the city table 'FROM' 10300 (city-table.bin) and its resource\n"
    "        source (cities.json) from the selection, the city database of\n"
    "        kstars-data and the zone files of tzdata\n"
    "  --root DIR   where the Debian packages' files are installed (default /)\n";

// The value after an option; empty when the option is missing.
std::string OptionValue(const std::vector<std::string>& arguments, const char* option)
{
    // The loop stops one short of the end, so an option that is the last word has no value and
    // counts as missing. When an option is given twice the first one wins: "--out a --out b" gives
    // "a".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option) {
            return arguments[i + 1];
        }
    }
    return {};
}

// The values of the options, in their order; none, after the usage went to
// stderr, when one of them is missing.
template <std::size_t N>
std::optional<std::array<std::string, N>> RequiredOptions(const std::vector<std::string>& arguments,
                                                          const char* const (&options)[N])
{
    // N is deduced from the braced list at the call, and the caller's structured binding must name
    // exactly as many values. The strings are copies, so the result does not depend on the
    // argument list.
    std::array<std::string, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = OptionValue(arguments, options[i]);
        // An option given with an empty value is treated like a missing one. The return at the
        // first gap keeps the usage from being printed more than once.
        if (values[i].empty()) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    return values;
}

// Looks at every word, whatever its position, so a flag may stand before or after the options.
bool HasFlag(const std::vector<std::string>& arguments, const char* flag)
{
    for (const std::string& argument : arguments) {
        if (argument == flag) {
            return true;
        }
    }
    return false;
}

int RunCells(const std::vector<std::string>& arguments)
{
    // Does not go through RequiredOptions because the name may be left out: a missing --name
    // reaches WriteCellTable as an empty string, while the other four are required.
    CellTableRequest request;
    request.kind = OptionValue(arguments, "--kind");
    request.name = OptionValue(arguments, "--name");
    request.layout = OptionValue(arguments, "--layout");
    request.input = OptionValue(arguments, "--in");
    request.output = OptionValue(arguments, "--out");
    if (request.kind.empty() || request.layout.empty() || request.input.empty() || request.output.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // Kind and layout are handed on as the text that was typed; nothing here checks what they say.
    WriteCellTable(request);
    return 0;
}

int RunDump(const std::vector<std::string>& arguments)
{
    // The file is taken by position and has to follow the subcommand directly, as in "dump
    // Stars.ssd --cells". This relies on main having removed --root and its folder from the front.
    if (arguments.size() < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // The whole text is built before any of it is printed, so an exception from DumpCatalogue
    // leaves stdout empty and goes to main's handler.
    const std::string text = DumpCatalogue(arguments[1], HasFlag(arguments, "--cells"));
    std::fputs(text.c_str(), stdout);
    return 0;
}

int RunSounds(const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--in", "--out"});
    if (!options) {
        return kExitUsage;
    }
    // The names refer to the strings inside the optional, which therefore has to stay alive until
    // the work is done. They follow the order of the option list above, not the order on the
    // command line.
    const auto& [input, output] = *options;
    WriteSoundSet(input, output);
    return 0;
}

// Serves two subcommands that take the same options. The flag chooses between them, and with it
// the meaning of the output: a CSV file for the region table, a folder for the catalogues.
int RunStars(const std::filesystem::path& root, const std::vector<std::string>& arguments, bool regionTable)
{
    const auto options = RequiredOptions(arguments, {"--texts", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [texts, output] = *options;
    if (regionTable) {
        BuildGSCRegionTable(root, texts, output);
    } else {
        BuildStarCatalogues(root, texts, output);
    }
    return 0;
}

int RunMilkyWay(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--out"});
    if (!options) {
        return kExitUsage;
    }
    // The brackets are needed even for one value, since the optional holds an array of one string
    // and not the string itself.
    const auto& [output] = *options;
    BuildMilkyWayFiles(root, output);
    return 0;
}

int RunNgcIc(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--icons", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [icons, output] = *options;
    const NgcIcCatalogue catalogue = ReadNgcIcCatalogue(root);
    // The legend is an argument of the call, so it is drawn before WriteNgcIcCatalogue starts. If
    // the drawing throws, the writer is never entered.
    WriteNgcIcCatalogue(catalogue, DrawNgcIcLegend(catalogue.header, catalogue.symbols, icons), output);
    // The sizes of the containers are printed with %zu and the two counters with %d; a change of a
    // field's type has to be followed in the format, which printf cannot convert.
    std::printf("ngcic: %zu objects, %d named in their first field, %d without a magnitude, %zu symbols in the "
                "legend\n",
                catalogue.objects.size(), catalogue.named, catalogue.withoutMagnitude, catalogue.symbols.size());
    return 0;
}

int RunMessier(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--picture-ids", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [pictureIds, output] = *options;
    const MessierBuildReport report = BuildMessierData(root, pictureIds, output);
    // %ju reads a std::uintmax_t, so the byte count has to keep that width or be cast here. The
    // disagreement is printed together with the number of the object that it belongs to.
    std::printf("messier: %d objects, %d photographs, largest position disagreement %.2f arcmin (M%d), "
                "companion %ju bytes\n",
                report.objects, report.photographs, report.largestDisagreement, report.largestDisagreementObject,
                report.companionBytes);
    return 0;
}

int RunConstellations(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--tables", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [tables, output] = *options;
    const ConstellationBuildReport report = BuildConstellationResources(root, tables, output);
    std::printf("constellations: %zu boundary vertices, %zu Tav segments, %zu astronomical segments\n",
                report.ringVertices, report.tavSegments, report.astroSegments);
    // The index is the number of candidates less one: element 0 counts the cells with a single
    // candidate and element 3 those with four.
    std::printf("cells with 1, 2, 3 and 4 candidates: %zu, %zu, %zu, %zu\n", report.cellsByCandidates[0],
                report.cellsByCandidates[1], report.cellsByCandidates[2], report.cellsByCandidates[3]);
    // These positions are in B1875.0, the equinox of the boundary table, so they cannot be
    // compared number by number with the J2000 label points of the source file. A moved label is
    // only reported and does not change the exit code.
    for (const ConstellationBuildReport::ReplacedLabel& label : report.replacedLabels) {
        std::printf("label point of constellation %zu moved inside it, to B1875 RA %.2f deg, Dec %.2f deg\n",
                    label.constellation, label.rightAscension, label.declination);
    }
    return 0;
}

int RunConstellationArt(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--table", "--picture-ids", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [table, pictureIds, output] = *options;
    const ConstellationArtReport report = BuildConstellationArt(root, table, pictureIds, output);
    std::string without;
    for (const std::string& key : report.withoutPicture) {
        // The blank goes in front of every key but the first, so keys A, B and C give "A B C" with
        // none left over at the end. With no key missing the string stays empty and the report
        // shows "()".
        without += (without.empty() ? "" : " ") + key;
    }
    // The pointers from c_str() last only as long as their strings, which is why the joined text
    // is a local variable that outlives the call. Areas without a picture are listed here but
    // still end in exit code 0.
    std::printf("constellation-art: %d pictures, %zu without (%s), centre farthest from its label %.1f deg (%s), "
                "companion %ju bytes\n",
                report.pictures, report.withoutPicture.size(), without.c_str(), report.largestCentreOffset,
                report.largestCentreOffsetName.c_str(), report.companionBytes);
    return 0;
}

int RunPlanetPictures(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--table", "--bodies", "--picture-ids", "--out"});
    if (!options) {
        return kExitUsage;
    }
    // All four values are strings, so two of them swapped here or in the call below would still
    // compile. The option list, these names and the arguments have to be changed together.
    const auto& [table, bodies, pictureIds, output] = *options;
    const PlanetPicturesReport report = BuildPlanetPictures(root, table, bodies, pictureIds, output);
    std::printf("planet-pictures: %d pictures, companion %ju bytes\n", report.pictures, report.companionBytes);
    return 0;
}

int RunScenery(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--table", "--picture-ids", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [table, pictureIds, output] = *options;
    const SceneryBuildReport report = BuildScenerySets(root, table, pictureIds, output);
    for (const SceneryBuildReport::Set& set : report.sets) {
        // References into the set save copying the colours; they are valid for this pass of the
        // loop, as the report outlives it.
        const auto& day = set.colours.daylight;
        const auto& down = set.colours.sunDown;
        // printf takes the channels as %u, and the braces turn each into an unsigned int while
        // refusing, at compile time, any type whose values might not fit.
        std::printf("scenery: %s id %d, daylight %u %u %u, sun down %u %u %u, %d pictures, %ju bytes\n",
                    set.file.c_str(), set.id, unsigned {day[0]}, unsigned {day[1]}, unsigned {day[2]},
                    unsigned {down[0]}, unsigned {down[1]}, unsigned {down[2]}, set.pictures, set.bytes);
    }
    return 0;
}

int RunCities(const std::filesystem::path& root, const std::vector<std::string>& arguments)
{
    const auto options = RequiredOptions(arguments, {"--table", "--out"});
    if (!options) {
        return kExitUsage;
    }
    const auto& [table, output] = *options;
    const CityTableBuild build = BuildCityResources(root, table, output);
    std::printf("cities: %zu places, %zu records\n", build.places, build.records.size());
    // The names and the counts are matched by index alone, so kCityRegions needs an entry for each
    // element of placesByRegion, in the same order.
    for (std::size_t region = 0; region < build.placesByRegion.size(); ++region) {
        std::printf("  %s: %zu places\n", kCityRegions[region], build.placesByRegion[region]);
    }
    // Differences between zones are notes for the reader of the output; the command still
    // succeeds.
    for (const std::string& difference : build.zoneDifferences) {
        std::printf("zone differs: %s\n", difference.c_str());
    }
    return 0;
}

} // namespace

// Handles the help request first, then takes --root off the front, checks the folder and hands the
// remaining words to one subcommand, whose return value becomes the exit code. The order matters,
// since every Run function expects the subcommand at index 0.
int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help is found anywhere on the line and comes before all other checks, so it works with an
    // unusable root as well.
    if (arguments.empty() || HasFlag(arguments, "--help")) {
        // Usage that was asked for is a result and goes to stdout with exit code 0; usage shown
        // because nothing was typed is an error message and goes to stderr with 1.
        std::fputs(kUsage, arguments.empty() ? stderr : stdout);
        return arguments.empty() ? kExitUsage : 0;
    }
    std::filesystem::path root = "/";
    // Only recognised as the first word. A lone "--root" without a folder stays in the list,
    // matches no subcommand and ends at the usage below.
    if (arguments.size() >= 2 && arguments[0] == "--root") {
        root = arguments[1];
        // Afterwards "--root /srv dump a.ssd" reads "dump a.ssd", the form the subcommands index
        // into. The folder has to be copied out before this, as erasing moves the later words
        // down.
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // Applies to every subcommand, including cells, dump and sounds, which are not given the root.
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "orvanta-databuild: %s is not a folder\n", root.c_str());
        return kExitUsage;
    }
    try {
        // The list may be empty here although it was not at the start, because "--root DIR" alone
        // leaves nothing behind; each test therefore checks that before reading the first word.
        // Names are compared whole, so the order of the tests does not matter.
        if (!arguments.empty() && arguments[0] == "cells") {
            return RunCells(arguments);
        }
        if (!arguments.empty() && arguments[0] == "dump") {
            return RunDump(arguments);
        }
        if (!arguments.empty() && arguments[0] == "sounds") {
            return RunSounds(arguments);
        }
        if (!arguments.empty() && (arguments[0] == "stars" || arguments[0] == "gsc-regions")) {
            // The comparison tells RunStars which of the two names was typed: true means the
            // region table.
            return RunStars(root, arguments, arguments[0] == "gsc-regions");
        }
        if (!arguments.empty() && arguments[0] == "milkyway") {
            return RunMilkyWay(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "messier") {
            return RunMessier(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "constellations") {
            return RunConstellations(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "constellation-art") {
            return RunConstellationArt(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "ngcic") {
            return RunNgcIc(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "planet-pictures") {
            return RunPlanetPictures(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "scenery") {
            return RunScenery(root, arguments);
        }
        if (!arguments.empty() && arguments[0] == "cities") {
            return RunCities(root, arguments);
        }
    } catch (const std::exception& error) {
        // Faults thrown by the readers and builders end here, so their messages should already
        // name the file concerned; only the program's name is added.
        std::fprintf(stderr, "orvanta-databuild: %s\n", error.what());
        return kExitFailed;
    }
    // Reached when no subcommand matched, either because the word is unknown or because nothing
    // followed the root folder.
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
