/*
 * Keeps a sky window's Window-menu item, title and screen mode in step. The item is added at
 * construction and swapped at each retitling until LeaveWindowMenu drops it; from then on
 * SetDescriptor changes the title alone. SetScreenMode stores the normal rectangle when full
 * screen begins and puts it back when it ends, and GetBounds reports that stored rectangle in
 * between.
 */
#include "skyview/sky_document_window.h"

#include "framework/commands/commander.h"
#include "framework/core/array.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "graphics/screen_regions.h"

namespace {

// Whether another window of the program has the title.
bool IsTitleTaken(const LWindow& self, const LPascalString& title)
{
    const LArray& windows = LWindow::GetWindowList();
    for (std::int32_t i = 1; i <= windows.Count(); ++i) {
        LWindow* window = nullptr;
        windows.GetItem(i, &window);
        if (window == &self) {
            continue;
        }
        LPascalString255 other;
        window->GetDescriptor(other);
        if (other.Text() == title.Text()) {
            return true;
        }
    }
    return false;
}

} // namespace

TSkyDocumentWindow::TSkyDocumentWindow(const SWindowInfo& info, TSkyState& state) : LWindow(info), state_(state)
{
    AddToWindowMenu(*this);
}

TSkyDocumentWindow::~TSkyDocumentWindow()
{
    LeaveWindowMenu();
    LCommander::SetUpdateCommandStatus(true);
}

void TSkyDocumentWindow::SetDescriptor(const LPascalString& text)
{
    if (!inWindowMenu_) {
        LWindow::SetDescriptor(text);
        return;
    }
    RemoveFromWindowMenu(*this);
    LWindow::SetDescriptor(text);
    AddToWindowMenu(*this);
}

void TSkyDocumentWindow::LeaveWindowMenu()
{
    // The flag makes a second call do nothing, so the destructor may run after an earlier leaving.
    if (inWindowMenu_) {
        inWindowMenu_ = false;
        RemoveFromWindowMenu(*this);
    }
}

void TSkyDocumentWindow::ActivateSelf()
{
    LCommander::SetUpdateCommandStatus(true);
    NoteScreenChange();
    LWindow::ActivateSelf();
}

void TSkyDocumentWindow::DeactivateSelf()
{
    LCommander::SetUpdateCommandStatus(true);
    NoteScreenChange();
    LWindow::DeactivateSelf();
}

void TSkyDocumentWindow::SetUntitledName()
{
    // The plain name is tried first. If another window has it, the second string gets 1 appended,
    // then 2, until a title is free. The window's own title is not compared, so it cannot block
    // itself.
    LPascalString255 title(kUntitledNamesID, 1);
    for (std::int32_t number = 1; IsTitleTaken(*this, title); ++number) {
        title = LPascalString255(kUntitledNamesID, 2);
        title.Append(LPascalString255(number));
    }
    SetDescriptor(title);
}

void TSkyDocumentWindow::SetScreenMode(std::int16_t mode)
{
    if (mode == screenMode_) {
        return;
    }
    switch (mode) {
    case kNormalScreen:
        SetMenuBarShown(true);
        SetFullScreen(false);
        if (fullScreenApplied_) {
            fullScreenApplied_ = false;
            FullScreenLeft();
            DoSetBounds(normalBounds_);
        }
        break;
    case kFullScreenWithMenuBar:
    case kFullScreen:
        // Changing between the two full-screen modes must not store the bounds again, or the
        // full-screen rectangle would replace the one to return to.
        if (!fullScreenApplied_) {
            normalBounds_ = GetContentRectOnScreen();
        }
        SetMenuBarShown(mode == kFullScreenWithMenuBar);
        SetFullScreen(true);
        if (!fullScreenApplied_) {
            fullScreenApplied_ = true;
            FullScreenEntered();
        }
        FullScreenModeSet();
        break;
    // fullScreenApplied_ is left alone, so the stored bounds survive the marker.
    case kScreenModeMarker:
        break;
    default:
        return;
    }
    screenMode_ = mode;
}

platform::ToolboxRect TSkyDocumentWindow::GetBounds() const
{
    // A full-screen window is placed where it returns to.
    return fullScreenApplied_ ? normalBounds_ : GetContentRectOnScreen();
}
