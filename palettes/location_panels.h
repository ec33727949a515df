#pragma once

#include <cstdint>

#include "astro/ports/heliocentric_panel.h"
#include "astro/ports/planet_panel.h"
#include "framework/panes/view.h"

class THierarchicalList;
class TSurfaceLocationEditor;
class TSurfaceMapPane;
class THeliocentricLocationEditor;

// The panes a location panel finds by id.
inline constexpr std::int32_t kPlaceListPane = platform::MakeFourCC("LoLi");
inline constexpr std::int32_t kSurfaceMapPane = platform::MakeFourCC("LoSu");
inline constexpr std::int32_t kLocationEditorPane = platform::MakeFourCC("LoEd");
inline constexpr std::int32_t kAddPlaceButton = platform::MakeFourCC("AddN");
inline constexpr std::int32_t kRemovePlaceButton = platform::MakeFourCC("Remo");

// The surface panel of the location dialogs: the place list, the surface
// map and the surface editor, kept in step with each other through their
// change messages. Any of them may be missing from the layout.
class TPlanetPanel : public LView, public TPlanetPanelInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("PaPl");
    // The corner of the panel left to the "View From:" popup that overlaps
    // it in the Location dialog (inclusive).
    static constexpr std::int32_t kPopupCornerWidth = 248;
    static constexpr std::int32_t kPopupCornerHeight = 23;

    explicit TPlanetPanel(LStream& stream);

    void AttachLocation(TPlanetSurfaceLocation* location) override;
    // After the location moved to another body: the keyboard goes back to
    // the dialog, the list, map and editor follow the body.
    void BodyChanged();
    // Points in the popup's corner are not the panel's in the Location
    // dialog; elsewhere every point of the frame is.
    bool IsHitBy(std::int32_t h, std::int32_t v) override;

    TPlanetSurfaceLocation* GetLocation() const { return location_; }
    TSurfaceLocationEditor* GetEditor() const { return editor_; }
    TSurfaceMapPane* GetMap() const { return map_; }
    THierarchicalList* GetPlaceList() const { return placeList_; }

private:
    TPlanetSurfaceLocation* location_ = nullptr;
    THierarchicalList* placeList_ = nullptr;
    TSurfaceMapPane* map_ = nullptr;
    TSurfaceLocationEditor* editor_ = nullptr;
};

// The panel of a point in space: the list of fixed points and the
// heliocentric editor, each listening to the other.
class THeliocentricPanel : public LView, public THeliocentricPanelInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("PaFi");

    explicit THeliocentricPanel(LStream& stream);

    void AttachLocation(TSpaceLocation* location) override;

    TSpaceLocation* GetLocation() const { return location_; }
    THeliocentricLocationEditor* GetEditor() const { return editor_; }
    THierarchicalList* GetPlaceList() const { return placeList_; }

private:
    TSpaceLocation* location_ = nullptr;
    THierarchicalList* placeList_ = nullptr;
    THeliocentricLocationEditor* editor_ = nullptr;
};
