#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/core/pascal_string.h"
#include "framework/ports/save_file_question.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"

// The open and save dialogs: the caller sets a starting folder, a title and
// a filter chosen by file type, runs a dialog and receives the chosen file's
// specification and display name. The dialog belongs to the active window
// and every other window is blocked while it is up.
class LFileDialog {
public:
    // No starting folder, no title, the documents' filter.
    LFileDialog();

    // The dialog starts in that folder (its path cut to 255 characters).
    void SetDefaultFile(std::int16_t volume, std::int32_t folder, const LPascalString& folderPath);
    // The dialog starts in that folder, its path taken whole.
    void SetStartFolder(const std::filesystem::path& folder);
    // Shown when longer than one character (cut to 255).
    void SetTitle(const LPascalString& text);
    // The filter of the file-filter list for the type: options, movies,
    // data, web pages ('TEXT'), and documents for any other type. A saved name typed without an
    // extension receives the filter's own extension.
    void SetFilterForType(platform::FourCC fileType);
    // The extension of the filter (".ovf").
    const std::string& Extension() const { return filterExtension_; }

    // On OK: the specification of the chosen file (its full path, whatever
    // its length) and its display name; true. On Cancel: an empty
    // specification and name; false.
    bool AskOpenFile(platform::FileSpec& spec, LPascalString& name);
    // As AskOpenFile; the dialog starts with the proposed name when that is
    // longer than one character.
    bool AskSaveFile(platform::FileSpec& spec, LPascalString& name, const LPascalString& proposedName);

private:
    bool RunDialog(bool save, const LPascalString* proposedName, platform::FileSpec& spec, LPascalString& name);

    bool useDefaultLocation_ = false;
    std::int16_t defaultVolume_ = 0;
    std::int32_t defaultFolder_ = 0;
    LPascalString255 defaultPath_;
    std::filesystem::path startFolder_;
    LPascalString255 title_;
    std::string filterDescription_;
    std::string filterPattern_;
    std::string filterExtension_;
};

// The save question answered by the file dialog above.
class LFileDialogSaveQuestion : public TSaveFileQuestion {
public:
    bool AskSaveFile(const LPascalString& title, platform::FourCC fileType, const LPascalString& folderPath,
                     const LPascalString& proposedName, platform::FileSpec& spec) override;
};
