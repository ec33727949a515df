#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/view.h"

class LControl;
class TFixedEntryField;
class TFloatField;
class TIntegerField;
class TPlanetSurfaceLocation;
class TSceneryPopup;

// The editor of a surface location in a location panel: latitude and
// longitude in degrees and minutes with their hemisphere popups, elevation,
// hovering, time zone, daylight saving and scenery. Every change of one of
// its controls is written into the location at once, and the panel's list
// and map are told (8000); their changes reach it the same way and it
// reloads. Controls missing from the layout are left out of loading and
// writing.
class TSurfaceLocationEditor : public LView, public LListener, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LoEd");

    // Pane ids of the controls the editor looks for among its subpanes.
    static constexpr std::int32_t kSceneryPane = platform::MakeFourCC("Scen");
    static constexpr std::int32_t kTimeZoneView = platform::MakeFourCC("TiZo");
    static constexpr std::int32_t kZoneHoursPane = platform::MakeFourCC("TzHo");
    static constexpr std::int32_t kZoneMinutesPane = platform::MakeFourCC("TzMi");
    static constexpr std::int32_t kDaylightSavingPane = platform::MakeFourCC("DST ");
    static constexpr std::int32_t kElevationPane = platform::MakeFourCC("Elev");
    static constexpr std::int32_t kHoverPane = platform::MakeFourCC("Hove");
    static constexpr std::int32_t kLatitudeDegreesPane = platform::MakeFourCC("LaDe");
    static constexpr std::int32_t kLatitudeMinutesPane = platform::MakeFourCC("LaMi");
    static constexpr std::int32_t kLatitudeHemispherePane = platform::MakeFourCC("LaNS");
    static constexpr std::int32_t kLongitudeDegreesPane = platform::MakeFourCC("LoDe");
    static constexpr std::int32_t kLongitudeMinutesPane = platform::MakeFourCC("LoMi");
    static constexpr std::int32_t kLongitudeHemispherePane = platform::MakeFourCC("LoEW");

    // Items of the hemisphere popups: North and East first.
    static constexpr std::int32_t kNorthOrEast = 1;
    static constexpr std::int32_t kSouthOrWest = 2;

    TSurfaceLocationEditor(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit TSurfaceLocationEditor(LStream& stream);

    // Takes the location to edit (not owned): the "Hover" box shows its
    // hover flag, and hovering is switched off on the location so that
    // latitude and longitude stay where the fields put them.
    void SetLocation(TPlanetSurfaceLocation* location);
    TPlanetSurfaceLocation* GetLocation() const { return location_; }
    // Fills the fields from the location; redrawNow draws the editor at
    // once instead of waiting for the next update.
    void LoadFields(bool redrawNow);
    // After the location moved to another body: the time-zone controls
    // follow the body, the fields reload and "Elevation" takes the keyboard.
    void ReloadForBody();
    // Writes the fields into the location; tells the panel when something
    // changed.
    void WriteFields();
    // Whether the "Hover" box is on (false without one).
    bool IsHoverChecked() const;

    void ListenToMessage(std::int32_t message, void* param) override;

protected:
    void FinishCreateSelf() override;

private:
    void ShowTimeZoneWhenUsed();
    void LoadAngle(double angle, TIntegerField* degrees, TFixedEntryField* minutes, LControl* hemisphere);
    // The angle the three controls give, in radians; false when one is
    // missing.
    bool ReadAngle(TIntegerField* degrees, TFixedEntryField* minutes, LControl* hemisphere, double& angle) const;
    void UpdateHoverBox(double elevation);
    // Draws the controls again at once, each over the window's background
    // (the captions paint none of their own); the map between the rows
    // is left alone, a drag's ring on it included.
    void RedrawControlsNow();
    void SwitchHemisphere(std::int32_t fromPane);

    // False while the editor fills its own fields or writes them: the
    // controls' change messages are then its own doing.
    bool acceptingEdits_ = false;
    LControl* hover_ = nullptr;
    TPlanetSurfaceLocation* location_ = nullptr;
    TIntegerField* longitudeDegrees_ = nullptr;
    TFixedEntryField* longitudeMinutes_ = nullptr;
    LControl* longitudeHemisphere_ = nullptr;
    TIntegerField* latitudeDegrees_ = nullptr;
    TFixedEntryField* latitudeMinutes_ = nullptr;
    LControl* latitudeHemisphere_ = nullptr;
    TFloatField* elevation_ = nullptr;
    TSceneryPopup* scenery_ = nullptr;
    LPane* timeZoneView_ = nullptr;
    TIntegerField* zoneHours_ = nullptr;
    TIntegerField* zoneMinutes_ = nullptr;
    LControl* daylightSaving_ = nullptr;
};
