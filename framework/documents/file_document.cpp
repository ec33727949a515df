/*
 * Ties a document to its window and its file, and finds the open document that already holds a
 * given file. A request to remove the window becomes an attempt to close the document, whose
 * destructor deletes the window. When the window goes first, RemoveSubCommander forgets it, so the
 * destructor does not delete it a second time.
 */
#include "framework/documents/file_document.h"

#include "framework/documents/document_folder.h"
#include "framework/io/file.h"
#include "framework/core/pascal_string.h"
#include "framework/core/pointer_array.h"
#include "framework/windows/window.h"

LFileDocument::LFileDocument(LCommander* superCommander) : LDocument(superCommander) {}

LFileDocument::~LFileDocument()
{
    delete window_;
    window_ = nullptr;
}

void LFileDocument::SetFile(std::unique_ptr<LFile> file)
{
    // The file held before, if any, is destroyed here; null is allowed and leaves the document
    // without a file object.
    file_ = std::move(file);
    if (file_ != nullptr) {
        NoteDocumentFile(file_->Specifier().path);
    }
}

LFileDocument* LFileDocument::FindDocumentOfFile(const platform::FileSpec& spec)
{
    const LPointerArray& documents = GetDocumentList();
    // List positions run from 1 to Count() inclusive.
    for (std::int32_t index = 1; index <= documents.Count(); ++index) {
        LDocument* document = nullptr;
        documents.GetItem(index, &document);
        auto* fileDocument = dynamic_cast<LFileDocument*>(document);
        // Documents of other classes fail the cast and are passed over.
        if (fileDocument != nullptr && fileDocument->HasFile() && fileDocument->file_ != nullptr
            && platform::IsSameFile(fileDocument->file_->Specifier(), spec)) {
            return fileDocument;
        }
    }
    return nullptr;
}

bool LFileDocument::AllowSubCommanderRemoval(LCommander* sub)
{
    if (window_ != nullptr && sub == static_cast<LCommander*>(window_)) {
        // No member is read after this call, and the answer is false whatever its outcome: the
        // close attempt alone decides the window's fate.
        AttemptClose(true);
        return false;
    }
    return true;
}

void LFileDocument::RemoveSubCommander(LCommander* sub)
{
    if (window_ != nullptr && sub == static_cast<LCommander*>(window_)) {
        window_ = nullptr;
    }
    LDocument::RemoveSubCommander(sub);
}

void LFileDocument::GetDescriptor(LPascalString& name) const
{
    if (file_ != nullptr && HasFile()) {
        const std::string& own = file_->Specifier().name;
        name.Assign(own.data(), static_cast<std::int32_t>(own.size()));
    } else if (window_ != nullptr) {
        window_->GetDescriptor(name);
    } else {
        name = "";
    }
}
