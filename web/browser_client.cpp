#include "web/browser_client.h"

#include <cstdio>
#include <string>

#include "framework/core/pascal_string.h"
#include "platform/address_opener.h"
#include "platform/beep.h"
#include "platform/text_encoding.h"

namespace {

// What the line on standard error says about an address that was not opened.
const char* BrowserRefusalReason(platform::AddressOpening opening)
{
    switch (opening) {
    case platform::AddressOpening::kNoOpener:
        return "the desktop has no program to open addresses";
    case platform::AddressOpening::kNotAllowed:
        return "only web addresses and existing local pages are opened";
    case platform::AddressOpening::kFailed:
        return "the desktop could not open it";
    case platform::AddressOpening::kOpened:
        break;
    }
    return "";
}

// Reports an address that was not opened, on one line whatever it holds;
// answers whether it was opened.
bool ReportBrowserOpening(platform::AddressOpening opening, std::string shownAddress)
{
    if (opening == platform::AddressOpening::kOpened) {
        return true;
    }
    for (char& c : shownAddress) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    std::fprintf(stderr, "orvanta: \"%s\" was not opened: %s\n", shownAddress.c_str(),
                 BrowserRefusalReason(opening));
    platform::SysBeep(1);
    return false;
}

} // namespace

bool TBrowserClient::HasBrowserWindow()
{
    LPascalString255 url;
    LPascalString255 title;
    return GetWindowInfo(url, title);
}

bool OpenWithShell(std::string_view url)
{
    return ReportBrowserOpening(platform::OpenAddress(url), platform::Win1252ToUtf8(url));
}

bool OpenPageWithShell(const std::filesystem::path& page)
{
    return ReportBrowserOpening(platform::OpenLocalPage(page), page.string());
}
