#pragma once

#include <cstdint>

#include "astro/ports/preference_records.h"
#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LControl;
class LStream;
class TPreferenceStore;
class TSkyApplication;

// The application-modal dialog of the application-wide preferences. Check
// boxes and popups change the preferences at once; the number fields and the
// sliders are applied by OK; Cancel puts both records back as they were when
// the dialog opened and reopens the sound set they name; "Factory Defaults"
// resets every preference and the display options, and the active sky's
// options change can be undone.
class TPreferencesDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Pref");
    static constexpr std::int16_t kLayoutId = 3073;
    // The panes' tool tips are items of STR# 4000, named as list 3000.
    static constexpr std::int16_t kHelpList = 3000;

    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr platform::FourCC kFactoryDefaultsButton = platform::MakeFourCC("FaDF");
    static constexpr platform::FourCC kDynamicScrollingBox = platform::MakeFourCC("Olnk");
    static constexpr platform::FourCC kZenithNadirBox = platform::MakeFourCC("Nadi");
    static constexpr platform::FourCC kMaximumZoomOutBox = platform::MakeFourCC("Zoom");
    static constexpr platform::FourCC kNoSaveWarningsBox = platform::MakeFourCC("Save");
    static constexpr platform::FourCC kLabelArrowsBox = platform::MakeFourCC("Arro");
    static constexpr platform::FourCC kInfoViewportBox = platform::MakeFourCC("Info");
    static constexpr platform::FourCC kEnlargeMoonBox = platform::MakeFourCC("Moon");
    static constexpr platform::FourCC kSunHaloPopup = platform::MakeFourCC("Halo");
    static constexpr platform::FourCC kSoundsPopup = platform::MakeFourCC("Soun");
    static constexpr platform::FourCC kDeclinationPopup = platform::MakeFourCC("DeFo");
    static constexpr platform::FourCC kRightAscensionPopup = platform::MakeFourCC("RAFo");
    static constexpr platform::FourCC kAltitudePopup = platform::MakeFourCC("AlFo");
    static constexpr platform::FourCC kAzimuthPopup = platform::MakeFourCC("AzFo");
    static constexpr platform::FourCC kRealTimeField = platform::MakeFourCC("Real");
    static constexpr platform::FourCC kUndoLevelsField = platform::MakeFourCC("Undo");
    static constexpr platform::FourCC kZoomStepSlider = platform::MakeFourCC("ZoSt");
    static constexpr platform::FourCC kElevationStepSlider = platform::MakeFourCC("ElSt");
    static constexpr platform::FourCC kPlanetPathSlider = platform::MakeFourCC("PlSt");
    static constexpr platform::FourCC kAnimationSpeedSlider = platform::MakeFourCC("AnSp");
    static constexpr platform::FourCC kPanningSpeedSlider = platform::MakeFourCC("PaSp");

    // What OK stores from the number fields: the real-time interval in
    // seconds and the number of undo levels are kept within these.
    static constexpr std::int32_t kLeastRealTimeSeconds = 1;
    static constexpr std::int32_t kMostRealTimeSeconds = 3600;

    // Copies both preference records of the application.
    explicit TPreferencesDialog(LStream& stream);
    ~TPreferencesDialog() override;

    // Sets every pane from the present preferences, makes 'Real' the
    // keyboard target with its text selected and listens to the controls.
    void FinishCreateSelf() override;
    // The message is the pane id of the control that changed, the parameter
    // its new value.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Out of the way at once, destroyed at the end of the pass; from then
    // on it is no longer the open dialog.
    void AttemptClose() override;

    // The records as they were when the dialog opened.
    const PreferencesBlock& SavedPreferences() const { return savedPreferences_; }
    const SavedStateBlock& SavedSavedState() const { return savedState_; }

    // The dialog that is open; null for none.
    static TPreferencesDialog* OpenDialog();

private:
    TSkyApplication& Application() const;
    TPreferenceStore& Store() const;
    LControl* Control(platform::FourCC paneID) const;
    // The control's value; fallback when the layout does not hold it.
    std::int32_t ValueOf(platform::FourCC paneID, std::int32_t fallback) const;
    void SetPaneValue(platform::FourCC paneID, std::int32_t value);

    void SetUpPanes();
    void ChangeAtOnce(std::int32_t message, std::int32_t value);
    void ApplyFactoryDefaults();
    void Confirm();
    void Cancel();

    PreferencesBlock savedPreferences_;
    SavedStateBlock savedState_;
};

// Builds the dialog from its layout with the application as super-commander
// and shows it; an open one comes to the front instead. Null without the
// application object.
TPreferencesDialog* OpenPreferencesDialog();
