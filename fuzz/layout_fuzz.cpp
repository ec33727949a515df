// Layouts ('PPob') with every class the program registers: the bytes are
// layout 128, built the way windows and dialogs build theirs, beside the
// window templates the seed layouts name.

#include "framework/framework_registrar.h"
#include "framework/layout_reader.h"
#include "framework/pane.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/index_tab.h"
#include "framework/widgets/integer_field.h"
#include "framework/widgets/size_popup.h"
#include "framework/widgets/slider_control.h"
#include "framework/widgets/z_buttons.h"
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
    RegisterClassCreator(TFontPopup::kClassID, CreateFromStream<TFontPopup>);
    RegisterClassCreator(TSizePopup::kClassID, CreateFromStream<TSizePopup>);
    RegisterClassCreator(TPainterSlider::kClassID, CreateFromStream<TPainterSlider>);
    RegisterClassCreator(TEditableSlider::kClassID, CreateFromStream<TEditableSlider>);
    RegisterClassCreator(TColourControl::kClassID, CreateFromStream<TColourControl>);
    RegisterClassCreator(TClusteredCheckbox::kClassID, CreateFromStream<TClusteredCheckbox>);
    RegisterClassCreator(TIntegerField::kClassID, CreateFromStream<TIntegerField>);
    RegisterClassCreator(TFloatField::kClassID, CreateFromStream<TFloatField>);
    RegisterClassCreator(ZIconButton::kClassID, CreateFromStream<ZIconButton>);
    RegisterClassCreator(ZBasicTextButton::kClassID, CreateFromStream<ZBasicTextButton>);
    RegisterIndexTabClasses();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Initialise();
    RegisterEveryClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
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
