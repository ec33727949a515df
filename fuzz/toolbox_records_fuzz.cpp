// The toolbox records. The first byte chooses the record kind (its value
// modulo five: 'MENU', 'MENB', 'ACCL', 'Txtr', 'RidL'); the rest are the
// record's bytes, read through the resource chain where the program reads
// them so.

#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/panes/pane.h"
#include "framework/drawing/text_traits.h"
#include "framework/panes/view.h"
#include "fuzz/fuzz_support.h"
#include "platform/accelerators.h"
#include "platform/code_exception.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"

namespace {

constexpr std::int16_t kToolboxRecordId = 128;

class ToolboxRecordListener : public LListener {
public:
    void ListenToMessage(std::int32_t, void*) override {}
};

void ReadMenu(const std::uint8_t* data, std::size_t size)
{
    const fuzz::ScratchResourceFile file({fuzz::Resource(platform::MakeFourCC("MENU"), kToolboxRecordId, data, size)});
    const platform::MenuRef menu = platform::GetMenu(kToolboxRecordId);
    for (std::int16_t item = 0; item <= platform::CountMItems(menu.get()) + 1; ++item) {
        platform::GetMenuItemText(menu.get(), item);
    }
    platform::ForgetToolboxMenus();
}

void ReadTextTraits(const std::uint8_t* data, std::size_t size)
{
    const fuzz::ScratchResourceFile file({fuzz::Resource(platform::MakeFourCC("Txtr"), kToolboxRecordId, data, size)});
    LoadTextTraits(kToolboxRecordId);
}

// A view of four panes with ids 1 to 4, linked to a listener by the list.
void ReadListenerList(const std::uint8_t* data, std::size_t size)
{
    const fuzz::ScratchResourceFile file({fuzz::Resource(platform::MakeFourCC("RidL"), kToolboxRecordId, data, size)});
    LView view;
    for (std::int32_t id = 1; id <= 4; ++id) {
        SPaneInfo info;
        info.paneID = id;
        info.superView = &view;
        new LPane(info);
    }
    ToolboxRecordListener listener;
    LinkListenersToControls(&listener, &view, kToolboxRecordId);
}

} // namespace

FUZZ_INITIALISE(toolbox_records)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(toolbox_records)
{
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* record = data + 1;
    const std::size_t length = size - 1;
    try {
        switch (data[0] % 5) {
        case 0: ReadMenu(record, length); break;
        case 1: platform::ReadMenuTree(record, length); break;
        case 2: platform::ReadAcceleratorTable(record, length); break;
        case 3: ReadTextTraits(record, length); break;
        default: ReadListenerList(record, length); break;
        }
    } catch (const platform::CodeException&) {
    }
    return 0;
}
