#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "tests/support/scratch_folder.h"

// The Scenery menu (MENU 709: "Scenery:", "None", a separator) and the name of
// the data folder's "Scenery Sets" (STR# 10005 item 6) in a resource file of
// their own, current for the life of the object. Loaded menus are forgotten
// before and after, since the library appends to the one shared menu.
class SceneryMenuResources {
public:
    SceneryMenuResources()
    {
        platform::ForgetToolboxMenus();
        std::vector<std::uint8_t> menu {0x02, 0xC5};
        PutText(menu, "Scenery:");
        menu.insert(menu.end(), {0, 2});
        for (const char* item : {"None", "-"}) {
            PutText(menu, item);
            menu.insert(menu.end(), {0, 0});
        }
        std::vector<std::uint8_t> texts {0, 6};
        for (const char* text : {"\xB0", "<unnamed>", "", "", "", "Scenery Sets"}) {
            PutText(texts, text);
        }
        const auto path = scratch_ / "Scenery menu.qtr";
        EXPECT_EQ(platform::WriteResourceFile(path, {{platform::MakeFourCC("MENU"), 709, std::nullopt, 0, menu},
                                                     {platform::MakeFourCC("STR#"), 10005, std::nullopt, 0, texts}}),
                  platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    SceneryMenuResources(const SceneryMenuResources&) = delete;
    SceneryMenuResources& operator=(const SceneryMenuResources&) = delete;
    ~SceneryMenuResources()
    {
        platform::ForgetToolboxMenus();
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

    platform::FileRef File() const { return file_; }

    // The texts of the menu's items.
    static std::vector<std::string> MenuTexts()
    {
        const platform::MenuRef menu = platform::GetMenu(709);
        std::vector<std::string> texts;
        for (std::int16_t item = 1; item <= platform::CountMItems(menu.get()); ++item) {
            texts.push_back(platform::GetMenuItemText(menu.get(), item));
        }
        return texts;
    }

private:
    static void PutText(std::vector<std::uint8_t>& bytes, const std::string& text)
    {
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    ScratchFolder scratch_;
    platform::FileRef file_ = 0;
};
