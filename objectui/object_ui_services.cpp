#include "objectui/object_ui_services.h"

TObjectUIServices::~TObjectUIServices()
{
    info_window_list::DeleteAll();
}
