#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/ports/event_sound_player.h"
#include "astro/time_flow.h"
#include "astro/planet_surface_location.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/windows/window_layering.h"
#include "platform/event_pump.h"
#include "platform/pointer_position.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/hover_identifier.h"
#include "tests/skyview/listed_layer_type.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

using platform::ToolboxPoint;

// A star of the hover tests: a name and an event sound.
class HoverStarSelection : public TSkyPointSelection {
public:
    HoverStarSelection(std::string starName, std::int16_t soundId)
        : TSkyPointSelection(FixedVector3 {0, 0, kFract31One}), name(std::move(starName)), sound(soundId)
    {
    }

    std::unique_ptr<TSkyObjectSelection> Clone() const override { return std::make_unique<HoverStarSelection>(*this); }
    std::int16_t GetSoundId() const override { return sound; }

    std::string name;
    std::int16_t sound;
};

struct HoverStar {
    ToolboxPoint at;   // local point of the view
    const char* name;
    std::int16_t sound;
};

// Finds the star nearest the point, within 6 pixels, and counts the
// questions.
class HoverStarLayer : public TSkyLayer {
public:
    HoverStarLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, const std::vector<HoverStar>& placed)
        : TSkyLayer(state, type), stars(placed)
    {
    }

    void Draw(TSkyViewLayersInterface& /*view*/, TOffscreenImage& /*image*/, const Rect16& /*update*/,
              bool /*quick*/) override
    {
    }
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& asking, Point16 point,
                                                      std::int32_t& distance) override
    {
        ++questions;
        distance = kNoHitDistance;
        const HoverStar* nearest = nullptr;
        double nearestPixels = 6.0;
        for (const HoverStar& star : stars) {
            const double pixels = std::hypot(star.at.h - point.h, star.at.v - point.v);
            if (pixels <= nearestPixels) {
                nearest = &star;
                nearestPixels = pixels;
            }
        }
        if (nearest == nullptr) {
            return nullptr;
        }
        distance = static_cast<std::int32_t>(nearestPixels * asking.GetProjection()->GetFixedRadiansPerPixel());
        return std::make_unique<HoverStarSelection>(nearest->name, nearest->sound);
    }

    std::vector<HoverStar> stars;
    int questions = 0;
};

// The layer of the placed stars.
constexpr std::int32_t kHoverStarLayerId = 1000;
using HoverStarLayerType = ListedLayerType<HoverStarLayer, HoverStar>;

// The application while a hover test runs: it has the sounds the test
// gives and records those played; the one installed before comes back
// afterwards.
class HoverSoundApplication : public TSkyApplicationInterface, public TEventSoundPlayer {
public:
    HoverSoundApplication() : previous_(SkyApplication()), previousPlayer_(EventSoundPlayer())
    {
        platform::Installed<TSkyApplicationInterface>::Install(this);
        platform::Installed<TEventSoundPlayer>::Install(this);
        fullSkyZoom = true;
    }
    HoverSoundApplication(const HoverSoundApplication&) = delete;
    HoverSoundApplication& operator=(const HoverSoundApplication&) = delete;
    ~HoverSoundApplication() override
    {
        platform::Installed<TSkyApplicationInterface>::Install(previous_);
        platform::Installed<TEventSoundPlayer>::Install(previousPlayer_);
    }

    void PlayEventSound(std::int16_t eventId) override { played.push_back(eventId); }
    bool HasEventSound(std::int16_t eventId) const override
    {
        return std::find(available.begin(), available.end(), eventId) != available.end();
    }

    std::vector<std::int16_t> available;
    std::vector<std::int16_t> played;

private:
    TSkyApplicationInterface* previous_;
    TEventSoundPlayer* previousPlayer_;
};

// Records each report: the object's name ("point" for a sky point, "" for
// none) and the sky.
class HoverPlugInManager : public TPlugInManagerInterface {
public:
    HoverPlugInManager() : installed_(this) {}

    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    void ReportHoveredObject(TSkyObjectSelection* object, TSkyStateLayersInterface* state) override
    {
        std::string name;
        if (const auto* star = dynamic_cast<const HoverStarSelection*>(object)) {
            name = star->name;
        } else if (object != nullptr) {
            name = "point";
        }
        reports.push_back(name);
        states.push_back(state);
    }

