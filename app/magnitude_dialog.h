#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/magnitude_dialog_values.h"
#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LAttachment;
class LBroadcaster;
class LPane;
class LStream;
class TSkyState;

// The Magnitude dialog (layout 3062): how faint the stars and other objects
// of one sky may be drawn, the magnitude cut-offs and the stars' drawing
// brightness; without a sky, the same for the default options.
//
// A regular window: the sky stays usable behind it, so the dialog edits a
// copy of its own rather than the shared current sets, which anything else
// may overwrite while it is open. Apply and OK each write the copy into the
// sky in one step; the sky's options from just before the first such step
// become the undo of OK's "Magnitude Change". Cancel after Apply puts the
// values read at opening back the same way and posts nothing.
//
// One dialog per sky and one for the defaults. It closes without applying
// anything when its sky ends or a document is about to be read into it.
class TMagnitudeDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("MDia");
    static constexpr std::int16_t kLayoutId = 3062;
    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kApplyButton = platform::MakeFourCC("AppL");
    static constexpr std::int32_t kDefaultsButton = platform::MakeFourCC("Defa");
    static constexpr std::int32_t kBasicRadio = platform::MakeFourCC("Basi");
    static constexpr std::int32_t kExpertRadio = platform::MakeFourCC("Expe");
    static constexpr std::int32_t kStarSlider = platform::MakeFourCC("Star");
    static constexpr std::int32_t kDeepSkySlider = platform::MakeFourCC("Deep");
    static constexpr std::int32_t kBrightnessSlider = platform::MakeFourCC("Moni");
    static constexpr std::int32_t kCutOffCluster = platform::MakeFourCC("CutO");
    static constexpr std::int32_t kStarCutOffSlider = platform::MakeFourCC("StCO");
    static constexpr std::int32_t kDeepSkyCutOffSlider = platform::MakeFourCC("DeCO");
    // What Shift adds to the offsets of 'Star' and 'Deep'.
    static constexpr std::int32_t kShiftOffsetStep = 100;

    explicit TMagnitudeDialog(LStream& stream);
    ~TMagnitudeDialog() override;

    // The dialog of the sky (null: of the defaults), brought to the front
    // when one is open; otherwise a new one reading the current sets, at
    // the corner of its last rectangle.
    static TMagnitudeDialog* Open(TSkyState* state);
    // The open dialog of the sky (null: of the defaults), or null.
    static TMagnitudeDialog* FindFor(const TSkyState* state);

    void ListenToMessage(std::int32_t message, void* param) override;
    // The close box cancels.
    bool ObeyCommand(std::int32_t command, void* param) override;

    // The sky the dialog edits; null for the defaults or once the sky ended.
    TSkyState* GetSkyState() const { return state_; }
    const MagnitudeDialogValues& EditedValues() const { return edited_; }

protected:
    void FinishCreateSelf() override;
    // Keeps the dialog's rectangle, then hides.
    void HideSelf() override;

private:
    void SetUp(TSkyState* state);
    LPane& Control(std::int32_t paneId);
    // Every control from the edited values, without their broadcasts.
    void ShowValues();
    void EnableOffsetSliders();
    void ControlChanged(std::int32_t message, std::int32_t value);
    // Writes the values into the sky as one step, keeping the sky's options
    // first when nothing of the dialog reached it yet.
    void ApplyToSky(const MagnitudeDialogValues& values);
    void Ok();
    void Cancel();
    // Closes, applying and posting nothing.
    void CloseUnapplied();
    // The same while the sky runs its attachments before a read, or ends:
    // the watch on it stays until the dialog goes.
    void CloseWhileSkyBusy();
    // Stops hearing the sky and drops the watch on it.
    void ForgetSkyState();
    void StopListeningToSky();

    class ReadWatch;

    TSkyState* state_ = nullptr;
    LBroadcaster* stateBroadcaster_ = nullptr;
    bool forDefaults_ = false;
    MagnitudeDialogValues opened_;
    MagnitudeDialogValues edited_;
    // The sky's option-set list before the dialog's values first reached it.
    std::unique_ptr<LStream> keptOptions_;
    std::unique_ptr<LAttachment> readWatch_;
};
