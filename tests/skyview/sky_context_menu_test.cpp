/*
 * Checks which items the sky's context menu holds, where it opens, and what its commands do to the
 * selection, the view, the observer and the undo history. The tests on the click fixture build a
 * sky with MakeSky, right-click with the number of the command to pick, and read the returned item
 * texts; command 0 picks nothing, so that click only shows the menu. Palettes, plug-ins and
 * services are put in force by scoped installs and take effect for the clicks made within their
 * scope. The last test uses a document instead, because its command also replaces the document's
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "platform/deferred_destruction.h"
#include "platform/installed.h"
#include "skydata/ports/info_windows.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_context_menu.h"
#include "skyview/sky_document_window.h"
#include "skyview/space_flight_view.h"
#include "skyview/space_flight_window.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/skyview/sky_document_fixture.h"
#include "tests/skyview/sky_view_click_fixture.h"

namespace {

using ContextMenuItems = std::vector<std::string>;

// A Tools palette with a chosen tool in force.
class ContextMenuToolsPalette : public CountingToolsPalette {
public:
    std::uint8_t EffectiveTool() const override { return tool; }
    std::uint8_t tool = kObjectSelectionTool;
};

// A plug-in host that appends one item to right-click menus and takes the
// commands it is told to take, noting every offer.
class ContextMenuPlugIns : public ViewPlugInManager {
public:
    static constexpr std::int32_t kPlugInCommand = 7001;

    void AddContextMenuItems(LMenu& menu, TSkyObjectSelection* /*object*/, TSkyStateLayersInterface& /*state*/,
                             bool selected) override
    {
        // The text carries the selected flag, so a test can read from the menu alone what the
        // plug-in was told. Inserting after CountItems() puts the item last.
        LPascalString255 text;
        text = selected ? "Plug-in (selected)" : "Plug-in";
        menu.InsertItem(text, kPlugInCommand, menu.CountItems());
    }
    bool OfferContextCommand(TSkyObjectSelection* /*object*/, TSkyStateLayersInterface& /*state*/,
                             bool /*selected*/, std::int16_t itemPosition, std::int32_t command) override
    {
        // Noted before the answer is given, so refused commands are in the list too.
        offers.push_back({command, itemPosition});
        return command == taken;
    }

    struct Offer {
        std::int32_t command;
        std::int16_t position;
        bool operator==(const Offer&) const = default;
    };
    std::int32_t taken = kPlugInCommand;
    std::vector<Offer> offers;
};

