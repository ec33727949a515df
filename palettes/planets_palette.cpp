/*
 * Runs the palette's list and buttons and keeps its window height at whole rows. Button clicks,
 * selection changes and changes of the active sky view all pass through ListenToMessage, which
 * hands them to the list or the orbit editors and brings the buttons up to date where the
 * selection or the view changed. FindPanes must run before the rest of the setup, since the other
 * methods work through the pointers it stores and skip panes that are null. Heights pass through
 * FittedHeight, with fittingHeight_ shared by DoSetBounds and ResizeWindowTo to keep the two from
 * calling each other without end.
 */
#include "palettes/planets_palette.h"

#include <algorithm>

#include "app/palette_placements.h"
#include "astro/astro_strings.h"
#include "astro/body_ids.h"
#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/application/application.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/core/listening_pause.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "palettes/pane_tool_tips.h"
#include "palettes/planet_list_pane.h"
#include "palettes/ports/orbit_editors.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr platform::FourCC kPlanetsGoTherePane = platform::MakeFourCC("GoTh");
constexpr platform::FourCC kPlanetsLockOnPane = platform::MakeFourCC("LkOn");
constexpr platform::FourCC kPlanetsCentrePane = platform::MakeFourCC("Cntr");
constexpr platform::FourCC kPlanetsAddPane = platform::MakeFourCC("AddP");
constexpr platform::FourCC kPlanetsEditPane = platform::MakeFourCC("EdiP");
constexpr platform::FourCC kPlanetsDeletePane = platform::MakeFourCC("DelP");
constexpr platform::FourCC kPlanetsScrollerPane = platform::MakeFourCC("PScr");
constexpr platform::FourCC kPlanetsListPane = platform::MakeFourCC("Plst");

// The list's text style: "List Item".
constexpr std::int16_t kPlanetsListTextTraits = 151;

// The tool tips: items of STR# 4013, the second while the button is
// disabled.
constexpr PaneToolTip kPlanetsToolTips[] = {
    {kPlanetsGoTherePane, 1, 2}, {kPlanetsCentrePane, 3, 4}, {kPlanetsLockOnPane, 5, 6},
    {kPlanetsAddPane, 12, 13},   {kPlanetsEditPane, 14, 15}, {kPlanetsDeletePane, 16, 17},
};

TSkyView* PlanetsActiveView()
{
    return ActiveSkyView();
}

bool PlanetsApplicationQuitting()
{
    // A null gApplication, or one of another type, counts as not quitting.
    const auto* application = dynamic_cast<const LApplication*>(gApplication);
    return application != nullptr && application->GetState() == LApplication::kStateQuitting;
}

} // namespace

TPlanetsPalette::TPlanetsPalette(LStream& stream) : TFloatingPalette(stream, kPlanetsPlacementId) {}

TPlanetsPalette::~TPlanetsPalette() = default;

void TPlanetsPalette::FinishCreateSelf()
{
    TFloatingPalette::FinishCreateSelf();
    // Deaf until the setup is done, so that messages sent while the list is filled do not reach
    // ListenToMessage half way.
    StopListening();
    FindPanes();
    SetToolTips();
    if (list_ != nullptr) {
        list_->SetTextTraitsID(kPlanetsListTextTraits);
        list_->AddListener(this);
        list_->SetSuperCommander(gApplication);
    }
    // The rows of the active sky, which the buttons follow.
    FollowActiveSkyView();
    LinkListenersToControls(this, this, kLayoutId);
    StartListening();
    SetSizeSteps();
}

void TPlanetsPalette::FindPanes()
{
    // The cast gives null for a missing pane as well as for one that is no control.
    const auto control = [this](platform::FourCC id) { return dynamic_cast<LControl*>(FindPaneByID(id)); };
    buttons_.goThere = control(kPlanetsGoTherePane);
    buttons_.lockOn = control(kPlanetsLockOnPane);
    buttons_.centre = control(kPlanetsCentrePane);
    buttons_.add = control(kPlanetsAddPane);
    buttons_.edit = control(kPlanetsEditPane);
    buttons_.remove = control(kPlanetsDeletePane);
    list_ = dynamic_cast<TPlanetListPane*>(FindPaneByID(kPlanetsListPane));
    scroller_ = dynamic_cast<LView*>(FindPaneByID(kPlanetsScrollerPane));
}

void TPlanetsPalette::SetToolTips()
{
    SetPaneToolTips(*this, kHelpList, kPlanetsToolTips);
}

void TPlanetsPalette::ActiveSkyViewChanged()
{
    // Takes the same way as a broadcast message, so the listening pause covers this call too.
    ListenToMessage(kMsgActiveSkyViewChanged, nullptr);
}

