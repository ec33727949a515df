#include "platform/address_opener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "platform/qt/text_encoding_qt.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct AddressOpenerState {
    bool missing = false;
    bool recording = false;
    std::vector<std::string> recorded;
};

AddressOpenerState& OpenerState()
{
    static AddressOpenerState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
           && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
}

bool HasPageEnding(const fs::path& page)
{
    std::string ending = page.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return ending == ".htm" || ending == ".html";
}

// The page's real path when it is one the desktop may show: absolute, a
// regular file (a link counts by what it leads to, whose name must also be
// a page's) that nobody may execute, so that no opener runs it.
bool FindShowablePage(const fs::path& page, fs::path& real)
{
    if (!page.is_absolute() || !HasPageEnding(page)) {
        return false;
    }
    std::error_code error;
    real = fs::canonical(page, error);
    if (error || !HasPageEnding(real)) {
        return false;
    }
    const fs::file_status status = fs::status(real, error);
    if (error || !fs::is_regular_file(status)) {
        return false;
    }
    constexpr fs::perms kAnyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & kAnyExecute) == fs::perms::none;
}

AddressOpening Hand(const QUrl& url)
{
    AddressOpenerState& state = OpenerState();
    if (!HasAddressOpener()) {
        return AddressOpening::kNoOpener;
    }
    if (state.recording) {
        state.recorded.push_back(url.toEncoded().toStdString());
        return AddressOpening::kOpened;
    }
    return QDesktopServices::openUrl(url) ? AddressOpening::kOpened : AddressOpening::kFailed;
}

// The address to hand to the desktop for a local page, when it may be shown.
bool ResolvePage(const fs::path& page, QUrl& url)
{
    fs::path real;
    if (!FindShowablePage(page, real)) {
        return false;
    }
    url = QUrl::fromLocalFile(QString::fromStdString(real.string()));
    return true;
}

// The one rule of what the program opens: the address to hand to the
// desktop for the text, when it is allowed.
bool ResolveAddress(std::string_view text, QUrl& resolved)
{
    const std::string utf8 = QtText(text).toStdString();
    if (utf8.empty()) {
        return false;
    }
    if (utf8.front() == '/') {
        return ResolvePage(fs::path(utf8), resolved);
    }
    // "www.host:port" would read as a scheme of its own: such a text is a
    // web address unless it names its scheme itself.
    if (StartsWithNoCase(utf8, "www.") && utf8.find("://") == std::string::npos) {
        const QUrl url(QString::fromStdString("http://" + utf8), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            return false;
        }
        resolved = url;
        return true;
    }
    const QUrl url(QString::fromStdString(utf8), QUrl::StrictMode);
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) {
            return false;
        }
        resolved = url;
        return true;
    }
    if (scheme == QLatin1String("file")) {
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
            return false;
        }
        return ResolvePage(fs::path(url.toLocalFile().toStdString()), resolved);
    }
    return false;
}

} // namespace

bool HasAddressOpener()
{
    const AddressOpenerState& state = OpenerState();
    if (state.missing) {
        return false;
    }
    return state.recording || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool IsOpenableAddress(std::string_view text)
{
    QUrl url;
    return ResolveAddress(text, url);
}

AddressOpening OpenAddress(std::string_view text)
{
    QUrl url;
    return ResolveAddress(text, url) ? Hand(url) : AddressOpening::kNotAllowed;
}

AddressOpening OpenLocalPage(const fs::path& page)
{
    QUrl url;
    return ResolvePage(page, url) ? Hand(url) : AddressOpening::kNotAllowed;
}

void RecordAddressesForTesting(bool recording)
{
    OpenerState().recording = recording;
}

std::vector<std::string> TakeRecordedAddressesForTesting()
{
    return std::exchange(OpenerState().recorded, {});
}

void SetAddressOpenerMissingForTesting(bool missing)
{
    OpenerState().missing = missing;
}

} // namespace platform
