/*
 * Keeps menus as shared lists of items, tells attached views about changes, and builds whole menus
 * from stored bytes. LoadMenuTree finds a resource and hands its block to ReadMenuTree, whose
 * TreeReader calls itself for submenus and makes one Menu per level. Views are held as plain
 * pointers that the menu does not own, so a view has to remove itself before it dies, while a
 * dying menu calls MenuGone on those still attached. The program's menu bar is one global
 * reference, created on demand.
 */
#include "platform/menu_model.h"

#include <algorithm>

#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"
#include "platform/menu_tree_format.h"
#include "platform/resource_manager.h"

namespace platform {

namespace {

constexpr std::size_t kLongestText = 255;

MenuRef gProgramMenuBar;

std::string CutText(std::string_view text)
{
    return std::string(text.substr(0, kLongestText));
}

// Reads a menu tree, every count and length checked against the bytes.
class TreeReader {
public:
    TreeReader(const std::uint8_t* bytes, std::size_t size) : reader_(bytes, size, kCodeAssertion) {}

    MenuRef ReadMenu(int depth)
    {
        // The top menu has depth 0, so depth 16 is still read and 17 throws. This bounds the
        // recursion whatever the bytes say.
        if (depth > menu_tree::kDeepestNesting) {
            ThrowCode(kCodeAssertion);
        }
        MenuRef menu = Menu::Create();
        const std::uint16_t count = reader_.Read16();
        for (std::uint16_t i = 0; i < count; ++i) {
            MenuItem item;
            item.command = reader_.ReadInt32();
            const std::uint8_t flags = reader_.Read8();
            // The inner read takes the length byte, so a stored text has at most 255 bytes and
            // Insert does not shorten it.
            item.text = reader_.ReadText(reader_.Read8());
            item.separator = (flags & menu_tree::kSeparator) != 0;
            // Stored flags and state bits use different values, so they are mapped one by one:
            // flags 0x0C (grayed and checked) become state 0x03. Copied unchanged, the stored
            // grayed bit 0x04 would mean highlighted.
            item.state = static_cast<std::uint8_t>(((flags & menu_tree::kGrayed) != 0 ? kMenuItemGrayed : 0)
                                                   | ((flags & menu_tree::kChecked) != 0 ? kMenuItemChecked : 0));
            if ((flags & menu_tree::kSubmenuFollows) != 0) {
                // The submenu's bytes lie between this item's text and the next item's command, so
                // it has to be read before the loop goes on.
                item.submenu = ReadMenu(depth + 1);
            }
            menu->Insert(menu->Count(), std::move(item));
        }
        return menu;
    }

    bool AtEnd() const { return reader_.AtEnd(); }

private:
    BigEndianReader reader_;
};

} // namespace

MenuRef Menu::Create()
{
    return std::make_shared<Menu>();
}

Menu::~Menu()
{
    // Walks a copy, because a view may call RemoveView from its callback and that would upset a
    // loop over views_ itself.
    for (MenuView* view : std::vector<MenuView*>(views_)) {
        view->MenuGone();
    }
}

const MenuItem* Menu::Item(std::int32_t index) const
{
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return &items_[static_cast<std::size_t>(index)];
}

void Menu::Insert(std::int32_t index, MenuItem item)
{
    item.text = CutText(item.text);
    // With three items, index -1 becomes 0 and index 9 becomes 3, which appends.
    const std::int32_t at = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + at, std::move(item));
    Changed();
}

void Menu::Remove(std::int32_t index)
{
    if (Item(index) == nullptr) {
        return;
    }
    items_.erase(items_.begin() + index);
    Changed();
}

void Menu::SetText(std::int32_t index, std::string_view text)
{
    if (Item(index) == nullptr) {
        return;
    }
    items_[static_cast<std::size_t>(index)].text = CutText(text);
    Changed();
}

void Menu::SetCommand(std::int32_t index, std::int32_t command)
{
    // Unlike the other setters, this one does not call Changed, so views are not told of a new
    // command id.
    if (Item(index) != nullptr) {
        items_[static_cast<std::size_t>(index)].command = command;
    }
}

void Menu::SetState(std::int32_t index, std::uint8_t state)
{
    // An unchanged state returns early, which spares the views a needless update.
    if (Item(index) == nullptr || items_[static_cast<std::size_t>(index)].state == state) {
        return;
    }
    items_[static_cast<std::size_t>(index)].state = state;
    Changed();
}

std::int32_t Menu::IndexOfSubmenu(const Menu* submenu) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Without the null test, a null argument would match the first item that has no submenu.
        if (submenu != nullptr && items_[i].submenu.get() == submenu) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void Menu::AddView(MenuView* view)
{
    // A view is listed once however often it is added, so it gets one call per change.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
    }
}

void Menu::RemoveView(MenuView* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void Menu::Changed()
{
    for (MenuView* view : std::vector<MenuView*>(views_)) {
        view->MenuChanged();
    }
}

MenuRef ReadMenuTree(const std::uint8_t* bytes, std::size_t size)
{
    TreeReader reader(bytes, size);
    MenuRef menu = reader.ReadMenu(0);
    // Bytes left over after the outermost menu mean the data is not a single well-formed tree.
    if (!reader.AtEnd()) {
        ThrowCode(kCodeAssertion);
    }
    return menu;
}

MenuRef LoadMenuTree(std::string_view name)
{
    const Handle handle = LookUpNamedResource(MakeFourCC("MENB"), name);
    // An emptied handle is itself not null but has a null master pointer, so both levels are
    // tested.
    if (handle == nullptr || *handle == nullptr) {
        return nullptr;
    }
    return ReadMenuTree(reinterpret_cast<const std::uint8_t*>(*handle),
                        static_cast<std::size_t>(HandleSize(handle)));
}

MenuRef ProgramMenuBar()
{
    // Also applies after SetProgramMenuBar was given null: the next request makes a new empty bar.
    if (gProgramMenuBar == nullptr) {
        gProgramMenuBar = Menu::Create();
    }
    return gProgramMenuBar;
}

void SetProgramMenuBar(MenuRef bar)
{
    gProgramMenuBar = std::move(bar);
}

} // namespace platform
