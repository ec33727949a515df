#include "skyview/sky_view.h"