    std::vector<std::string> reports;
    std::vector<TSkyStateLayersInterface*> states;

private:
    platform::ScopedInstall<TPlugInManagerInterface> installed_;
};

class HoverIdentifierTest : public SkyViewFixture {
protected:
    static constexpr ToolboxPoint kStarA {40, 40};
    static constexpr ToolboxPoint kStarB {40, 80};
    static constexpr ToolboxPoint kStarC {40, 120};
    static constexpr ToolboxPoint kSoundless {40, 160};
    static constexpr ToolboxPoint kUnheard {80, 40};
    static constexpr ToolboxPoint kEmptySky {120, 200};

    HoverIdentifierTest()
    {
        hoverTypes_.AppendLayerType(std::make_unique<HoverStarLayerType>(kHoverStarLayerId, std::vector<HoverStar> {
                {kStarA, "A", 9001}, {kStarB, "B", 9001}, {kStarC, "C", 9002}, {kSoundless, "D", 0},
                {kUnheard, "E", 9003}}));
        hoverApplication_.available = {9001, 9002};
        hoverState_ = std::make_unique<TSkyState>(nullptr);
    }
    ~HoverIdentifierTest() override
    {
        // Newest first: a window made while a view was the target is that
        // view's subcommander, and goes with it.
        for (auto window = hoverWindows_.rbegin(); window != hoverWindows_.rend(); ++window) {
            delete *window;
        }
    }

    TSkyView& MakeHoverView(double scale = -1.0)
    {
        LWindow& window = MakeWindow();
        hoverWindows_.push_back(&window);
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *hoverState_, 0.5, 3.0,
                                  scale, true);
        view->FinishCreate();
        return *view;
    }

    static ToolboxPoint ScreenPointOf(TSkyView& view, ToolboxPoint local)
    {
        view.LocalToPortPoint(local);
        view.GetContainingWindow()->PortToGlobalPoint(local);
        return local;
    }

    // Rests the pointer on the view's local point for a number of passes.
    void RestOn(TSkyView& view, ToolboxPoint local, int passes = 1)
    {
        pointer_.MoveTo(ScreenPointOf(view, local));
        for (int pass = 0; pass < passes; ++pass) {
            identifier_.SpendTime(platform::MakeNullToolboxEvent());
        }
    }

    std::string IdentifiedName() const
    {
        const auto* star = dynamic_cast<const HoverStarSelection*>(identifier_.GetIdentifiedObject());
        return star != nullptr ? star->name : std::string();
    }

    // The direction of the sky point identified last; zero when none is.
    FixedVector3 IdentifiedPoint() const
    {
        const auto* point = dynamic_cast<const TSkyPointSelection*>(identifier_.GetIdentifiedObject());
        if (point == nullptr || dynamic_cast<const HoverStarSelection*>(point) != nullptr) {
            return {};
        }
        return point->direction;
    }

    int HitQuestions() const
    {
        return static_cast<HoverStarLayer*>(hoverState_->FindLayerEntry(1000))->questions;
    }

    TSkyLayerTypeList hoverTypes_;
    ScopedSkyLayerTypeList installedHoverTypes_ {&hoverTypes_};
    HoverSoundApplication hoverApplication_;
    std::unique_ptr<TSkyState> hoverState_;
    std::vector<LWindow*> hoverWindows_;
    platform::ScopedPointerPosition pointer_ {ToolboxPoint {-1000, -1000}};
    THoverIdentifier identifier_;
};

