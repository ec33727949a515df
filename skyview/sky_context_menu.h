#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/menu.h"
#include "framework/controls/control.h"
#include "framework/core/listener.h"
#include "platform/four_cc.h"
#include "skyview/sky_click_selection.h"

class TSkyState;
class TSkyView;
class TSolarBody;

// The context menu's pane id, also the message that carries a chosen
// command (a pointer to it) to the menu object.
inline constexpr platform::FourCC kSkyContextMenuPaneId = platform::MakeFourCC("cont");
inline constexpr std::int32_t kMsgSkyContextCommand = static_cast<std::int32_t>(kSkyContextMenuPaneId);

// The context menu's commands.
inline constexpr std::int32_t kCmdContextSelect = 1000;
inline constexpr std::int32_t kCmdContextDeselect = 1001;
inline constexpr std::int32_t kCmdContextCentreAnimated = 1002;
inline constexpr std::int32_t kCmdContextCentre = 1003;
inline constexpr std::int32_t kCmdContextSelectConstellation = 1004;
inline constexpr std::int32_t kCmdContextMagnify = 1005;
inline constexpr std::int32_t kCmdContextInfoWindow = 1006;
inline constexpr std::int32_t kCmdContextShowOrbit = 1007;
inline constexpr std::int32_t kCmdContextTrackLocalPath = 1008;
inline constexpr std::int32_t kCmdContextTrackCelestialPath = 1009;
inline constexpr std::int32_t kCmdContextGoThere = 1010;

// The menu of the object under a right click in a sky view: select or
// deselect it, select the constellation there, centre, magnify, open its
// information window, and for a solar-system body travel there, show its
// orbit and track its paths; plug-ins may add items. Made for one click and
// deleted after it: it shows the menu at the pointer and carries out the
// chosen command. What lies under the click and the changes of selection
// come from the click's TSkyClickSelection.
//
// A pane of size 0 in the sky view, listening to itself: a chosen command
// is broadcast as kMsgSkyContextCommand. Going somewhere else ("Go There")
// may replace the window of the view, so it is always the last thing done.
class TSkyContextMenu : public LControl, public LListener {
public:
    // The pane record of a menu for a click at the local point of the view.
    static SPaneInfo PaneInfoFor(TSkyView& view, platform::ToolboxPoint localPoint);

    // Builds the menu for the click and shows it.
    TSkyContextMenu(const SPaneInfo& info, const MouseDownRecord& record, TSkyView& view);
    ~TSkyContextMenu() override;

    // Carries out the command that kMsgSkyContextCommand points to; other
    // messages are ignored.
    void ListenToMessage(std::int32_t message, void* param) override;

    LMenu& GetMenu() const { return *menu_; }

private:
    void BuildItems();
    void AppendItem(const LPascalString& text, std::int32_t command);
    void AppendSeparator();
    void AppendBodyItems(TSolarBody& body);
    // Shows the menu when the pointer is still near the click (global
    // points) and carries out the chosen command.
    void ShowMenu(platform::ToolboxPoint clickOnScreen);
    void CarryOut(std::int32_t command);
    void ToggleBodyDisplay(std::int32_t command);
    void GoThere();

    TSkyView& view_;
    TSkyState& state_;
    TSkyClickSelection click_;
    std::unique_ptr<LMenu> menu_;
};
