#pragma once

#include <cstdint>

#include "platform/toolbox_event.h"

namespace platform {

// Where the application-wide key filter sends the keys it takes. It sees
// every key press whose receiver lies in one of the program's own host
// windows (documents, palettes, dialogs; not Qt's file or colour dialogs,
// popup menus or tool tips), before the window itself:
//  1. Return or Enter while a push button of a modal window has the
//     keyboard focus clicks that button, as the mouse would; otherwise
//     Return, Enter and Escape become the key records 13 and 27 (key code
//     0x35), offered with DialogKey (a modal window presses its default or
//     cancel button);
//  2. a key of the accelerator table (accelerators.h) is offered with
//     AcceleratorCommand;
//  3. anything not taken is delivered as usual.
// What the router throws is reported at the host guard; the key is then
// taken.
class KeyRouter {
public:
    // Answers whether a modal window took the key.
    virtual bool DialogKey(const ToolboxEvent& event) = 0;
    // Answers whether the command took the key.
    virtual bool AcceleratorCommand(std::int32_t command) = 0;

protected:
    ~KeyRouter() = default;
};

// Installs the filter once a router is set and the Qt application exists;
// null lets every key through.
void SetKeyRouter(KeyRouter* router);
// Installs the filter now when a router was set before the Qt application
// was made (windows call it as they are made).
void EnsureKeyFilter();

} // namespace platform
