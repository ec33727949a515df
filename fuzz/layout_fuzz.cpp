// Layouts ('PPob') with every class the program registers: the bytes are
// layout 128, built the way windows and dialogs build theirs, beside the
// window templates the seed layouts name.

#include "framework/application/framework_registrar.h"
#include "framework/panes/layout_reader.h"
#include "framework/panes/pane.h"
#include "framework/widgets/widget_registrar.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"

namespace {

constexpr std::int16_t kLayoutId = 128;
// Window templates of the seed layouts: a 200 x 300 document window.
constexpr std::int16_t kTemplateIds[] = {128, 500, 501, 3000, 3053, 3054, 3091, 3092, 3093, 3100, 4300};
constexpr std::uint8_t kTemplate[] = {0, 40, 0, 40, 0, 240, 1, 84, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 'T', 0, 0};

void RegisterEveryClass()
{
    RegisterFrameworkClasses();
    RegisterWidgetClasses();
}

} // namespace

FUZZ_INITIALISE(layout)
{
    fuzz::Initialise();
    RegisterEveryClass();
    return 0;
}

FUZZ_TEST_ONE_INPUT(layout)
{
    std::vector<platform::ResourceEntry> entries{fuzz::Resource(platform::MakeFourCC("PPob"), kLayoutId, data, size)};
    for (const std::int16_t id : kTemplateIds) {
        entries.push_back(fuzz::Resource(platform::MakeFourCC("WINd"), id, kTemplate, sizeof kTemplate));
    }
    {
        const fuzz::ScratchResourceFile file(entries);
        try {
            delete CreateObjectsFromPPob(kLayoutId, nullptr, nullptr);
        } catch (const platform::CodeException&) {
        }
    }
    platform::DestroyDeferredObjects();
    return 0;
}
