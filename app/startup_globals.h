#pragma once

// The program-wide objects the application's start-up makes and leaves in
// globals of the lower folders: the options manager, the Earth's extras
// catalogue with its grid, the surface grid, the scenery library, the home
// location and the font cache. The start-up makes one of these first; the
// application deletes it when it goes, which deletes each of them once. An
// application made without the start-up has none and leaves those globals
// to whoever made them.
class TStartupGlobals {
public:
    TStartupGlobals() = default;
    ~TStartupGlobals();
    TStartupGlobals(const TStartupGlobals&) = delete;
    TStartupGlobals& operator=(const TStartupGlobals&) = delete;
};
