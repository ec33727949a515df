/*
 * Collects the settings of an open or save dialog and runs it through the platform's file chooser.
 * The setters only store the title, filter and starting folder; RunDialog turns them into a
 * request, shows the chooser as a modal dialog and converts the chosen path into a file
 * specification. Both kinds of question share that path and differ in the save flag and the
 * proposed name.
 */
#include "framework/documents/file_dialog.h"

#include "framework/io/file_types.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/code_exception.h"
#include "platform/file_chooser.h"

namespace {

std::string TextOf(const LPascalString& text)
{
    return std::string(text.Text());
}

// The text up to the first NUL from `start`; start moves past that NUL.
std::string NextPart(std::string_view text, std::size_t& start)
{
    // For the seven characters A, NUL, *.ovf the first call gives "A" and moves start to 2. The
    // second finds no NUL, takes the rest up to 7 and sets start to 8, so a third call gives an
    // empty part instead of reading past the end.
    if (start >= text.size()) {
        return {};
    }
    const std::size_t end = std::min(text.find('\0', start), text.size());
    std::string part(text.substr(start, end - start));
    start = end + 1;
    return part;
}

// The window a file dialog is centred on: the modal window in front (a
// dialog that asks for a file), else the front document window, never a
// palette; none centres it on the screen.
LWindow* DialogParent()
{
    if (LWindow* modal = GetActiveModalWindow()) {
        return modal;
    }
    return FindFrontRegularWindow();
}

} // namespace

LFileDialog::LFileDialog()
    : filterDescription_("Orvanta Files (*.OVF)"), filterPattern_("*.ovf"), filterExtension_(".ovf")
{
}

void LFileDialog::SetDefaultFile(std::int16_t volume, std::int32_t folder, const LPascalString& folderPath)
{
    useDefaultLocation_ = true;
    defaultVolume_ = volume;
    defaultFolder_ = folder;
    defaultPath_ = folderPath;
    // The last of SetDefaultFile and SetStartFolder wins, as each one switches the other's choice
    // off.
    startFolder_.clear();
}

void LFileDialog::SetStartFolder(const std::filesystem::path& folder)
{
    useDefaultLocation_ = false;
    startFolder_ = folder;
}

void LFileDialog::SetTitle(const LPascalString& text)
{
    title_ = text;
}

void LFileDialog::SetFilterForType(platform::FourCC fileType)
{
    // A type not listed below falls back to the document filter.
    std::int16_t item = kFileFilterItemDocument;
    if (fileType == kFileTypeMovie) {
        item = kFileFilterItemMovie;
    } else if (fileType == kFileTypeData) {
        item = kFileFilterItemData;
    } else if (fileType == kFileTypeOptions) {
        item = kFileFilterItemOptions;
    } else if (fileType == kFileTypeText) {
        item = kFileFilterItemHtml;
    }
    const LPascalString255 filter(kFileFilterListId, item);
    std::size_t start = 0;
    filterDescription_ = NextPart(filter.Text(), start);
    filterPattern_ = NextPart(filter.Text(), start);
    // The list holds each filter as a pair of items: description and pattern joined by a NUL, then
    // the default extension in the item after it.
    filterExtension_ = TextOf(LPascalString255(kFileFilterListId, static_cast<std::int16_t>(item + 1)));
}

bool LFileDialog::AskOpenFile(platform::FileSpec& spec, LPascalString& name)
{
    return RunDialog(false, nullptr, spec, name);
}

bool LFileDialog::AskSaveFile(platform::FileSpec& spec, LPascalString& name, const LPascalString& proposedName)
{
    return RunDialog(true, &proposedName, spec, name);
}

bool LFileDialog::RunDialog(bool save, const LPascalString* proposedName, platform::FileSpec& spec,
                            LPascalString& name)
{
    platform::FileChooserRequest request;
    request.save = save;
    if (proposedName != nullptr && proposedName->Length() > 1) {
        request.proposedName = TextOf(*proposedName);
    }
    if (useDefaultLocation_) {
        platform::FileSpec folder;
        static_cast<void>(platform::MakeFileSpec(defaultPath_.Text(), folder));
        request.initialFolder = folder.path;
    } else {
        request.initialFolder = startFolder_;
    }
    if (title_.Length() > 1) {
        request.title = TextOf(title_);
    }
    request.filterDescription = filterDescription_;
    request.filterPattern = filterPattern_;
    request.defaultExtension = filterExtension_;
    // The parent is looked up before the modal bracket opens, so the bracket cannot affect which
    // window is found.
    if (LWindow* parent = DialogParent()) {
        request.parent = parent->GetHostWindow();
    }

    std::filesystem::path chosen;
    bool accepted = false;
    {
        // The bracket spans just the chooser call and has ended before an error can be thrown
        // below.
        LModalBracket bracket;
        accepted = platform::ChooseFile(request, chosen);
    }
    // Both results are emptied first, so a cancelled dialog leaves no old file in the caller's
    // variables.
    spec = platform::FileSpec();
    name = "";
    if (!accepted) {
        return false;
    }
    const platform::ErrorCode error = platform::MakeFileSpec(chosen, spec);
    // When saving, a file that does not exist yet is a normal choice and its specification is
    // kept. When opening, the same error is thrown, with spec emptied again beforehand.
    if (error != platform::kNoError && !(save && error == platform::kErrFileNotFound)) {
        spec = platform::FileSpec();
        platform::ThrowCode(error);
    }
    name.Assign(spec.name.data(), static_cast<std::int32_t>(spec.name.size()));
    return true;
}

bool LFileDialogSaveQuestion::AskSaveFile(const LPascalString& title, platform::FourCC fileType,
                                          const LPascalString& folderPath, const LPascalString& proposedName,
                                          platform::FileSpec& spec)
{
    LFileDialog dialog;
    dialog.SetTitle(title);
    dialog.SetFilterForType(fileType);
    dialog.SetDefaultFile(0, 0, folderPath);
    // The name is needed only for the call; the caller gets its answer through spec.
    LPascalString255 name;
    return dialog.AskSaveFile(spec, name, proposedName);
}
