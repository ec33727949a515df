/*
 * Saves and loads the program's options as files made of a version number followed by the option
 * sets. Saving builds the whole content in memory before it touches the disk, and failures reach
 * the caller as exceptions. Reading does the opposite: ReadOptionsFile catches failures, may show
 * an alert, falls back to the defaults and returns false. The menu, dialog and start-up paths all
 * end in these two methods.
 */
#include "skyview/options_file.h"

#include <exception>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/documents/file_dialog.h"
#include "framework/io/file_stream.h"
#include "framework/io/file_types.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/program_values.h"
#include "framework/windows/alerts.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/file_replacement.h"
#include "platform/file_spec.h"
#include "platform/hidden_mark.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skyview/options_manager.h"
#include "skyview/sky_state.h"
#include "skydata/ports/program_alerts.h"

namespace {

// STR# 10030: the notes of a file that could not be read.
constexpr std::int16_t kOlderVersionItem = 2;
constexpr std::int16_t kNewerVersionItem = 3;
constexpr std::int16_t kFileInUseItem = 5;
constexpr std::int16_t kCannotOpenItem = 6;

// The whole file, at most kMaxOptionsFileSize bytes.
std::vector<unsigned char> ReadOptionsFileBytes(const std::filesystem::path& file)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(file, spec));
    LFileStream stream(spec);
    stream.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    const std::int32_t length = stream.GetLength();
    // The length is checked before the buffer is allocated, so a damaged or huge file can't demand
    // any amount of memory. A file of exactly kMaxOptionsFileSize bytes is still accepted.
    if (length < 0 || length > kMaxOptionsFileSize) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    stream.ReadBlock(bytes.data(), length);
    stream.CloseDataFork();
    return bytes;
}

// The Options folder, made when missing; throws when it cannot be made.
std::filesystem::path OptionsFolder()
{
    std::filesystem::path folder;
    if (!FindDataSubfolder(kOptionsTextsList, kOptionsFolderItem, true, folder)) {
        platform::ThrowCode(platform::kErrFolderNotFound);
    }
    return folder;
}

// A file dialog for options files starting in the Options folder.
void PrepareOptionsDialog(LFileDialog& dialog, const std::filesystem::path& folder)
{
    dialog.SetFilterForType(kFileTypeOptions);
    dialog.SetDefaultFile(0, 0, LPascalString255(platform::Utf8ToWin1252(folder.native()).c_str()));
}

} // namespace

void ShowOptionsFileAlert(std::int16_t item)
{
    ShowNoteAlert(kProgramNotesList, item, kKeepLayoutText);
}

// Codes without a case of their own, such as the assertion code for an oversized file, share the
// general note that the file cannot be opened.
std::int16_t OptionsFileAlertItem(std::int32_t code)
{
    switch (code) {
    case platform::kErrFileBusy:
        return kFileInUseItem;
    case kErrOlderFileVersion:
        return kOlderVersionItem;
    case kErrNewerFileVersion:
        return kNewerVersionItem;
    default:
        return kCannotOpenItem;
    }
}

// The name is put together from resource strings in Windows-1252, then converted because paths
// here are UTF-8. LoadDefaults and SaveDefaults both use it, so they always mean the same file.
std::filesystem::path DefaultOptionsFileName()
{
    const std::string name = platform::IndexedString(kOptionsTextsList, kDefaultOptionsNameItem)
        + platform::IndexedString(kFileFilterListId, kFileExtensionItemOptions);
    return platform::Win1252ToUtf8(name);
}

void TOptionsManager::SaveOptionsFile(const std::filesystem::path& file)
{
    LHandleStream stream;
    // The version goes first because ReadOptionsFile needs it before it can interpret anything
    // after it.
    stream.WriteSInt32(kCurrentStreamVersion);
    WriteOptionSets(stream, kCurrentStreamVersion);
    // The old file is replaced only once all sets are in the stream, so an exception while writing
    // them leaves it as it was. An error here throws and skips the menu rebuild.
    platform::ThrowIfError(platform::ReplaceFileWith(file, *stream.GetDataHandle(), stream.GetLength()));
    BuildUseOptionsMenu();
}

