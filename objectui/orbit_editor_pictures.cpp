#include <cstring>
#include <functional>
#include <optional>
#include <vector>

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
#include "platform/memory.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"
#include "skyview/embedded_sky_view.h"

namespace {

constexpr platform::FourCC kBodyPictureResource = platform::MakeFourCC("PICT");
// The picture pane's id while it shows nothing.
constexpr std::int16_t kEmptyPicture = 0x7FFF;
// The head before a picture's PNG data: 2 unused bytes and the frame.
constexpr std::size_t kPictureHeadBytes = 10;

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

// Whether the clipboard holds a picture.
bool OrbitEditorClipboardHoldsImage()
{
    return !platform::ClipboardImage().IsNull();
}

// The clipboard's picture for a paste: none, one of the wrong size, or the
// picture.
enum class EOrbitEditorPaste { kNone, kWrongSize, kTaken };
EOrbitEditorPaste TakeOrbitEditorPicture(platform::Bitmap& image)
{
    image = platform::ClipboardImage();
    if (image.IsNull()) {
        return EOrbitEditorPaste::kNone;
    }
    const auto fits = [](std::int32_t size) { return size >= kSmallestBodyPicture && size <= kLargestBodyPicture; };
    return fits(image.Width()) && fits(image.Height()) ? EOrbitEditorPaste::kTaken : EOrbitEditorPaste::kWrongSize;
}

void PutBigEndian16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    bytes[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// The 'PICT' form of an image: its head, then its PNG data.
std::vector<std::uint8_t> OrbitEditorPictureBytes(const platform::Bitmap& image)
{
    const std::vector<std::uint8_t> png = platform::EncodeBitmapAsPng(image);
    if (png.empty()) {
        return {};
    }
    std::vector<std::uint8_t> bytes(kPictureHeadBytes, 0);
    PutBigEndian16(bytes, 6, image.Height());
    PutBigEndian16(bytes, 8, image.Width());
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

// Puts the picture into the scratch file in place of any of that id; false
// (the file as it was) on any resource error.
bool StorePastedPicture(std::int16_t id, const std::vector<std::uint8_t>& bytes)
{
    const std::int32_t scratch = OpenTempPictureFile();
    if (scratch <= 0) {
        return false;
    }
    const OrbitEditorResourceScope scope(scratch);
    if (platform::Handle old = platform::LookUpResourceInCurrentFile(kBodyPictureResource, id)) {
        platform::RemoveResource(old);
        platform::FreeHandle(old);
    }
    platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
    if (handle == nullptr) {
        return false;
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    platform::AddResource(handle, kBodyPictureResource, id, "");
    if (platform::LastResourceError() != platform::kNoError) {
        platform::FreeHandle(handle);
        return false;
    }
    platform::UpdateResourceFile(static_cast<platform::FileRef>(scratch));
    return platform::LastResourceError() == platform::kNoError;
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
    const bool clipboardImage = OrbitEditorClipboardHoldsImage();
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
    platform::Bitmap image;
    {
        const OrbitEditorResourceScope scope(source->file);
        platform::Handle handle = platform::LookUpResourceInCurrentFile(kBodyPictureResource, source->id);
        const std::int32_t size = handle != nullptr && *handle != nullptr ? platform::HandleSize(handle) : 0;
        if (size > static_cast<std::int32_t>(kPictureHeadBytes)) {
            image = platform::DecodeImageData(reinterpret_cast<const std::uint8_t*>(*handle) + kPictureHeadBytes,
                                              static_cast<std::size_t>(size) - kPictureHeadBytes);
        }
    }
    if (image.IsNull()) {
        return;
    }
    if (!platform::PutImageOnClipboard(image)) {
        platform::SysBeep(1);
    }
}

void TOrbitEditor::PastePicture(std::int16_t offset)
{
    platform::Bitmap image;
    const EOrbitEditorPaste taken = TakeOrbitEditorPicture(image);
    if (taken == EOrbitEditorPaste::kNone) {
        return;
    }
    if (taken == EOrbitEditorPaste::kWrongSize) {
        ShowPasteTooBigWarning();
        return;
    }
    const auto id = static_cast<std::int16_t>(workingRecord_->GetPictureId() + offset);
    if (!StorePastedPicture(id, OrbitEditorPictureBytes(image))) {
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
