#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/location_dialog.h"
#include "framework/windows/dialog_box.h"
#include "platform/toolbox_geometry.h"
#include "skyview/ports/shell_dialogs.h"

class LPane;
class TPlanetPopup;
class TPlanetSurfaceLocation;
class TSkyState;
class TSpaceLocation;

// The Location dialog (layout 2000) and the Home Location dialog (layout
// 2003). It edits copies of a location, one per kind, each in its own
// panel, and hands exactly one over only when the user confirms: "Set
// Location" and "Return Home" make it the sky's location as one undoable
// change, "Set Home Location" stores it as the home, "Cancel" hands over
// nothing. The Location dialog runs under the main loop, modeless for the
// program, and closes with its sky; the home dialog is run by its caller's
// modal loop.
class TLocationDialog : public LDialogBox, public TLocationDialogInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LoDi");
    static constexpr std::int16_t kLayoutId = 2000;
    // Where the program keeps the dialog's place.
    static constexpr std::int32_t kPlacementId = 135;
    static constexpr std::int32_t kSetLocationButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kSetHomeButton = platform::MakeFourCC("SaDF");
    static constexpr std::int32_t kReturnHomeButton = platform::MakeFourCC("GetS");
    static constexpr std::int32_t kViewFromPopup = platform::MakeFourCC("PlPo");
    static constexpr std::int32_t kPopupMessage = platform::MakeFourCC("PopU");
    static constexpr std::int32_t kHoverBox = platform::MakeFourCC("Hove");

    explicit TLocationDialog(LStream& stream);
    ~TLocationDialog() override;

    // Opens the Location dialog on the state's location, at its kept place,
    // growing out of the Tools palette's location read-out.
    static TLocationDialog* Open(TSkyState& state);

    void SetUp(TSkyStateInterface* state, TViewingLocation* location) override;
    // The copy shown and edited.
    TViewingLocation* GetCurrentLocation() const { return current_; }
    LPane* GetPanel() const { return panel_; }
    TPlanetPopup* GetPopup() const { return popup_; }
    TSkyState* GetSkyState() const { return state_; }
    // Whether this is the home dialog asked at the first start, which cannot
    // be cancelled.
    bool IsFirstStartQuestion() const;

    void ListenToMessage(std::int32_t message, void* param) override;
    // Escape does nothing while the first-start question is open.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // The close box: Cancel, refused at the first start.
    void AttemptClose() override;

protected:
    void FinishCreateSelf() override;

private:
    // Replaces the panel with the location's own and makes it current.
    void ShowLocation(TViewingLocation* location);
    void RemovePanel();
    void PopupChanged();
    // The surface copy on the popup's body at 3 m, made when missing.
    TViewingLocation* SurfaceCopyOnSelectedBody();
    void PressButton(std::int32_t button);
    // Makes a copy of the home location the surface copy and the current
    // location; false, with nothing changed, when there is none.
    bool TakeHomeLocation();
    // Has the editor write its fields, the location's name kept.
    void CommitEditor();
    // Hands the current location to the sky as one undoable change; the
    // "Hover" box, read before the panel went, sets its hover flag.
    void HandOverToSky(int hoverBox);
    // Zooms into the read-out, keeps the dialog's place and closes.
    void Close();
    void ForgetSkyState();
    void EnableSetHome();
    // Takes the current location out of the copies the dialog owns.
    std::unique_ptr<TViewingLocation> ReleaseCurrent();
    bool IsHomeDialog() const;

    // True while the popup is being filled: its changes are not the user's.
    bool fillingPopup_ = false;
    TViewingLocation* current_ = nullptr;
    std::unique_ptr<TPlanetSurfaceLocation> surface_;
    std::unique_ptr<TSpaceLocation> fixed_;
    std::unique_ptr<TSpaceLocation> flying_;
    LPane* panel_ = nullptr;
    TSkyState* state_ = nullptr;
    TPlanetPopup* popup_ = nullptr;
    std::int32_t popupValue_ = 0;
    platform::ToolboxRect readoutFrame_ {};
    bool zoomFromReadout_ = false;
};

// Opens the Location dialog for a sky; installed by the main routine.
class TLocationDialogStarter : public TLocationDialogOpener {
public:
    void OpenLocationDialog(TSkyState& state) override;
};
