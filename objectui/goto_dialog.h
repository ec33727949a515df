#pragma once

#include <cstdint>
#include <vector>

#include "framework/windows/dialog_box.h"
#include "objectui/equatorial_fields.h"
#include "platform/four_cc.h"

class LCheckBox;
class TFloatField;
class TSignedIntegerField;

// The Go To dialog (layout 3063): centres the front sky view on a typed
// equatorial position of J2000.0 (right ascension in hours and minutes of
// time, declination in degrees and arc-minutes) and locks the view on it,
// as one undoable step. It opens filled with the front view's gaze in the
// same frame, so that "Centre" at once leaves the view where it is.
//
// A regular window, not a modal one: several may be open at once, and each
// centres the view that is in front when its "Centre" is pressed. It shares
// its place with the Find dialog, and deletes itself when "Centre" or
// "Cancel" closes it.
class TGotoDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Goto");
    static constexpr std::int16_t kLayoutId = 3063;
    static constexpr std::int32_t kCentreButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kHoursField = platform::MakeFourCC("RHou");
    static constexpr std::int32_t kTimeMinutesField = platform::MakeFourCC("RMin");
    static constexpr std::int32_t kDegreesField = platform::MakeFourCC("DDeg");
    static constexpr std::int32_t kArcMinutesField = platform::MakeFourCC("DMin");
    static constexpr std::int32_t kPanBox = platform::MakeFourCC("PanF");

    explicit TGotoDialog(LStream& stream);
    ~TGotoDialog() override;

    // Builds a new dialog under the application, moves it to the shared
    // place and shows it, with 'RHou' the keyboard target and its text
    // selected.
    static TGotoDialog* Open();
    // Every Go To dialog still open, oldest first.
    static const std::vector<TGotoDialog*>& OpenDialogs();
    // Deletes every open Go To dialog: the end of the run.
    static void DeleteAll();
    // Sets the 'PanF' box of every open Go To dialog to the pan flag, without
    // broadcasting: the flag changed elsewhere.
    static void MatchPanBoxes(bool pan);

    // 900 centres, 901 cancels, 'PanF' writes the pan-to-found-objects flag,
    // which the Find dialog's box and the other Go To dialogs' boxes then
    // show.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Control+P clicks 'PanF'; other keys go to the dialog box.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // Control+P is the dialog's own key, not the Print command's.
    bool ClaimsKeyChord(const platform::ToolboxEvent& event) const override;
    // A dialog that closes leaves the list of open ones.
    void AttemptClose() override;

    // The position the four fields name now, in degrees.
    EquatorialDegrees ReadPosition();
    TSignedIntegerField& HoursField() const { return *hours_; }
    TFloatField& TimeMinutesField() const { return *timeMinutes_; }
    TSignedIntegerField& DegreesField() const { return *degrees_; }
    TFloatField& ArcMinutesField() const { return *arcMinutes_; }
    LCheckBox& PanBox() const { return *panBox_; }

protected:
    // Fills the fields from the front view's gaze and listens to the
    // controls.
    void FinishCreateSelf() override;
    // Keeps the dialog's client rectangle as the shared place, then hides.
    void HideSelf() override;

private:
    void FindPanes();
    void FillFields();
    // The fields' position, below the horizon asked about first; closes
    // unless the question is cancelled.
    void Centre();
    void Cancel();
    void PanBoxChanged(std::int32_t value);

    TSignedIntegerField* hours_ = nullptr;
    TFloatField* timeMinutes_ = nullptr;
    TSignedIntegerField* degrees_ = nullptr;
    TFloatField* arcMinutes_ = nullptr;
    LCheckBox* panBox_ = nullptr;
};

// Opens a new Go To dialog: the sky views' command "Go To...".
void OpenGotoDialog();
