#pragma once

#include <filesystem>
#include <string_view>

class LPascalString255;

// One way of reaching the user's browser. The browser link owns one client,
// made when the web-bookmark feature is present.
class TBrowserClient {
public:
    virtual ~TBrowserClient() = default;

    // Brings the browser to the front.
    virtual void Activate() = 0;
    // Opens a web address (Windows-1252); answers whether it went to the
    // browser.
    virtual bool OpenURL(std::string_view url) = 0;
    // The address and title of the page the browser shows; false, with both
    // left as they were, when the browser cannot be asked.
    virtual bool GetWindowInfo(LPascalString255& url, LPascalString255& title) = 0;
    // Whether the browser shows a page the program can ask about.
    virtual bool HasBrowserWindow();
    // Opens a local page; no length limit applies to its path.
    virtual bool OpenPage(const std::filesystem::path& page) = 0;
    // Whether the client could reach the desktop when it was made; a client
    // that could not does nothing.
    virtual bool Initialised() const = 0;
};

// Hands an address (Windows-1252) to the desktop's opener, never to a
// shell: http and https addresses with a host, local pages (".htm" or
// ".html", existing, not executable, by a file address or an absolute path)
// and texts beginning "www.". Anything else is refused with one line on
// standard error and the beep. Answers whether the address was opened.
bool OpenWithShell(std::string_view url);
// The same for a local page by its path.
bool OpenPageWithShell(const std::filesystem::path& page);
