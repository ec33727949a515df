#include "objectui/find_dialogs_port.h"

#include "objectui/finder.h"

void TFindDialogsPort::OpenFindDialog(TSkyView& view)
{
    TFinder::Instance().OpenDialog(view);
}

void TFindDialogsPort::FindAgain(TSkyView& view)
{
    TFinder::Instance().FindAgain(view);
}

bool TFindDialogsPort::CanFindAgain(TSkyView& view)
{
    const TFinder* finder = TFinder::ExistingInstance();
    return finder != nullptr && !finder->FindAgainDisabled(view);
}
