/*
 * Rebuilds the Use Options submenu from the files in the options folder. A build first removes the
 * file items of the one before, then inserts an item for each listed file below the last and
 * stores its path in useOptionsFiles_ in the same order. Command numbers and paths therefore run
 * in step: command kCmdFirstOptionsFile belongs to path 0.
 */
#include "skyview/use_options_menu.h"

#include <cctype>
#include <string>

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/io/directory_iterator.h"
#include "framework/io/file_types.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/hidden_mark.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skyview/options_file.h"
#include "skyview/options_manager.h"
#include "skyview/sky_state.h"

namespace {

// The text a new item carries until its real one is set, so that the real
// one is never read for separators or grayed items.
constexpr const char* kPlaceholderText = "x";
// The gap between a file item's position and its command.
constexpr std::int32_t kFileCommandBase = kCmdFirstOptionsFile - 1;

LMenu* UseOptionsMenu()
{
    return gMenuBarRegistry != nullptr ? gMenuBarRegistry->FindMenu(kUseOptionsMenuId) : nullptr;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is defined only for unsigned char values and EOF, so a negative char has to
        // be converted first.
        const auto lowerA = static_cast<unsigned char>(a[i]);
        const auto lowerB = static_cast<unsigned char>(b[i]);
        if (std::tolower(lowerA) != std::tolower(lowerB)) {
            return false;
        }
    }
    return true;
}

// Whether the entry is an options file the menu lists.
bool IsListedOptionsFile(const platform::FileSpec& spec, const std::string& defaultName)
{
    bool isNotCompanion = true;
    if (GetFileTypeOfName(spec, isNotCompanion) != kFileTypeOptions || !isNotCompanion) {
        return false;
    }
    // The default file is left out because the menu has a Default item of its own.
    return !SameNameIgnoringCase(spec.path.filename().string(), defaultName) && !platform::HasHiddenMark(spec.path);
}

} // namespace

// In menu text a single '&' underlines the next letter and a tab starts the shortcut column, so a
// file named "A&B" has to become "A&&B" to look right.
void MakeLiteralMenuText(const LPascalString& name, LPascalString& text)
{
    std::string literal;
    for (const char c : name.Text()) {
        if (c == '&') {
            literal += "&&";
        } else if (c == '\t') {
            literal += ' ';
        } else {
            literal += c;
        }
    }
    text = literal.c_str();
}

void TOptionsManager::BuildUseOptionsMenu()
{
    LMenu* menu = UseOptionsMenu();
    if (menu == nullptr) {
        return;
    }
    useOptionsFiles_.clear();
    // Leaves out the closing separator and "Other...". A menu without files has 3 items and gives
    // n = 1; with two files it has 6 and gives n = 4, so items 4, 3 and 2 are deleted and the loop
    // stops at Default.
    std::int16_t n = static_cast<std::int16_t>(menu->CountItems() - 2);
    if (n <= 0) {
        return;
    }
    while (n > 0 && menu->CommandFromIndex(n) != kCmdUseDefaultOptions) {
        menu->DeleteItem(n);
        --n;
    }
    std::filesystem::path folder;
    if (!FindDataSubfolder(kOptionsTextsList, kOptionsFolderItem, false, folder)) {
        return;
    }
    const std::string defaultName = DefaultOptionsFileName().string();
    LDirectoryIterator files;
    platform::FileSpec spec;
    // The index counts directory entries, including those skipped, and so runs apart from n.
    for (std::int32_t index = 1; files.Next(index, folder, spec); ++index) {
        // One more file would take a command number beyond kCmdLastOptionsFile.
        if (static_cast<std::int32_t>(useOptionsFiles_.size()) >= kMaxUseOptionsFiles) {
            break;
        }
        try {
            if (!IsListedOptionsFile(spec, defaultName)) {
                continue;
            }
            LPascalString255 name;
            GetFileDisplayName(spec, name);
            LPascalString255 text;
            MakeLiteralMenuText(name, text);
            // n is the item to insert after: with Default at 1, the first file gets command 4701
            // at position 2 and the second 4702 at position 3.
            menu->InsertItem(LPascalString255(kPlaceholderText), kFileCommandBase + n, n);
            menu->SetItemText(static_cast<std::int16_t>(n + 1), text);
            useOptionsFiles_.push_back(spec.path);
            ++n;
        } catch (const platform::CodeException&) {
            // A file that raises an error is passed over and the listing goes on.
            continue;
        }
    }
    // Added last, because a separator put in earlier would shift the positions that the commands
    // are counted from. Without files n is still 1 and none is needed.
    if (n > 1) {
        menu->InsertItem(LPascalString255("-"), 0, 1);
    }
}

std::int32_t TOptionsManager::CountUseOptionsItems() const
{
    const LMenu* menu = UseOptionsMenu();
    return menu != nullptr ? menu->CountItems() : 0;
}