void TPlanetsPalette::ListenToMessage(std::int32_t message, void* /*param*/)
{
    // Handling a message can make the list or the buttons broadcast again; the pause keeps those
    // messages from re-entering this method. It ends on every return path.
    const ListeningPause deaf(*this);
    if (message == kMsgActiveSkyViewChanged) {
        FollowActiveSkyView();
        return;
    }
    // Tested only after the view change, which must be handled even when no view is left, so that
    // the list can let go of the old sky.
    if (PlanetsActiveView() == nullptr) {
        return;
    }
    if (message == kMsgPlanetListSelectionChanged) {
        UpdateButtons();
        return;
    }
    ButtonClicked(message);
}

void TPlanetsPalette::FollowActiveSkyView()
{
    if (list_ == nullptr) {
        UpdateButtons();
        return;
    }
    if (PlanetsApplicationQuitting()) {
        TSkyView* view = PlanetsActiveView();
        // While quitting, the list only gets its new state, or null without a view; neither the
        // rows nor the buttons are brought up to date.
        list_->SetSkyState(view != nullptr ? &view->GetSkyStateObject() : nullptr);
        return;
    }
    list_->FollowActiveSkyView();
    UpdateButtons();
}

void TPlanetsPalette::ButtonClicked(std::int32_t message)
{
    // AddBody and the branches below use list_ without a test of their own and rely on this one.
    if (list_ == nullptr) {
        return;
    }
    // A button's message is its pane id as a number; a message that matches no id has no effect.
    if (message == static_cast<std::int32_t>(kPlanetsGoTherePane)) {
        list_->GoThere();
        Refresh();
    } else if (message == static_cast<std::int32_t>(kPlanetsCentrePane)) {
        list_->CentreSelected();
        Refresh();
    } else if (message == static_cast<std::int32_t>(kPlanetsLockOnPane)) {
        list_->LockOnSelected();
        Refresh();
    } else if (message == static_cast<std::int32_t>(kPlanetsAddPane)) {
        AddBody();
    } else if (message == static_cast<std::int32_t>(kPlanetsEditPane)) {
        if (const TSolarBody* body = list_->GetSelectedBody()) {
            OpenOrbitEditor(body->GetId());
        }
    } else if (message == static_cast<std::int32_t>(kPlanetsDeletePane)) {
        DeleteSelectedBody();
    }
}

void TPlanetsPalette::AddBody()
{
    TOrbitEditorsInterface* editors = OrbitEditors();
    const TSolarBody* body = list_->GetSelectedBody();
    if (editors != nullptr && body != nullptr) {
        // The selected body's id names the parent here: the editor makes a new body around it.
        editors->OpenEditor(body->GetId(), true, false);
    }
}

void TPlanetsPalette::OpenOrbitEditor(std::int32_t bodyId)
{
    TOrbitEditorsInterface* editors = OrbitEditors();
    // The test itself does the work: an editor already open for this body comes forward, and no
    // second one is opened.
    if (editors == nullptr || editors->BringEditorForward(bodyId)) {
        return;
    }
    const TPlanetDatabase* database = PlanetDatabase();
    TSolarBodyRecord* root = database != nullptr ? database->GetRoot() : nullptr;
    // A missing database or root leaves the record null too, and so leads to a read-only editor.
    const auto* record = root != nullptr ? dynamic_cast<const TSolarBodyRecord*>(root->FindById(bodyId)) : nullptr;
    // A body that is not found opens read-only.
    const bool readOnly = record == nullptr || !record->IsUserObject();
    editors->OpenEditor(bodyId, false, readOnly);
}

void TPlanetsPalette::UpdateButtons()
{
    // Each pointer is null when the one before it is, so without a selection both selected and
    // userBody are false.
    const TSolarBody* body = list_ != nullptr ? list_->GetSelectedBody() : nullptr;
    const TSolarBodyRecord* record = body != nullptr ? body->GetRecord() : nullptr;
    const bool userBody = record != nullptr && record->IsUserObject();
    const TOrbitEditorsInterface* editors = OrbitEditors();
    const TSkyView* view = PlanetsActiveView();
    // Without orbit editors no editor's view can be the active one.
    const bool normalView = view != nullptr && (editors == nullptr || !editors->IsEditorSkyView(*view));
    const bool selected = body != nullptr;

    EnablePane(buttons_.goThere, selected);
    EnablePane(buttons_.centre, selected);
    EnablePane(buttons_.lockOn, selected);
    // Without a selection the title is that of a user body, although the button is then disabled.
    SetEditButtonTitle(!selected || userBody);
    // The Sun has no orbit to open.
    EnablePane(buttons_.edit, editors != nullptr && selected && normalView && body->GetId() != kSunId);
    // The record test guards the radius in the same way. A body of exactly the smallest radius
    // does not qualify.
    EnablePane(buttons_.add, editors != nullptr && normalView && record != nullptr &&
                                 record->GetRadius() > kSmallestParentRadius);
    // Deleting waits until no editor is open, whichever body that editor shows. Unlike Edit and
    // Add, it does not depend on the kind of the active view.
    EnablePane(buttons_.remove, userBody && (editors == nullptr || !editors->IsAnyEditorOpen()));
}

