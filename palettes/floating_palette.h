#pragma once

#include <cstdint>

#include "framework/windows/window.h"
#include "skyview/ports/palettes.h"

struct WindowPlacement;

// A floating palette whose frame and shown flag the application keeps in a
// window placement under the palette's 'WPOS' id: showing and hiding keep
// the placement's shown byte, hiding stores the frame first, and the Window
// menu hears of every change. The close box never destroys the palette;
// what it does is the one thing each palette chooses.
class TFloatingPalette : public LWindow {
public:
    TFloatingPalette(LStream& stream, std::int32_t placementId);

    void ShowSelf() override;
    void HideSelf() override;
    // Runs CloseBoxClicked; the window stays.
    void AttemptClose() override;

    // Stores the window's content rectangle on the screen in the
    // application's placement and clears its state byte.
    void SaveFrame();
    // Stores the window's content rectangle on the screen and its shown flag
    // into the placement given.
    void StorePlacementOf(WindowPlacement& placement) const;

    std::int32_t GetPlacementId() const { return placementId_; }

protected:
    // The close box's reaction; hides the palette unless a palette says
    // otherwise.
    virtual void CloseBoxClicked();
    // Turns the Tools palette's switch of this palette off, which hides it;
    // without a Tools palette, or with its switch missing, hides it itself.
    void CloseThroughToolsSwitch(EPaletteButton button);

private:
    // The application's placement of the palette; null without an
    // application object.
    WindowPlacement* Placement() const;

    std::int32_t placementId_ = 0;
};
