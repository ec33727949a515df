/*
 * Converts between the popup's current menu item and a scenery set's id through the installed
 * library, with 0 or "None" when there is no library.
 */
#include "skydata/horizon/scenery_popup.h"

#include "skydata/horizon/scenery_library.h"

std::int32_t TSceneryPopup::GetSceneryId()
{
    const TSceneryLibrary* library = TSceneryLibrary::Installed();
    return library != nullptr ? library->IdOfMenuItem(static_cast<std::int16_t>(GetValue())) : 0;
}

void TSceneryPopup::SetSceneryId(std::int32_t id)
{
    const TSceneryLibrary* library = TSceneryLibrary::Installed();
    SetValue(library != nullptr ? library->MenuItemOfId(id) : TSceneryLibrary::kNoneMenuItem);
}
