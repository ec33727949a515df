#pragma once

#include "skydata/ports/plug_in_interface.h"
#include "skyview/ports/online_images.h"

class TSkyView;

// Survey images of the view's field from the web-bookmark server, opened in
// the browser. The web-bookmark feature installs it while it lives.
class TOrbilinkOnlineImages final : public TOnlineImages {
public:
    // The question asked when the sky is not oriented to the equator, with
    // its button that changes the orientation.
    static constexpr std::int16_t kChangedOrientationLayout = 3083;
    static constexpr std::int32_t kChangeOrientationButton = 900;

    // While the browser link has its client, a server is set and the
    // view's field suits a survey image.
    bool ImageAvailable(TSkyView& view) override;
    // Stops the time first (through the Time palette, when there is one);
    // then, while an image is available, opens the image of the view's
    // centre (equator of J2000.0) and field, and when the sky is not oriented
    // to the equator asks whether to change that, which then goes to the sky
    // as its Equatorial orientation command.
    void OpenImage(TSkyView& view) override;
};

// Whether a field of view (radians) suits a survey image: the smaller of
// its two sides lies strictly between 1 and 30 arc-minutes.
bool IsOnlineImageField(double horizontal, double vertical);

// Whether the web-bookmark server is set: its image address is not empty.
bool BookmarkServerConfigured();

// Opens the server's page for the object: its key, name and group go into
// the look-up address. Nothing without a look-up address or a browser link.
void OpenObjectLookup(const PlugInObjectInfo& object);
