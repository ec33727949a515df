#pragma once

#include <cstdint>
#include <functional>

#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"
#include "web/bookmark_settings.h"

class LCheckBox;
class LPushButton;
class LStream;
class TColourControl;

// The web-bookmark feature's settings dialog (layout 3080): whether markers
// show under bookmarked objects and in which colour, and whether bookmarks
// may be added and changed. Its hidden "Export Links..." button exports the
// bookmarks while the dialog stays open. RunOrbilinkSettingsDialog runs it.
class TOrbilinkSettingsDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("EncD");
    static constexpr std::int16_t kLayoutId = 3080;
    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr std::int32_t kExportButton = 8007;
    static constexpr std::int32_t kMarkersBox = platform::MakeFourCC("Mrkr");
    static constexpr std::int32_t kColourSwatch = platform::MakeFourCC("Colo");
    static constexpr std::int32_t kAllowChangesBox = platform::MakeFourCC("Edit");

    explicit TOrbilinkSettingsDialog(LStream& stream);

    // Sets the panes from the settings; the export button is enabled only
    // when exportEnabled.
    void SetUp(const BookmarkSettingsRecord& settings, bool exportEnabled, std::function<void()> exportBookmarks);
    // The settings the panes show now.
    BookmarkSettingsRecord ShownSettings() const;

    // 8007 exports; the rest is the dialog box's.
    void ListenToMessage(std::int32_t message, void* param) override;

    LCheckBox& MarkersBox() const { return *markersBox_; }
    LCheckBox& AllowChangesBox() const { return *allowChangesBox_; }
    TColourControl& ColourSwatch() const { return *colourSwatch_; }
    LPushButton& ExportButton() const { return *exportButton_; }

protected:
    // Finds the panes and listens to the controls of the layout's list.
    void FinishCreateSelf() override;

private:
    LCheckBox* markersBox_ = nullptr;
    LCheckBox* allowChangesBox_ = nullptr;
    TColourControl* colourSwatch_ = nullptr;
    LPushButton* exportButton_ = nullptr;
    std::function<void()> exportBookmarks_;
};