class SkyContextMenuTest : public SkyViewClickFixture {
protected:
    // A selection of the built sky's body of that name, found at every
    // point of the test sky half a pixel away.
    ClickCandidate BodyCandidate(const char* name) const
    {
        // The name has to be one the built sky knows, because the result is dereferenced at once.
        TSolarBody* body = state_->FindBodyByName(name);
        return {std::shared_ptr<TSkyObjectSelection>(MakeSolarBodySelection(*body)), 0.5};
    }
    // "Magnify" when the body's own scale exceeds the view's.
    ContextMenuItems MagnifyItemFor(const ClickCandidate& body) const
    {
        // Reads the view's scale at the moment of the call, so the answer holds only for a menu
        // opened at that same scale.
        const bool larger = body.object->GetMagnifiedFieldOfView(*view_) > view_->GetProjection()->GetScale();
        return larger ? ContextMenuItems {"Magnify"} : ContextMenuItems {};
    }
    static ContextMenuItems Join(std::vector<ContextMenuItems> parts)
    {
        ContextMenuItems joined;
        for (const ContextMenuItems& part : parts) {
            // An empty part leaves no gap: {"Centre"}, {}, {"Go There"} joins to {"Centre", "Go
            // There"}, which is how a missing "Magnify" drops out.
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    }
};

TEST_F(SkyContextMenuTest, TheItemsFollowTheObjectTheSelectionTheToolAndTheServices)
{
    MakeSky({}, std::make_shared<ClickObjectSelection>(FixedVector3 {0, 0, kFract31One}, -99999.9, "Orion"));
    ContextMenuToolsPalette palette;
    // Declared after the palette, so it is destroyed first and the palette outlives its
    // installation.
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    ClickInfoWindows service;

    EXPECT_EQ(RightClick(kS1, 0), (ContextMenuItems {"Select S1", "Select Orion", "-", "Centre", "Magnify"}))
        << "no information windows";
    {
        const platform::ScopedInstall<TInfoWindowOpener> installedService(&service);
        EXPECT_EQ(RightClick(kS1, 0),
                  (ContextMenuItems {"Select S1", "Select Orion", "-", "Centre", "Magnify", "Info Window..."}));
        // Under this tool S1 is no longer hit, so its select item goes, and "Centre" and "Magnify"
        // with it; the constellation's own information item takes their place.
        palette.tool = kConstellationSelectionTool;
        EXPECT_EQ(RightClick(kS1, 0), (ContextMenuItems {"Select Orion", "-", "Get Constellation Info"}))
            << "the constellation tool hits no object";
    }
    // The service went with the block above while the constellation tool is still in force.
    // Nothing is left to follow the separator, yet it stays as the last item.
    EXPECT_EQ(RightClick(kS1, 0), (ContextMenuItems {"Select Orion", "-"}));
    palette.tool = kObjectSelectionTool;

    Click(kS1);
    EXPECT_EQ(RightClick(kS1, 0), (ContextMenuItems {"Deselect S1", "Select Orion", "-", "Centre", "Magnify"}));
    // Empty sky: the single selected object by name, no "Magnify" for a
    // bare sky point at the standard scale.
    EXPECT_EQ(RightClick(kEmptySky, 0), (ContextMenuItems {"Deselect S1", "Select Orion", "-", "Centre"}));
    // Shift adds S2 to the selection instead of replacing S1. With two objects selected the item
    // keeps its trailing blank but names neither.
    Click(kS2, platform::kModifierShift);
    EXPECT_EQ(RightClick(kEmptySky, 0), (ContextMenuItems {"Deselect ", "Select Orion", "-", "Centre"}))
        << "several selected: no name";
    EXPECT_EQ(SelectedNames(), (ContextMenuItems {"S1", "S2"})) << "a dismissed menu changes nothing";
}

TEST_F(SkyContextMenuTest, ThePlugInsAddToRightClickMenusAndSeeEveryCommandFirst)
{
    MakeSky();
    ContextMenuPlugIns plugIns;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    EXPECT_EQ(RightClick(kS1, ContextMenuPlugIns::kPlugInCommand),
              (ContextMenuItems {"Select S1", "-", "Centre", "Magnify", "Plug-in"}));
    // Positions count from 1 and include separators: "Select S1" is 1, "-" 2, "Centre" 3,
    // "Magnify" 4 and "Plug-in" 5.
    EXPECT_EQ(plugIns.offers, (std::vector<ContextMenuPlugIns::Offer> {{ContextMenuPlugIns::kPlugInCommand, 5}}));

    // A plain click is offered to the plug-ins as the select command too, so taking that command
    // blocks both the menu's selection and the click on S2. Neither reaches the undo history.
    plugIns.taken = kCmdContextSelect;
    RightClick(kS1, kCmdContextSelect);
    Click(kS2);
    EXPECT_TRUE(SelectedNames().empty()) << "the plug-ins took both selections";
    EXPECT_EQ(plugIns.offers.back(), (ContextMenuPlugIns::Offer {kCmdContextSelect, 1}));
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), 0);

    // No command used below has the number 0, so the plug-ins now refuse what they are offered and
    // the same click on S2 goes through.
    plugIns.taken = 0;
    Click(kS2);
    EXPECT_EQ(SelectedNames(), (ContextMenuItems {"S2"}));
    EXPECT_EQ(RightClick(kS2, 0).back(), "Plug-in (selected)");
}

TEST_F(SkyContextMenuTest, BodiesOfferGoingThereTheOrbitAndThePaths)
{
    const ClickCandidate sun = BodyCandidate("Sun");
    const ClickCandidate earth = BodyCandidate("Earth");
    const ClickCandidate mars = BodyCandidate("Mars");
    struct Case {
        const char* what;
        ClickCandidate body;
        ContextMenuItems beforeMagnify;
        ContextMenuItems afterMagnify;
    };
    // The expected items are split where "Magnify" may stand, since that depends on the body's
    // size and the view's scale. With it, Mars gives "Select Mars", "-", "Centre", "Magnify", "Go
    // There", "-", "Show Orbit" and the two paths.
    const Case cases[] = {
        {"the Sun: no orbit", sun, {"Select Sun", "-", "Centre"},
         {"Go There", "-", "Track Local Path", "Track Celestial Path"}},
        {"the body the observer stands on: no Go There", earth, {"Select Earth", "-", "Centre"},
         {"-", "Show Orbit", "Track Local Path", "Track Celestial Path"}},
        {"a planet", mars, {"Select Mars", "-", "Centre"},
         {"Go There", "-", "Show Orbit", "Track Local Path", "Track Celestial Path"}},
    };
    for (const Case& test : cases) {
        MakeSky({test.body});
        // The candidate is found at every point, so a click on empty sky hits the body with no
        // star competing for it.
        EXPECT_EQ(RightClick(kEmptySky, 0), Join({test.beforeMagnify, MagnifyItemFor(test.body), test.afterMagnify}))
            << test.what;
        DropSky();
    }
}

