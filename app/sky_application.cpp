#include "app/sky_application.h"

TSkyApplication* TheSkyApplication()
{
    return dynamic_cast<TSkyApplication*>(SkyApplication());
}

bool IsApplicationRunning()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr && application->GetState() == LApplication::kStateRunning;
}
