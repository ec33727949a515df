#pragma once

class LWindow;

// The splash window while the application object is being made (its
// progress texts are drawn into it); null at every other time.
inline LWindow* gSplashWindow = nullptr;