void TPlanetsPalette::SetEditButtonTitle(bool userBody)
{
    if (buttons_.edit == nullptr) {
        return;
    }
    // The button redraws only when its title changes.
    LPascalString255 title;
    title.AssignIndexedString(kLocationAxisTexts, userBody ? kEditButtonText : kOpenButtonText);
    buttons_.edit->SetDescriptor(title);
}

void TPlanetsPalette::SelectBodyRow(TSolarBody* body)
{
    if (list_ != nullptr) {
        list_->SelectBody(body);
    }
}

void TPlanetsPalette::RebuildList()
{
    if (list_ != nullptr) {
        list_->Rebuild();
        // The listed bodies may have changed, so the buttons are worked out again from the
        // selection the list now reports.
        UpdateButtons();
    }
}

void TPlanetsPalette::RefreshList()
{
    if (list_ != nullptr) {
        list_->RefreshShading();
    }
}

void TPlanetsPalette::ShowSelf()
{
    TFloatingPalette::ShowSelf();
    RefreshList();
}

void TPlanetsPalette::CloseBoxClicked()
{
    CloseThroughToolsSwitch(EPaletteButton::kPlanets);
}

std::int16_t TPlanetsPalette::HeightBesideList() const
{
    SDimension16 window {};
    GetFrameSize(window);
    SDimension16 list {};
    // Needs a scroller: FittedHeight and SetSizeSteps test for null before they call this.
    scroller_->GetFrameSize(list);
    return static_cast<std::int16_t>(window.height - list.height);
}

std::int16_t TPlanetsPalette::FittedHeight(std::int16_t height) const
{
    if (scroller_ == nullptr) {
        return height;
    }
    const std::int32_t beside = HeightBesideList();
    const platform::ToolboxRect& limits = GetSizeLimits();
    const auto heightOfRows = [beside](std::int32_t rows) { return beside + kListFrameHeight + rows * kRowHeight; };
    const std::int32_t asked = std::max<std::int32_t>(height, limits.top);
    // Adding a row less one pixel before the division rounds up. With 60 pixels beside the list, a
    // request of 200 gives (200 - 60 - 2 + 12) / 13 = 11 rows and a height of 62 + 143 = 205.
    // Asking for 205 gives 205 again, so a fitted height stays as it is.
    std::int32_t rows = std::max<std::int32_t>(0, (asked - beside - kListFrameHeight + kRowHeight - 1) / kRowHeight);
    // The whole rows nearest the request that the largest height still holds.
    while (rows > 0 && heightOfRows(rows) > limits.bottom) {
        --rows;
    }
    return static_cast<std::int16_t>(heightOfRows(rows));
}

void TPlanetsPalette::DoSetBounds(const platform::ToolboxRect& bounds)
{
    platform::ToolboxRect fitted = bounds;
    // The top edge stays and the bottom one moves to the fitted height; the width is not touched.
    fitted.bottom = static_cast<std::int16_t>(bounds.top + FittedHeight(static_cast<std::int16_t>(bounds.bottom - bounds.top)));
    // The old value is put back rather than false, so that a nested call does not clear the flag
    // for the outer one.
    const bool wasFitting = fittingHeight_;
    fittingHeight_ = true;
    TFloatingPalette::DoSetBounds(fitted);
    fittingHeight_ = wasFitting;
}

void TPlanetsPalette::ResizeWindowTo(std::int16_t width, std::int16_t height)
{
    const std::int16_t fitted = FittedHeight(height);
    // During DoSetBounds the height is already fitted and goes straight through; calling
    // DoSetBounds from here again would recurse.
    if (fittingHeight_ || fitted == height) {
        TFloatingPalette::ResizeWindowTo(width, height);
        // The panes bound to the bottom moved: the places they left are
        // erased with the rest.
        Refresh();
        return;
    }
    // The user's resizing gave a height between whole rows: the window
    // takes the fitted one.
    const platform::ToolboxRect content = GetContentRectOnScreen();
    DoSetBounds({content.top, content.left, static_cast<std::int16_t>(content.top + fitted),
                 static_cast<std::int16_t>(content.left + width)});
}

void TPlanetsPalette::SetSizeSteps()
{
    platform::HostWindow* host = GetHostWindow();
    if (host == nullptr || scroller_ == nullptr) {
        return;
    }
    // The same sum as in FittedHeight, a fixed part plus whole rows of 13, so heights reached in
    // these steps need no further fitting.
    host->SetSizeSteps({0, HeightBesideList() + kListFrameHeight, 1, kRowHeight});
}