TEST_F(SkyContextMenuTest, NamesShowAsWritten)
{
    MakeSky();
    // Characters that menu code may treat as markup: a leading "-" or a "(" has to come through
    // unchanged, while the tab becomes a blank and "&" is doubled, which Qt menus show as a single
    // "&".
    const auto names = {"A&B\tC", "-", "X(", "-("};
    for (const char* name : names) {
        s1_->name = name;
        const ContextMenuItems items = RightClick(kS1, 0);
        ASSERT_FALSE(items.empty());
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        EXPECT_EQ(items.front(), "Select " + std::string(name == std::string("A&B\tC") ? "A&&B C" : name));
    }
}

TEST_F(SkyContextMenuTest, TheMenuOpensAtThePointerOnlyNearTheClickAndOnTheSky)
{
    MakeSky();
    EXPECT_FALSE(RightClick(kS1, 0).empty());
    // The menu's corner lies 8 pixels up and left of the pointer, so the pointer starts inside the
    // menu. lastPopup_ describes the click just made.
    EXPECT_EQ(lastPopup_.at.h, lastPopup_.pointer.h - 8);
    EXPECT_EQ(lastPopup_.at.v, lastPopup_.pointer.v - 8);
    // An offset of 4 on both axes still opens the menu although the straight-line distance is
    // about 5.7, while 5 on one axis does not: the axes are judged separately, and the limit of 5
    // is excluded.
    EXPECT_FALSE(RightClickView(*view_, kS1, 0, 0, nullptr, {4, -4}).empty()) << "within 5 pixels";
    EXPECT_TRUE(RightClickView(*view_, kS1, 0, 0, nullptr, {0, 5}).empty()) << "the pointer moved away";

    // At the smallest scale the projected sky no longer reaches the view's corner, so a click at
    // {0, 0} misses it.
    application_.fullSkyZoom = true;
    view_->GetProjection()->SetScale(view_->GetProjection()->GetMinimumScale());
    EXPECT_TRUE(RightClick({0, 0}, 0).empty()) << "outside the projected sky";
}

TEST_F(SkyContextMenuTest, CommandsChangeTheSelectionCentreAndToggleTheBodysDisplay)
{
    const ClickCandidate mars = BodyCandidate("Mars");
    MakeSky({mars});
    ViewPlanetsPalette planets;
    const platform::ScopedInstall<TPlanetsPaletteInterface> installedPlanets(&planets);

    RightClick(kS1, kCmdContextSelect);
    EXPECT_EQ(SelectedNames(), (ContextMenuItems {"S1"}));
    EXPECT_EQ(UndoHistoryItemText(*sky_), "Undo Selection");
    RightClick(kS2, kCmdContextSelect, platform::kModifierShift);
    EXPECT_EQ(SelectedNames(), (ContextMenuItems {"S1", "S2"}));
    // The same Shift command on an object already selected takes it out again, leaving S1 alone.
    RightClick(kS2, kCmdContextSelect, platform::kModifierShift);
    EXPECT_EQ(SelectedNames(), (ContextMenuItems {"S1"}));
    EXPECT_EQ(UndoHistoryItemText(*sky_), "Undo Deselection");

    RightClick(kS2, kCmdContextCentre);
    EXPECT_EQ(UndoHistoryItemText(*sky_), "Undo Find & Lock");
    ASSERT_NE(view_->GetViewSelection(), nullptr);
    Point16 centre;
    ASSERT_TRUE(view_->GetViewSelection()->ProjectToView(*view_, centre));
    // Both offsets together may come to one pixel at most, which leaves room for rounding to whole
    // pixels.
    EXPECT_LE(std::abs(centre.h - kViewWidth / 2) + std::abs(centre.v - kViewHeight / 2), 1);

    // The candidate was made from a body of state_, but the commands act on sky_, so the body to
    // inspect is looked up there.
    TSolarBody* body = static_cast<TSolarBodySelection&>(*mars.object).FindBodyIn(*sky_);
    ASSERT_NE(body, nullptr);
    struct Toggle {
        std::int32_t command;
        std::int16_t sound;
    };
    for (const Toggle toggle : {Toggle {kCmdContextShowOrbit, 9033}, Toggle {kCmdContextTrackLocalPath, 9025},
                                Toggle {kCmdContextTrackCelestialPath, 9025}}) {
        // Cleared for each toggle, so the comparison below proves that the command played exactly
        // one sound.
        application_.sounds.clear();
        RightClick(kEmptySky, toggle.command);
        EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {toggle.sound})) << toggle.command;
    }
    EXPECT_TRUE(body->GetShowOrbit());
    EXPECT_NE(body->GetTrailB(), nullptr);
    EXPECT_NE(body->GetTrailA(), nullptr);
    // One entry for each of the three toggles, and none from the selecting and centring before
    // them.
    EXPECT_EQ(planets.rows, (std::vector<TSolarBody*> {body, body, body}));
    // The items are those of the menu as it opened, before its command ran: "Show Orbit" is still
    // marked here, although the same click then turns the orbit off.
    const ContextMenuItems items = RightClick(kEmptySky, kCmdContextShowOrbit);
    EXPECT_EQ(ContextMenuItems(items.end() - 3, items.end()),
              (ContextMenuItems {"Show Orbit[x]", "Track Local Path[x]", "Track Celestial Path[x]"}));
    EXPECT_FALSE(body->GetShowOrbit());
}

