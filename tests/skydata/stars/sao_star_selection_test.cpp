/*
 * Checks the selection object that stands for one bright star: its stream form, its identity and
 * the texts it shows. A selection joins a star record with its entry text; the helpers encode an
 * input star into a record, write a selection to bytes and read it back. The stream form depends
 * on the global stream version, which a scoped object sets and restores. Records of version 5
 * carry no entry text, so reading them looks it up through the installed layer type list. The
 * display name also draws on the options of the sky state's star layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/sky_data_classes.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

namespace {

using SAOSelectionBytes = std::vector<unsigned char>;

// Sets the stream version for the life of the object.
class SAOStreamVersion {
public:
    // The earlier version is kept in the initialiser, before the body overwrites the global.
    // Objects may be nested as long as they end in reverse order, which scopes see to.
    explicit SAOStreamVersion(std::int32_t version) : previous_(gOptionsStreamVersion)
    {
        gOptionsStreamVersion = version;
    }
    // A copy would restore the version a second time, possibly after another object had set its
    // own, so copying is ruled out.
    SAOStreamVersion(const SAOStreamVersion&) = delete;
    SAOStreamVersion& operator=(const SAOStreamVersion&) = delete;
    ~SAOStreamVersion() { gOptionsStreamVersion = previous_; }

private:
    std::int32_t previous_;
};

// Gives the bytes a selection writes under the stream version in force at the call, so the caller
// has to set the version first.
SAOSelectionBytes SAORecordOf(const TSkyObjectSelection& selection)
{
    LHandleStream stream;
    selection.Write(stream);
    SAOSelectionBytes bytes(static_cast<std::size_t>(stream.GetLength()));
    // The marker goes back to the start so that the read covers the bytes just written.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// Taking the bytes by value gives the stream a buffer of its own, and the caller's record stays as
// it was for later comparisons. The version in force has to match the one the bytes were written
// with.
std::unique_ptr<TSkyObjectSelection> SAOReadRecord(SAOSelectionBytes bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return ReadSkyObjectSelection(stream);
}

// A star's record as the data writer encodes it.
SAOStarRecord SAORecordOfStar(const datawriter::SAOStarInput& star, std::int32_t nameOffset = kNoStarValue)
{
    SAOStarRecord record;
    const std::array<std::uint8_t, 36> bytes = datawriter::EncodeSAOStarRecord(star, nameOffset);
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    return record;
}

// The declination is fixed and the right ascension has a default, so two stars made with the same
// arguments have the same direction. The identity test relies on this for stars without a number.
datawriter::SAOStarInput SAOStar(std::int32_t number, std::int16_t magnitude, double rightAscension = 1.0)
{
    datawriter::SAOStarInput star;
    star.rightAscension = rightAscension;
    star.declination = -0.3;
    star.magnitude = magnitude;
    star.saoNumber = number;
    return star;
}

// The star layer of a sky state, only as far as its options go.
class SAOOptionsLayer : public TSkyLayer {
public:
    SAOOptionsLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, const TStarOptions& starOptions)
        : TSkyLayer(state, type)
    {
        // The options are a copy owned by the layer, so the test can look at them later to see
        // whether making a name changed them.
        options = std::make_unique<TStarOptions>();
        options->CopyFrom(starOptions);
    }
    void Draw(TSkyViewLayersInterface&, TOffscreenImage&, const Rect16&, bool) override {}
};

class SAOStarSelectionTest : public ::testing::Test {
protected:
    SAOStarSelectionTest() { RegisterSkyDataClasses(); }

    // The entry text of a fixture star: proper name, Bayer letter,
    // Flamsteed number and the constellation's character.
    static std::string Entry(const std::string& proper, const std::string& bayer, const std::string& flamsteed,
                             const std::string& constellation)
    {
        // The constellation goes in as a single character, not as its abbreviation: "CMa" becomes
        // the character 99 + 14 = 113. Finding it needs the program's texts, so this may be called
        // just while the fixture's resources are loaded.
        return proper + '\t' + bayer + '\t' + flamsteed + '\t' + SAOFixtureConstellationCode(constellation);
    }

    ProgramResources resources_;
};

TEST_F(SAOStarSelectionTest, RecordsRoundTripInEveryStreamVersion)
{
    datawriter::SAOStarInput sirius = SAOStar(151881, -146);
    sirius.spectralCode = 31;
    sirius.distance = 26;
    const TSAOStarSelection star(SAORecordOfStar(sirius, 0), LPascalString255(Entry("Sirius", "a", "9", "CMa").c_str()));
    for (const std::int32_t version : {6, 20}) {
        SCOPED_TRACE(version);
        const SAOStreamVersion streamVersion(version);
        // For this star the entry is 12 characters long, so the record takes 4 + 2 + 4 + 36 + 1 +
        // 12 = 59 bytes.
        const SAOSelectionBytes bytes = SAORecordOf(star);
        // Tag, kind, layer id, the record and the entry text.
        EXPECT_EQ(4u + 2 + 4 + 36 + 1 + star.EntryText().Length(), bytes.size());
        const std::unique_ptr<TSkyObjectSelection> back = SAOReadRecord(bytes);
        const auto* read = dynamic_cast<const TSAOStarSelection*>(back.get());
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(star.Record().bytes, read->Record().bytes);
        EXPECT_EQ(star.EntryText().Text(), read->EntryText().Text());
        // The kind is compared with a plain number because it is written into the stream, where a
        // changed value would make stored records unreadable.
        EXPECT_EQ(2003, read->kind);
        EXPECT_EQ(kStarLayerId, read->layerId);
        EXPECT_TRUE(read->IsSame(star));
        // Writing the selection that was read must give the same bytes again, which would also
        // show a field that the comparisons above leave out.
        EXPECT_EQ(bytes, SAORecordOf(*read));
    }

    // Before version 6 the entry's place holds 65 zero bytes, and reading
    // such a record takes them (the text is left empty without catalogues).
    const SAOStreamVersion oldVersion(5);
    // The old layout has a fixed length: 12 bytes ahead of the star record instead of 10, then 36
    // and 65, which makes 113 whatever the length of the entry.
    const SAOSelectionBytes old = SAORecordOf(star);
    ASSERT_EQ(4u + 4 + 4 + 36 + 65, old.size());
    EXPECT_TRUE(std::all_of(old.end() - 65, old.end(), [](unsigned char b) { return b == 0; }));
    const std::unique_ptr<TSkyObjectSelection> back = SAOReadRecord(old);
    const auto* read = dynamic_cast<const TSAOStarSelection*>(back.get());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(star.Record().bytes, read->Record().bytes);
    EXPECT_EQ("", std::string(read->EntryText().Text()));
    EXPECT_EQ(old, SAORecordOf(*read));
    SAOSelectionBytes scribbled = old;
    // The place lies in the filler: 113 - 30 = 83, and the 65 bytes start at 48. Reading checks
    // that they are zero and throws on any other value found there.
    scribbled[scribbled.size() - 30] = 'x';
    EXPECT_THROW(SAOReadRecord(scribbled), platform::CodeException);

    // A record cut short anywhere is refused.
    for (const std::int32_t version : {5, 20}) {
        const SAOStreamVersion streamVersion(version);
        const SAOSelectionBytes bytes = SAORecordOf(star);
        // Steps of 7 make the cuts fall into the entry or filler, the star record and the head
        // without trying each length. At least one byte remains, since the cut stays below the
        // size.
        for (std::size_t cut = 1; cut < bytes.size(); cut += 7) {
            SCOPED_TRACE(cut);
            EXPECT_THROW(SAOReadRecord(SAOSelectionBytes(bytes.begin(), bytes.end() - static_cast<long>(cut))),
                         platform::CodeException);
        }
    }
}

// Version-5 records hold no entry text: it comes from the bright-star
// catalogue that the loader gave the star layer type.
TEST_F(SAOStarSelectionTest, OldRecordsTakeTheirEntryFromTheLoadedCatalogue)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder / "Stars.ssd";
    datawriter::MakeSAOCatalogueWriter("Fixture bright stars", kSAOFixtureLayout, ReadSAOFixtureStars()).WriteTo(file);
    TSkyLayerTypeList list;
    // Loading the file through the layer type list is what gives the star layer type its
    // catalogue, and old records are later looked up by the same way.
    list.ReadDataFile(file, nullptr, ECatalogueAccess::kMapped);
    const auto* type = dynamic_cast<const TStarLayerType*>(list.FindLayerType(kStarLayerId));
    ASSERT_NE(nullptr, type);
    ASSERT_EQ(1u, type->catalogues.size());
    auto* catalogue = dynamic_cast<TSAOCatalogue*>(type->catalogues[0].get());
    ASSERT_NE(nullptr, catalogue);
    // The search text is in capitals while the entry reads "Denebola", so the match may not depend
    // on case.
    FakeFinder finder(TFinderInterface::kAllKindsItem, "DENEBOLA");
    // The search starts from the first entry again before a star is looked for by name.
    catalogue->ResetSearch();
    const std::unique_ptr<TSkyObjectSelection> found = catalogue->FindStarByName(finder);
    const auto* denebola = dynamic_cast<const TSAOStarSelection*>(found.get());
    ASSERT_NE(nullptr, denebola);
    EXPECT_EQ(Entry("Denebola", "b", "94", "Leo"), std::string(denebola->EntryText().Text()));

    SAOSelectionBytes old;
    {
        const SAOStreamVersion version(5);
        // Writing in version 5 drops the entry text. What remains of it is the name offset inside
        // the star record, which leads back to the entry in the catalogue's name table.
        old = SAORecordOf(*denebola);
    }
    const SAOStreamVersion version(5);
    platform::Installed<TSkyLayerTypeList>::Install(&list);
    const std::unique_ptr<TSkyObjectSelection> back = SAOReadRecord(old);
    // The list is taken out again before any assertion, because a failed ASSERT leaves the test at
    // once and the global would then point to a list that no longer exists.
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    const auto* read = dynamic_cast<const TSAOStarSelection*>(back.get());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(denebola->EntryText().Text(), read->EntryText().Text());
    // A record whose offset names no entry keeps an empty text.
    SAOStarRecord unnamed = read->Record();
    // Byte 20 is the high byte of the name offset, so 0x7F makes the offset at least
    // 2,130,706,432, far past the end of the small fixture's name table. The lookup has to bear
    // this and not throw.
    unnamed.bytes[20] = 0x7F;
    platform::Installed<TSkyLayerTypeList>::Install(&list);
    const std::unique_ptr<TSkyObjectSelection> lost =
        SAOReadRecord(SAORecordOf(TSAOStarSelection(unnamed, LPascalString255())));
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    EXPECT_EQ("", std::string(dynamic_cast<const TSAOStarSelection&>(*lost).EntryText().Text()));
}

TEST_F(SAOStarSelectionTest, SameStarsByTagMagnitudeAndNumberAndWithoutNumbersByDirection)
{
    const LPascalString255 none;
    // The entry text is empty here while the first case carries "Vega", which shows that the text
    // plays no part in the comparison.
    const TSAOStarSelection vega(SAORecordOfStar(SAOStar(67174, 3)), none);
    const TSAOStarSelection unnumbered(SAORecordOfStar(SAOStar(kNoStarValue, 640, 1.0)), none);
    const struct {
        const char* what;
        TSAOStarSelection other;
        bool same;
    } cases[] = {
        {"the same star", TSAOStarSelection(SAORecordOfStar(SAOStar(67174, 3)), LPascalString255("Vega")), true},
        {"another number", TSAOStarSelection(SAORecordOfStar(SAOStar(67175, 3)), none), false},
        {"another magnitude", TSAOStarSelection(SAORecordOfStar(SAOStar(67174, 4)), none), false},
        {"without a number elsewhere", TSAOStarSelection(SAORecordOfStar(SAOStar(kNoStarValue, 640, 1.1)), none),
         false},
        {"without a number at the same place",
         TSAOStarSelection(SAORecordOfStar(SAOStar(kNoStarValue, 640, 1.0)), none), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is held against the star of its own sort: those without a number against the
        // one without, the others against Vega.
        const TSAOStarSelection& mine = c.other.Record().SAONumber() == kNoStarValue ? unnumbered : vega;
        EXPECT_EQ(c.same, mine.IsSame(c.other));
        // The comparison has to give the same answer from both sides.
        EXPECT_EQ(c.same, c.other.IsSame(mine));
    }
    // A plain point in the same direction is not the same object, yet it shares the star's
    // identity code below. Equal codes therefore do not prove two selections the same.
    EXPECT_FALSE(vega.IsSame(TSkyPointSelection(vega.Record().Direction())));
    EXPECT_EQ(TSkyPointSelection(vega.Record().Direction()).GetIdentityCode(), vega.GetIdentityCode());
}

TEST_F(SAOStarSelectionTest, NamesKindsAndInformationTexts)
{
    datawriter::SAOStarInput rigil = SAOStar(252838, -1);
    rigil.spectralCode = 52;
    TSAOStarSelection star(SAORecordOfStar(rigil, 0),
                           LPascalString255(Entry("Rigil Kentaurus", "a1", "", "Cen").c_str()));
    // The star record is the same as above and just the entry lacks the proper name, so a
    // different name can come from the entry alone.
    TSAOStarSelection bayerOnly(SAORecordOfStar(rigil, 0), LPascalString255(Entry("", "a1", "", "Cen").c_str()));
    datawriter::SAOStarInput faint = SAOStar(132000, 700);
    faint.spectralCode = 200;
    TSAOStarSelection unnamed(SAORecordOfStar(faint), LPascalString255());

    FakeSkyState plain;
    LPascalString255 text;
    star.GetName(text, plain);
    EXPECT_EQ("Rigil Kentaurus Centauri", std::string(text.Text()));
    // The selection spells the Greek letter out: the entry's "a1" becomes "Alpha1", and the
    // constellation takes its genitive.
    bayerOnly.GetName(text, plain);
    EXPECT_EQ("Alpha1 Centauri", std::string(text.Text()));
    unnamed.GetName(text, plain);
    EXPECT_EQ("SAO 132000", std::string(text.Text()));
    // Without a star layer the display name is the standard one.
    bayerOnly.GetDisplayName(text, plain);
    EXPECT_EQ("Alpha1 Centauri", std::string(text.Text()));

    // The star layer's custom format, with the constellation forced on and
    // as a genitive; when it gives nothing, the standard name.
    TStarOptions custom;
    custom.standardNames = false;
    custom.properName = false;
    custom.bayerLetter = true;
    // The constellation is switched off here on purpose, so that "Centauri" in the display name
    // can come from nothing but the forcing.
    custom.includeConstellation = false;
    FakeSkyState withLayer;
    TestLayerType starType(TestLayerType::Setup{.id = kStarLayerId, .subId = kStarLayerId});
    withLayer.AddLayer(std::make_unique<SAOOptionsLayer>(withLayer, starType, custom));
    star.GetDisplayName(text, withLayer);
    EXPECT_EQ("Alpha1 Centauri", std::string(text.Text()));
    unnamed.GetDisplayName(text, withLayer);
    EXPECT_EQ("SAO 132000", std::string(text.Text()));
    // Forcing the constellation on may not leave a trace in the layer's own options, as they also
    // decide how labels are drawn.
    EXPECT_FALSE(dynamic_cast<TStarOptions*>(withLayer.layers[0]->options.get())->includeConstellation);

    star.GetKindName(text);
    EXPECT_EQ("Class G2 (5000\x97" "6000K) star", std::string(text.Text()));
    // Spectral code 200 has no text, so the kind name leaves out the class.
    unnamed.GetKindName(text);
    EXPECT_EQ("Star", std::string(text.Text()));
    star.GetSpectralText(text);
    EXPECT_EQ("G2 (5000\x97" "6000K)", std::string(text.Text()));
    // The letter's name comes without the number that follows it: "a1" gives "Alpha", while the
    // full name above has "Alpha1". Without an entry the text is cleared.
    star.GetBayerName(text);
    EXPECT_EQ("Alpha", std::string(text.Text()));
    unnamed.GetBayerName(text);
    EXPECT_EQ("", std::string(text.Text()));
    const TSAOStarSelection deneb(SAORecordOfStar(SAOStar(49941, 125)),
                                  LPascalString255(Entry("Deneb", "a", "50", "Cyg").c_str()));
    deneb.GetFlamsteedNumber(text);
    EXPECT_EQ("50", std::string(text.Text()));
    // The record holds the magnitude in hundredths, so -1 reads as -0.01.
    EXPECT_DOUBLE_EQ(-0.01, star.GetMagnitude(plain));
    FixedVector3 direction;
    star.GetDirection(plain, direction, 0.0);
    EXPECT_EQ(star.Record().Direction(), direction);

    std::unique_ptr<TSkyObjectSelection> copy = star.Clone();
    EXPECT_TRUE(copy->IsSame(star));
    EXPECT_EQ(9500, copy->drawOrder);
}

} // namespace
