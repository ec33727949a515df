#include <functional>
#include <optional>

#include "astro/scratch_picture_file.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/picture.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_pictures.h"
#include "platform/beep.h"
#include "platform/bitmap.h"
#include "platform/clipboard_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"
#include "skyview/embedded_sky_view.h"

namespace {

// The picture pane's id while it shows nothing.
constexpr std::int16_t kEmptyPicture = 0x7FFF;

std::function<void()>& PasteWarningHook()
{
    static std::function<void()> hook;
    return hook;
}

// Makes a resource file current for a scope and restores the previous one.
class OrbitEditorResourceScope {
public:
    explicit OrbitEditorResourceScope(std::int32_t file) : previous_(platform::CurrentResourceFile())
    {
        if (file > 0) {
            platform::UseResourceFile(static_cast<platform::FileRef>(file));
        }
    }
    ~OrbitEditorResourceScope()
    {
        if (previous_ != 0) {
            platform::UseResourceFile(previous_);
        }
    }
    OrbitEditorResourceScope(const OrbitEditorResourceScope&) = delete;
    OrbitEditorResourceScope& operator=(const OrbitEditorResourceScope&) = delete;

private:
    platform::FileRef previous_;
};

// What the pane of the picture of that offset shows: the surface (id +
// 5000, else id) or the atmosphere (id + 10000); none when it is missing or
// cleared.
std::optional<BodyPictureSource> OrbitEditorPaneSource(const TSolarBodyRecord& record, std::int16_t offset)
{
    return offset == kThirdPictureOffset ? record.GetAtmospherePicture() : record.GetSurfacePicture();
}

} // namespace

void ShowPasteTooBigWarning()
{
    if (PasteWarningHook()) {
        PasteWarningHook()();
        return;
    }
    LDialogHandler handler(kPasteTooBigWarningLayout, DialogSuperCommander());
    handler.GetDialog()->Show();
    while (handler.DoDialog() == 0) {
    }
}

void SetPasteWarningForTesting(std::function<void()> hook)
{
    PasteWarningHook() = std::move(hook);
}

bool OrbitEditorPictureExists(const TSolarBodyRecord& record, std::int16_t offset)
{
    return offset == kThirdPictureOffset ? record.HasThirdPicture() : record.HasSecondPicture();
}

void TOrbitEditor::ShowPictures()
{
    ShowPicture(kFirstPicture, kSecondPictureOffset);
    ShowPicture(kSecondPicture, kThirdPictureOffset);
    UpdatePictureButtons();
}

void TOrbitEditor::ShowPicture(std::int32_t paneId, std::int16_t offset)
{
    auto* pane = dynamic_cast<LPicture*>(FindPaneByID(paneId));
    if (pane == nullptr || workingRecord_ == nullptr) {
        return;
    }
    if (const std::optional<BodyPictureSource> source = OrbitEditorPaneSource(*workingRecord_, offset)) {
        const OrbitEditorResourceScope scope(source->file);
        pane->SetPictureID(source->id);
    } else {
        pane->SetPictureID(kEmptyPicture);
    }
    pane->Refresh();
}

void TOrbitEditor::UpdatePictureButtons()
{
    const bool clipboardImage = platform::ClipboardHasImage();
    const bool first = workingRecord_ != nullptr && OrbitEditorPictureExists(*workingRecord_, kSecondPictureOffset);
    const bool second = workingRecord_ != nullptr && OrbitEditorPictureExists(*workingRecord_, kThirdPictureOffset);
    const std::pair<std::int32_t, bool> states[] = {
        {kPasteFirst, clipboardImage}, {kPasteSecond, clipboardImage}, {kCopyFirst, first},
        {kClearFirst, first},          {kCopySecond, second},          {kClearSecond, second},
    };
    for (const auto& [id, enabled] : states) {
        if (LPane* pane = FindPaneByID(id)) {
            if (enabled) {
                pane->Enable();
            } else {
                pane->Disable();
            }
        }
    }
}

void TOrbitEditor::ActivateSelf()
{
    LDialogBox::ActivateSelf();
    UpdatePictureButtons();
}

void TOrbitEditor::CopyPicture(std::int16_t offset)
{
    const std::optional<BodyPictureSource> source =
        workingRecord_ != nullptr ? OrbitEditorPaneSource(*workingRecord_, offset) : std::nullopt;
    if (!source.has_value()) {
        return;
    }
    platform::PictureOwner picture;
    {
        const OrbitEditorResourceScope scope(source->file);
        picture.Reset(platform::LoadPicture(source->id));
    }
    const platform::Bitmap image = platform::PictureImage(picture.Get());
    if (image.IsNull()) {
        return;
    }
    if (!platform::PutImageOnClipboard(image)) {
        platform::SysBeep(1);
    }
}

void TOrbitEditor::PastePicture(std::int16_t offset)
{
    // The size is read before any pixel is decoded: a picture far too large
    // is refused as it stands.
    const platform::ClipboardTakenImage taken =
        platform::TakeClipboardImage(kSmallestBodyPicture, kLargestBodyPicture);
    switch (taken.result) {
    case platform::ClipboardTakeResult::NoImage:
        return;
    case platform::ClipboardTakeResult::OutsideLimits:
        ShowPasteTooBigWarning();
        return;
    case platform::ClipboardTakeResult::Undecodable:
        platform::ThrowCode(platform::kCodeAssertion);
    case platform::ClipboardTakeResult::Taken:
        break;
    }
    const auto id = static_cast<std::int16_t>(workingRecord_->GetPictureId() + offset);
    // A resource error leaves the picture as it was, silently.
    if (!StoreScratchPicture(id, taken.image)) {
        return;
    }
    if (offset == kThirdPictureOffset) {
        workingRecord_->EnableThirdPicture();
    } else {
        workingRecord_->EnableSecondPicture();
    }
    ShowPictures();
    PromptUpdate();
}

void TOrbitEditor::ClearPicture(std::int16_t offset)
{
    if (offset == kThirdPictureOffset) {
        workingRecord_->ClearThirdPicture();
    } else {
        workingRecord_->ClearSecondPicture();
    }
    ShowPictures();
    PromptUpdate();
}
