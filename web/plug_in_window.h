#pragma once

#include <cstdint>
#include <memory>

#include "framework/windows/window.h"
#include "skydata/ports/plug_in_interface.h"

class TOffscreenImage;
class TPlugIn;

// A plug-in's own window: the plug-in draws its content into an image the
// window keeps, and is told of the clicks in it. Closing it only hides it;
// the plug-in deletes it when it goes.
class TPlugInWindow : public LWindow {
public:
    // From the 'WINd' template of that id in the current resource file,
    // under the program's application.
    TPlugInWindow(std::int16_t templateID, std::uint32_t attributes, TPlugIn& plugIn);
    ~TPlugInWindow() override;

    // When the window can be focused: the click call with the point in the
    // window's local coordinates.
    void ClickSelf(const MouseDownRecord& record) override;
    // The draw call for the area being updated, over the window's image,
    // which is then copied to the window.
    void DrawSelf() override;
    // Hides the window, unless its super-commander refuses.
    void AttemptClose() override;

protected:
    // The image of the content at its present size, made anew when the
    // frame's size changed; false when it cannot be had.
    bool PrepareImage();
    TOffscreenImage& Image() { return *image_; }

private:
    TPlugIn& plugIn_;
    std::unique_ptr<TOffscreenImage> image_;
    SDimension16 imageSize_ {};
};

// Makes the window a plug-in asked for in its initialise answer: from its
// template with the attributes, finished, its content moved to the
// answer's frame and given its size (a frame that is empty, or reaches
// beyond the drawing coordinates, keeps the template's), and shown when the
// answer says so.
std::unique_ptr<TPlugInWindow> MakePlugInWindow(const PlugInInitBlock& block, std::uint32_t attributes,
                                                TPlugIn& plugIn);
// The same steps for a window already made: finished, given the answer's
// frame, and shown when the answer says so.
void PlacePlugInWindow(TPlugInWindow& window, const PlugInInitBlock& block);
