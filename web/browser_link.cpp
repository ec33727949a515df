/*
 * Stands between the program and the browser client it owns. Opening, activating and asking for
 * the window pass straight to client_, and do nothing or answer false while it is null.
 * Recognising an address is done here, on the text alone, but it too answers false without a
 * client.
 */
#include "web/browser_link.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "framework/core/pascal_string.h"
#include "platform/clipboard_text.h"
#include "platform/text_encoding.h"
#include "web/desktop_browser_client.h"

namespace {

// The part of a text that the address test looks at.
constexpr std::size_t kAddressTestLength = 10;
// A clipboard text this long or longer is no address.
constexpr std::size_t kLongestClipboardText = 254;

} // namespace

TBrowserLink::~TBrowserLink() = default;

// A second call keeps the existing client, even one that is not initialised.
void TBrowserLink::CreateClient()
{
    if (client_ == nullptr) {
        client_ = std::make_unique<TDesktopBrowserClient>();
    }
}

bool TBrowserLink::HasClient() const
{
    return client_ != nullptr && client_->Initialised();
}

bool TBrowserLink::OpenURL(std::string_view url)
{
    return client_ != nullptr && client_->OpenURL(url);
}

bool TBrowserLink::OpenURLString(const LPascalString255& url)
{
    return OpenURL(url.Text());
}

bool TBrowserLink::OpenPath(const std::filesystem::path& page)
{
    return client_ != nullptr && client_->OpenPage(page);
}

void TBrowserLink::Activate()
{
    if (client_ != nullptr) {
        client_->Activate();
    }
}

bool TBrowserLink::GetWindowInfo(LPascalString255& url, LPascalString255& title)
{
    return client_ != nullptr && client_->GetWindowInfo(url, title);
}

bool TBrowserLink::HasBrowserWindow()
{
    return client_ != nullptr && client_->HasBrowserWindow();
}

bool TBrowserLink::IsURL(std::string_view text) const
{
    if (client_ == nullptr) {
        return false;
    }
    std::string head(text.substr(0, kAddressTestLength));
    if (head.find("://") != std::string::npos) {
        return true;
    }
    platform::UpperCase1252(head.data(), head.size());
    static constexpr std::array<std::string_view, 7> kMarkers {"WWW", "MAILTO", "NEWS", "TELNET",
                                                                "HTTP", "FTP", "FILE"};
    return std::any_of(kMarkers.begin(), kMarkers.end(),
                       [&head](std::string_view marker) { return head.find(marker) != std::string::npos; });
}

bool TBrowserLink::URLFromClipboard(LPascalString255& url, LPascalString255& title) const
{
    // Emptied first, so a false answer leaves neither string holding an old value.
    url = "";
    title = "";
    if (client_ == nullptr) {
        return false;
    }
    std::string text = platform::ClipboardText();
    // Cuts at the first null character: "ab", a null and "cd" keep 2 characters. Without a null,
    // find gives npos, the largest size, and min keeps the whole text.
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.size() > kLongestClipboardText || !IsURL(text)) {
        return false;
    }
    url.Assign(text.data(), static_cast<std::int32_t>(text.size()));
    return true;
}

std::unique_ptr<TBrowserLinkInterface> MakeBrowserLink()
{
    return std::make_unique<TBrowserLink>();
}
