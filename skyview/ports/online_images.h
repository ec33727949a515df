#pragma once

#include "platform/installed.h"

class TSkyView;

// Images of the sky from an online survey, offered for the field a sky view
// shows.
class TOnlineImages {
public:
    static constexpr const char* kServiceName = "online images";

    virtual ~TOnlineImages() = default;
    // Whether an online image can be had for the view's present field.
    virtual bool ImageAvailable(TSkyView& view) = 0;
    // Opens the online image of the view's present field.
    virtual void OpenImage(TSkyView& view) = 0;
};

// The installed online images; null while the program offers none.
inline TOnlineImages* OnlineImages()
{
    return platform::Installed<TOnlineImages>::Find();
}

// Whether an online image can be had for the view; false while the program
// offers no online images.
inline bool OnlineImageAvailable(TSkyView& view)
{
    TOnlineImages* images = OnlineImages();
    return images != nullptr && images->ImageAvailable(view);
}
