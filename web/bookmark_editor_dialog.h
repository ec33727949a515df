#pragma once

#include <cstdint>

#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LEditField;
class LPane;
class LStream;
class TBookmarkItem;

// The bookmark editor (layout 3081): a bookmark's title and the first 240
// characters of its address. A bookmark whose address is too long to be
// edited shows it disabled under a warning, and keeps it. RunBookmarkEditor
// runs it.
class TBookmarkEditorDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("EncE");
    static constexpr std::int16_t kLayoutId = 3081;
    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kTitleField = platform::MakeFourCC("Titl");
    static constexpr std::int32_t kAddressField = platform::MakeFourCC("URLe");
    static constexpr std::int32_t kWarningCaption = platform::MakeFourCC("Warn");
    // The most characters of an address the editor shows and takes.
    static constexpr std::int16_t kLongestAddress = 240;

    explicit TBookmarkEditorDialog(LStream& stream);

    // Fills the fields from the item, disables the address with the warning
    // shown when the item cannot be edited, then lets the item add what it
    // shows of its own.
    void SetUp(TBookmarkItem& item);
    // Stores the title, and the address when the item can be edited.
    void StoreInto(TBookmarkItem& item) const;

    LEditField& TitleField() const { return *titleField_; }
    LEditField& AddressField() const { return *addressField_; }
    LPane& WarningCaption() const { return *warningCaption_; }

protected:
    void FinishCreateSelf() override;

private:
    LEditField* titleField_ = nullptr;
    LEditField* addressField_ = nullptr;
    LPane* warningCaption_ = nullptr;
};
