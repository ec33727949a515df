#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What became of an address handed to the desktop.
enum class AddressOpening {
    kOpened,       // given to the desktop's opener
    kNoOpener,     // the program has no opener
    kNotAllowed,   // not an address the program opens
    kFailed,       // the desktop could not open it
};

// Whether the program can hand addresses to the desktop: always while a
// widget application runs; tests may take the opener away.
bool HasAddressOpener();

// Opens an address with the desktop's default handler, never through a
// shell. The text (Windows-1252) is opened only when it is
//  - an http or https address with a host;
//  - a file address or an absolute path naming an existing regular file
//    whose name ends ".htm" or ".html" and that nobody may execute;
//  - a text without a scheme beginning "www.", opened as an http address.
// Everything else is not allowed.
AddressOpening OpenAddress(std::string_view text);

// Whether OpenAddress would hand the text to the desktop (an opener aside).
bool IsOpenableAddress(std::string_view text);

// A local page by its path, under the rules of a file address.
AddressOpening OpenLocalPage(const std::filesystem::path& page);

// Test seams. While recording, allowed addresses are kept (in their encoded
// form) instead of reaching the desktop; the test programs record from the
// start, so no test starts a browser.
void RecordAddressesForTesting(bool recording);
// The addresses recorded since the last call, oldest first.
std::vector<std::string> TakeRecordedAddressesForTesting();
// While set, the program behaves as one without an opener.
void SetAddressOpenerMissingForTesting(bool missing);

} // namespace platform
