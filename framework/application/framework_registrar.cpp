/*
 * Fills the class registry with one creator for each listed framework class, keyed by the class's
 * own id, so that objects can later be built from a stream by id alone.
 */
#include "framework/application/framework_registrar.h"

#include "framework/core/class_registry.h"
#include "framework/windows/dialog_box.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/graphic_button.h"
#include "framework/panes/group_box.h"
#include "framework/panes/icon_pane.h"
#include "framework/controls/icon_push_button.h"
#include "framework/controls/native_buttons.h"
#include "framework/panes/offscreen_view.h"
#include "framework/panes/pane.h"
#include "framework/drawing/picture.h"
#include "framework/panes/placeholder.h"
#include "framework/controls/popup_menu.h"
#include "framework/controls/radio_group.h"
#include "framework/panes/scroller.h"
#include "framework/panes/static_text.h"
#include "framework/commands/tab_group.h"
#include "framework/controls/text_button.h"
#include "framework/controls/toggle_button.h"
#include "framework/panes/view.h"
#include "framework/windows/window.h"

namespace {

// T must provide kClassID and work with CreateFromStream; a class lacking either fails to compile
// here rather than at lookup.
template <typename T>
void Register()
{
    RegisterClassCreator(T::kClassID, CreateFromStream<T>);
}

} // namespace

// A new framework class needs its header above and a line here before its id can be found through
// this function. Ids must differ within the list, since a later registration under the same id
// replaces the earlier one.
void RegisterFrameworkClasses()
{
    Register<LGraphicButton>();
    Register<LCaption>();
    Register<LDialogBox>();
    Register<LPane>();
    Register<LPicture>();
    Register<LPlaceholder>();
    Register<LScroller>();
    Register<LView>();
    Register<LWindow>();
    Register<LEditField>();
    Register<LPopupMenu>();
    Register<LRadioGroup>();
    Register<LTabGroup>();
    Register<LGroupBox>();
    Register<LIconPushButton>();
    Register<LIconPane>();
    Register<LTextButton>();
    Register<LToggleButton>();
    Register<LAutoScroller>();
    Register<LOffscreenView>();
    Register<LGraphicRadioButton>();
    Register<LCheckBox>();
    Register<LPushButton>();
    Register<LRadioButton>();
}