// True means that all sets were read. On false the options are the restored defaults, not the ones
// in use before the call, so callers need no clean-up of their own.
bool TOptionsManager::ReadOptionsFile(const std::filesystem::path& file)
{
    std::int32_t code = platform::kNoError;
    try {
        std::vector<unsigned char> bytes = ReadOptionsFileBytes(file);
        // The version takes four bytes, so a file of 0 to 3 bytes is turned down before
        // ReadSInt32.
        if (bytes.size() < sizeof(std::int32_t)) {
            platform::ThrowCode(platform::kErrEndOfFile);
        }
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        const std::int32_t version = stream.ReadSInt32();
        // Versions from kFirstOptionsFileVersion to kCurrentStreamVersion are accepted, both ends
        // included. The two refusals use different codes so that the alert can tell an older file
        // from a newer one.
        if (version < kFirstOptionsFileVersion) {
            platform::ThrowCode(kErrOlderFileVersion);
        }
        if (version > kCurrentStreamVersion) {
            platform::ThrowCode(kErrNewerFileVersion);
        }
        // The version is passed on because the layout of the sets may depend on it. An exception
        // here can come after some sets have already been replaced; RestoreDefaults below takes
        // care of that mixture.
        ReadOptionSets(stream, version);
        return true;
    } catch (const platform::CodeException& error) {
        code = error.Code();
    } catch (const std::exception&) {
        // Other standard exceptions, such as a failed allocation, carry no platform code and are
        // given a general one.
        code = platform::kCodeAssertion;
    }
    // A missing file brings no alert, and neither does any failure while the application is not on
    // duty. The defaults are restored in these cases too.
    if (code != platform::kErrFileNotFound && IsProgramApplicationOnDuty()) {
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->OptionsFileUnreadable(OptionsFileAlertItem(code));
        }
    }
    RestoreDefaults();
    return false;
}

bool TOptionsManager::OpenOtherOptionsFile()
{
    LFileDialog dialog;
    PrepareOptionsDialog(dialog, OptionsFolder());
    platform::FileSpec spec;
    LPascalString255 name;
    // Cancelling returns before anything is read, so the current options stay; a file that fails
    // to load also returns false, but with the defaults restored.
    if (!dialog.AskOpenFile(spec, name)) {
        return false;
    }
    return ReadOptionsFile(spec.path);
}

bool TOptionsManager::UseOptionsItem(std::int32_t command)
{
    // Menu commands are numbered from kCmdFirstOptionsFile, so that command plus 2 means the third
    // file, index 2. Commands outside the list return false.
    const std::int32_t index = command - kCmdFirstOptionsFile;
    if (index < 0 || index >= static_cast<std::int32_t>(useOptionsFiles_.size())) {
        return false;
    }
    const std::filesystem::path file = useOptionsFiles_[static_cast<std::size_t>(index)];
    std::error_code ignored;
    // The file may have gone since the menu was built. In that case the current options are kept,
    // whereas ReadOptionsFile would restore the defaults. The error_code overload keeps this check
    // from throwing.
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return false;
    }
    return ReadOptionsFile(file);
}

// False means only that the user cancelled; a failed save leaves as an exception.
bool TOptionsManager::SaveOptionsAs()
{
    LFileDialog dialog;
    PrepareOptionsDialog(dialog, OptionsFolder());
    dialog.SetTitle(LPascalString255(kOptionsTextsList, kSaveOptionsPromptItem));
    platform::FileSpec spec;
    LPascalString255 name;
    if (!dialog.AskSaveFile(spec, name, LPascalString255(kOptionsTextsList, kSaveOptionsProposedNameItem))) {
        return false;
    }
    SaveOptionsFile(spec.path);
    return true;
}

void TOptionsManager::LoadDefaults()
{
    // The built-in values must be in place first: if the file turns out unreadable,
    // ReadOptionsFile calls RestoreDefaults, which needs them.
    SetDefaultsOfDefaults();
    RestoreDefaults();
    std::filesystem::path folder;
    // A missing folder or file is no error here, unlike in SaveDefaults, where OptionsFolder
    // throws.
    if (FindDataSubfolder(kOptionsTextsList, kOptionsFolderItem, true, folder)) {
        const std::filesystem::path file = folder / DefaultOptionsFileName();
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) {
            // The result can be ignored because a failed read has already put the defaults back,
            // and StoreDefaults then works on those.
            ReadOptionsFile(file);
        }
    }
    StoreDefaults();
}

void TOptionsManager::SaveDefaults()
{
    const std::filesystem::path file = OptionsFolder() / DefaultOptionsFileName();
    SaveOptionsFile(file);
    // SaveOptionsFile built the menu before the file had its hidden mark, so it is built once more
    // when the mark was set.
    if (platform::SetHiddenMark(file)) {
        BuildUseOptionsMenu();
    }
    // Reached only after the file was written, since a failed save throws before it.
    StoreDefaults();
}
