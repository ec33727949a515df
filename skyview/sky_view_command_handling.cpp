/*
 * Decides which commands a sky view accepts and carries them out. FindCommandStatus and
 * ObeyCommand try the view's own commands first and leave the rest to LCommander; a typed key is
 * turned into a command and handed to ObeyCommand. Zoom, elevation and move commands go through
 * ObeyDrawnStep, which keeps the old values in an undoable action, takes the step and redraws the
 * whole sky at once, while flip and projection changes just invalidate the sky. The helpers reach
 * the gaze through the view's projection, and the selection and viewing location mostly through
 * its TSkyState.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "astro/ports/preference_records.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "astro/space_location.h"
#include "astro/viewing_location.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "graphics/offscreen_image.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/elevation_steps.h"
#include "skyview/location_actions.h"
#include "skyview/ports/object_dialogs.h"
#include "skyview/ports/online_images.h"
#include "skyview/ports/palettes.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_commands.h"
#include "skyview/sky_view_place_commands.h"
#include "skyview/undo_text_items.h"

namespace {

// A move command steps a fifteenth of the field of view; with Alt held a
// fifth of that.
constexpr double kMoveStepFraction = 0.06666666666666667;
constexpr double kAltMoveFactor = 0.2;

// Get Info takes at most this many selected objects.
constexpr std::int32_t kMostInfoObjects = 3;

// A typed letter is put in lower case before it is compared, so an entry with a capital letter
// would never match.
struct KeyCommand {
    std::uint8_t character;
    std::int32_t command;
};

// The view's keys, letters in lower case: the arrows (characters 28 to 31)
// move, '+', '=' and '-' zoom, the compass letters and 'z' look.
constexpr std::array<KeyCommand, 12> kKeyCommands = {{
    {28, kCmdMoveLeft},
    {29, kCmdMoveRight},
    {30, kCmdMoveUp},
    {31, kCmdMoveDown},
    {'+', kCmdZoomIn},
    {'=', kCmdZoomIn},
    {'-', kCmdZoomOut},
    {'e', kCmdLookEast},
    {'n', kCmdLookNorth},
    {'s', kCmdLookSouth},
    {'w', kCmdLookWest},
    {'z', kCmdLookAtZenith},
}};

// The command of a typed character; 0 for a key that is not the view's.
std::int32_t CommandOfKey(std::uint8_t character)
{
    // 'E' (69) becomes 69 - 65 + 97 = 101, which is 'e', so Shift and Caps Lock make no difference
    // to the letter keys.
    if (character >= 'A' && character <= 'Z') {
        character = static_cast<std::uint8_t>(character - 'A' + 'a');
    }
    for (const KeyCommand& key : kKeyCommands) {
        if (key.character == character) {
            return key.command;
        }
    }
    // No entry carries command 0, so HandleKeyPress can take 0 as no match and pass the key on.
    return 0;
}

bool IsSkyPoint(const TSkyObjectSelection& object)
{
    return object.tag == TSkyPointSelection::kClassId;
}

// Get Info: one to three selected objects, not all of them bare sky points,
// and information windows to open.
bool CanGetInfo(const TSkyState& state)
{
    const std::int32_t count = state.GetSelectionCount();
    // One object together with one bare sky point passes; two sky points pass the count but fail
    // the last test, and four objects fail the count.
    if (platform::Installed<TInfoWindowOpener>::Find() == nullptr || count < 1 || count > kMostInfoObjects) {
        return false;
    }
    const auto& selection = state.GetSelection();
    return std::any_of(selection.begin(), selection.end(), [](const auto& object) { return !IsSkyPoint(*object); });
}

// Centre and Lock: exactly one selected object, more than a sky point.
bool HoldsOneObject(const TSkyState& state)
{
    // The count has to be tested first: front() of an empty selection is undefined, and the &&
    // keeps it from being reached.
    return state.GetSelectionCount() == 1 && !IsSkyPoint(*state.GetSelection().front());
}

bool IsFlipMode(std::int32_t command)
{
    // This holds only while the flip modes are consecutive numbers with kCmdFlipHorizontal first
    // and kCmdFlipNone last; a mode outside them would go unrecognised by both the status and
    // ObeyCommand.
    return command >= kCmdFlipHorizontal && command <= kCmdFlipNone;
}

bool IsLookCommand(std::int32_t command)
{
    // The compass commands run from 6111 to 6114. The range cannot be stretched to the zenith's
    // 6124, since 6119 between them is the solar system view.
    return (command >= kCmdLookNorth && command <= kCmdLookWest) || command == kCmdLookAtZenith;
}

bool IsTelescopeCommand(std::int32_t command)
{
    // The four numbers have gaps (8201, 8202, 8206, 8207), so each is compared by itself.
    return command == kCmdTelescopeUpdateTime || command == kCmdTelescopeUpdateLocation ||
           command == kCmdTelescopeSlew || command == kCmdTelescopeSync;
}

// The flip mode a flip toggle leads to: the horizontal toggle adds or takes
// away the horizontal flip and keeps the vertical one, and the other way
// round.
std::int32_t ToggledFlipMode(std::int32_t toggle, std::int32_t flipMode)
{
    // The mode is split into two independent flags, one is inverted, and the pair is joined again.
    // The horizontal toggle on kCmdFlipBoth leaves horizontal false and vertical true, which gives
    // kCmdFlipVertical.
    bool horizontal = flipMode == kCmdFlipHorizontal || flipMode == kCmdFlipBoth;
    bool vertical = flipMode == kCmdFlipVertical || flipMode == kCmdFlipBoth;
    if (toggle == kCmdToggleHorizontalFlip) {
        horizontal = !horizontal;
    } else {
        vertical = !vertical;
    }
    if (horizontal) {
        return vertical ? kCmdFlipBoth : kCmdFlipHorizontal;
    }
    return vertical ? kCmdFlipVertical : kCmdFlipNone;
}

void SetMark(bool marked, bool& usesMark, std::uint16_t& mark)
{
    // Set for an unmarked item too: a mark of 0 is then a real answer, no check mark, and not a
    // missing one.
    usesMark = true;
    mark = marked ? LWindow::kCheckMark : 0;
}

// The view's own status of the command; false for a command the view leaves
// to its super-commander.
bool FindViewCommandStatus(TSkyView& view, std::int32_t command, bool& enabled, bool& usesMark,
                           std::uint16_t& mark)
{
    TSkyState& state = view.GetSkyStateObject();
    // The projection is used without a test, so the view must have one before its commands are
    // asked about. The location and the dialogs may be null and are tested in the cases that need
    // them.
    const TSkyProjection& projection = *view.GetProjection();
    const TViewingLocation* location = state.GetViewingLocation();
    TObjectDialogs* dialogs = ObjectDialogs();
    const std::int32_t flipMode = view.GetFlipMode();
    switch (command) {
    case kCmdCopy:
        enabled = view.IsPictureOutlineShown();
        return true;
    case kCmdGetInfo:
        enabled = CanGetInfo(state);
        return true;
    case kCmdFind:
    case kCmdGoTo:
        enabled = dialogs != nullptr;
        return true;
    case kCmdFindAgain:
        enabled = dialogs != nullptr && dialogs->CanFindAgain(view);
        return true;
    case kCmdCentreSelection:
    case kCmdLockOnSelection:
        enabled = HoldsOneObject(state);
        return true;
    case kCmdSelectNone:
        enabled = state.HasSelection();
        return true;
    case kCmdProjectionSubmenu:
    case kCmdFlipSubmenu:
    case kCmdStandardFieldOfView:
    case kCmdReturnHomeView:
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveRight:
    case kCmdMoveLeft:
    case kCmdSolarSystemView:
        enabled = true;
        return true;
    case kCmdToggleHorizontalFlip:
        enabled = true;
        SetMark(flipMode == kCmdFlipHorizontal || flipMode == kCmdFlipBoth, usesMark, mark);
        return true;
    case kCmdToggleVerticalFlip:
        enabled = true;
        SetMark(flipMode == kCmdFlipVertical || flipMode == kCmdFlipBoth, usesMark, mark);
        return true;
    case kCmdZoomIn:
        // The zoom commands go off at the ends of the scale: Zoom In at the fixed maximum, Zoom
        // Out at a minimum that the projection itself supplies.
        enabled = projection.GetScale() < kMaximumSkyScale;
        return true;
    case kCmdZoomOut:
        enabled = projection.GetScale() > projection.GetMinimumScale();
        return true;
    case kCmdLowerElevation:
        // Both elevation commands are off without a viewing location. StepElevation tests for one
        // again, since ObeyCommand does not ask for the status first.
        enabled = location != nullptr && location->GetElevation() > location->GetMinimumElevation();
        return true;
    case kCmdRaiseElevation:
        enabled = location != nullptr && location->GetElevation() < TSpaceLocation::kMaximumElevation;
        return true;
    case kCmdDigitizedSkySurvey:
        enabled = OnlineImageAvailable(view);
        return true;
    default:
        break;
    }
    // All the projection items, 4801 to 4803, are enabled, and the one whose number the projection
    // reports gets the check mark.
    if (command >= kCmdFirstProjection && command <= kCmdLastProjection) {
        enabled = true;
        SetMark(projection.GetProjectionCommand() == command, usesMark, mark);
        return true;
    }
    if (IsFlipMode(command)) {
        enabled = true;
        SetMark(flipMode == command, usesMark, mark);
        return true;
    }
    if (IsLookCommand(command)) {
        enabled = true;
        return true;
    }
    return false;
}

// Get Info: the information window of every selected object, opened or
// brought forward.
void OpenInfoWindows(TSkyView& view)
{
    // The loop walks a copy of the selection, so a change to the state's own selection while a
    // window opens does not disturb it.
    for (const std::unique_ptr<TSkyObjectSelection>& object : view.GetSkyStateObject().CopySelection()) {
        object->OpenInfoWindow(&view);
    }
}

// The undoable action of a zoom, elevation or move command, with the values
// before the step.
std::unique_ptr<TViewAction> MakeStepAction(TSkyView& view, std::int32_t command)
{
    // This has to run before TakeStep: the gaze, field of view, selection or elevation is read
    // here as it stands, and the step then changes it.
    TSkyState& state = view.GetSkyStateObject();
    switch (command) {
    case kCmdZoomIn:
    case kCmdZoomOut: {
        const TSkyObjectSelection* selection = view.GetViewSelection();
        return std::make_unique<TZoomAction>(state, view, TakeGaze(view),
                                             CopyOfSelection(selection),
                                             view.GetFieldOfViewValue(), kMagnificationChangeItem, true);
    }
    case kCmdLowerElevation:
    case kCmdRaiseElevation: {
        const TViewingLocation* location = state.GetViewingLocation();
        // With no location the action holds 0.0, and StepElevation then returns without changing
        // anything.
        return std::make_unique<TElevationAction>(state, location != nullptr ? location->GetElevation() : 0.0,
                                                  kElevationChangeItem, true);
    }
    // The four move commands come here. The selection is copied into the action because TakeStep
    // clears the view's own before it moves.
    default: {
        const TSkyObjectSelection* selection = view.GetViewSelection();
        return std::make_unique<TScrollAction>(state, view, TakeGaze(view),
                                               CopyOfSelection(selection),
                                               kScrollUndoTextIndex, true);
    }
    }
}

void StepElevation(TSkyState& state, bool upward)
{
    TViewingLocation* location = state.GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    const PreferencesBlock& preferences = LoadedPreferenceRecords().preferences;
    // Alt and Shift are read at the moment of the step, so holding them affects the step whether
    // it came from a key, a menu or a button. The step and its ratio come from the loaded
    // preferences.
    location->SetElevation(SteppedElevation(location->GetElevation(), upward, platform::IsAltKeyDown(),
                                            platform::IsShiftKeyDown(), preferences.elevationStep,
                                            preferences.elevationStepRatio));
    // The palette's indicator is redrawn only for a location that is not of the surface kind, and
    // only if there is a palette.
    if (location->GetKind() != kSurfaceLocationKind) {
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->RedrawElevationIndicator();
        }
    }
}

// Moves the gaze a fifteenth of the field of view, in the gaze's own frame.
void MoveGaze(TSkyView& view, std::int32_t command)
{
    TReferenceFrames* frames = view.GetSkyStateObject().GetReferenceFrames();
    if (frames == nullptr) {
        return;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);
    // In a field 60 wide a step is 60 / 15 = 4, and with Alt held 4 * 0.2 = 0.8. The step shrinks
    // with the field, so a move covers the same share of the view at each magnification.
    const double fraction = kMoveStepFraction * (platform::IsAltKeyDown() ? kAltMoveFactor : 1.0);
    TSkyProjection& projection = *view.GetProjection();
    SphericalPosition gaze = projection.GetDirection();
    switch (command) {
    case kCmdMoveUp:
        gaze.latitude += vertical * fraction;
        break;
    case kCmdMoveDown:
        gaze.latitude -= vertical * fraction;
        break;
    case kCmdMoveRight:
        // Longitude grows towards the left of the view, so a move to the right subtracts.
        gaze.longitude -= horizontal * fraction;
        break;
    // TakeStep sends only move commands here, so what is left is kCmdMoveLeft.
    default:
        gaze.longitude += horizontal * fraction;
        break;
    }
    // The direction was changed as a copy, so the projection sees one finished move, given in the
    // frame whose code the reference frames report.
    projection.SetGazeDirection(frames->GetFrameCode(), gaze, true);
}

// The step of a zoom, elevation or move command; a parameter makes a zoom
// a big step.
void TakeStep(TSkyView& view, std::int32_t command, const void* param)
{
    switch (command) {
    case kCmdZoomIn:
    case kCmdZoomOut:
        view.ZoomStep(command == kCmdZoomIn, param != nullptr, false);
        return;
    case kCmdLowerElevation:
    case kCmdRaiseElevation:
        StepElevation(view.GetSkyStateObject(), command == kCmdRaiseElevation);
        return;
    default:
        // The view's selection is dropped before the gaze moves, because PrepareSkyDrawing calls
        // FollowLockedObject in the next drawing whenever selection_ is set.
        view.SetSelection(nullptr, false, false);
        MoveGaze(view, command);
        return;
    }
}

} // namespace

void TSkyView::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                 LPascalString255& name)
{
    if (!FindViewCommandStatus(*this, command, enabled, usesMark, mark)) {
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
    // A modal window turns off each command asked about here, also those that the super-commander
    // has just enabled, so this test has to come last.
    if (GetActiveModalWindow() != nullptr) {
        enabled = false;
    }
}

bool TSkyView::ObeyCommand(std::int32_t command, void* param)
{
    // A case that returns true has dealt with the command; one that breaks sends it on to
    // LCommander at the end, as happens when the dialogs, information windows or online images it
    // needs are not installed.
    switch (command) {
    case kCmdCopy:
        // Without an outline nothing is copied, but the command still counts as obeyed and does
        // not go on to the super-commander.
        if (IsPictureOutlineShown()) {
            CopyPictureArea();
        }
        return true;
    case kCmdGetInfo:
        if (platform::Installed<TInfoWindowOpener>::Find() == nullptr) {
            break;
        }
        OpenInfoWindows(*this);
        return true;
    case kCmdFind:
    case kCmdFindAgain:
    case kCmdGoTo: {
        TObjectDialogs* dialogs = ObjectDialogs();
        if (dialogs == nullptr) {
            break;
        }
        if (command == kCmdFind) {
            dialogs->OpenFindDialog(*this);
        } else if (command == kCmdFindAgain) {
            dialogs->FindAgain(*this);
        } else {
            dialogs->OpenGoToDialog();
        }
        return true;
    }
    case kCmdCentreSelection:
    case kCmdLockOnSelection:
        CentreSelectedObject(*this, command == kCmdLockOnSelection);
        return true;
    case kCmdSelectNone:
        SelectNothing(*this);
        return true;
    case kCmdToggleHorizontalFlip:
    case kCmdToggleVerticalFlip:
        // The new mode is worked out from the current one, so giving the same toggle twice brings
        // back the mode before it.
        SetFlipMode(ToggledFlipMode(command, flipMode_));
        InvalidateSky();
        return true;
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdLowerElevation:
    case kCmdRaiseElevation:
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveRight:
    case kCmdMoveLeft:
        return ObeyDrawnStep(command, param);
    case kCmdStandardFieldOfView:
        ResetMagnification();
        return true;
    case kCmdReturnHomeView:
    case kCmdSolarSystemView:
        // The new location may have the document replace this view's
        // window: nothing touches the view after it.
        if (command == kCmdReturnHomeView) {
            ReturnHome(*this);
        } else {
            ShowSolarSystem(*this);
        }
        return true;
    case kCmdDigitizedSkySurvey:
        if (TOnlineImages* images = OnlineImages()) {
            images->OpenImage(*this);
            return true;
        }
        break;
    default:
        if (command >= kCmdFirstProjection && command <= kCmdLastProjection) {
            // Gaze and scale are read from the projection before SetProjectionKind is called, and
            // handed on to it so that direction and magnification carry over to the new kind.
            const SphericalPosition gaze = projection_->GetDirection();
            SetProjectionKind(command, gaze.latitude, gaze.longitude, projection_->GetScale());
            InvalidateSky();
            return true;
        }
        if (IsFlipMode(command)) {
            SetFlipMode(command);
            InvalidateSky();
            return true;
        }
        if (IsLookCommand(command)) {
            LookTowards(*this, command);
            return true;
        }
        // Telescope commands go to the plug-in manager; without one they fall through to the
        // super-commander.
        if (TPlugInManagerInterface* plugIns = PlugInManager(); plugIns != nullptr && IsTelescopeCommand(command)) {
            plugIns->TelescopeCommand(command, *this);
            return true;
        }
        break;
    }
    return LCommander::ObeyCommand(command, param);
}

bool TSkyView::HandleKeyPress(const platform::ToolboxEvent& event)
{
    // With Control held the key is left to LCommander. Alt and Shift are let through, as the
    // elevation step reads both and the move step reads Alt.
    if ((event.modifiers & platform::kModifierControl) == 0) {
        const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
        if (const std::int32_t command = CommandOfKey(character); command != 0) {
            // The key counts as handled whatever ObeyCommand returns, so it is not offered to
            // LCommander a second time.
            ObeyCommand(command, nullptr);
            return true;
        }
    }
    return LCommander::HandleKeyPress(event);
}

bool TSkyView::ObeyDrawnStep(std::int32_t command, void* param)
{
    // Made first, while the view still has its old values; it is posted only once the offscreen
    // image is set up.
    std::unique_ptr<TViewAction> action = MakeStepAction(*this, command);
    FocusDraw();
    platform::ToolboxRect screen;
    platform::ToolboxPoint originOnScreen;
    GetScreenFrame(screen, originOnScreen);
    const std::int16_t mode = drawingElsewhere_ ? TOffscreenImage::kModeRelease : TOffscreenImage::kModeAllocate;
    // Without the image the command stops here, before anything is posted or changed, and the
    // unposted action is simply destroyed.
    if (!offscreenImage_->SetUp(mode, screen, originOnScreen, nullptr)) {
        return false;
    }
    try {
        // A run of steps with the same tag keeps only its first action. Three zooms in a row leave
        // one action with the values before the first, so a single undo takes back all three; a
        // move in between has another tag and posts its own.
        if (skyState_.GetLastActionTag() != action->GetTag()) {
            skyState_.PostActionWithTag(std::move(action));
        }
        TakeStep(*this, command, param);
        // The step stands even if the view cannot be focused; only the drawing is left out.
        if (FocusDraw()) {
            platform::ToolboxRect frame;
            GetFrameRect16(frame);
            DrawSky(frame, kDrawFull);
        }
    } catch (...) {
        // A failure skips the release below, so AbandonDrawing gives up the image and resets the
        // drawing flags before the exception goes on.
        AbandonDrawing();
        throw;
    }
    FocusDraw();
    offscreenImage_->SetUp(TOffscreenImage::kModeRelease, screen, originOnScreen, nullptr);
    return true;
}
