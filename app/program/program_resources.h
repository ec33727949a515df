#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/resource_manager.h"

// The caption of the program's start-up failure messages, and the message
// shown when its resource file cannot be opened: both compiled in, since the
// file that would hold them is the one missing.
extern const char* const kStartupFailureCaption;
extern const char* const kMissingResourceFileText;

// The program's own resource file, "OVData.qtr" of its data folder, open
// read-only in the resource chain for the life of the object; once it is
// open the data folder is registered write-protected.
class ProgramResourceFile {
public:
    static constexpr const char* kFileName = "OVData.qtr";

    explicit ProgramResourceFile(const std::filesystem::path& dataFolder);
    ProgramResourceFile(const ProgramResourceFile&) = delete;
    ProgramResourceFile& operator=(const ProgramResourceFile&) = delete;
    ~ProgramResourceFile();

    bool IsOpen() const { return fileRef_ > 0; }

private:
    platform::FileRef fileRef_ = -1;
};

// The program file's reference while it is open; -1 otherwise.
inline platform::FileRef gResourceFileRef = -1;

// The message for a menu bar "OVMenus" or an accelerator table
// "OVAccelerators" that the resource chain lacks or holds damaged; none
// when both can be read.
std::optional<std::string> CheckMenuResources();

// Gives every window the program's icon ('wICN' 128, large, and 150,
// small); an icon the resource file lacks is left out.
void SetProgramIconFromResources();
