#pragma once

#include <cstdint>
#include <string_view>

#include "framework/controls/native_control.h"
#include "framework/core/pascal_string.h"

class LCaption;

// A native popup menu: a drop-down list filled from a 'MENU' resource, with
// a title caption at its left. Its value is the 1-based index of the chosen
// item, its range 1 ... the item count. A choice that lands on a separator
// item ("-") moves on in the direction the user moved. Items the 'MENU'
// marks disabled show grey and cannot be chosen.
//
// The layout record is the control record, whose value, minimum and
// maximum mean the title's text style (high byte) and justification (low
// byte), the 'MENU' id and the title width in pixels; then kind (16-bit:
// bit 0 fixed width, bit 2 resource menu), text traits id (16-bit), title
// (length-prefixed), reference value (32-bit) and initial item (16-bit,
// from 1; 0 means 1).
//
// Unless the width is fixed the box is only as wide as its widest item
// needs, and appended items widen it as far as the frame allows.
class LPopupMenu : public LNativeControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("popm");
    // The pane id of the title caption.
    static constexpr std::int32_t kTitlePaneID = static_cast<std::int32_t>(platform::MakeFourCC("CoTi"));
    static constexpr std::uint16_t kFixedWidthFlag = 0x0001;
    static constexpr std::uint16_t kResourceMenuFlag = 0x0004;
    // Rows are kTallRowHeight high in a box at least that high, else
    // kShortRowHeight; the open list shows as many as fit kListHeight.
    static constexpr std::int32_t kTallRowHeight = 16;
    static constexpr std::int32_t kShortRowHeight = 12;
    static constexpr std::int32_t kListHeight = 300;
    // Room beside the widest item's text, besides the arrow button.
    static constexpr std::int32_t kItemMargin = 20;

    LPopupMenu(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t titleStyleAndJustification,
               std::int16_t menuID, std::int16_t titleWidth, std::uint16_t kind, std::int16_t textTraitsID,
               const LPascalString& title, std::int32_t popupReferenceValue, std::int16_t initialItem);
    explicit LPopupMenu(LStream& stream);

    // Clamps; a changed value is stored and broadcast before the box shows
    // it.
    void SetValue(std::int32_t value) override;
    // The user chose the box's selected item.
    void SelectionChanged();
    std::int16_t CountItems();
    // Empty for an item that does not exist.
    void GetItemText(std::int16_t item, LPascalString& text);
    // Answers the new count.
    std::int16_t AppendItem(const LPascalString& text);
    // An item showing the text exactly as written, "-" included, which is
    // never taken for a separator; answers the new count.
    std::int16_t AppendLiteralItem(const LPascalString& text);
    // Whether the item is a separator line.
    bool IsSeparatorItem(std::int16_t item);
    void DeleteItem(std::int16_t item);
    // Where the title is drawn, in local coordinates; empty without a title.
    virtual void CalcTitleRect(platform::ToolboxRect& rect);

    void ShowSelf() override;
    void HideSelf() override;
    void UpdateNativeWindow(bool repaint) override;
    void NativePopupChosen() override;

    std::int16_t GetMenuID() const { return menuID_; }
    std::int16_t GetTitleWidth() const { return titleWidth_; }
    std::int16_t GetTitleStyle() const { return titleStyle_; }
    // 0 left, 1 centre, -1 right.
    std::int16_t GetTitleJustification() const { return titleJustification_; }
    bool IsResourceMenu() const { return resourceMenu_; }
    bool IsFixedWidth() const { return fixedWidth_; }
    std::int32_t GetPopupReferenceValue() const { return popupReferenceValue_; }
    std::int16_t GetTextTraitsID() const { return textTraitsID_; }
    const LPascalString255& GetTitle() const { return title_; }
    LCaption* GetTitleCaption() const { return titleCaption_; }

private:
    void TakeRecordFields(std::int32_t titleStyleAndJustification, std::int16_t menuID, std::int16_t titleWidth,
                          std::uint16_t kind);
    void BuildComboBox(std::int16_t initialItem);
    void MakeTitleCaption();
    // Adds an item to the box and widens the box for it when there is room;
    // a literal item is never a separator.
    void AddItem(std::string_view text, bool literal = false);
    std::int32_t ItemWidth(std::string_view text) const;
    std::int32_t AvailableWidth() const;

    LCaption* titleCaption_ = nullptr;
    std::int16_t textTraitsID_ = 0;
    LPascalString255 title_;
    std::int16_t menuID_ = 0;
    std::int16_t titleWidth_ = 0;
    std::int16_t titleStyle_ = 0;
    std::int16_t titleJustification_ = 0;
    bool resourceMenu_ = false;
    std::int32_t popupReferenceValue_ = 0;
    bool fixedWidth_ = false;
    // The box's width as its items decided it (fixed-width boxes follow the
    // frame instead).
    std::int32_t boxWidth_ = 0;
};
