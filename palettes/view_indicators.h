#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/listener.h"
#include "framework/panes/view.h"

class LMenu;
class TSkyView;

// The popup menu trees of the indicators, by resource name.
inline constexpr const char* kFieldOfViewMenuName = "FieldOfViewMenu";
inline constexpr const char* kElevationMenuName = "ElevationMenu";
inline constexpr const char* kFixedElevationMenuName = "FixedElevationMenu";

// The base of the palette's indicators: a click or a secondary click pops
// up the indicator's menu; the messages it hears change nothing.
class TIndicatorView : public LView, public LListener {
public:
    using LView::LView;

    void ClickSelf(const MouseDownRecord& record) override;
    void RightClickSelf(const MouseDownRecord& record) override;
    void ListenToMessage(std::int32_t message, void* param) override;

protected:
    virtual void PopUp() = 0;
};

// 'ZSta': shows the active sky view's horizontal field of view; a click (or
// a secondary click) offers preset fields of view in a menu above it, whose
// last item shows the present one.
class TFieldOfViewPopup : public TIndicatorView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FOV ");

    TFieldOfViewPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit TFieldOfViewPopup(LStream& stream);
    ~TFieldOfViewPopup() override;

    void DrawSelf() override;

    // Grays the items wider than the view can show and writes the present
    // field of view into the last item.
    void PrepareMenu(TSkyView& view);
    // Carries out a menu item (its 1-based position) on the active sky view.
    void DoCommand(std::int32_t command);
    // Null when the resource file holds no such menu.
    LMenu* GetMenu() const { return menu_.get(); }

private:
    void PopUp() override;

    std::unique_ptr<LMenu> menu_;
    double lastHorizontal_ = 0.0;
    double lastVertical_ = 0.0;
};

// 'EleV': shows the elevation of the active sky's viewing location; a click
// (or a secondary click) offers preset elevations in a menu above it: on a
// surface with hovering and multiples of the body's radius, elsewhere
// distances from the Sun.
class TElevationPopup : public TIndicatorView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("EleS");

    TElevationPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit TElevationPopup(LStream& stream);
    ~TElevationPopup() override;

    void DrawSelf() override;

    // The menu that fits the view's location, prepared: "Hover" enabled and
    // checked as the location allows, the last item showing the present
    // elevation. Null when the resource file holds no such menu.
    LMenu* PrepareMenu(TSkyView& view);
    // Carries out a menu item (its 1-based position) on the active sky view.
    void DoCommand(std::int32_t command);
    LMenu* GetSurfaceMenu() const { return surfaceMenu_.get(); }
    LMenu* GetFixedMenu() const { return fixedMenu_.get(); }

private:
    void PopUp() override;

    std::unique_ptr<LMenu> surfaceMenu_;
    std::unique_ptr<LMenu> fixedMenu_;
};
