#pragma once

#include <memory>
#include <string_view>

#include "app/ports/browser_link.h"
#include "web/browser_client.h"

class LPascalString255;

// The program's one browser link. It starts without a client; the plug-in
// host makes one when a library announces the web-bookmark feature, and
// until then every operation does nothing and answers false.
class TBrowserLink final : public TBrowserLinkInterface {
public:
    TBrowserLink() = default;
    ~TBrowserLink() override;

    void CreateClient() override;
    bool HasClient() const override;
    // A web address (Windows-1252) of at most 234 characters.
    bool OpenURL(std::string_view url) override;
    bool OpenURLString(const LPascalString255& url);
    // A local page; its path may be of any length.
    bool OpenPath(const std::filesystem::path& page) override;
    void Activate();
    bool GetWindowInfo(LPascalString255& url, LPascalString255& title);
    bool HasBrowserWindow();
    // Whether the text looks like an address: its first ten characters hold
    // "://" or, in any case, one of "WWW", "MAILTO", "NEWS", "TELNET",
    // "HTTP", "FTP" or "FILE".
    bool IsURL(std::string_view text) const;
    // An address copied to the clipboard: its text, shorter than 255
    // characters, when IsURL takes it. The title is emptied (the clipboard
    // carries none).
    bool URLFromClipboard(LPascalString255& url, LPascalString255& title) const;

private:
    std::unique_ptr<TBrowserClient> client_;
};

// The program's link, to make at start-up.
std::unique_ptr<TBrowserLinkInterface> MakeBrowserLink();
