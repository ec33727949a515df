#include "platform/clipboard_text.h"

#include "platform/qt/system_clipboard_qt.h"
#include "platform/qt/text_encoding_qt.h"

namespace platform {

std::string ClipboardText()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard != nullptr ? ProgramText(clipboard->text(QClipboard::Clipboard)) : std::string();
}

bool PutTextOnClipboard(std::string_view text)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(QtText(text), QClipboard::Clipboard);
    return true;
}

} // namespace platform
