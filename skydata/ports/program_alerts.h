#pragma once

#include <cstdint>

#include "platform/installed.h"

class LPascalString;

// The two alerts of start-up data reading.
enum class EDataFolderAlert {
    kNoPlanetData,   // "Quit" alert; the program then ends with status 1
    kFilesSkipped,   // note that some data files were left out
};

// An alert of a sky document: a layout with its own text, or a note of
// STR# 10030 (item 0 with a layout of its own).
struct SkyDocumentAlert {
    std::int16_t layoutID = 0;
    std::int16_t item = 0;

    bool operator==(const SkyDocumentAlert&) const = default;
};

// The alerts the program shows when its data, its options, preferences and
// sky document files cannot be read or written, when its start fails and
// when a movie recording stops by itself.
// The program installs the notes that show them; tests install recorders.
class TProgramAlerts {
public:
    static constexpr const char* kServiceName = "program alerts";

    virtual ~TProgramAlerts() = default;
    // The program's data folder is missing.
    virtual void DataFolderMissing() = 0;
    // One of the two alerts of start-up data reading.
    virtual void DataFolderProblem(EDataFolderAlert alert) = 0;
    // An options file could not be read: item of STR# 10030.
    virtual void OptionsFileUnreadable(std::int16_t item) = 0;
    // A sky document could not be read or saved.
    virtual void SkyDocumentProblem(const SkyDocumentAlert& alert) = 0;
    // An item file cannot be opened: list, message, title and button items
    // as ShowNoteAlertWithButton takes them.
    virtual void ItemFileUnusable(std::int16_t list, std::int16_t message, std::int16_t title,
                                  std::int16_t button) = 0;
    // The start failed: the message and a "Quit" button.
    virtual void StartupFailed(const LPascalString& message) = 0;
    // A movie recording stopped because the disk ran out of room.
    virtual void MovieStopped() = 0;
};

// The installed alerts; null while none is, as in the tools, which show
// none.
inline TProgramAlerts* ProgramAlerts()
{
    return platform::Installed<TProgramAlerts>::Find();
}