TEST_F(HoverIdentifierTest, ANewSoundPlaysOnceAndOnlyWhenTheApplicationHasIt)
{
    TSkyView& view = MakeHoverView();
    HoverPlugInManager plugIns;
    const struct {
        ToolboxPoint at;
        const char* identified;
        std::vector<std::int16_t> playedSoFar;
    } steps[] = {
        {kStarA, "A", {9001}},
        {kStarB, "B", {9001}},                // the same sound again: silent
        {kStarC, "C", {9001, 9002}},
        {kSoundless, "D", {9001, 9002}},      // no sound of its own
        {kUnheard, "E", {9001, 9002}},        // a sound the application lacks
        {kEmptySky, "", {9001, 9002}},
        {kStarA, "A", {9001, 9002, 9001}},
    };
    for (const auto& step : steps) {
        RestOn(view, step.at);
        EXPECT_EQ(IdentifiedName(), step.identified) << step.identified;
        EXPECT_EQ(hoverApplication_.played, step.playedSoFar) << step.identified;
    }
    EXPECT_EQ(plugIns.reports, (std::vector<std::string> {"A", "B", "C", "D", "E", "point", "A"}));
    EXPECT_EQ(plugIns.states, std::vector<TSkyStateLayersInterface*>(7, hoverState_.get()));

    // Over empty sky the identified object is the sky point under the pointer.
    RestOn(view, kEmptySky);
    FixedVector3 expected;
    view.GetProjection()->ScreenToSkyAnyway(kEmptySky, kFrameEquatorJ2000, expected);
    EXPECT_EQ(IdentifiedPoint(), expected);

    // Outside every window nothing is identified anew and nobody is told.
    pointer_.MoveTo({-500, -500});
    identifier_.SpendTime(platform::MakeNullToolboxEvent());
    EXPECT_EQ(IdentifiedPoint(), expected);
    EXPECT_EQ(plugIns.reports.size(), 8U);
}

TEST_F(HoverIdentifierTest, ABackgroundWindowsViewIdentifiesButStaysSilentWhileTheProgramIsInactive)
{
    TSkyView& behind = MakeHoverView();
    LWindow& front = MakeWindow();
    hoverWindows_.push_back(&front);
    front.MoveBy(400, 250, false);
    ASSERT_EQ(FindFrontRegularWindow(), &front);

    SuspendWindows();
    RestOn(behind, kStarA);
    EXPECT_EQ(IdentifiedName(), "A");
    RestOn(behind, kStarC);
    EXPECT_EQ(IdentifiedName(), "C");
    ResumeWindows();
    EXPECT_TRUE(hoverApplication_.played.empty());

    RestOn(behind, kStarA);
    EXPECT_EQ(hoverApplication_.played, (std::vector<std::int16_t> {9001}));
}

TEST_F(HoverIdentifierTest, ARestingPointerHitTestsOnceUntilTheClockMovesTheSkyUnderIt)
{
    // On the Earth's surface, where the sky turns with the time.
    auto surface = std::make_unique<TPlanetSurfaceLocation>(hoverState_.get(), TPlanetSurfaceLocation::kEarthId);
    surface->SetLatitude(0.9);
    hoverState_->SetViewingLocation(std::move(surface));
    TSkyView& view = MakeHoverView();
    RestOn(view, kEmptySky, 3);
    EXPECT_EQ(HitQuestions(), 1);
    const FixedVector3 before = IdentifiedPoint();
    ASSERT_NE(before, FixedVector3 {});

    TTimeFlow* clock = hoverState_->GetTimeFlow();
    clock->SetJulianDay(clock->GetJulianDay() + 0.05, false);
    RestOn(view, kEmptySky, 3);
    EXPECT_EQ(HitQuestions(), 2);
    EXPECT_NE(IdentifiedPoint(), before) << "the sky turned under the pointer";

    // Another point over the same sky is hit-tested again.
    RestOn(view, kStarA, 2);
    EXPECT_EQ(HitQuestions(), 3);
}

TEST_F(HoverIdentifierTest, OffTheSkyThePlugInsHearOfNoObjectAndNothingIsHitTested)
{
    // Zoomed out so far that the sky is a small disc in the middle.
    TSkyView& view = MakeHoverView(20.0);
    const ToolboxPoint corner {2, 2};
    const ToolboxPoint centre {kViewHeight / 2, kViewWidth / 2};
    ASSERT_FALSE(view.GetProjection()->IsInField(corner.h, corner.v));
    ASSERT_TRUE(view.GetProjection()->IsInField(centre.h, centre.v));
    {
        HoverPlugInManager plugIns;
        RestOn(view, corner, 3);
        EXPECT_EQ(HitQuestions(), 0);
        EXPECT_EQ(plugIns.reports, (std::vector<std::string> {""}));
        EXPECT_EQ(plugIns.states, (std::vector<TSkyStateLayersInterface*> {nullptr}));
        EXPECT_EQ(identifier_.GetIdentifiedObject(), nullptr);
    }

    // Without a plug-in manager nobody is told; the sky point is identified.
    RestOn(view, centre);
    EXPECT_EQ(HitQuestions(), 1);
    EXPECT_NE(IdentifiedPoint(), FixedVector3 {});
}

} // namespace
