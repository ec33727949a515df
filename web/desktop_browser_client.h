#pragma once

#include <cstddef>

#include "web/browser_client.h"

// The client on a desktop whose browsers answer no requests: every address
// goes to the desktop's opener, which starts or raises the user's browser.
// Nothing can ask a browser which page it shows.
class TDesktopBrowserClient final : public TBrowserClient {
public:
    // Addresses of this many characters or more are refused.
    static constexpr std::size_t kLongestURL = 234;

    TDesktopBrowserClient();

    // Opens the web-bookmark feature's home page when one is set.
    void Activate() override;
    bool OpenURL(std::string_view url) override;
    // False: no browser can be asked.
    bool GetWindowInfo(LPascalString255& url, LPascalString255& title) override;
    bool OpenPage(const std::filesystem::path& page) override;
    bool Initialised() const override { return initialised_; }

private:
    bool initialised_;
};
