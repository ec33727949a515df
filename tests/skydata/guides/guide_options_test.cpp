/*
 * Checks the option sets of four sky guides (local, equatorial, ecliptic and galactic): defaults,
 * stored records, colour pairs and menu commands. Shared behaviour runs over a table of cases that
 * builds each set through a function, so one loop covers the four types, while single traits use
 * one concrete set. Sets are moved off their defaults, put through a reset, a copy or a stream,
 * and then compared as plain values. Command tests ask the same sets against a fake sky state and
 * a recorder of actions. Streams are rewound by hand between writing and reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/space_location.h"
#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "graphics/drawing_utilities.h"
#include "platform/error_codes.h"
#include "platform/widget_application.h"
#include "skydata/guides/guide_options.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "tests/skydata/option_record.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// An observer standing on a body, as far as the kind tells.
class GuideStandingLocation : public TSpaceLocation {
public:
    explicit GuideStandingLocation(TSkyStateInterface* owner) : TSpaceLocation(owner) { kind_ = 1; }
};

// The choices of a guide as one comparable value. The shown flag, the labels flag and the two
// chart colours are left out, so a test that depends on those checks them separately.
struct GuideMarks {
    bool grid;
    bool equator;
    bool meridian;
    bool poles;
    std::uint8_t spacing;
    bool numbers;
    bool plane;
    TRGBColour gridColour;
    TRGBColour emphasisColour;
    bool lessDetail;

    friend bool operator==(const GuideMarks&, const GuideMarks&) = default;
};

GuideMarks MarksOf(const TGuideOptions& set)
{
    // The values go in by position and several neighbours are bools, so a swapped pair would still
    // compile and compare the wrong things. Keep this order in step with the members of
    // GuideMarks.
    return {set.grid,   set.equator,    set.meridian,       set.poles,          set.spacing,
            set.numbers, set.plane, set.gridColour, set.emphasisColour, set.lessDetailWhileScrolling};
}

// One guide's set: how to make it, what it is called and what its defaults
// are.
struct GuideCase {
    const char* what;
    std::function<std::unique_ptr<TGuideOptions>()> make;
    std::function<std::unique_ptr<TGuideOptions>(const TOptionSet&, std::int32_t)> readBack;
    platform::FourCC tag;
    std::int32_t layerId;
    std::string name;
    std::int16_t poleHelp;
    std::int16_t equatorHelp;
    std::int16_t layout;
    std::int32_t command;
    GuideMarks defaults;
};

// The two lambdas fix the type Set at compile time, which lets a run-time loop make and read back
// each concrete guide. The tag and layer id come from the class constants, while the caller writes
// the other expectations out as literals.
template <typename Set>
GuideCase MakeGuideCase(const char* what, std::string name, std::int16_t poleHelp, std::int16_t equatorHelp,
                        std::int16_t layout, std::int32_t command, GuideMarks defaults)
{
    return {what,
            [] { return std::make_unique<Set>(); },
            [](const TOptionSet& set, std::int32_t version) { return ReadBackRecord<Set>(set, version); },
            Set::kClassId,
            Set::kLayerId,
            std::move(name),
            poleHelp,
            equatorHelp,
            layout,
            command,
            defaults};
}

// The defaults follow the member order of GuideMarks. The ecliptic row {false, true, false, false,
// 1, ...} thus means no grid, the equator on, no meridian, no poles and spacing 1.
std::vector<GuideCase> GuideCases()
{
    return {
        MakeGuideCase<TLocalGuideOptions>("local", "Local Guides", 3, 4, 1109, 6001,
                                          {true, false, true, false, 2, false, false, {0x4444, 0x4444, 0x4444},
                                           {0x8888, 0x8888, 0x8888}, false}),
        MakeGuideCase<TEquatorialGuideOptions>("equatorial", "Equatorial Guides", 7, 8, 1110, 6002,
                                               {true, false, false, true, 1, false, false, {0x5555, 0, 0},
                                                {0x9999, 0, 0}, false}),
        MakeGuideCase<TEclipticGuideOptions>("ecliptic", "Ecliptic Guides", 1, 2, 1112, 6003,
                                             {false, true, false, false, 1, false, false, {0, 0x6000, 0},
                                              {0, 0xBBBB, 0}, false}),
        MakeGuideCase<TGalacticGuideOptions>("galactic", "Galactic Guides", 5, 6, 1111, 6004,
                                             {true, false, false, false, 1, false, false, {0, 0, 0x9999},
                                              {0, 0, 0xDDDD}, true}),
    };
}

// What Reset leaves in a guide, whatever its own defaults. The switches and the spacing equal the
// local guide's defaults; only the two greys differ, 0x2222 and 0x2EDF against 0x4444 and 0x8888.
constexpr GuideMarks kResetMarks {true,  false, true, false, 2, false, false, {0x2222, 0x2222, 0x2222},
                                  {0x2EDF, 0x2EDF, 0x2EDF}, false};

// Every field changed from the defaults of every guide.
void ChangeEveryField(TGuideOptions& set)
{
    set.Show();
    set.grid = false;
    set.equator = true;
    set.meridian = false;
    set.poles = true;
    set.spacing = kGuideSpacingExtraFine;
    set.numbers = true;
    set.plane = true;
    set.gridColour = {0x1234, 0x5678, 0x9ABC};
    set.emphasisColour = {0xFEDC, 0xBA98, 0x7654};
    set.lessDetailWhileScrolling = true;
    // The colours above were assigned straight to the fields, which leaves the chart copies as
    // they were. Deriving them here brings both pairs into step before a test uses the set.
    set.DeriveChartColours();
}

// Both expectations go through InvertColourValue, so they check the relation between the pairs and
// not the inversion itself.
void ExpectChartColoursInverted(const TGuideOptions& set)
{
    EXPECT_EQ(set.chartGridColour, InvertColourValue(set.gridColour));
    EXPECT_EQ(set.chartEmphasisColour, InvertColourValue(set.emphasisColour));
}

class GuideOptions : public ::testing::Test {
protected:
    GuideOptions() { platform::EnsureWidgetApplication(); }

    ProgramResources resources_;
    FakeTogglerPalette toggler_;
};

TEST_F(GuideOptions, EachGuideHasItsIdentityDefaultsAndTheSharedReset)
{
    for (const GuideCase& guide : GuideCases()) {
        SCOPED_TRACE(guide.what);
        const auto set = guide.make();
        EXPECT_EQ(set->tag, guide.tag);
        EXPECT_EQ(set->id, guide.layerId);
        EXPECT_EQ(set->group, kGuidesOptionGroup);
        LPascalString255 name;
        set->GetName(name);
        EXPECT_EQ(std::string(name.Text()), guide.name);
        EXPECT_EQ(set->poleHelpItem, guide.poleHelp);
        EXPECT_EQ(set->equatorHelpItem, guide.equatorHelp);
        EXPECT_EQ(set->panelLayout, guide.layout);

        // On a freshly made set, a SetDefaults that did nothing might still pass. The change also
        // shows the guide, so a false shown flag afterwards is the work of SetDefaults, and of
        // Reset further down.
        ChangeEveryField(*set);
        set->SetDefaults();
        EXPECT_EQ(MarksOf(*set), guide.defaults);
        EXPECT_FALSE(set->shown);
        ExpectChartColoursInverted(*set);

        ChangeEveryField(*set);
        set->Reset();
        EXPECT_EQ(MarksOf(*set), kResetMarks);
        EXPECT_FALSE(set->shown);
        ExpectChartColoursInverted(*set);
    }
}

TEST_F(GuideOptions, RecordsBelowVersionThreeCarryAThirdColourThatReadingSkips)
{
    for (const GuideCase& guide : GuideCases()) {
        SCOPED_TRACE(guide.what);
        const auto set = guide.make();
        ChangeEveryField(*set);
        // Chart colours that reading must make again from the stored ones.
        set->chartGridColour = set->chartEmphasisColour = {1, 2, 3};
        // Version 2 is the last with the third colour and version 3 the first without it; the
        // current version covers the format written now.
        for (const std::int32_t version : {2, 3, kCurrentStreamVersion}) {
            SCOPED_TRACE(version);
            const auto read = guide.readBack(*set, version);
            EXPECT_EQ(MarksOf(*read), MarksOf(*set));
            ExpectChartColoursInverted(*read);
            EXPECT_EQ(read->panelLayout, guide.layout) << "the constructors set what is not stored";
        }
        LHandleStream two;
        LHandleStream three;
        set->Write(two, 2);
        set->Write(three, 3);
        // A plain set's record of the same version is subtracted, so only the bytes a guide adds
        // are counted. At six bytes a colour, version 2 adds 7 + 3 * 6 = 25 bytes and version 3
        // adds 7 + 2 * 6 = 19.
        TOptionSet base;
        LHandleStream baseTwo;
        LHandleStream baseThree;
        base.Write(baseTwo, 2);
        base.Write(baseThree, 3);
        EXPECT_EQ(two.GetLength() - baseTwo.GetLength(), 7 + 18) << "seven bytes and three colours";
        EXPECT_EQ(three.GetLength() - baseThree.GetLength(), 7 + 12) << "seven bytes and two colours";
    }
}

TEST_F(GuideOptions, ASpacingAboveExtraFineIsRefused)
{
    TEquatorialGuideOptions set;
    set.SetDefaults();
    LHandleStream stream;
    set.Write(stream, kCurrentStreamVersion);
    // The spacing is the byte before the two colours at the end.
    stream.SetMarker(stream.GetLength() - 12 - 1, platform::PositionMode::FromStart);
    // Only this byte is replaced and the rest of the record stays as the set wrote it, so the
    // refusal is due to the value 4.
    stream.WriteInt8(4);
    // The first four bytes hold the class tag, which the constructor taking a stream expects to
    // have been read already.
    stream.SetMarker(4, platform::PositionMode::FromStart);
    EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeAssertion),
              CodeOf([&] { TEquatorialGuideOptions read(stream); }));
}

TEST_F(GuideOptions, CopyFromTakesEveryGuideFieldWithTheChartColours)
{
    TEclipticGuideOptions source;
    ChangeEveryField(source);
    // Puts the chart colour out of step with gridColour after ChangeEveryField had derived it. A
    // CopyFrom that derived the chart colours again would lose this value.
    source.chartGridColour = {7, 8, 9};
    TEclipticGuideOptions copy;
    copy.SetDefaults();
    copy.CopyFrom(source);
    EXPECT_EQ(MarksOf(copy), MarksOf(source));
    EXPECT_EQ(copy.chartGridColour, source.chartGridColour) << "copied as it is, not derived";
    EXPECT_EQ(copy.chartEmphasisColour, source.chartEmphasisColour);
    EXPECT_TRUE(copy.shown);
}

TEST_F(GuideOptions, ColourChangesKeepTheNormalAndChartCopiesInStep)
{
    TGalacticGuideOptions set;
    const TRGBColour picked {0x2000, 0x4000, 0x8000};
    // The second argument tells which copy the picked colour is for. With false it becomes the
    // normal colour and the chart copy its inverse; with true the two change places.
    set.SetGridColour(picked, false);
    EXPECT_EQ(set.gridColour, picked);
    EXPECT_EQ(set.chartGridColour, InvertColourValue(picked));
    set.SetEmphasisColour(picked, true);
    EXPECT_EQ(set.chartEmphasisColour, picked);
    EXPECT_EQ(set.emphasisColour, InvertColourValue(picked));
}

TEST_F(GuideOptions, OnlyDrawnPartsCountAsVisible)
{
    TEquatorialGuideOptions set;
    set.SetDefaults();
    set.grid = set.equator = set.meridian = set.poles = set.plane = false;
    set.numbers = true;
    set.spacing = kGuideSpacingExtraFine;
    EXPECT_FALSE(set.HasVisibleParts());
    // Each part is switched on alone and cleared again before the next pass, so no part can pass
    // on the strength of another. Numbers stay on throughout and do not count.
    for (bool TGuideOptions::*part : {&TGuideOptions::grid, &TGuideOptions::equator, &TGuideOptions::meridian,
                                      &TGuideOptions::poles, &TGuideOptions::plane}) {
        set.*part = true;
        EXPECT_TRUE(set.HasVisibleParts());
        set.*part = false;
    }
}

// A guide's command against a sky state with a recording action maker.
class GuideCommand : public GuideOptions {
protected:
    // The results are preset because FindCommandStatus gets them by reference. As enabled_ starts
    // true and mark_ starts at 0, a disabled command or a check mark seen by a test comes from
    // this call and not from an earlier one.
    void Status(TGuideOptions& set, std::int32_t command, TSkyStateLayersInterface* state)
    {
        LPascalString255 text;
        enabled_ = true;
        usesMark_ = false;
        mark_ = 0;
        set.FindCommandStatus(command, state, enabled_, usesMark_, mark_, text);
    }

    FakeLayerActions actions_;
    FakeSkyState state_;
    bool enabled_ = false;
    bool usesMark_ = false;
    std::uint16_t mark_ = 0;
};

TEST_F(GuideCommand, EachGuideAnswersItsOwnCommandOnlyWhileSomethingIsDrawn)
{
    // With a sky present, the local guide is enabled only for an observer on a surface, so the
    // whole table runs with such a location.
    state_.SetLocation(std::make_unique<GuideStandingLocation>(&state_));
    for (const GuideCase& guide : GuideCases()) {
        SCOPED_TRACE(guide.what);
        const auto set = guide.make();
        set->SetDefaults();
        set->Show();
        Status(*set, guide.command, &state_);
        EXPECT_TRUE(enabled_ && usesMark_);
        EXPECT_EQ(mark_, LWindow::kCheckMark);
        set->Hide();
        Status(*set, guide.command, &state_);
        EXPECT_TRUE(enabled_);
        EXPECT_EQ(mark_, 0);
        // A hidden guide stays enabled because the command can still show it. Once the five drawn
        // parts are off there is nothing to show, and the command is disabled.
        set->grid = set->equator = set->meridian = set->poles = set->plane = false;
        set->numbers = true;
        Status(*set, guide.command, &state_);
        EXPECT_FALSE(enabled_) << "numbers alone draw nothing";

        // Picks another guide's command: 6002 for the local guide, 6001 for the rest. ObeyCommand
        // has to return false for it, and likewise for 5001, which belongs to none of the four.
        const std::int32_t other = guide.command == 6001 ? 6002 : 6001;
        Status(*set, other, &state_);
        EXPECT_FALSE(enabled_);
        EXPECT_FALSE(set->ObeyCommand(other, &state_));
        EXPECT_FALSE(set->ObeyCommand(5001, nullptr));
    }
}

TEST_F(GuideCommand, TheCommandPostsAnUndoableShowOrHideOrTogglesWithoutASky)
{
    TEquatorialGuideOptions set;
    set.SetDefaults();
    // The defaults leave the guide hidden, so the first command shows it and the second hides it.
    // The recorder then holds 30 for the show and 31 for the hide, in that order.
    EXPECT_TRUE(set.ObeyCommand(kEquatorialGuidesCommand, &state_));
    EXPECT_TRUE(set.shown);
    EXPECT_TRUE(state_.changed);
    EXPECT_TRUE(set.ObeyCommand(kEquatorialGuidesCommand, &state_));
    EXPECT_FALSE(set.shown);
    EXPECT_EQ(actions_.made, (std::vector<FakeLayerActions::Made>{{11000, 30}, {11000, 31}}));

    // With no state to post to, the flag flips directly from hidden to shown and the recorder
    // keeps its two entries.
    EXPECT_TRUE(set.ObeyCommand(kEquatorialGuidesCommand, nullptr));
    EXPECT_TRUE(set.shown);
    EXPECT_EQ(actions_.made.size(), 2U) << "no action without a sky";
}

TEST_F(GuideCommand, ShiftTogglesTheLabelsOfAShownGuideWithoutAnUndoAction)
{
    TGalacticGuideOptions set;
    set.SetDefaults();
    set.Show();
    {
        // The key counts as held while this object lives, so the inner block limits it to the one
        // command.
        HeldShiftKey shift;
        EXPECT_TRUE(set.ObeyCommand(kGalacticGuidesCommand, &state_));
    }
    EXPECT_TRUE(set.labelsShown);
    EXPECT_TRUE(set.shown);
    EXPECT_TRUE(actions_.made.empty());
}

TEST_F(GuideCommand, LocalGuidesNeedAnObserverOnASurface)
{
    TLocalGuideOptions set;
    set.SetDefaults();
    Status(set, kLocalGuidesCommand, nullptr);
    EXPECT_TRUE(enabled_) << "enabled without a sky";
    Status(set, kLocalGuidesCommand, &state_);
    EXPECT_FALSE(enabled_) << "an observer in space";
    state_.SetLocation(std::make_unique<GuideStandingLocation>(&state_));
    Status(set, kLocalGuidesCommand, &state_);
    EXPECT_TRUE(enabled_);
}

// The four guide sets in lists of every version read back whole. When
// ORVANTA_OPTION_LIST_SEEDS names a folder, each list is also stored there,
// behind its version byte, as a seed of the list reader's fuzz harness
// (fuzz/make_seeds.sh).
TEST_F(GuideOptions, ListsOfTheFourGuidesReadBackWholeInEveryVersion)
{
    RegisterSkyDataClasses();
    TLocalGuideOptions local;
    TEquatorialGuideOptions equatorial;
    TEclipticGuideOptions ecliptic;
    TGalacticGuideOptions galactic;
    const std::vector<TOptionSet*> written {&local, &equatorial, &ecliptic, &galactic};
    for (TOptionSet* set : written) {
        auto& guide = static_cast<TGuideOptions&>(*set);
        guide.SetDefaults();
        ChangeEveryField(guide);
        // ChangeEveryField gives the four sets equal marks, so the spacing is what can tell their
        // records apart. The remainder stays within 0 to 3, below the value 4 that reading
        // refuses.
        guide.spacing = static_cast<std::uint8_t>(guide.id % 4);
    }
    const char* seedFolder = std::getenv("ORVANTA_OPTION_LIST_SEEDS");
    // Versions 1 and 2 carry the longer record with a third colour, 3 and later the shorter one,
    // so both layouts pass through the list code.
    for (const std::int32_t version : {1, 2, 3, 8, kCurrentStreamVersion}) {
        SCOPED_TRACE(version);
        LHandleStream stream;
        WriteOptionSetList(written, stream, version);
        stream.SetMarker(0, platform::PositionMode::FromStart);
        TLocalGuideOptions readLocal;
        TEquatorialGuideOptions readEquatorial;
        TEclipticGuideOptions readEcliptic;
        TGalacticGuideOptions readGalactic;
        // Reading fills these existing sets in place. They stand in the same order as the written
        // ones, which lets the index pair them below.
        const std::vector<TOptionSet*> resident {&readLocal, &readEquatorial, &readEcliptic, &readGalactic};
        for (TOptionSet* set : resident) {
            set->SetDefaults();
        }
        ReadOptionSetList(resident, stream, version);
        // A marker at the very end shows that the records were consumed to the last byte; a
        // misjudged length in one would shift those after it.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        for (std::size_t index = 0; index < written.size(); ++index) {
            EXPECT_EQ(MarksOf(static_cast<const TGuideOptions&>(*resident.at(index))),
                      MarksOf(static_cast<const TGuideOptions&>(*written.at(index))))
                << index;
        }
        if (seedFolder != nullptr) {
            std::ofstream seed(std::string(seedFolder) + "/guides-version-" + std::to_string(version),
                               std::ios::binary);
            // The version byte is stored one lower than the version: 1 becomes 0 and 8 becomes 7.
            seed.put(static_cast<char>(version - 1));
            stream.SetMarker(0, platform::PositionMode::FromStart);
            std::vector<char> bytes(static_cast<std::size_t>(stream.GetLength()));
            stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            seed.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
}

// A set of another layer whose tag differs from the equatorial guides' only
// in the case of one letter.
class LowerCaseTagSet : public TOptionSet {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("CsOp");

    // Both constructors set the tag because a written record starts with it and the registry
    // chooses the creator by it.
    LowerCaseTagSet() { tag = kClassId; }
    explicit LowerCaseTagSet(LStream& stream) : TOptionSet(stream) { tag = kClassId; }
};

TEST_F(GuideOptions, TheRegistryTellsTagsApartOnTheirExactCodes)
{
    RegisterSkyDataClasses();
    RegisterClassCreator(LowerCaseTagSet::kClassId, CreateFromStream<LowerCaseTagSet>,
                         ERegisteredKind::kPersistentRecord);
    TEquatorialGuideOptions guide;
    guide.SetDefaults();
    guide.spacing = kGuideSpacingCoarse;
    LowerCaseTagSet other;
    other.SetDefaults();
    for (const TOptionSet* written : std::initializer_list<const TOptionSet*> {&guide, &other}) {
        LHandleStream stream;
        written->Write(stream, kCurrentStreamVersion);
        stream.SetMarker(0, platform::PositionMode::FromStart);
        const auto tag = static_cast<platform::FourCC>(stream.ReadInt32());
        std::unique_ptr<LRegistrable> read(CreatePersistentObjectByClassID(tag, stream));
        const auto* set = dynamic_cast<const TOptionSet*>(read.get());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->tag, written->tag);
        // Both sides are true for the guide and false for the other set. A registry that ignored
        // letter case would hand one of the two records to the wrong creator.
        EXPECT_EQ(dynamic_cast<const TEquatorialGuideOptions*>(set) != nullptr, written == &guide);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    }
    // The program's own creators take their codes back for the tests after.
    RegisterSkyDataClasses();
}

} // namespace
