/*
 * Sends addresses and local pages to the desktop's opener, whose presence is asked for once, in
 * the constructor; without it, the opening calls return without effect.
 */
#include "web/desktop_browser_client.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/address_opener.h"
#include "platform/beep.h"
#include "platform/resource_manager.h"

namespace {

// The web-bookmark feature's home page, in its texts.
constexpr std::int16_t kBookmarkTextsList = 10062;
constexpr std::int16_t kHomePageItem = 46;

} // namespace

TDesktopBrowserClient::TDesktopBrowserClient() : initialised_(platform::HasAddressOpener()) {}

void TDesktopBrowserClient::Activate()
{
    if (!initialised_) {
        return;
    }
    const std::string homePage = platform::IndexedString(kBookmarkTextsList, kHomePageItem);
    if (!homePage.empty()) {
        OpenWithShell(homePage);
    }
}

bool TDesktopBrowserClient::OpenURL(std::string_view url)
{
    if (!initialised_) {
        return false;
    }
    // A length of 234 still passes; 235 is refused here with its own message, before OpenWithShell
    // is reached.
    if (url.size() > kLongestURL) {
        std::fprintf(stderr, "orvanta: an address of %zu characters was not opened: at most %zu are\n", url.size(),
                     kLongestURL);
        platform::SysBeep(1);
        return false;
    }
    return OpenWithShell(url);
}

// This also makes the inherited HasBrowserWindow answer false.
bool TDesktopBrowserClient::GetWindowInfo(LPascalString255&, LPascalString255&)
{
    return false;
}

bool TDesktopBrowserClient::OpenPage(const std::filesystem::path& page)
{
    // The flag is tested first, so without an opener there is no refusal message or beep.
    return initialised_ && OpenPageWithShell(page);
}
