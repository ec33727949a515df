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
//     AcceleratorCommand, unless WindowClaimsChord answers that the active
//     window takes that chord itself: it is then delivered as in 3;
//  3. anything not taken is delivered as usual.
// While a tracking loop polls (StillDown, as animated moves and held
// buttons do) a key the filter would act on is kept instead, in order with
// the loop's other kept input, and routed as above after the loop, so no
// dialog or command acts in the middle of a press; a key nothing takes then
// is a key record for its window (dropped when the receiver is a native
// control). When its window has gone by then, the key still sends its
// command but clicks and offers nothing.
// What the router throws is reported at the host guard; the key is then
// taken. The framework installs the router through Installed; while none is
// installed every key goes through.
class KeyRouter {
public:
    static constexpr const char* kServiceName = "key router";

    // Answers whether a modal window took the key.
    virtual bool DialogKey(const ToolboxEvent& event) = 0;
    // Answers whether the command took the key.
    virtual bool AcceleratorCommand(std::int32_t command) = 0;
    // Answers whether the active window takes the chord (the key record it
    // would receive) as its own key, before the accelerator table; none
    // does unless the router says so.
    virtual bool WindowClaimsChord(const ToolboxEvent& /*event*/) { return false; }

protected:
    ~KeyRouter() = default;
};

// Installs the filter once a router is installed and the Qt application
// exists: the framework calls it after installing its router, and windows
// call it as they are made (the router may come before the Qt application).
void EnsureKeyFilter();

} // namespace platform
