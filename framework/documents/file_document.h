#pragma once

#include <memory>

#include "framework/documents/document.h"

class LFile;
class LWindow;

// A document with one window and one file, both its own: the window is
// deleted with the document, and closing the window closes the document
// (asking to save first).
class LFileDocument : public LDocument {
public:
    explicit LFileDocument(LCommander* superCommander);
    ~LFileDocument() override;

    // The document's window may not go on its own: the document attempts to
    // close instead. Any other subcommander may.
    bool AllowSubCommanderRemoval(LCommander* sub) override;
    void RemoveSubCommander(LCommander* sub) override;
    // The file's name when the document has a file, else the window's title,
    // else empty.
    void GetDescriptor(LPascalString& name) const override;

    LWindow* GetWindow() const { return window_; }
    // The window (a subcommander of the document) becomes the document's.
    void SetWindow(LWindow* window) { window_ = window; }
    LFile* GetFile() const { return file_.get(); }
    void SetFile(std::unique_ptr<LFile> file);

    // The living document that has this file, or null: a file is open in
    // one document at most, so that no two windows edit it at once.
    static LFileDocument* FindDocumentOfFile(const platform::FileSpec& spec);

private:
    LWindow* window_ = nullptr;
    std::unique_ptr<LFile> file_;
};
