/*
 * Ties each framework class that can be built from a stream to its class ID. Register pairs
 * T::kClassID with the CreateFromStream instance for that type and hands both to the class
 * registry; no object is created here. RegisterFrameworkClasses has to run before streamed data
 * that names these classes is read.
 */
#include "framework/framework_registrar.h"

#include "framework/class_registry.h"
#include "framework/dialog_box.h"
#include "framework/edit_field.h"
#include "framework/graphic_button.h"
#include "framework/group_box.h"
#include "framework/icon_pane.h"
#include "framework/icon_push_button.h"
#include "framework/native_buttons.h"
#include "framework/offscreen_view.h"
#include "framework/pane.h"
#include "framework/picture.h"
#include "framework/placeholder.h"
#include "framework/popup_menu.h"
#include "framework/radio_group.h"
#include "framework/scroller.h"
#include "framework/static_text.h"
#include "framework/tab_group.h"
#include "framework/text_button.h"
#include "framework/toggle_button.h"
#include "framework/view.h"
#include "framework/window.h"

namespace {

// T must have a static kClassID and meet whatever CreateFromStream<T> asks of it. A new streamable
// framework class needs its own line in the list below.
template <typename T>
void Register()
{
    RegisterClassCreator(T::kClassID, CreateFromStream<T>);
}

} // namespace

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
