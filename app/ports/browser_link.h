#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/installed.h"

// Opens web addresses and local pages in the desktop's browser: the manual,
// bookmarks, online pictures. The link exists for the whole run; it works
// only once it has a client, which the plug-in host asks for when a library
// announces the web-bookmark feature. Without a client every operation does
// nothing and answers false.
class TBrowserLinkInterface {
public:
    static constexpr const char* kServiceName = "browser link";

    virtual ~TBrowserLinkInterface() = default;
    // Makes the client; a link keeps the first one it made.
    virtual void CreateClient() = 0;
    // Whether the client exists and can reach the desktop.
    virtual bool HasClient() const = 0;
    // A web address (Windows-1252).
    virtual bool OpenURL(std::string_view address) = 0;
    // A local page by its path.
    virtual bool OpenPath(const std::filesystem::path& page) = 0;
};

// Makes the program's browser link; null while the program has none to make.
using BrowserLinkFactory = std::unique_ptr<TBrowserLinkInterface> (*)();
inline BrowserLinkFactory gBrowserLinkFactory = nullptr;

// The installed link; null while there is none.
inline TBrowserLinkInterface* BrowserLink()
{
    return platform::Installed<TBrowserLinkInterface>::Find();
}
