#include "objectui/object_ui_registrar.h"

void RegisterObjectUIClasses()
{
}
