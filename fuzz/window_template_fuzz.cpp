// Window templates ('WINd'): the bytes are template 128, and a window is made
// from it.

#include "framework/windows/window.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"

FUZZ_INITIALISE(window_template)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(window_template)
{
    {
        const fuzz::ScratchResourceFile file({fuzz::Resource(platform::MakeFourCC("WINd"), 128, data, size)});
        try {
            const LWindow window(128, LWindow::kAttrCloseBox, nullptr);
        } catch (const platform::CodeException&) {
        }
    }
    platform::DestroyDeferredObjects();
    return 0;
}
