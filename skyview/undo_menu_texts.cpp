#include "skyview/undo_menu_texts.h"

#include "skyview/undo_history.h"
#include "skyview/view_action.h"

namespace {

// Item 1 of the redo and undo texts: "Can't Redo", "Can't Undo".
constexpr std::int16_t kNothingToUndoTextItem = 1;

} // namespace

void ResetUndoMenuTexts()
{
    gRedoText.AssignIndexedString(kViewActionRedoStrings, kNothingToUndoTextItem);
    gUndoText.AssignIndexedString(kViewActionUndoStrings, kNothingToUndoTextItem);
}
