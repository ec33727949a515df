#pragma once

#include <cstdint>

#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LControl;
class LEditField;
class LIconPane;
class LPopupMenu;
class LStream;

// The Find dialog (layout 3060): the kind of object, the text a name holds
// or a catalogue number, and whether a found object is magnified and
// panned to. It is a window of the regular layer, built once per run and
// afterwards only shown and hidden, keeping its text, kind and boxes. The
// kind popup takes the layer types' find categories when it is built. Its
// boxes write their preferences at once. While it is active, Control+M and
// Control+P are its own keys: they click "Magnify" and "Pan" instead of
// sending the menu commands of those chords. Hiding it keeps its place in
// the dialog placement it shares with Go To. During a search it shows a
// turning icon.
class TFindDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Find");
    static constexpr std::int16_t kLayoutId = 3060;
    static constexpr std::int32_t kFindButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kKindPopup = static_cast<std::int32_t>(platform::MakeFourCC("Kind"));
    static constexpr std::int32_t kTextField = static_cast<std::int32_t>(platform::MakeFourCC("Edit"));
    static constexpr std::int32_t kMagnifyBox = static_cast<std::int32_t>(platform::MakeFourCC("Zoom"));
    static constexpr std::int32_t kPanBox = static_cast<std::int32_t>(platform::MakeFourCC("PanF"));
    static constexpr std::int32_t kSpinPane = static_cast<std::int32_t>(platform::MakeFourCC("Spin"));
    // The turning icon's frames, one after another.
    static constexpr std::int16_t kFirstSpinIcon = 4501;
    static constexpr std::int16_t kLastSpinIcon = 4508;
    // Ticks a frame stays at least.
    static constexpr std::uint32_t kSpinTicks = 5;
    // The tool tips' list (STR# 4017 less 1000).
    static constexpr std::int16_t kHelpList = 3017;

    explicit TFindDialog(LStream& stream);

    // Builds the dialog from its layout under the super-commander, hidden.
    static TFindDialog* Build(LCommander* superCommander);

    void FinishCreateSelf() override;
    // 900 searches, 901 hides, the boxes write their preferences.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Control+M and Control+P click the boxes; every other key goes to the
    // dialog box.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    bool ClaimsKeyChord(const platform::ToolboxEvent& event) const override;
    // Keeps the content rectangle in the dialog placement, then hides.
    void HideSelf() override;
    // The close box hides the dialog, which lives on.
    void AttemptClose() override;

    // Shows the dialog, active, with its whole text selected in the field,
    // which takes the keys.
    void Open();
    // The two boxes without a broadcast.
    void ShowFlags(bool magnify, bool pan);
    void SetPanBoxQuietly(bool pan);
    // The turning icon: shown at the start of a search, the next frame at
    // most every kSpinTicks (drawn at once, while the search holds the
    // thread), hidden at its end. Nothing while the dialog is hidden.
    void ShowSpinner();
    void SpinSearchIcon();
    void HideSpinner();

    LEditField* GetTextField() const { return textField_; }
    LPopupMenu* GetKindPopup() const { return kindPopup_; }
    LControl* GetMagnifyBox() const { return magnifyBox_; }
    LControl* GetPanBox() const { return panBox_; }
    LIconPane* GetSpinPane() const { return spinPane_; }

private:
    // Each layer type of the program's list, in list order, may add its
    // category to the kind popup.
    void AddFindCategories();
    // Toggles an enabled box as a click would, broadcasting its value.
    void ClickBox(LControl* box);
    // Reads the text and kind and has the finder search.
    void Find();

    LEditField* textField_ = nullptr;
    LPopupMenu* kindPopup_ = nullptr;
    LControl* magnifyBox_ = nullptr;
    LControl* panBox_ = nullptr;
    LIconPane* spinPane_ = nullptr;
    std::uint32_t nextSpinTick_ = 0;
    std::int16_t spinIcon_ = kFirstSpinIcon;
};
