#pragma once

#include <memory>
#include <string>

#include "platform/installed.h"

// Opens local files and web addresses in the desktop's browser: the manual,
// the maker's pages.
class TBrowserLink {
public:
    static constexpr const char* kServiceName = "browser link";

    virtual ~TBrowserLink() = default;
    // A path of a local file, or a web or mail address.
    virtual void Open(const std::string& pathOrAddress) = 0;
};

// Makes the program's browser link; null while the program has none to make.
using BrowserLinkFactory = std::unique_ptr<TBrowserLink> (*)();
inline BrowserLinkFactory gBrowserLinkFactory = nullptr;

// The installed link; null while there is none.
inline TBrowserLink* BrowserLink()
{
    return platform::Installed<TBrowserLink>::Find();
}
