#pragma once

#include <cstdint>
#include <memory>

#include "platform/file_access.h"
#include "web/plug_in.h"

class LPascalString255;

// The commands of the web-bookmark feature: every command the plug-in
// manager does not know goes to the web-bookmark plug-in, which implements
// this beside TPlugIn.
class TWebBookmarkCommands {
public:
    virtual ~TWebBookmarkCommands() = default;
    virtual void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                   LPascalString255& name) = 0;
    virtual bool ObeyCommand(std::int32_t command) = 0;
};

// Make the built-in plug-ins; null while the program has none to make.
// The Mouse Info palette's plug-in is always asked for.
using MouseInfoPlugInFactory = std::unique_ptr<TPlugIn> (*)();
inline MouseInfoPlugInFactory gMouseInfoPlugInFactory = nullptr;
// The web-bookmark plug-in is asked for when a library answered the marker,
// with that library's resource file.
using WebBookmarkPlugInFactory = std::unique_ptr<TPlugIn> (*)(platform::FileRef markerResourceFile);
inline WebBookmarkPlugInFactory gWebBookmarkPlugInFactory = nullptr;
