#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/core/constants.h"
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
    bool delayed;
    int diameterRecomputes;
};

std::string FormatTen(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string WithValue(std::string call, double shown)
{
    for (const auto& [mark, value] : {std::pair {"$v", shown}, std::pair {"$r", shown * kRadiansPerDegree}}) {
        for (std::size_t at = call.find(mark); at != std::string::npos; at = call.find(mark)) {
            call.replace(at, 2, FormatTen(value));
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
         true, 1},
        {"comet eccentricity moved keeps q", kElementStylePericentric, {}, kEccentricityPane, PaneAction::kRelease,
         nullptr, 500, {"SetEccentricityKeepingPerihelion($v, 1, 0.04)"}, false, 1},
        {"comet pericentre distance typed below the bounds", kElementStylePericentric, cometTimes,
         kPericentreDistancePane, PaneAction::kType, "0.01", 0,
         {"SetPerihelionDistance(0.05, 1, 0.04)", "SetPerihelionTime(2451700.5)"}, true, 1},
        {"comet node typed puts back the argument and the time", kElementStylePericentric,
         {{kArgumentPane, "45"}, {kPericentreTimePane, "2451700.5"}}, kNodePane, PaneAction::kType, "30", 0,
         {"SetNode(0.5235987756)", "SetArgumentOfPerihelion(0.7853981634)", "SetPerihelionTime(2451700.5)"}, true, 0},
        {"comet node moved", kElementStylePericentric, {}, kNodePane, PaneAction::kRelease, nullptr, 250,
         {"SetNode($r)"}, false, 0},
        {"comet argument", kElementStylePericentric, {}, kArgumentPane, PaneAction::kType, "90", 0,
         {"SetArgumentOfPerihelion(1.570796327)"}, true, 0},
        {"comet inclination", kElementStylePericentric, {}, kInclinationPane, PaneAction::kRelease, nullptr, 100,
         {"SetInclination($r)"}, false, 0},
        {"comet epoch puts back the time", kElementStylePericentric, cometTimes, kEpochPane, PaneAction::kType,
         "2451000.5", 0, {"SetEpochJulianDay(2451000.5)", "SetPerihelionTime(2451700.5)"}, true, 0},
        {"near-circular mean distance typed", kElementStyleNearCircular, {}, kMeanDistancePane, PaneAction::kType,
         "2.5", 0, {"SetSemiMajorAxis(2.5, 1, 0.05, 40)"}, true, 1},
        {"near-circular mean distance moved keeps the position", kElementStyleNearCircular, {}, kMeanDistancePane,
         PaneAction::kRelease, nullptr, 600, {"SetSemiMajorAxisKeepingPosition($v, 1, 0.04, 0.05, 40)"}, false, 1},
        {"near-circular eccentricity", kElementStyleNearCircular, {}, kEccentricityPane, PaneAction::kType, "0.25", 0,
         {"SetEccentricityLimited(0.25, 0.05)"}, true, 1},
        {"near-circular node typed", kElementStyleNearCircular, {}, kNodePane, PaneAction::kType, "30", 0,
         {"SetNode(0.5235987756)"}, true, 0},
        {"near-circular node moved keeps the argument", kElementStyleNearCircular, {}, kNodePane,
         PaneAction::kRelease, nullptr, 250, {"SetNodeKeepingArgument($r)"}, false, 0},
        {"near-circular argument keeps the anomaly", kElementStyleNearCircular, {}, kArgumentPane, PaneAction::kType,
         "90", 0, {"SetArgumentOfPerihelionKeepingAnomaly(1.570796327)"}, true, 0},
        {"near-circular mean anomaly", kElementStyleNearCircular, {}, kMeanAnomalyPane, PaneAction::kType, "180", 0,
         {"SetMeanAnomalyAtEpoch(3.141592654)"}, true, 0},
        {"near-circular epoch", kElementStyleNearCircular, {}, kEpochPane, PaneAction::kType, "2451000.5", 0,
         {"SetEpochJulianDay(2451000.5)"}, true, 0},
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
            expected.push_back(WithValue(call, shown));
        }
        EXPECT_EQ(elements_->calls, expected);
        EXPECT_EQ(owner_.updates, std::vector<bool> {c.delayed});
        EXPECT_EQ(owner_.diameterRecomputes, c.diameterRecomputes);
        EXPECT_TRUE(DerivedValuesFresh()) << "the record's derived values are refreshed";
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
    EXPECT_EQ(size, (SDimension16 {600, 235}));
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

} // namespace
