#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/windows/dialog_box.h"

class LEditField;
class LListener;
class TViewingLocation;

// The small dialog that asks for the name under which a place list adds the
// location being edited. OK gives the location the typed name and
// broadcasts 'AddL' to the list, which makes the record while the dialog
// is still open; Cancel changes nothing. Either way the dialog keeps its
// place for the next time and closes, to be destroyed after the pass that
// pressed its button.
class TAddLocationDialog : public LDialogBox, public LBroadcaster {
public:
    static constexpr std::int16_t kWindowId = 2016;
    // Modal and enabled.
    static constexpr std::uint32_t kAttributes = 0x80400000;
    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr platform::FourCC kNamePane = platform::MakeFourCC("Name");
    // The longest name the field takes.
    static constexpr std::int16_t kLongestName = 42;
    static constexpr std::int32_t kMsgAddLocation = static_cast<std::int32_t>(platform::MakeFourCC("AddL"));

    // Builds the dialog for the location with listener hearing it, moves it
    // to the top-left corner of its kept placement and shows it, the name
    // field the keyboard target with its text selected.
    static TAddLocationDialog* Open(TViewingLocation& location, LListener* listener);

    // 900 names the location and adds it, 901 cancels.
    void ListenToMessage(std::int32_t message, void* param) override;

    LEditField& NameField() const { return *nameField_; }

private:
    TAddLocationDialog(LCommander* superCommander, TViewingLocation& location);

    void MakePanes();
    // Keeps the dialog's place and closes it.
    void Close();

    TViewingLocation& location_;
    LEditField* nameField_ = nullptr;
};
