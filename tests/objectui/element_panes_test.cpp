#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QLineEdit>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "framework/controls/control.h"
#include "objectui/nasa_epoch.h"
#include "objectui/two_line_elements.h"
#include "platform/beep.h"
#include "platform/qt/native_child_qt.h"
#include "tests/objectui/element_panes_fixture.h"

namespace {

// How a case changes its field: typed into the field, or the slider's
// thumb let go at a step.
enum class PaneAction { kType, kRelease };

struct PresetText {
    std::int32_t pane;
    const char* text;
};

// "$v" in an expected call stands for the value the moved slider shows,
// "$r" for that value in radians.
struct PaneHandlerCase {
    const char* name;
    std::int32_t style;
    std::vector<PresetText> presets;  // texts shown before, told to nobody
    std::int32_t pane;
    PaneAction action;
    const char* typed;
    std::int32_t step;
    std::vector<std::string> calls;
    std::vector<bool> updates;  // empty: the record's derived values stay as they were
    int diameterRecomputes;
};

std::string ElementPaneFormatTen(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string ElementPaneCallWithValue(std::string call, double shown)
{
    for (const auto& [mark, value] : {std::pair {"$v", shown}, std::pair {"$r", shown * kRadiansPerDegree}}) {
        for (std::size_t at = call.find(mark); at != std::string::npos; at = call.find(mark)) {
            call.replace(at, 2, ElementPaneFormatTen(value));
        }
    }
    return call;
}

class ElementPaneHandlerTest : public ElementPaneFixture {};

TEST_F(ElementPaneHandlerTest, EachFieldCallsItsSettersInOrderAndAsksForItsUpdate)
{
    const std::vector<PresetText> cometTimes = {{kPericentreDistancePane, "50"}, {kPericentreTimePane, "2451700.5"}};
    const PaneHandlerCase cases[] = {
        {"comet eccentricity typed: q clamped to the editor's bounds, then the time", kElementStylePericentric,
         cometTimes, kEccentricityPane, PaneAction::kType, "0.5", 0,
         {"SetEccentricityLimited(0.5, 0.05)", "SetPerihelionDistance(40, 1, 0.04)", "SetPerihelionTime(2451700.5)"},
         {true}, 1},
        {"comet eccentricity moved keeps q", kElementStylePericentric, {}, kEccentricityPane, PaneAction::kRelease,
         nullptr, 500, {"SetEccentricityKeepingPerihelion($v, 1, 0.04)"}, {false}, 1},
        {"comet pericentre distance typed below the bounds", kElementStylePericentric, cometTimes,
         kPericentreDistancePane, PaneAction::kType, "0.01", 0,
         {"SetPerihelionDistance(0.05, 1, 0.04)", "SetPerihelionTime(2451700.5)"}, {true}, 1},
        {"comet node typed puts back the argument and the time", kElementStylePericentric,
         {{kArgumentPane, "45"}, {kPericentreTimePane, "2451700.5"}}, kNodePane, PaneAction::kType, "30", 0,
         {"SetNode(0.5235987756)", "SetArgumentOfPerihelion(0.7853981634)", "SetPerihelionTime(2451700.5)"}, {true}, 0},
        {"comet node moved", kElementStylePericentric, {}, kNodePane, PaneAction::kRelease, nullptr, 250,
         {"SetNode($r)"}, {false}, 0},
        {"comet argument", kElementStylePericentric, {}, kArgumentPane, PaneAction::kType, "90", 0,
         {"SetArgumentOfPerihelion(1.570796327)"}, {true}, 0},
        {"comet inclination", kElementStylePericentric, {}, kInclinationPane, PaneAction::kRelease, nullptr, 100,
         {"SetInclination($r)"}, {false}, 0},
        {"comet epoch puts back the time", kElementStylePericentric, cometTimes, kEpochPane, PaneAction::kType,
         "2451000.5", 0, {"SetEpochJulianDay(2451000.5)", "SetPerihelionTime(2451700.5)"}, {true}, 0},
        {"near-circular mean distance typed", kElementStyleNearCircular, {}, kMeanDistancePane, PaneAction::kType,
         "2.5", 0, {"SetSemiMajorAxis(2.5, 1, 0.05, 40)"}, {true}, 1},
        {"near-circular mean distance moved keeps the position", kElementStyleNearCircular, {}, kMeanDistancePane,
         PaneAction::kRelease, nullptr, 600, {"SetSemiMajorAxisKeepingPosition($v, 1, 0.04, 0.05, 40)"}, {false}, 1},
        {"near-circular eccentricity", kElementStyleNearCircular, {}, kEccentricityPane, PaneAction::kType, "0.25", 0,
         {"SetEccentricityLimited(0.25, 0.05)"}, {true}, 1},
        {"near-circular node typed", kElementStyleNearCircular, {}, kNodePane, PaneAction::kType, "30", 0,
         {"SetNode(0.5235987756)"}, {true}, 0},
        {"near-circular node moved keeps the argument", kElementStyleNearCircular, {}, kNodePane,
         PaneAction::kRelease, nullptr, 250, {"SetNodeKeepingArgument($r)"}, {false}, 0},
        {"near-circular argument keeps the anomaly", kElementStyleNearCircular, {}, kArgumentPane, PaneAction::kType,
         "90", 0, {"SetArgumentOfPerihelionKeepingAnomaly(1.570796327)"}, {true}, 0},
        {"near-circular mean anomaly", kElementStyleNearCircular, {}, kMeanAnomalyPane, PaneAction::kType, "180", 0,
         {"SetMeanAnomalyAtEpoch(3.141592654)"}, {true}, 0},
        {"near-circular epoch", kElementStyleNearCircular, {}, kEpochPane, PaneAction::kType, "2451000.5", 0,
         {"SetEpochJulianDay(2451000.5)"}, {true}, 0},
        {"amsat argument puts back the mean anomaly", kElementStyleAmsat, {{kMeanAnomalyPane, "30"}}, kArgumentPane,
         PaneAction::kType, "90", 0, {"SetArgumentOfPerihelion(1.570796327)", "SetMeanAnomalyAtEpoch(0.5235987756)"},
         {true}, 0},
        {"amsat mean anomaly", kElementStyleAmsat, {}, kMeanAnomalyPane, PaneAction::kType, "30", 0,
         {"SetMeanAnomalyAtEpoch(0.5235987756)"}, {true}, 0},
        {"amsat mean motion in revolutions per day", kElementStyleAmsat, {}, kMeanMotionPane, PaneAction::kType,
         "15.5", 0, {"SetMeanMotion(3557146.822, 1, 0.05, 40)"}, {true}, 1},
        {"amsat decay rate in revolutions per day squared", kElementStyleAmsat, {}, kDecayRatePane,
         PaneAction::kType, "0.0002", 0, {"SetMeanMotionRate(1676448.873)"}, {true}, 0},
        {"amsat eccentricity", kElementStyleAmsat, {}, kEccentricityPane, PaneAction::kType, "0.01", 0,
         {"SetEccentricityLimited(0.01, 0.05)"}, {true}, 1},
        {"amsat inclination", kElementStyleAmsat, {}, kInclinationPane, PaneAction::kType, "51.6", 0,
         {"SetInclination(0.900589894)"}, {true}, 0},
        {"amsat node", kElementStyleAmsat, {}, kNodePane, PaneAction::kType, "30", 0, {"SetNode(0.5235987756)"},
         {true}, 0},
        {"amsat catalogue number asks no update", kElementStyleAmsat, {}, kCatalogueNumberPane, PaneAction::kType,
         "25544", 0, {"SetCatalogueNumber(25544)"}, {}, 0},
        {"amsat element set asks no update", kElementStyleAmsat, {}, kElementSetPane, PaneAction::kType, "970", 0,
         {"SetElementSetNumber(970)"}, {}, 0},
        {"amsat revolution number asks no update", kElementStyleAmsat, {}, kRevolutionNumberPane, PaneAction::kType,
         "29264", 0, {"SetRevolutionNumber(29264)"}, {}, 0},
    };
    for (const PaneHandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecord();
        MakePane(c.style);
        for (const PresetText& preset : c.presets) {
            ShowQuietly(preset.pane, preset.text);
        }
        StaleDerivedValues();
        ASSERT_FALSE(DerivedValuesFresh());
        if (c.action == PaneAction::kType) {
            TypeInto(c.pane, c.typed);
        } else {
            Release(c.pane, c.step);
        }
        const double shown = c.action == PaneAction::kRelease ? Slider(c.pane).GetValue() : 0.0;
        std::vector<std::string> expected;
        for (const std::string& call : c.calls) {
            expected.push_back(ElementPaneCallWithValue(call, shown));
        }
        EXPECT_EQ(elements_->calls, expected);
        EXPECT_EQ(owner_.updates, c.updates);
        EXPECT_EQ(owner_.diameterRecomputes, c.diameterRecomputes);
        EXPECT_EQ(DerivedValuesFresh(), !c.updates.empty()) << "the record's derived values are refreshed";
    }
}

TEST_F(ElementPaneHandlerTest, ATextThatDoesNotYetReadAsANumberIsPassedOver)
{
    MakePane(kElementStyleNearCircular);
    for (const char* text : {"", "-", "."}) {
        TypeInto(kEpochPane, text);
    }
    EXPECT_TRUE(elements_->calls.empty());
    EXPECT_TRUE(owner_.updates.empty());
}

struct DragGateCase {
    const char* name;
    bool dynamicScrolling;
    enum { kDrag, kRelease, kType } action;
    bool sets;
    bool qShownAgain;
    std::vector<bool> updates;
};

TEST_F(ElementPaneHandlerTest, TheDragGateFollowsTheDynamicScrollingPreference)
{
    const DragGateCase cases[] = {
        {"dragged, preference off: nothing", false, DragGateCase::kDrag, false, false, {}},
        {"released, preference off", false, DragGateCase::kRelease, true, true, {false}},
        {"dragged, preference on: set, q not shown yet", true, DragGateCase::kDrag, true, false, {false}},
        {"released, preference on", true, DragGateCase::kRelease, true, true, {false}},
        {"typed, preference off", false, DragGateCase::kType, true, false, {true}},
    };
    for (const DragGateCase& c : cases) {
        SCOPED_TRACE(c.name);
        owner_.dynamicScrolling = c.dynamicScrolling;
        ResetRecord();
        MakePane(kElementStylePericentric);
        ShowQuietly(kPericentreDistancePane, "9");
        const double eccentricity = elements_->GetEccentricity(owner_.centuries);
        switch (c.action) {
        case DragGateCase::kDrag:
            Drag(kEccentricityPane, 700);
            break;
        case DragGateCase::kRelease:
            Release(kEccentricityPane, 700);
            break;
        case DragGateCase::kType:
            TypeInto(kEccentricityPane, "0.7");
            break;
        }
        EXPECT_EQ(!elements_->calls.empty(), c.sets);
        EXPECT_EQ(elements_->GetEccentricity(owner_.centuries) != eccentricity, c.sets);
        EXPECT_EQ(owner_.updates, c.updates);
        const double q = elements_->GetPerihelionDistance(owner_.centuries);
        if (c.qShownAgain) {
            EXPECT_NEAR(Slider(kPericentreDistancePane).GetValue(), q, 1e-8);
        } else if (c.action != DragGateCase::kType) {
            EXPECT_EQ(TextOf(*Slider(kPericentreDistancePane).GetField()), "9");
        }
    }
}

class ElementPaneLoadTest : public ElementPaneFixture {};

TEST_F(ElementPaneLoadTest, SlidersShowTheElementsWithTheirRanges)
{
    MakePane(kElementStylePericentric);
    const double T = owner_.centuries;
    const double q = elements_->GetPerihelionDistance(T);
    TEditableSlider& distance = Slider(kPericentreDistancePane);
    EXPECT_NEAR(distance.GetValue(), q, 1e-8);
    EXPECT_DOUBLE_EQ(distance.GetMinimum(), 0.045 * q);
    EXPECT_DOUBLE_EQ(distance.GetMaximum(), 3.0 * q);
    const double halfPeriod = elements_->GetPeriodYears(T) * 365.25 * 0.5;
    TEditableSlider& time = Slider(kPericentreTimePane);
    EXPECT_DOUBLE_EQ(time.GetMinimum(), 2451545.0 - halfPeriod);
    EXPECT_DOUBLE_EQ(time.GetMaximum(), halfPeriod + 2451545.0);
    EXPECT_NEAR(time.GetValue(), elements_->GetPerihelionTime(T), 1e-5);
    EXPECT_NEAR(Slider(kNodePane).GetValue(), 60.0, 1e-4);
    EXPECT_EQ(TextOf(Field(kEpochPane)), "2451545.00000000");

    MakePane(kElementStyleNearCircular);
    const double a = elements_->GetSemiMajorAxis();
    EXPECT_NEAR(Slider(kMeanDistancePane).GetValue(), a, 1e-8);
    EXPECT_DOUBLE_EQ(Slider(kMeanDistancePane).GetMaximum(), 3.0 * a);
    EXPECT_NEAR(Slider(kMeanAnomalyPane).GetValue(), elements_->GetMeanAnomalyAtEpoch(T) * kDegreesPerRadian, 1e-4);
}

TEST_F(ElementPaneLoadTest, ThePaneSitsBelowThePopupsAcrossThePage)
{
    TElementPane& pane = MakePane(kElementStyleNearCircular);
    EXPECT_EQ(pane.GetPaneID(), kElementPaneId);
    EXPECT_EQ(pane.GetSuperView(), page_);
    SPoint32 location;
    pane.GetFrameLocation(location);
    SPoint32 pageLocation;
    page_->GetFrameLocation(pageLocation);
    EXPECT_EQ(location.v - pageLocation.v, 25);
    SDimension16 size;
    pane.GetFrameSize(size);
    EXPECT_EQ(size, (SDimension16 {580, 205}));
    EXPECT_EQ(MakeElementPane(5, *page_), nullptr);
    EXPECT_EQ(MakeElementPane(0, *page_), nullptr);
}

TEST_F(ElementPaneLoadTest, AnEditableBodysPericentricAndNearCircularPanesZeroTheDecayRate)
{
    for (const std::int32_t style : {kElementStylePericentric, kElementStyleNearCircular}) {
        SCOPED_TRACE(style);
        ResetRecord();
        elements_->SetMeanMotionRate(1000.0);
        MakePane(style);
        EXPECT_EQ(elements_->GetMeanMotionRate(), 0.0);
        EXPECT_TRUE(pane_->TakesEdits());
        EXPECT_EQ(pane_->GetEnabledState(), LPane::kStateOn);
    }
}

TEST_F(ElementPaneLoadTest, PanesOfBodiesThatTakeNoEditsAreDisabledAndWriteNothing)
{
    // A shipped body, shown read-only, even with editable elements.
    owner_.readOnly = true;
    elements_->SetMeanMotionRate(1000.0);
    MakePane(kElementStylePericentric);
    EXPECT_EQ(elements_->GetMeanMotionRate(), 1000.0);
    EXPECT_FALSE(pane_->TakesEdits());
    EXPECT_NE(pane_->GetEnabledState(), LPane::kStateOn);
    TypeInto(kEccentricityPane, "0.5");
    EXPECT_TRUE(elements_->calls.empty());
    EXPECT_TRUE(owner_.updates.empty());

    // A user body whose elements are of a kind without setters.
    owner_.readOnly = false;
    for (const std::int32_t style : {kElementStylePericentric, kElementStyleNearCircular}) {
        SCOPED_TRACE(style);
        record_->SetElements(std::make_unique<TOrbitElements>(0.0, kElementsEclipticJ2000));
        elements_ = nullptr;
        delete pane_;
        pane_ = MakeElementPane(style, *page_);
        ASSERT_NE(pane_, nullptr);
        pane_->Load(owner_, *record_);
        EXPECT_FALSE(pane_->TakesEdits());
        EXPECT_NE(pane_->GetEnabledState(), LPane::kStateOn);
    }
}

class SatellitePaneTest : public ElementPaneFixture {
protected:
    void TearDown() override
    {
        platform::SetBeepHookForTesting({});
        ElementPaneFixture::TearDown();
    }

    std::string Line(std::int32_t id) { return TextOf(Field(id)); }
    void PressSetElements()
    {
        auto* button = dynamic_cast<LControl*>(pane_->FindPaneByID(kSetElementsPane));
        ASSERT_NE(button, nullptr);
        button->SimulateHotSpotClick(1);
    }
    // The two lines the elements give now.
    std::pair<std::string, std::string> LinesOfElements() const
    {
        std::pair<std::string, std::string> lines;
        FormatTwoLineElements(TwoLineFieldsFromElements(*elements_), lines.first, lines.second);
        return lines;
    }

    int beeps_ = 0;
};

TEST_F(SatellitePaneTest, TheAmsatEpochIsANasaEpochAndTheDecayRateIsKept)
{
    elements_->SetMeanMotionRate(1000.0);
    MakePane(kElementStyleAmsat);
    EXPECT_EQ(elements_->GetMeanMotionRate(), 1000.0);
    double shown = 0.0;
    ASSERT_TRUE(LPascalString255(TextOf(Field(kEpochPane)).c_str()).ScanReal(shown));
    EXPECT_NEAR(shown, JulianDayToNasaEpoch(elements_->GetEpochJulianDay()), 1e-5);

    TypeInto(kEpochPane, "98123.5");
    EXPECT_DOUBLE_EQ(elements_->GetEpochJulianDay(), NasaEpochToJulianDay(98123.5));
    EXPECT_NEAR(elements_->GetEpochJulianDay(), 2450937.0, 0.001) << "1998, day 123.5, in dynamical time";
}

TEST_F(SatellitePaneTest, ANonZeroDecayRateTightensTheElementTolerance)
{
    struct Case {
        double tolerance;
        const char* typed;
        double expected;
    };
    for (const Case& c : {Case {1e-3, "0.0002", 2.737850787132101e-07}, Case {1e-3, "0", 1e-3},
                          Case {1e-9, "0.0002", 1e-9}, Case {1e-3, "-0.0002", 2.737850787132101e-07}}) {
        SCOPED_TRACE(c.typed);
        ResetRecord();
        record_->SetElementTolerance(c.tolerance);
        MakePane(kElementStyleAmsat);
        TypeInto(kDecayRatePane, c.typed);
        EXPECT_DOUBLE_EQ(record_->GetElementTolerance(), c.expected);
    }
}

TEST_F(SatellitePaneTest, TwoLineFieldsShowTheElementsInAFixedPitchFont)
{
    MakePane(kElementStyleTwoLine);
    const auto [lineOne, lineTwo] = LinesOfElements();
    EXPECT_EQ(Line(kLineOnePane), lineOne);
    EXPECT_EQ(Line(kLineTwoPane), lineTwo);
    for (const std::int32_t id : {kLineOnePane, kLineTwoPane}) {
        auto* edit = qobject_cast<QLineEdit*>(platform::WidgetOf(*Field(id).GetNativeField()));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->font().family().toStdString(), "DejaVu Sans Mono");
        EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch());
        EXPECT_EQ(edit->maxLength(), 69);
        EXPECT_LT(QFontMetrics(edit->font()).horizontalAdvance(QString::fromStdString(lineOne)), edit->width() - 8)
            << "a whole line shows uncut";
    }
}

