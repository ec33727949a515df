#pragma once

#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/installed.h"

class LPascalString;

// Asks the user where to save a new file: a save dialog that starts in a
// folder, with a title, the filter of a file type and a proposed name. The
// framework's file dialog answers it; the program installs that answer.
class TSaveFileQuestion {
public:
    static constexpr const char* kServiceName = "save file question";

    virtual ~TSaveFileQuestion() = default;

    // On OK the chosen file's specification and true; on Cancel false.
    virtual bool AskSaveFile(const LPascalString& title, platform::FourCC fileType, const LPascalString& folderPath,
                             const LPascalString& proposedName, platform::FileSpec& spec) = 0;
};