TEST_F(SkyContextMenuTest, GoThereMovesTheObserverOntoTheBodyUndoably)
{
    struct Case {
        const char* body;
        const char* undo;
    };
    // The undo text depends on the kind of body, so there is one case each for the Sun, a planet
    // and a satellite.
    const Case cases[] = {
        {"Sun", "Undo Go to Sun"},
        {"Mars", "Undo Go to Planet"},
        {"Moon", "Undo Go to Satellite"},
    };
    for (const Case& test : cases) {
        const ClickCandidate body = BodyCandidate(test.body);
        MakeSky({body});
        auto& home = static_cast<TPlanetSurfaceLocation&>(*sky_->GetViewingLocation());
        home.SetLatitude(0.5);
        // Set to a recognisable height so the check after the move can tell that the new location
        // took over the observer's elevation.
        home.SetElevation(120.0);
        application_.sounds.clear();
        RightClick(kEmptySky, kCmdContextGoThere);
        const auto* there = dynamic_cast<TPlanetSurfaceLocation*>(sky_->GetViewingLocation());
        ASSERT_NE(there, nullptr) << test.body;
        EXPECT_EQ(there->GetBodyId(), static_cast<TSolarBodySelection&>(*body.object).bodyNumber) << test.body;
        EXPECT_EQ(there->GetElevation(), 120.0) << test.body;
        EXPECT_EQ(UndoHistoryItemText(*sky_), test.undo);
        EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9000})) << test.body;
        sky_->GetUndoHistory().Undo();
        EXPECT_EQ(static_cast<TPlanetSurfaceLocation*>(sky_->GetViewingLocation())->GetBodyId(),
                  TPlanetSurfaceLocation::kEarthId);
        DropSky();
    }
}

class SkyContextMenuDocumentTest : public SkyDocumentFixture {};

TEST_F(SkyContextMenuDocumentTest, GoThereFromASpaceFlightViewReplacesTheWindowUnderTheClick)
{
    TSkyLayerTypeList types;
    const std::shared_ptr<TSkyObjectSelection> mars(MakeSolarBodySelection(*state_->FindBodyByName("Mars")));
    types.AppendLayerType(std::make_unique<ClickHitLayerType>(2000, std::vector<ClickCandidate> {{mars, 0.5}}));
    // Installed before the document is made, so that the new sky has the layer that finds Mars at
    // the clicked point.
    const ScopedSkyLayerTypeList installed(&types);
    TSkyDocument& document = NewDocument();
    TSkyState& sky = document.GetSkyState();
    auto flight = std::make_unique<TSpaceFlightLocation>(&sky);
    flight->SetPositionFromEcliptic({1.2, 0.3, 0.0});
    sky.SetViewingLocation(std::move(flight));
    // The new location exchanges the document's window for a space-flight window; objects waiting
    // for destruction are cleared before that window is fetched.
    platform::DestroyDeferredObjects();
    auto* flightWindow = dynamic_cast<TSpaceFlightWindow*>(document.GetWindow());
    ASSERT_NE(flightWindow, nullptr);
    TSkyView& flightView = *flightWindow->GetFlightView();
    SDimension16 size;
    flightView.GetFrameSize(size);

    // The point is given vertical first, so half the height comes before half the width: the
    // centre of the view.
    const ContextMenuItems items = RightClickView(
        flightView, {static_cast<std::int16_t>(size.height / 2), static_cast<std::int16_t>(size.width / 2)},
        kCmdContextGoThere);
    EXPECT_NE(std::find(items.begin(), items.end(), "Go There"), items.end());
    // The command replaced the window that was clicked. After this call flightWindow and
    // flightView must not be used, and the checks below ask the document for its window again.
    platform::DestroyDeferredObjects();

    ASSERT_NE(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSkyWindowKind);
    const auto* there = dynamic_cast<TPlanetSurfaceLocation*>(sky.GetViewingLocation());
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(there->GetBodyId(), static_cast<TSolarBodySelection&>(*mars).bodyNumber);
    EXPECT_EQ(UndoHistoryItemText(sky), "Undo Go to Planet");
}

} // namespace
