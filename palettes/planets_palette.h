#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "palettes/floating_palette.h"
#include "platform/four_cc.h"
#include "platform/installed.h"
#include "skyview/ports/palettes.h"

class LControl;
class LView;
class TPlanetListPane;
class TSkyState;
class TSolarBody;
class TSolarBodyRecord;

// The floating palette that lists the bodies of the solar system as a tree
// and acts on the selected body in the active sky view: go there, centre it,
// lock onto it, and add, open or delete bodies through the orbit editors. It
// follows the active sky view. The user may make it taller or shorter; the
// list then always shows whole rows.
//
// Built from its layout; the panes belong to the window and the palette
// keeps pointers only (null for a pane the layout lacks). Installed as the
// Planets palette while it lives.
class TPlanetsPalette : public TFloatingPalette, public LListener, public TPlanetsPaletteInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FlPl");
    // The layout and its list of the controls the palette hears.
    static constexpr std::int16_t kLayoutId = 1500;
    // The tool tips: STR# 4013, the list named 3013 for the panes'
    // help-text mechanism.
    static constexpr std::int16_t kHelpList = 3013;
    // The question before a body is deleted.
    static constexpr std::int16_t kDeleteQuestionLayout = 3051;
    // The list's rows and the two pixels of its frame.
    static constexpr std::int16_t kRowHeight = 13;
    static constexpr std::int16_t kListFrameHeight = 2;
    // The smallest body that new bodies may circle: 100 km, in au.
    static constexpr double kSmallestParentRadius = 6.68458712405579e-07;

    explicit TPlanetsPalette(LStream& stream);
    ~TPlanetsPalette() override;

    // Tool tips, the list's text style, listener and commander, the rows of
    // the active sky, the buttons, listening, and the steps of the user's
    // resizing.
    void FinishCreateSelf() override;
    // The active sky view changed (10201), the list's selection changed
    // (8000), and the six buttons.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Shows the palette and shades the rows for the active sky.
    void ShowSelf() override;
    // Every height is fitted so that the list shows whole rows.
    void DoSetBounds(const platform::ToolboxRect& bounds) override;
    void ResizeWindowTo(std::int16_t width, std::int16_t height) override;

    // Enables the buttons for the selected body and the active sky view,
    // and titles the editor button "Edit" or "Open".
    void UpdateButtons();
    // Brings the body's open orbit editor forward, or opens one: read-only
    // unless the body is one the user added.
    void OpenOrbitEditor(std::int32_t bodyId);
    // Asks whether the selected user body is to go for good; when the user
    // agrees, it is marked deleted and hidden and vanishes from every sky.
    void DeleteSelectedBody();

    // The Planets palette as the sky states and views use it.
    bool IsShown() const override { return IsVisible(); }
    void SelectBodyRow(TSolarBody* body) override;
    void RebuildList() override;
    void RefreshList() override;
    void ActiveSkyViewChanged() override;
    void StorePlacement(WindowPlacement& placement) override { StorePlacementOf(placement); }

    TPlanetListPane* GetPlanetList() const { return list_; }
    // The window height nearest above or at the one asked for at which the
    // list shows whole rows, within the window's size limits; the height
    // unchanged while the palette has no list.
    std::int16_t FittedHeight(std::int16_t height) const;

protected:
    // Turns the Tools palette's Planets switch off, which hides this
    // palette; without a Tools palette, hides it itself.
    void CloseBoxClicked() override;

private:
    struct Buttons {
        LControl* goThere = nullptr;
        LControl* lockOn = nullptr;
        LControl* centre = nullptr;
        LControl* add = nullptr;
        LControl* edit = nullptr;
        LControl* remove = nullptr;
    };

    void FindPanes();
    void SetToolTips();
    // The list shows the active view's sky (none without a view), rebuilt
    // unless the program is quitting, and the buttons follow it.
    void FollowActiveSkyView();
    // The reactions to the buttons; each needs an active sky view.
    void ButtonClicked(std::int32_t message);
    void AddBody();
    void SetEditButtonTitle(bool userBody);
    // The window's height less the list's: what the rows do not fill.
    std::int16_t HeightBesideList() const;
    void SetSizeSteps();

    Buttons buttons_;
    TPlanetListPane* list_ = nullptr;
    LView* scroller_ = nullptr;
    bool fittingHeight_ = false;
    platform::ScopedInstall<TPlanetsPaletteInterface> installed_ {this};
};

// Marks the record deleted and hidden, then takes the body and its
// satellites out of every open sky at once: out of each sky state's
// selection, out of the views locked on them, and out of the drawing. No
// undo step is made.
void RemoveBodyFromSkies(TSolarBodyRecord& record);
