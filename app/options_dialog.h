#pragma once

#include <cstdint>
#include <memory>

#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LHandleStream;
class LView;
class TOptionSet;
class TOptionSetPopup;
class TPreferenceStore;
class TSkyState;
struct WindowPlacement;

// STR# 10040 item 2: the title of the dialog on the default options.
inline constexpr std::int16_t kDefaultOptionsTitleItem = 2;

// The Options dialog: a modal dialog that edits the display options of
// every layer, one set at a time, for one sky or for the default options.
// The popup at its top lists the sets; below it the chosen set's settings
// panel edits the options manager's current sets directly. Nothing else can
// reach those sets while the dialog is up, so it keeps a copy of them as
// they were when it opened:
// - Apply (with a sky only) applies the current sets to the sky;
// - OK applies them and posts one undoable "Options" step holding the copy,
//   or without a sky saves them as the default options file;
// - Cancel (also the close box and Escape) reads the copy back; the sky
//   takes it again only when Apply changed it meanwhile, and without a sky
//   it becomes the defaults again.
// OK and Cancel keep the dialog's place. While the dialog edits a sky in
// chart view, the colour controls edit the chart colours. When its sky
// ends, the dialog closes at once, applying and posting nothing.
class TOptionsDialog : public LDialogBox {
public:
    static constexpr std::int16_t kWindowId = 1100;
    // Modal, enabled and targetable.
    static constexpr std::uint32_t kAttributes = 0x80600000;
    static constexpr std::int32_t kApplyButton = static_cast<std::int32_t>(platform::MakeFourCC("AppL"));
    static constexpr std::int32_t kOKButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    // The settings panels stand below the popup.
    static constexpr std::int16_t kPanelTop = 31;

    // Builds the dialog on the options manager's current sets (into which
    // the caller has just captured the sky, or restored the defaults), with
    // the set panelId names selected (by tag, or with byTagOrId by tag or
    // id; 0 selects the remembered panel), titled for the defaults without
    // a sky, moves it to the corner of its placement and shows it. The
    // dialog deletes itself when it closes; null without an options
    // manager.
    static TOptionsDialog* Open(TSkyState* state, std::int32_t panelId, bool byTagOrId, TPreferenceStore& preferences,
                                WindowPlacement& placement);
    // Clears the chart-colour editing the dialog set.
    ~TOptionsDialog() override;

    void ListenToMessage(std::int32_t message, void* param) override;
    // The close box cancels.
    bool ObeyCommand(std::int32_t command, void* param) override;

    TSkyState* GetSkyState() const { return state_; }
    TOptionSetPopup& Popup() const { return *popup_; }
    TOptionSet* ShownSet() const { return shownSet_; }
    LView* Panel() const { return panel_; }

private:
    TOptionsDialog(TSkyState* state, std::int32_t panelId, bool byTagOrId, TPreferenceStore& preferences,
                   WindowPlacement& placement);

    void MakeButtonsAndPopup(std::int32_t panelId, bool byTagOrId);
    // The panel of the popup's set, in place of the one shown.
    void ShowSelectedSet();
    void Apply();
    void Confirm();
    void Cancel();
    // The sky ended: the dialog goes without touching it.
    void Abandon();
    // Turns on a constellation highlight when the user left none on.
    void KeepOneHighlight();
    // Keeps the dialog's place, stops listening to the sky and closes.
    void Close();
    void ForgetSkyState();

    TSkyState* state_;
    TPreferenceStore& preferences_;
    WindowPlacement& placement_;
    // The current sets as they were when the dialog opened (version 20);
    // null once OK has handed it to the undoable step.
    std::unique_ptr<LHandleStream> savedSets_;
    TOptionSetPopup* popup_ = nullptr;
    TOptionSet* shownSet_ = nullptr;
    LView* panel_ = nullptr;
    // Apply has changed the sky since the dialog opened.
    bool applied_ = false;
    // OK or Cancel has run, or the sky ended.
    bool finished_ = false;
};
