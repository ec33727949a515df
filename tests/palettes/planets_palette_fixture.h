#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "palettes/planet_list_pane.h"
#include "palettes/planets_palette.h"
#include "palettes/ports/orbit_editors.h"
#include "platform/ticks.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/palettes/tools_palette_fixture.h"

// Orbit editors that record what the palette asks of them: the editors
// opened (body id, make new, read-only) stay open until the test closes
// them; one sky view may stand for an editor's embedded view.
class PlanetsFakeOrbitEditors : public TOrbitEditorsInterface {
public:
    struct Opened {
        std::int32_t bodyId;
        bool makeNew;
        bool readOnly;
        friend bool operator==(const Opened&, const Opened&) = default;
    };

    void OpenEditor(std::int32_t bodyId, bool makeNew, bool readOnly) override
    {
        opened.push_back({bodyId, makeNew, readOnly});
        if (!makeNew) {
            openBodies.insert(bodyId);
        }
    }
    bool BringEditorForward(std::int32_t bodyId) override
    {
        if (openBodies.count(bodyId) == 0) {
            return false;
        }
        forwarded.push_back(bodyId);
        return true;
    }
    bool IsAnyEditorOpen() const override { return !openBodies.empty(); }
    bool IsEditorSkyView(const TSkyView& view) const override { return &view == editorView; }

    std::vector<Opened> opened;
    std::vector<std::int32_t> forwarded;
    std::set<std::int32_t> openBodies;
    const TSkyView* editorView = nullptr;
};

// A user comet, "Test Comet", 5 km in radius, circling the Sun in the
// program's planet database while the fixture lives, so that the skies
// made meanwhile hold its body.
class PlanetsTestComet {
protected:
    static constexpr double kCometRadiusAu = 3.342e-08;

    PlanetsTestComet()
    {
        TSolarBodyRecord* root = BuiltSkyData::Get().Types().planetDatabase->GetRoot();
        TSolarBodyRecord* roots[] = {root};
        comet_ = TSolarBodyRecord::MakeUserCopy(*root, roots).release();
        comet_->SetName("Test Comet");
        comet_->SetRadius(kCometRadiusAu);
        // A new user copy starts hidden, until its editor saves it.
        comet_->SetHidden(false);
        comet_->SetParent(root);
    }
    ~PlanetsTestComet() { delete comet_; }

    TSolarBodyRecord* comet_ = nullptr;
};

// The program's Planets palette, made at start with the Tools and Time
// palettes from the program's resource file, over the built sky with the
// test comet.
class PlanetsPaletteFixture : public PlanetsTestComet, public ToolsPaletteFixture {
protected:
    PlanetsPaletteFixture() { platform::SetTickSourceForTesting([this] { return ticks_; }); }
    ~PlanetsPaletteFixture() override
    {
        SetActiveSkyView(nullptr);
        platform::SetTickSourceForTesting({});
    }

    TPlanetsPalette& MakePlanetsPalette()
    {
        MakePalette();
        planets_ = dynamic_cast<TPlanetsPalette*>(app_->PlanetsPaletteWindow());
        if (planets_ == nullptr || planets_->GetPlanetList() == nullptr) {
            throw std::runtime_error("layout 1500 builds no Planets palette with its list");
        }
        planets_->Show();
        return *planets_;
    }

    TPlanetListPane& List() const { return *planets_->GetPlanetList(); }

    // A pane id from its four letters.
    static std::int32_t PlanetsPaneId(const char* id)
    {
        std::uint32_t value = 0;
        for (int index = 0; index < 4; ++index) {
            value = (value << 8) | static_cast<unsigned char>(id[index]);
        }
        return static_cast<std::int32_t>(value);
    }

    LControl& Button(const char* id) const
    {
        auto* control = dynamic_cast<LControl*>(planets_->FindPaneByID(PlanetsPaneId(id)));
        if (control == nullptr) {
            throw std::runtime_error(std::string("the Planets palette lacks ") + id);
        }
        return *control;
    }
    bool ButtonEnabled(const char* id) const { return Button(id).GetEnabledState() == LPane::kStateOn; }
    std::string ButtonTitle(const char* id) const
    {
        LPascalString255 title;
        Button(id).GetDescriptor(title);
        return std::string(title.Text());
    }

    TSolarBody& Body(std::int32_t id) const
    {
        TSolarBody* body = state_->FindBody(id);
        if (body == nullptr) {
            throw std::runtime_error("the sky has no body " + std::to_string(id));
        }
        return *body;
    }
    TSolarBody& BodyNamed(const char* name) const
    {
        TSolarBody* body = state_->FindBodyByName(name);
        if (body == nullptr) {
            throw std::runtime_error(std::string("the sky has no ") + name);
        }
        return *body;
    }
    TSolarBody& Comet() const { return Body(comet_->GetId()); }

    // Selects the body's own row, the rows of its ancestors expanded first;
    // none clears the selection.
    void SelectRowOf(const TSolarBody* body) const
    {
        if (body == nullptr) {
            List().UnselectAllCells();
            return;
        }
        std::vector<const TSolarBody*> ancestors;
        for (const TSolarBody* parent = body->GetParentBody(); parent != nullptr; parent = parent->GetParentBody()) {
            ancestors.insert(ancestors.begin(), parent);
        }
        for (const TSolarBody* ancestor : ancestors) {
            TableIndexT row = 0;
            if (List().FindRowOfBody(ancestor, row)) {
                List().ExpandRow(List().GetItemList().ItemIndexOfVisible(row));
            }
        }
        List().SelectBody(body);
    }

    // A click at the middle of a pane of the palette, as the window system
    // delivers it: the release waits in the queue for the press's tracking.
    void ClickPlanetsPane(const LPane& pane)
    {
        ClickWindowPane(*planets_, pane);
        ticks_ += 120;
    }
    void ClickPlanetsAt(int h, int v)
    {
        ClickWindowAt(*planets_, h, v);
        // Far apart enough never to make a double click.
        ticks_ += 120;
    }
    void ClickButton(const char* id) { ClickPlanetsPane(Button(id)); }

    // The list's frame height.
    std::int16_t ListHeight() const
    {
        SDimension16 size {};
        List().GetFrameSize(size);
        return size.height;
    }

    std::uint32_t ticks_ = 1000;
    TPlanetsPalette* planets_ = nullptr;
};
