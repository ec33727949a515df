#pragma once

#include <cstdint>

#include "skydata/ports/plug_in_interface.h"
#include "web/plug_in_window.h"

class TMouseInfoPlugIn;

// The palette's texts: its labels, "None" and its Window-menu item.
inline constexpr std::int16_t kMouseInfoTextList = 10013;

// The Mouse Info palette's window: the position and names of what lies under
// the mouse in a sky view, in three bevelled columns (declination and right
// ascension; altitude and azimuth; constellation and the object's name),
// drawn into the window's image and copied to the screen. Without an object
// it shows "None" once and then leaves its image as it is.
class TMouseInfoWindow final : public TPlugInWindow {
public:
    static constexpr std::int16_t kWidth = 340;
    static constexpr std::int16_t kHeight = 38;

    TMouseInfoWindow(std::int16_t templateID, std::uint32_t attributes, TMouseInfoPlugIn& plugIn);
    // Saves the window's rectangle on screen and its shown flag as the
    // palette's placement.
    ~TMouseInfoWindow() override;

    void DrawSelf() override;
    // Hides the window as any plug-in window does; once hidden, the Tools
    // palette's switch goes off.
    void AttemptClose() override;

    // The object under the mouse, or none; the window is drawn again when
    // that changes what it shows.
    void SetHoverObject(const PlugInObjectInfo* info);

    // How many times the content has been drawn into the image.
    std::int32_t ContentDrawings() const { return contentDrawings_; }

private:
    void DrawContent();
    void DrawColumns() const;
    void DrawObject() const;
    void DrawNone() const;

    TMouseInfoPlugIn& plugIn_;
    PlugInObjectInfo object_ {};
    SDimension16 drawnSize_ {};
    bool dataValid_ = false;
    bool blankDrawn_ = true;
    bool drawnOnce_ = false;
    std::int32_t contentDrawings_ = 0;
};

// The icon of the object's row: its layer kind for the constellation, star,
// Messier, body and custom kinds; the body icon for every body of the
// planets layer; none (0) otherwise.
std::int16_t MouseInfoObjectIcon(std::int16_t kind, std::int32_t layerTypeId);
