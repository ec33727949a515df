/*
 * Tests the planets layer and its layer type on the shipped planet file: loading, option sets
 * moving between layer, type and defaults, finding by name, drawing, hit testing and the menu
 * items. Drawing takes two steps that share a list: DrawBodies collects the bodies far to near,
 * DrawGroundBody may take the ground body out, and Draw paints the list and discards it. A test
 * that looks at the list therefore has to do so between DrawBodies and Draw. The fixture supplies
 * the layer, its type and the sky state, while the view's gaze and scale decide where bodies fall
 * on the screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/plug_ins.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/solarsystem/planets_layer_scene.h"
#include "graphics/offscreen_image.h"
#include "framework/commands/menu_bar_registry.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/menu_items.h"

namespace {

TEST_F(PlanetsLayerScene, PlanetFilesGoToTheDatabaseOfOnePlanetsLayerType)
{
    ASSERT_NE(type_, nullptr);
    EXPECT_EQ(list_.planetDatabase, &type_->GetPlanetDatabase());
    EXPECT_EQ(PlanetDatabase(), &type_->GetPlanetDatabase());
    EXPECT_EQ(type_->GetPlanetDatabase().FileCount(), 1u);

    // The fixture has already loaded this file once. Reading it again must raise the file count
    // from 1 to 2 but keep the single layer type, or the planets would be split between two
    // databases.
    list_.ReadDataFile(PlanetFile(), nullptr, ECatalogueAccess::kLoaded);
    EXPECT_EQ(list_.FindLayerType(kPlanetsLayerId), type_);
    EXPECT_EQ(type_->GetPlanetDatabase().FileCount(), 2u);
    EXPECT_EQ(list_.Count(), 1);

    LPascalString255 name;
    type_->GetName(name);
    EXPECT_EQ(name.Text(), "Planets");
    EXPECT_EQ(type_->kind, 2005);
    EXPECT_EQ(type_->subId, 10000);
    EXPECT_EQ(layer_->searchOrder, 1000);
    EXPECT_TRUE(layer_->HasSkyObjects());
}

TEST_F(PlanetsLayerScene, OptionSetsOfEachGroupComeInPairs)
{
    struct Case {
        std::uint8_t group;
        TOptionSet* current;
        TOptionSet* defaults;
    };
    // Groups 0 and 3 share the planets' pair, group 4 has the horizon's, and groups 2 and 5 have
    // none.
    const Case cases[] = {
        {0, type_->currentOptions.get(), type_->defaultOptions.get()},
        {3, type_->currentOptions.get(), type_->defaultOptions.get()},
        {4, type_->currentHorizonOptions.get(), type_->defaultHorizonOptions.get()},
        {2, nullptr, nullptr},
        {5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.group});
        // Both pointers start out non-null, so the null expected for groups 2 and 5 shows that
        // GetOptionSets clears its outputs instead of leaving them alone.
        TOptionSet* current = type_->currentOptions.get();
        TOptionSet* defaults = current;
        type_->GetOptionSets(c.group, current, defaults);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(defaults, c.defaults);
    }
    TOptionSet* current = nullptr;
    TOptionSet* defaults = nullptr;
    // The comets' pair comes through a method of its own and not through a group number.
    type_->GetCometOptionSets(current, defaults);
    EXPECT_EQ(current, type_->currentCometOptions.get());
    EXPECT_EQ(defaults, type_->defaultCometOptions.get());

    // Defaults and current sets move for all three kinds.
    type_->defaultHorizonOptions->horizonStyle = kHorizonSeeThrough;
    type_->defaultCometOptions->labelsShown = true;
    type_->defaultOptions->labelsShown = true;
    type_->ApplyDefaults();
    EXPECT_EQ(type_->currentHorizonOptions->horizonStyle, kHorizonSeeThrough);
    EXPECT_TRUE(type_->currentCometOptions->labelsShown);
    EXPECT_TRUE(type_->currentOptions->labelsShown);
    // The comet and horizon sets now differ from the defaults just applied, so the checks after
    // StoreDefaults pass only if it copies the other way, from current to default.
    type_->currentCometOptions->labelsShown = false;
    type_->currentHorizonOptions->horizonStyle = kHorizonFilled;
    type_->StoreDefaults();
    EXPECT_FALSE(type_->defaultCometOptions->labelsShown);
    EXPECT_EQ(type_->defaultHorizonOptions->horizonStyle, kHorizonFilled);
}

// Each of the three sets goes from the layer to the type with the type's
// quick-hide byte, and back, the byte following the set when asked.
TEST_F(PlanetsLayerScene, OptionsMoveBetweenTheLayerAndItsTypeWithTheirQuickHideBytes)
{
    // The pointers are borrowed: the sets belong to the layer and the type, and quickHide points
    // at the type's byte for that kind.
    struct Set {
        const char* name;
        TOptionSet* layerSet;
        TOptionSet* typeSet;
        bool* quickHide;
    };
    const Set sets[] = {
        {"planets", layer_->options.get(), type_->currentOptions.get(), &type_->quickHide},
        {"horizon", layer_->horizonOptions.get(), type_->currentHorizonOptions.get(), &type_->horizonQuickHide},
        {"comets", layer_->cometOptions.get(), type_->currentCometOptions.get(), &type_->cometQuickHide},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        // The layer's lessDetailWhileScrolling goes in as false and the type's byte as true. The
        // type's set must come out true, since SyncOptions fills that field from the byte and not
        // from the layer's set.
        set.layerSet->labelsShown = true;
        set.layerSet->lessDetailWhileScrolling = false;
        *set.quickHide = true;
        layer_->SyncOptions();
        EXPECT_TRUE(set.typeSet->labelsShown);
        EXPECT_TRUE(set.typeSet->lessDetailWhileScrolling);

        // The type's set now says false while the byte still says true. TakeOptions(false) copies
        // the set to the layer and leaves the byte as it is; TakeOptions(true) also loads the byte
        // from lessDetailWhileScrolling, so it turns false.
        set.typeSet->labelsShown = false;
        set.typeSet->lessDetailWhileScrolling = false;
        layer_->TakeOptions(false);
        EXPECT_FALSE(set.layerSet->labelsShown);
        EXPECT_TRUE(*set.quickHide);
        layer_->TakeOptions(true);
        EXPECT_FALSE(*set.quickHide);
    }
}

TEST_F(PlanetsLayerScene, TheLayerIsShownWithEitherSetUnlessQuickHideLeavesItOut)
{
    struct Case {
        bool planets;
        bool comets;
        bool quickHide;
        bool quick;
        bool shown;
    };
    // The layer is shown when the planets or the comets are, unless quickHide and quick are both
    // true. The fourth row has both and hides the layer; the fifth and sixth each lack one of them
    // and show it.
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, false, true}, {false, true, false, false, true},
        {true, true, true, true, false},     {true, true, true, false, true},   {false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.planets << c.comets << c.quickHide << c.quick);
        layer_->options->shown = c.planets;
        layer_->cometOptions->shown = c.comets;
        type_->quickHide = c.quickHide;
        EXPECT_EQ(layer_->IsShown(c.quick), c.shown);
    }
}

TEST_F(PlanetsLayerScene, CommandsGoToTheHorizonTheCometsAndThenThePlanets)
{
    for (const std::int32_t command : {kCometsCommand, kPlanetsCommand}) {
        SCOPED_TRACE(command);
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 text;
        layer_->FindCommandStatus(command, enabled, usesMark, mark, text);
        EXPECT_TRUE(enabled);
    }
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    // Nothing in the layer takes 4321, so enabled keeps its initial false, and ObeyCommand answers
    // false to say the command was not handled.
    layer_->FindCommandStatus(4321, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(layer_->ObeyCommand(4321));
}

// The body list walked by name: after the last match, none once, then from
// the first again; deleted records are skipped.
TEST_F(PlanetsLayerScene, FindWalksTheBodiesByNameAndStartsAgainAfterTheLast)
{
    const platform::MenuRef kinds = platform::Menu::Create();
    platform::AppendMenu(kinds.get(), "All");
    // The category is appended after "All". findMenuItem counts from 1 and so becomes 2, while
    // Item counts from 0 and finds the same entry at 1.
    type_->AddFindCategory(*kinds);
    ASSERT_EQ(type_->findMenuItem, 2);
    EXPECT_EQ(kinds->Item(1)->text, "Planet/Comet");
    FakeFinder finder(FakeFinder::kAllKindsItem, "ur");
    std::vector<std::int32_t> found;
    // Five calls cover the four matches and the null that ends the pass. The null is noted as body
    // number 0, which is why found[4] must be 0.
    for (int call = 0; call < 5; ++call) {
        const auto selection = layer_->NextObject(finder);
        found.push_back(selection != nullptr ? static_cast<TSolarBodySelection&>(*selection).bodyNumber : 0);
    }
    // Mercury, Europa (Jupiter's moon), Saturn, Uranus each contain "UR".
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], 2);
    EXPECT_EQ(found[1], 11);
    EXPECT_NE(found[2], 0);
    EXPECT_NE(found[3], 0);
    EXPECT_EQ(found[4], 0);
    const auto again = layer_->NextObject(finder);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<TSolarBodySelection&>(*again).bodyNumber, 2);

    state_.FindBody(2)->GetRecord()->SetDeleted(true);
    // The walk already stands just past body 2, so without this reset the next answer would be
    // found[1] whether or not deleted records are skipped.
    layer_->ResetObjectIterator();
    const auto skipped = layer_->NextObject(finder);
    ASSERT_NE(skipped, nullptr);
    EXPECT_EQ(static_cast<TSolarBodySelection&>(*skipped).bodyNumber, found[1]);
    state_.FindBody(2)->GetRecord()->SetDeleted(false);

    // Kind 3 is not this layer's item, so nothing is found although the names would match. Kind 2
    // is the layer's findMenuItem.
    FakeFinder otherKind(3, "ur");
    EXPECT_EQ(layer_->NextObject(otherKind), nullptr);
    FakeFinder planetKind(2, "ur");
    EXPECT_NE(layer_->NextObject(planetKind), nullptr);
}

TEST_F(PlanetsLayerScene, DrawingCollectsTheBodiesFarToNearAndDrawsTheListOnce)
{
    PlanetsSkyView view(state_);
    LookAtTheSun(view);
    const Rect16 update{0, 0, 400, 800};

    layer_->DrawBodies(view, image_, update, false);
    const TBodyDrawList* list = layer_->GetDrawList();
    ASSERT_NE(list, nullptr);
    // At least three bodies are needed for the order check below to mean something; an empty list
    // would pass it.
    ASSERT_GE(list->size(), 3u);
    for (std::size_t index = 1; index < list->size(); ++index) {
        // Keys may be equal but must not rise along the list. Farther bodies are painted first, so
        // nearer ones cover them.
        EXPECT_GE((*list)[index - 1].sortKey, (*list)[index].sortKey);
    }
    // Draw uses up the list, so the pointer taken above must not be used after this call.
    layer_->Draw(view, image_, update, false);
    EXPECT_EQ(layer_->GetDrawList(), nullptr);

    // With both sets hidden DrawBodies makes no list. The comets' set alone is enough to get one
    // again.
    layer_->options->shown = false;
    layer_->cometOptions->shown = false;
    layer_->DrawBodies(view, image_, update, false);
    EXPECT_EQ(layer_->GetDrawList(), nullptr);
    layer_->cometOptions->shown = true;
    layer_->DrawBodies(view, image_, update, false);
    EXPECT_NE(layer_->GetDrawList(), nullptr);
}

// One call of the orbit observer. The pass is 1 or 2 for drawing and 0 for prepare and release.
struct OrbitStep {
    EChildOrbitStep step;
    std::int32_t body;
    int pass;
};
// Global because RecordOrbitStep is a plain function and carries no state of its own. It has to be
// cleared before each recording.
std::vector<OrbitStep> gOrbitSteps;

void RecordOrbitStep(EChildOrbitStep step, const TSolarBody& body, int pass)
{
    gOrbitSteps.push_back({step, body.GetId(), pass});
}

// Every body's child orbits go through prepare, pass 1, pass 2 and release
// once: around the body when it has a draw item, else before every item.
TEST_F(PlanetsLayerScene, ChildOrbitsOfBodiesWithoutDrawItemsComeFirst)
{
    PlanetsSkyView view(state_);
    LookAtTheSun(view);
    // Showing the Moon's orbit is what makes the Earth an orbit parent in the table below.
    state_.FindBody(kMoonId)->SetShowOrbit(true);
    // The table is indexed by the body serial that GetExtra returns, so it must reach past the
    // largest one: with a largest serial of 40 it gets 42 entries, 0 to 41. An entry holds the
    // body if it has child orbits to draw, and null otherwise.
    std::vector<TSolarBody*> table(static_cast<std::size_t>(LargestBodySerial(*state_.GetRootBody())) + 2);
    MarkOrbitParents(*state_.GetRootBody(), table);
    const auto earthSerial = static_cast<std::size_t>(state_.FindBody(kEarthId)->GetExtra());
    EXPECT_EQ(table[earthSerial], state_.FindBody(kEarthId));
    EXPECT_EQ(table[static_cast<std::size_t>(state_.GetRootBody()->GetExtra())], nullptr);
    layer_->options->shown = false;
    layer_->cometOptions->shown = true;
    // The same table is marked again with the planets hidden, so the Earth's entry must be
    // cleared: marking rewrites old entries and does not merely add new ones.
    MarkOrbitParents(*state_.GetRootBody(), table);
    EXPECT_EQ(table[earthSerial], nullptr);
    layer_->options->shown = true;

    const Rect16 update{0, 0, 400, 800};
    gOrbitSteps.clear();
    // The observer is a global hook. It is installed for this one DrawBodies and Draw pair and set
    // back to null afterwards, so that drawing in other tests does not add steps.
    gChildOrbitObserver = RecordOrbitStep;
    layer_->DrawBodies(view, image_, update, false);
    ASSERT_NE(layer_->GetDrawList(), nullptr);
    bool earthDrawn = false;
    for (const TBodyDrawItem& item : *layer_->GetDrawList()) {
        earthDrawn = earthDrawn || item.body->GetId() == kEarthId;
    }
    // The count, like earthDrawn, is taken now because Draw discards the list.
    const std::size_t items = layer_->GetDrawList()->size();
    layer_->Draw(view, image_, update, false);
    gChildOrbitObserver = nullptr;

    const std::vector<std::pair<EChildOrbitStep, int>> quadruple{
        {EChildOrbitStep::kPrepare, 0}, {EChildOrbitStep::kDraw, 1}, {EChildOrbitStep::kDraw, 2},
        {EChildOrbitStep::kRelease, 0}};
    // Each item gives four steps, and the Earth adds four when it has no item of its own. Ten
    // items without the Earth make 44 steps; ten with the Earth among them make 40.
    ASSERT_EQ(gOrbitSteps.size(), 4 * (items + (earthDrawn ? 0 : 1)));
    // Taking the steps in fours and comparing the body with the first of each group shows that the
    // orbits of two bodies are never interleaved.
    for (std::size_t start = 0; start < gOrbitSteps.size(); start += 4) {
        for (std::size_t step = 0; step < 4; ++step) {
            EXPECT_EQ(gOrbitSteps[start + step].step, quadruple[step].first);
            EXPECT_EQ(gOrbitSteps[start + step].pass, quadruple[step].second);
            EXPECT_EQ(gOrbitSteps[start + step].body, gOrbitSteps[start].body);
        }
    }
    if (!earthDrawn) {
        EXPECT_EQ(gOrbitSteps.front().body, kEarthId);
    }
}

TEST_F(PlanetsLayerScene, WithTheSeeThroughHorizonTheGroundBodyIsDrawnFirstAndLeavesTheList)
{
    PlanetsSkyView view(state_);
    TSolarBody* earth = state_.FindBody(kEarthId);
    // Standing on the Earth makes it the observer's body, the one IsObserverBody picks out below.
    // The stamp is raised along with the move, as LookAtTheSun does, so that places worked out for
    // the old location do not pass as current.
    state_.SetLocation(std::make_unique<FakeSurfaceLocation>(&state_, earth, false));
    ++state_.stamp;
    const Rect16 update{0, 0, 400, 800};
    for (const std::uint8_t style : {kHorizonFilled, kHorizonSeeThrough}) {
        SCOPED_TRACE(int{style});
        layer_->horizonOptions->horizonStyle = style;
        layer_->DrawBodies(view, image_, update, false);
        ASSERT_NE(layer_->GetDrawList(), nullptr);
        // Asks for the list at each call, since DrawGroundBody may change it between the two
        // counts.
        const auto countGround = [&] {
            int count = 0;
            for (const TBodyDrawItem& item : *layer_->GetDrawList()) {
                count += item.body->IsObserverBody() ? 1 : 0;
            }
            return count;
        };
        const int before = countGround();
        layer_->DrawGroundBody(view, image_, update, false);
        // The filled horizon leaves the list as it was, while the see-through one takes the ground
        // body out so that Draw does not paint it a second time.
        EXPECT_EQ(countGround(), style == kHorizonSeeThrough ? 0 : before);
        layer_->Draw(view, image_, update, false);
    }
}

// Keeps the records of the drawn objects it is handed.
class RecordingPlugIns : public TPlugInManagerInterface {
public:
    // The object is installed for exactly its own lifetime. Copying is ruled out because the
    // installed pointer names this one object, which the destructor removes.
    RecordingPlugIns() { platform::Installed<TPlugInManagerInterface>::Install(this); }
    RecordingPlugIns(const RecordingPlugIns&) = delete;
    RecordingPlugIns& operator=(const RecordingPlugIns&) = delete;
    ~RecordingPlugIns() override { platform::Installed<TPlugInManagerInterface>::Remove(this); }

    // Stores a copy, so the records can still be examined after Draw has returned.
    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }

    std::vector<PlugInObjectRecord> records;
};

// Each drawn body whose point lies inside the update rectangle goes to the
// plug-ins with its record: id, layer 10000, 'PlId', screen point.
TEST_F(PlanetsLayerScene, DrawnBodiesInsideTheUpdateGoToThePlugIns)
{
    PlanetsSkyView view(state_);
    LookAtTheSun(view);
    RecordingPlugIns plugIns;
    // Covers the upper half of the 400 x 800 view, so a body lower down is drawn in the view but
    // must not be reported.
    const Rect16 update{0, 0, 400, 400};
    layer_->DrawBodies(view, image_, update, false);
    ASSERT_NE(layer_->GetDrawList(), nullptr);
    std::vector<std::int32_t> inside;
    for (const TBodyDrawItem& item : *layer_->GetDrawList()) {
        // The left and top edges count as inside and the right and bottom ones as outside: 0 is
        // in, 400 is not. The ids are gathered in list order, so the comparison by index below
        // also checks that bodies are reported far to near.
        if (item.onScreen && item.screenX >= 0 && item.screenX < 400 && item.screenY >= 0 && item.screenY < 400) {
            inside.push_back(item.body->GetId());
        }
    }
    ASSERT_FALSE(inside.empty());
    layer_->Draw(view, image_, update, false);
    ASSERT_EQ(plugIns.records.size(), inside.size());
    for (std::size_t index = 0; index < inside.size(); ++index) {
        const PlugInObjectRecord& record = plugIns.records[index];
        EXPECT_EQ(static_cast<std::int32_t>(record.identityCode), inside[index]);
        EXPECT_EQ(record.layerId, 10000);
        EXPECT_EQ(record.typeCode, 0x506C4964u);
        EXPECT_LT(record.screenH, 400);
    }
}

// A body 9 pixels from the point is found, one 10 pixels away is not; the
// distance is in the unit of every layer: pixels times one pixel's angle.
TEST_F(PlanetsLayerScene, HitsWithinNinePixelsAnswerTheBodyAtItsAngle)
{
    PlanetsSkyView view(state_);
    LookAtTheSun(view);
    layer_->DrawBodies(view, image_, Rect16{0, 0, 400, 800}, false);
    ASSERT_NE(layer_->GetDrawList(), nullptr);
    // A body with no other within 40 pixels.
    const TBodyDrawItem* lone = nullptr;
    for (const TBodyDrawItem& item : *layer_->GetDrawList()) {
        // The body must have an apparent size of 0, so that the distance is measured from its
        // point and no disc widens the hit.
        bool alone = item.onScreen && item.body->GetApparentSize(*view.GetProjection()) == 0;
        for (const TBodyDrawItem& other : *layer_->GetDrawList()) {
            // The distance is the sum of both offsets: 25 across and 14 down make 39 and rule the
            // body out. A neighbour at 40 is still at least 30 from a click 10 pixels off, so it
            // cannot answer in place of the lone body.
            if (&other != &item && std::abs(other.screenX - item.screenX) + std::abs(other.screenY - item.screenY) < 40) {
                alone = false;
            }
        }
        if (alone) {
            lone = &item;
            break;
        }
    }
    ASSERT_NE(lone, nullptr);
    const std::int32_t id = lone->body->GetId();
    // Point16 takes the vertical coordinate first. The lambda reads lone, which points into the
    // draw list, so it can be used only until Draw discards that list.
    const auto at = [&](int dh) {
        return Point16{static_cast<std::int16_t>(lone->screenY), static_cast<std::int16_t>(lone->screenX + dh)};
    };
    std::int32_t distance = 0;
    const auto hit = layer_->FindObjectAt(view, at(9), distance);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(static_cast<TSolarBodySelection&>(*hit).bodyNumber, id);
    EXPECT_EQ(distance, 9 * view.GetProjection()->GetFixedRadiansPerPixel());
    EXPECT_EQ(layer_->FindObjectAt(view, at(10), distance), nullptr);
    // A miss overwrites the distance of the earlier hit, so a caller does not compare layers with
    // a stale value.
    EXPECT_EQ(distance, kNoHitDistance);

    layer_->options->shown = false;
    layer_->cometOptions->shown = false;
    // Even a click exactly on the body finds nothing while both sets are hidden, although the list
    // still exists.
    EXPECT_EQ(layer_->FindObjectAt(view, at(0), distance), nullptr);
    layer_->Draw(view, image_, Rect16{0, 0, 400, 800}, false);
}

} // namespace

namespace {

// "Planets" and "Comets" go after the given item of the options menu, each
// with its Toggler button.
TEST(PlanetsLayerType, OptionsMenuGetsPlanetsAndCometsWithTheirTogglerButtons)
{
    ProgramResources resources;
    std::vector<platform::MenuRef> menus;
    std::vector<platform::MenuItem> top;
    // The bound is included, so the last menu sits at index kOptionsMenuId and menus.back() is the
    // options menu.
    for (int index = 0; index <= kOptionsMenuId; ++index) {
        menus.push_back(platform::Menu::Create());
        top.push_back(menu_items::Opening("Menu " + std::to_string(index), menus.back()));
    }
    auto registry = std::make_unique<LMenuBarRegistry>(menu_items::MenuOf(top));
    platform::Menu& options = *menus.back();
    platform::AppendMenu(&options, "Stars");
    platform::AppendMenu(&options, "Messier");
    FakeTogglerPalette palette;

    TPlanetsLayerType type;
    // The 1 counts items from 1 and means "after Stars", so Messier moves from second to fourth
    // place.
    EXPECT_TRUE(type.AddOptionsMenuItems(1));
    ASSERT_EQ(options.Count(), 4);
    const std::vector<std::string> texts{options.Item(0)->text, options.Item(1)->text, options.Item(2)->text,
                                         options.Item(3)->text};
    EXPECT_EQ(texts, (std::vector<std::string>{"Stars", "Planets", "Comets", "Messier"}));
    EXPECT_EQ(options.Item(1)->command, kPlanetsCommand);
    EXPECT_EQ(options.Item(2)->command, kCometsCommand);
    EXPECT_EQ(palette.buttons,
              (std::vector<FakeTogglerPalette::Button>{{"Planets", kPlanetsCommand, TPlanetOptions::kClassId, false},
                                                       {"Comets", kCometsCommand, TCometOptions::kClassId, false}}));
    // The program's menu bar is global state. The registry goes first and the bar is then cleared,
    // so that later tests do not meet the menus built here.
    registry.reset();
    platform::SetProgramMenuBar(nullptr);
}

} // namespace
