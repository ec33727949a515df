/*
 * Stops the busy cursor while its installation still stands.
 */
#include "app/shell_services.h"

TShellServices::TShellServices()
{
    preferences_.OpenFile();
    preferences_.PreferencesChanged();
}

TShellServices::~TShellServices()
{
    busyCursor_.Stop();
}
