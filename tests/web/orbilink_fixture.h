#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plug_in_menus.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "platform/address_opener.h"
#include "platform/installed.h"
#include "tests/support/sky_test_selection.h"
#include "tests/web/bookmark_fixture.h"
#include "tests/web/plug_in_fixture.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/browser_link.h"
#include "web/orbilink_plug_in.h"

// A selected catalogue object as the host hands it to plug-ins, with the
// web address it may carry itself.
class OrbilinkTestObject : public TestSelection<OrbilinkTestObject> {
public:
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = {};
    }
    bool GetOwnWebAddress(LPascalString255& address) const override
    {
        address = ownAddress.c_str();
        return !ownAddress.empty();
    }

    std::string ownAddress;
};

// Fresh user folders, the program's texts with a bookmark server (or none),
// the program's menu bar and browser link, and a "Plug-ins" folder whose
// marker library switches the feature on. Load() starts the plug-in host.
class OrbilinkFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStarKey = 0x00004000;
    static constexpr std::int32_t kStarGroup = 9000;

    explicit OrbilinkFixture(const std::string& server = kBookmarkTestServer) : serverTexts_(folders_.Path(), server)
    {
        ProbeCopy& marker = folder_.AddProbe("Orbilink.plug");
        marker.Script().writeVersion = 1;
        marker.Script().version = kPlugInWebBookmarkMarker;
        gWebBookmarkPlugInFactory = MakeOrbilinkPlugIn;
        platform::TakeRecordedAddressesForTesting();
    }
    ~OrbilinkFixture() override
    {
        folder_.Unload();
        platform::TakeRecordedAddressesForTesting();
    }

    // Starts the host; the feature when the marker made one.
    TOrbilinkPlugIn* Load()
    {
        folder_.Load();
        return TOrbilinkPlugIn::Instance();
    }
    TPlugInManager& Manager() { return folder_.Manager(); }
    LMenu& FeatureMenu() const { return *registry_->FindMenu(kOrbilinkMenuId); }

    // The host's description of the object.
    static PlugInObjectInfo ObjectInfo(const std::string& name, std::uint32_t key, std::int32_t group,
                                       double declination, const OrbilinkTestObject* selection)
    {
        PlugInObjectInfo info {};
        SetPlugInFieldText(info.name, name);
        info.identityCode = static_cast<std::int32_t>(key);
        info.layerTypeId = group;
        info.declination = declination;
        info.catalogueObject = 1;
        info.selectionToken = static_cast<const TSkyObjectSelection*>(selection);
        return info;
    }
    PlugInObjectInfo StarInfo() const { return ObjectInfo("Sirius", kStarKey, kStarGroup, -0.29, &star_); }
    void Select(TOrbilinkPlugIn& feature, const PlugInObjectInfo* info)
    {
        feature.Call(kPlugInSelectionChanged, const_cast<PlugInObjectInfo*>(info));
    }
    static void AddLink(TOrbilinkPlugIn& feature, const PlugInObjectInfo& object, const std::string& title,
                        const std::string& address)
    {
        feature.Lists().AddBookmark(TUrlBookmark(LPascalString255(address.c_str()), LPascalString255(title.c_str()),
                                                 object));
    }
    bool Enabled(std::int32_t command)
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        Manager().FindCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }
    // The commands of the menu's items after its fixed ones, and their texts.
    std::vector<std::int32_t> AddedCommands(std::int16_t fixedItems) const
    {
        std::vector<std::int32_t> commands;
        for (std::int16_t item = fixedItems + 1; item <= FeatureMenu().CountItems(); ++item) {
            commands.push_back(FeatureMenu().CommandFromIndex(item));
        }
        return commands;
    }
    std::string ItemText(std::int16_t item) const
    {
        LPascalString255 text;
        FeatureMenu().GetItemText(item, text);
        return std::string(text.Text());
    }

    const BookmarkUserFolders folders_;
    const ProgramResources resources_;
    const BookmarkServerTexts serverTexts_;
    std::unique_ptr<LMenuBarRegistry> registry_ = std::make_unique<LMenuBarRegistry>();
    TBrowserLink link_;
    platform::ScopedInstall<TBrowserLinkInterface> installedLink_ {&link_};
    PlugInFolder folder_;
    OrbilinkTestObject star_;
};
