#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "platform/menu_model.h"
#include "skydata/options/option_set.h"
#include "skydata/sky_data_classes.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/options_file.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/menu_items.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/recorded_alerts.h"

// XDG_CONFIG_HOME points at a fresh folder for the life of the object.
class ScratchConfigHome {
public:
    ScratchConfigHome()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            saved_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    }
    ScratchConfigHome(const ScratchConfigHome&) = delete;
    ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;
    ~ScratchConfigHome()
    {
        if (saved_) {
            ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path OptionsFolder() const { return folder_ / "orvanta" / "Options"; }

private:
    ScratchFolder folder_;
    std::optional<std::string> saved_;
};

// The bytes of a set's record at version 20.
inline std::string OptionSetRecord(const TOptionSet& set)
{
    LHandleStream stream;
    set.Write(stream, kCurrentStreamVersion);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

inline std::vector<std::string> OptionSetRecords(const std::vector<TOptionSet*>& sets)
{
    std::vector<std::string> records;
    for (const TOptionSet* set : sets) {
        records.push_back(OptionSetRecord(*set));
    }
    return records;
}

// Changes every shared field of the set so that it differs from its
// defaults; the shade tells sets apart.
inline void ChangeOptionSet(TOptionSet& set, std::uint16_t shade)
{
    set.ToggleShown();
    set.lessDetailWhileScrolling = !set.lessDetailWhileScrolling;
    set.labelsShown = !set.labelsShown;
    set.colour = TRGBColour{shade, 0x1234, 0x4321};
}

// A small sky of real option sets: the background, the local guides and the
// planets (planet, horizon and comet sets), with the global sky options, in
// the program's texts, under a scratch configuration folder.
class SmallOptionsSky : public ::testing::Test {
protected:
    SmallOptionsSky()
    {
        RegisterSkyDataClasses();
        RegisterSolarSystemClasses();
        RegisterSkyViewClasses();
        hadSkyOptions_ = gCurrentSkyOptions != nullptr;
        CreateGlobalSkyOptions();
        for (const EBuiltInLayerType builtIn : {EBuiltInLayerType::kBackground, EBuiltInLayerType::kLocalGuides}) {
            types_.AppendLayerType(BuiltInLayerTypeMakerFor(builtIn)());
        }
        types_.AppendLayerType(std::make_unique<TPlanetsLayerType>());
        types_.Sort();
    }
    ~SmallOptionsSky() override
    {
        manager_.reset();
        if (!hadSkyOptions_) {
            DeleteGlobalSkyOptions();
        }
    }

    TOptionsManager& Manager()
    {
        if (!manager_) {
            manager_ = std::make_unique<TOptionsManager>(types_);
        }
        return *manager_;
    }

    ProgramResources resources_;
    ScratchConfigHome config_;
    TSkyLayerTypeList types_;
    std::unique_ptr<TOptionsManager> manager_;

private:
    bool hadSkyOptions_ = false;
};

// A menu bar nested as the program's: File (menu 0); Edit (1) with Undo and
// Redo; Settings (2) with the options commands, the Use Options submenu (3:
// "Default", a separator, "Other...") and the Orientation submenu (4);
// Guides (5) with Feet. It is the program's for the life of the object.
class OptionsMenuBar {
public:
    OptionsMenuBar() : registry_(MakeBar()) {}
    OptionsMenuBar(const OptionsMenuBar&) = delete;
    OptionsMenuBar& operator=(const OptionsMenuBar&) = delete;
    ~OptionsMenuBar() { platform::SetProgramMenuBar(nullptr); }

    LMenu& UseOptions() const { return *registry_.FindMenu(3); }

    // Each item of the Use Options menu as text and command.
    std::vector<std::pair<std::string, std::int32_t>> Items() const
    {
        std::vector<std::pair<std::string, std::int32_t>> items;
        const LMenu& menu = UseOptions();
        for (std::int16_t item = 1; item <= menu.CountItems(); ++item) {
            LPascalString255 text;
            menu.GetItemText(item, text);
            items.emplace_back(std::string(text.Text()), menu.CommandFromIndex(item));
        }
        return items;
    }

private:
    static platform::MenuRef MakeBar()
    {
        using namespace menu_items;
        const platform::MenuRef useOptions
            = MenuOf({Plain("Default", 4501), Separator(), Plain("Other...", 4506)});
        const platform::MenuRef orientation = MenuOf({Plain("Local", 4805), Plain("Equatorial", 4806),
                                                      Plain("Ecliptic", 4807), Plain("Galactic", 4808)});
        const platform::MenuRef settings
            = MenuOf({Plain("Options...\tCtrl+E", 4500), Plain("Magnitudes...", 4502),
                      Opening("Use Options", useOptions), Plain("Save Options As...", 4503),
                      Plain("Save Options As Default", 4507), Opening("Orientation", orientation)});
        return MenuOf({Opening("File", MenuOf({Plain("Quit", 2)})),
                       Opening("Edit", MenuOf({Plain("&Undo\tCtrl+Z", 111), Plain("Redo\tCtrl+R", 3000)})),
                       Opening("Settings", settings), Opening("Guides", MenuOf({Plain("Feet", 6006)}))});
    }

    LMenuBarRegistry registry_;
};

// Records the notes of options files instead of showing them.
class OptionsFileAlerts {
public:
    OptionsFileAlerts()
    {
        Items().clear();
        alerts_.optionsFileUnreadable = [](std::int16_t item) { Items().push_back(item); };
    }
    OptionsFileAlerts(const OptionsFileAlerts&) = delete;
    OptionsFileAlerts& operator=(const OptionsFileAlerts&) = delete;

    static std::vector<std::int16_t>& Items()
    {
        static std::vector<std::int16_t> items;
        return items;
    }

private:
    RecordedAlerts alerts_;
};

// The program's application object, on duty, for the life of the object.
class OnDutyApplication {
public:
    OnDutyApplication()
    {
        shell_.program = &application_;
        LCommander::SwitchTarget(&application_);
    }
    OnDutyApplication(const OnDutyApplication&) = delete;
    OnDutyApplication& operator=(const OnDutyApplication&) = delete;
    ~OnDutyApplication() { LCommander::SetTarget(nullptr); }

private:
    LCommander application_;
    FakeApplicationShell shell_;
};