TEST_F(SatellitePaneTest, SetElementsReadsBothLinesAndShowsThemAsWritten)
{
    // A satellite of the Earth, with the editor's bounds for its radius.
    constexpr double kEarthRadiusAu = 4.2635e-05;
    owner_.parentMass = TElementsKSSS::kEarthMass;
    owner_.leastDistance = 1.01 * kEarthRadiusAu;
    owner_.greatestDistance = 50000.0 * kEarthRadiusAu;
    record_->SetElementTolerance(1e-3);
    MakePane(kElementStyleTwoLine);
    TypeInto(kLineOnePane, "1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701");
    TypeInto(kLineTwoPane, "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649");
    EXPECT_TRUE(elements_->calls.empty()) << "typing alone changes nothing";
    PressSetElements();
    EXPECT_EQ(elements_->GetCatalogueNumber(), 25544);
    EXPECT_NEAR(elements_->GetInclination(elements_->GetEpoch()) * kDegreesPerRadian, 51.6297, 1e-9);
    EXPECT_EQ(owner_.updates, std::vector<bool> {false});
    EXPECT_EQ(owner_.diameterRecomputes, 1);
    EXPECT_TRUE(DerivedValuesFresh());
    EXPECT_DOUBLE_EQ(record_->GetElementTolerance(), 2.737850787132101e-07) << "the set decays";
    const auto [lineOne, lineTwo] = LinesOfElements();
    EXPECT_EQ(Line(kLineOnePane), lineOne);
    EXPECT_EQ(Line(kLineTwoPane), lineTwo);
    EXPECT_EQ(lineTwo, "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649");
}

TEST_F(SatellitePaneTest, ARefusedPairBeepsOnceAndChangesNothing)
{
    platform::SetBeepHookForTesting([this] { ++beeps_; });
    MakePane(kElementStyleTwoLine);
    const std::string shortLine = "1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  970";
    TypeInto(kLineOnePane, shortLine.c_str());
    PressSetElements();
    EXPECT_EQ(beeps_, 1);
    EXPECT_TRUE(elements_->calls.empty());
    EXPECT_TRUE(owner_.updates.empty());
    EXPECT_EQ(Line(kLineOnePane), shortLine) << "the typed line stays to be mended";
}

} // namespace
