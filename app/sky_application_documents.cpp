/*
 * Routes a file handed to the program by its type: the open preferences file brings up the
 * preferences dialog, a document goes to OpenDocumentFile, and an options file is applied to the
 * active sky view. A sound set or a file of another type falls through to the end, where a new
 * document is made if none is open. ChooseDocument feeds the same path from a file dialog, while
 * PrintDocument bypasses it and makes its own document.
 */
#include "app/sky_application.h"

#include "app/item_file.h"
#include "app/preference_store.h"
#include "app/shell_services.h"
#include "framework/core/pointer_array.h"
#include "framework/documents/document_folder.h"
#include "framework/documents/file_dialog.h"
#include "framework/io/file.h"
#include "framework/io/file_types.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "skyview/sky_document.h"
#include "skyview/sky_state.h"

namespace {

// Whether the file is the preferences file the program has open.
bool IsOwnPreferencesFile(const TPreferenceStore& preferences, const platform::FileSpec& spec)
{
    const TItemFile* file = preferences.File();
    return file != nullptr && platform::IsSameFile(file->Specifier(), spec);
}

} // namespace

void TSkyApplication::OpenDocument(const platform::FileSpec& spec)
{
    // Identity is tested before the extension, so the open preferences file is recognised whatever
    // its name ends in.
    const platform::FourCC type = IsOwnPreferencesFile(shellServices_->Preferences(), spec)
                                      ? kFileTypePreferences
                                      : GetFileTypeOfLastExtension(spec.name);
    if (type == kFileTypePreferences) {
        if (TPreferencesDialogOpener* opener = PreferencesDialogOpener()) {
            opener->OpenPreferencesDialog();
        }
        return;
    }
    if (type == kFileTypeDocument) {
        OpenDocumentFile(spec);
        return;
    }
    if (type == kFileTypeOptions) {
        // Applied as Use Options applies a chosen file: Undo brings the
        // replaced options back.
        TSkyState* state = FindActiveSkyViewState();
        if (state == nullptr) {
            // The cast holds because MakeNewDocument below returns a TSkyDocument; an override
            // returning another class would break it.
            state = &static_cast<TSkyDocument*>(MakeNewDocument())->GetSkyState();
        }
        state->UseOptionsFile(spec.path);
        return;
    }
    if (type == kFileTypeSoundSet) {
        shellServices_->Preferences().Preferences().soundSetLoaded = 1;
    }
    if (TSkyDocument::SkyDocuments().empty()) {
        MakeNewDocument();
    }
}

TSkyDocument* TSkyApplication::OpenDocumentFile(const platform::FileSpec& spec)
{
    // A file that is already open is brought to the front instead of being read into a second
    // document. Documents without a file cannot match and are passed over.
    for (TSkyDocument* document : TSkyDocument::SkyDocuments()) {
        const LFile* file = document->GetFile();
        if (file == nullptr || !platform::IsSameFile(file->Specifier(), spec)) {
            continue;
        }
        if (LWindow* window = document->GetWindow()) {
            window->Select();
        }
        return document;
    }
    return new TSkyDocument(this, spec);
}

void TSkyApplication::PrintDocument(const platform::FileSpec& spec)
{
    auto* document = new TSkyDocument(this, spec);
    document->ObeyCommand(LDocument::kCmdPrintOne, nullptr);
}

LDocument* TSkyApplication::MakeNewDocument()
{
    return new TSkyDocument(this);
}

void TSkyApplication::ChooseDocument()
{
    LFileDialog dialog;
    dialog.SetStartFolder(DocumentFolder());
    platform::FileSpec spec;
    LPascalString255 name;
    if (!dialog.AskOpenFile(spec, name)) {
        return;
    }
    // Only ToldCodeException ends here; other exceptions go on to the caller.
    try {
        OpenDocument(spec);
    } catch (const platform::ToldCodeException&) {
        // The document showed why it could not be opened.
    }
}
