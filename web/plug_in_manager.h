#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/rgb_colour.h"
#include "platform/shared_library.h"
#include "skydata/ports/plug_ins.h"
#include "web/plug_in.h"

class TOffscreenImage;
class TSkyView;
class TWebBookmarkCommands;

// The plug-in host: it loads the libraries of the "Plug-ins" folder at
// start, adds the built-in plug-ins, builds their menu items, routes their
// commands and the Telescope menu's, and tells them about the sky views.
// Plug-ins come only during construction and stay until the manager goes.
class TPlugInManager final : public TPlugInManagerInterface {
public:
    // Library indices stop below this, so that the built-in plug-ins after
    // them keep every command inside its range.
    static constexpr std::int16_t kLibraryIndexLimit = 49;
    // The Telescope menu's commands that the application hands over; the
    // view hands over the others (update time and location, slew, sync).
    static constexpr std::int32_t kCmdTelescopeConfigure = 8200;
    static constexpr std::int32_t kCmdTelescopeOpen = 8203;
    static constexpr std::int32_t kCmdTelescopeClose = 8204;
    static constexpr std::int32_t kCmdTelescopeFollow = 8205;
    // A second plug-in claiming the telescope fails with this.
    static constexpr std::int32_t kTelescopeTakenError = 9993;

    // Loads the plug-ins, collects their object tests and sets up the
    // plug-in menus of the menu bar.
    TPlugInManager();
    // Every plug-in goes in load order, then the libraries of those that
    // failed to initialise.
    ~TPlugInManager() override;
    TPlugInManager(const TPlugInManager&) = delete;
    TPlugInManager& operator=(const TPlugInManager&) = delete;

    // The blocks that describe the host's state to the plug-ins: a view's
    // centre and scale, and an object of a sky (null for no object: the
    // block is cleared).
    static void FillViewRecord(TSkyView& view, PlugInViewRecord& record);
    static void FillObjectInfo(TSkyObjectSelection* object, TSkyStateLayersInterface& state, PlugInObjectInfo& info);

    // During a plug-in's initialise call.
    void NoteWebBookmarkMarker(platform::FileRef resourceFile);
    // 9993 when another plug-in holds the role.
    void ClaimTelescopeRole(TPlugIn& plugIn);

    TPlugIn* TelescopePlugIn() const { return telescope_; }
    // Whether the I key was held when the current drawing pass began.
    bool IKeyHeld() const { return iKeyHeld_; }
    bool WebBookmarkMarkerAnswered() const { return markerAnswered_; }
    const std::vector<std::unique_ptr<TPlugIn>>& PlugIns() const { return plugIns_; }
    // The plug-in of that index in the list; null for none (one that failed
    // to initialise is not in the list).
    TPlugIn* FindPlugIn(std::int32_t index) const;

    // TPlugInManagerInterface
    void TestDrawnObject(PlugInObjectRecord& record) override;
    bool ObjectTestsActive() const override { return testsActive_; }
    void PrepareObjectTests(TOffscreenImage& image) override;
    void HoldMarkers() override { holdingMarkers_ = true; }
    void DrawHeldMarkers() override;
    void NotifySelection(TSkyStateLayersInterface& state, TSkyObjectSelection* object) override;
    void ViewChanged(TSkyViewLayersInterface& view) override;
    void FrontSkyViewChanged(TSkyViewLayersInterface* view) override;
    PlugInDropAnswer DropQuery(const LOleDataObject& data, std::uint16_t keyState,
                               TSkyViewLayersInterface* view) override;
    void Drop(const LOleDataObject& data, std::uint16_t keyState, TSkyStateLayersInterface& state,
              TSkyObjectSelection* feedback) override;
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool ObeyCommand(std::int32_t command) override;
    void AddContextMenuItems(LMenu& menu, TSkyObjectSelection* object, TSkyStateLayersInterface& state,
                             bool selected) override;
    bool OfferContextCommand(TSkyObjectSelection* object, TSkyStateLayersInterface& state, bool selected,
                             std::int16_t itemPosition, std::int32_t command) override;
    void ReportHoveredObject(TSkyObjectSelection* object, TSkyStateLayersInterface* state) override;
    void TelescopeCommand(std::int32_t command, TSkyViewLayersInterface& view) override;
    bool FindByName(const LPascalString& text, LPascalString255& answer) override;
    void ResetFind() override;
    void HideFloatingWindows() override;
    void ShowFloatingWindows() override;
    void SaveBuiltInPlugIns() override;

    // The colour of the marker drawn under accepted objects; red until the
    // web-bookmark settings give another.
    void SetMarkerColour(const TRGBColour& colour) { markerColour_ = colour; }
    const TRGBColour& MarkerColour() const { return markerColour_; }

private:
    struct ObjectTest {
        PlugInObjectTest objectTest = nullptr;
        PlugInPassTest passTest = nullptr;
    };

    void LoadLibraries();
    // Loads one library with its companion; null (with a line on standard
    // error) when it cannot be had.
    std::unique_ptr<TPlugIn> OpenPlugInLibrary(const std::filesystem::path& path, const std::string& name);
    void AddBuiltInPlugIns();
    // Hands out the next index and initialises the plug-in; one that fails
    // is left out of the list and goes at once, its library kept loaded
    // (null comes back).
    TPlugIn* AddPlugIn(std::unique_ptr<TPlugIn> plugIn);
    void CollectObjectTests();
    void SetUpMenus();

    // Every plug-in in load order.
    template <typename Call>
    void SendToAll(Call call) const
    {
        for (const std::unique_ptr<TPlugIn>& plugIn : plugIns_) {
            call(*plugIn);
        }
    }

    void TelescopeStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                         LPascalString255& name);
    bool ObeyTelescopeCommand(std::int32_t command);
    void WindowItemStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark) const;
    // The plug-in's About or Settings call, the other windows disabled
    // meanwhile.
    void CallModally(TPlugIn& plugIn, std::int32_t selector);

    std::vector<std::unique_ptr<TPlugIn>> plugIns_;
    std::vector<platform::SharedLibrary> retiredLibraries_;
    std::int16_t nextIndex_ = 1;
    TPlugIn* telescope_ = nullptr;
    TWebBookmarkCommands* webBookmark_ = nullptr;
    bool markerAnswered_ = false;
    platform::FileRef markerResourceFile_ = 0;

    std::vector<ObjectTest> objectTests_;
    std::vector<PlugInObjectTest> activeTests_;
    bool testsActive_ = false;
    bool iKeyHeld_ = false;
    // Draws the marker below the point of the image.
    void DrawMarker(std::int16_t h, std::int16_t v) const;

    TOffscreenImage* testImage_ = nullptr;
    std::uint32_t markerPixel_ = 0;
    bool holdingMarkers_ = false;
    struct HeldMarker {
        std::int16_t h;
        std::int16_t v;
    };
    std::vector<HeldMarker> heldMarkers_;
    TRGBColour markerColour_ {0xFFFF, 0x0000, 0x0000};
};

// The program's plug-in manager, for the application's factory.
std::unique_ptr<TPlugInManagerInterface> MakePlugInManager();
