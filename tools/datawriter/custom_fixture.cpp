/*
 * Builds a fixed set of eight objects and a matching header, and passes them through
 * MakeCustomCatalogueWriter to get a catalogue for tests. CustomFixtureWriter takes the header
 * from its caller, so a test can start from CustomFixtureHeader, change it and keep the same
 * objects, layout and pictures.
 */
#include "tools/datawriter/custom_fixture.h"


#include "astro/core/constants.h"
#include "tools/datawriter/fixture_picture.h"

namespace datawriter {
namespace {

constexpr std::int16_t kCustomFixturePictureId = 17009;
constexpr std::int16_t kCustomFixtureLegendId = 16000;

// Takes the angles in degrees and stores them in radians, as CustomObjectInput expects.
CustomObjectInput FixtureObject(double rightAscension, double declination, std::int16_t magnitude,
                                std::int32_t number, std::uint8_t category, std::int8_t symbol, std::string entry)
{
    CustomObjectInput object;
    object.rightAscension = rightAscension * kRadiansPerDegree;
    object.declination = declination * kRadiansPerDegree;
    object.magnitude = magnitude;
    object.number = number;
    object.category = category;
    object.symbol = symbol;
    object.nameEntry = std::move(entry);
    return object;
}

} // namespace

CatalogueLayout CustomFiveDegreeLayout()
{
    // Steps of 5 degrees divide 180 degrees into 36 and 360 degrees into 72, hence the first two
    // values.
    return CatalogueLayout{36, 72, 2, 8, 18};
}

CustomCatalogueHeader CustomFixtureHeader()
{
    CustomCatalogueHeader header;
    header.name = "Test Objects";
    header.layerId = kCustomFixtureLayerId;
    header.layerSubId = kCustomFixtureLayerId;
    header.defaultMagnitude = 1400;
    header.prefixes[0] = "M ";
    header.prefixes[1] = "NGC ";
    header.fieldTitles[0] = "Type";
    header.fieldTitles[1] = "URL";
    header.fieldTitles[2] = "Other names";
    SetDeepSkySymbols(header);
    // SetDeepSkySymbols fills names 0 to 8 only, so this one stands beside them; the sixth object
    // uses symbol 9.
    header.symbolNames[9] = "Pictured nebula";
    return header;
}

std::vector<CustomObjectInput> CustomFixtureObjects()
{
    // The order of the list sets the name-table offsets: the first entry has 61 characters and
    // takes 8 + 61 bytes, so "Faint Patch" starts at 69. Categories 0 and 1 select the prefixes "M
    // " and "NGC ".
    return {
        FixtureObject(10.6848, 41.2690, 340, 31, 0, 1,
                      "Andromeda Galaxy\tGalaxy\thttps://example.org/andromeda\tNGC 224"),
        FixtureObject(12.0, 40.0, 344, 224, 1, 1, ""),
        FixtureObject(14.0, 42.0, 900, kNoCustomField, 1, 7, ""),
        FixtureObject(8.0, 43.0, kNoCustomMagnitude, 7000, 1, 3, "Faint Patch\tNebula"),
        FixtureObject(9.0, 39.0, 600, 7001, 1, 8, "Test Star\tStar"),
        FixtureObject(13.0, 44.0, 700, 7002, 1, 9, "Picture Object\tNebula"),
        FixtureObject(11.0, 38.0, 1000, 891, 1, 0, "Twin One\tGalaxy"),
        FixtureObject(11.5, 38.5, 1100, 891, 1, 0, "Twin Two\tGalaxy"),
    };
}

CatalogueFileWriter CustomFixtureWriter(const CustomCatalogueHeader& header, bool withLegend)
{
    CatalogueFileWriter writer = MakeCustomCatalogueWriter(header, CustomFiveDegreeLayout(), CustomFixtureObjects());
    writer.AttachPicture(FixtureCompanionPicture(kCustomFixturePictureId, 6, 4, 128));
    if (withLegend) {
        writer.AttachPicture(FixtureCompanionPicture(kCustomFixtureLegendId, 40, 20, 64));
    }
    return writer;
}

void WriteCustomFixture(const std::filesystem::path& path, bool withLegend)
{
    CustomFixtureWriter(CustomFixtureHeader(), withLegend).WriteTo(path);
}

} // namespace datawriter
