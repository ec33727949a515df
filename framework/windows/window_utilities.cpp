/*
 * Finds the program's windows by title and holds stateless helpers for Pascal strings, packed bits
 * and held modifier keys. The title search first gathers a list of windows, those in the stacking
 * list ahead of the rest, then walks that list once per background kind. A window's kind therefore
 * outranks its place in the stack.
 */
#include "framework/windows/window_utilities.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/windows/window.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"
#include "platform/window_kinds.h"
#include "platform/window_system.h"

namespace {

// Independent of the C locale: only a to z change, and every other byte comes back as it is.
char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameTitle(const std::string& a, const std::string& b)
{
    // The four-iterator form also compares lengths, so a title that merely begins with the other
    // does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Our windows, the visible ones in stacking order first.
std::vector<LWindow*> WindowsInSearchOrder()
{
    std::vector<LWindow*> windows;
    for (platform::HostWindow* host : platform::CurrentWindowSystem().StackingList()) {
        if (LWindow* window = FindWindowByHandle(host)) {
            windows.push_back(window);
        }
    }
    // The window list counts from 1. Windows already taken from the stacking list are skipped, so
    // none appears twice.
    const LArray& list = LWindow::GetWindowList();
    for (std::int32_t i = 1; i <= list.Count(); ++i) {
        LWindow* window = nullptr;
        list.GetItem(i, &window);
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            windows.push_back(window);
        }
    }
    return windows;
}

} // namespace

platform::Port* FindWindowByTitle(const unsigned char* title)
{
    // Byte 0 is the length and the characters start at byte 1, with no terminator needed.
    const std::string wanted(reinterpret_cast<const char*>(title + 1), title[0]);
    const std::vector<LWindow*> windows = WindowsInSearchOrder();
    // Document windows first, then dialog windows; they differ by their
    // kind's background.
    for (const platform::WindowBackground background :
         {platform::WindowBackground::White, platform::WindowBackground::ButtonFace}) {
        for (LWindow* window : windows) {
            const platform::HostWindow* host = window->GetHostWindow();
            if (host != nullptr && host->Kind().background == background && SameTitle(host->Title(), wanted)) {
                return window->GetToolboxPort();
            }
        }
    }
    return nullptr;
}

void AppendPascalText(unsigned char* destination, const unsigned char* source, std::int32_t capacity)
{
    // With capacity 32 and 28 characters present, room is 3: a source of 10 characters adds 3 and
    // the length becomes 31.
    const std::int32_t room = capacity - 1 - destination[0];
    const std::int32_t count = std::min<std::int32_t>(source[0], room);
    // Room is negative when the destination is already over its limit; nothing is written then.
    if (count <= 0) {
        return;
    }
    std::copy(source + 1, source + 1 + count, destination + 1 + destination[0]);
    // Updated last, because the copy above uses the old length to find the end of the text.
    destination[0] = static_cast<unsigned char>(destination[0] + count);
}

bool TestBitInBytes(std::int32_t bit, const void* bytes)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    // Bit 10 is in byte 1 at shift 2. There is no bounds check: bit must not be negative and the
    // bytes must reach as far as bit / 8.
    return ((data[bit / 8] >> (bit % 8)) & 1) != 0;
}

std::uint16_t GetModifierState()
{
    std::uint16_t modifiers = 0;
    if (platform::IsPrimaryButtonDown()) {
        modifiers |= platform::kModifierPrimaryButton;
    }
    if (platform::IsAltKeyDown()) {
        modifiers |= platform::kModifierAlt;
    }
    if (platform::IsShiftKeyDown()) {
        modifiers |= platform::kModifierShift;
    }
    if (platform::IsCapsLockKeyDown()) {
        modifiers |= platform::kModifierCapsLock;
    }
    if (platform::IsControlKeyDown()) {
        modifiers |= platform::kModifierControl;
    }
    return modifiers;
}
