#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/four_cc.h"
#include "platform/installed.h"
#include "framework/commands/undoable_action.h"
#include "skydata/background/background_options.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/daylight_action.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/layer_action.h"
#include "skydata/ports/toggler_palette.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"

// An option set that records the commands it is asked about and handles
// the one command it owns.
class RecordingOptionSet : public TOptionSet {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TeOp");

    explicit RecordingOptionSet(std::int32_t layerId = 0, std::int32_t ownCommand = 0) : command(ownCommand)
    {
        id = layerId;
        tag = kTag;
    }

    void FindCommandStatus(std::int32_t asked, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& /*itemText*/) override
    {
        statusAsked = asked;
        statusState = state;
        enabled = asked == command;
        usesMark = enabled;
        mark = enabled && shown ? 1 : 0;
    }
    bool ObeyCommand(std::int32_t asked, TSkyStateLayersInterface* state) override
    {
        obeyed = asked;
        obeyState = state;
        return asked == command;
    }

    std::int32_t command;
    std::int32_t statusAsked = 0;
    TSkyStateLayersInterface* statusState = nullptr;
    std::int32_t obeyed = 0;
    TSkyStateLayersInterface* obeyState = nullptr;
};

class TestLayer : public TSkyLayer {
public:
    // With the type's options, the layer gets its own copy of them, owning
    // the same command.
    TestLayer(TSkyStateLayersInterface& state, TSkyLayerType& type) : TSkyLayer(state, type)
    {
        if (type.currentOptions != nullptr) {
            const auto* recording = dynamic_cast<const RecordingOptionSet*>(type.currentOptions.get());
            options = std::make_unique<RecordingOptionSet>(type.id, recording != nullptr ? recording->command : 0);
            options->CopyFrom(*type.currentOptions);
        }
    }

    void Draw(TSkyViewLayersInterface& /*view*/, TOffscreenImage& /*image*/, const Rect16& /*update*/,
              bool /*quick*/) override
    {
        ++drawn;
    }

    int drawn = 0;
};

// A layer type with the id, sub-id and group a test gives. With options it
// holds two RecordingOptionSets; with an options command it adds its options
// item (and Toggler button, with the sets' tag); with a category it adds it to the
// Find menu. Counts the instances alive.
class TestLayerType : public TSkyLayerType {
public:
    struct Setup {
        std::int32_t id = 0;
        std::int32_t subId = 0;
        std::uint8_t group = 2;
        bool withOptions = false;
        std::int32_t optionsCommand = 0;
        std::string findCategory = {};
        bool makesLayer = true;
    };

    explicit TestLayerType(const Setup& setup)
        : TSkyLayerType(0, setup.group, setup.id, setup.subId), setup_(setup)
    {
        if (setup.withOptions) {
            currentOptions = std::make_unique<RecordingOptionSet>(setup.id, setup.optionsCommand);
            defaultOptions = std::make_unique<RecordingOptionSet>(setup.id, setup.optionsCommand);
        }
        ++Alive();
    }
    TestLayerType(std::int32_t layerId, std::int32_t drawingOrder)
        : TestLayerType(Setup{.id = layerId, .subId = drawingOrder})
    {
    }
    ~TestLayerType() override { --Alive(); }

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override
    {
        if (!setup_.makesLayer) {
            return nullptr;
        }
        return std::make_unique<TestLayer>(state, *this);
    }
    bool AddOptionsMenuItems(std::int16_t position) override
    {
        positionsGiven.push_back(position);
        if (setup_.optionsCommand == 0) {
            return false;
        }
        return AddNamedOptionsItem(position, setup_.optionsCommand, RecordingOptionSet::kTag);
    }
    void AddFindCategory(platform::Menu& menu) override
    {
        if (setup_.findCategory.empty()) {
            TSkyLayerType::AddFindCategory(menu);
            return;
        }
        AppendFindCategory(menu, LPascalString255(setup_.findCategory.c_str()));
    }

    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }

    std::vector<std::int16_t> positionsGiven;

private:
    Setup setup_;
};

// Fills the built-in maker table for the life of the object and puts the
// entries it found back afterwards.
class ScopedBuiltInMakers {
public:
    explicit ScopedBuiltInMakers(const std::array<BuiltInLayerTypeMaker, kBuiltInLayerTypeCount>& makers)
    {
        for (int index = 0; index < kBuiltInLayerTypeCount; ++index) {
            BuiltInLayerTypeMaker& entry = BuiltInLayerTypeMakerFor(static_cast<EBuiltInLayerType>(index));
            saved_.at(static_cast<std::size_t>(index)) = entry;
            entry = makers.at(static_cast<std::size_t>(index));
        }
    }
    ScopedBuiltInMakers(const ScopedBuiltInMakers&) = delete;
    ScopedBuiltInMakers& operator=(const ScopedBuiltInMakers&) = delete;
    ~ScopedBuiltInMakers()
    {
        for (int index = 0; index < kBuiltInLayerTypeCount; ++index) {
            BuiltInLayerTypeMakerFor(static_cast<EBuiltInLayerType>(index)) = saved_.at(static_cast<std::size_t>(index));
        }
    }

private:
    std::array<BuiltInLayerTypeMaker, kBuiltInLayerTypeCount> saved_{};
};

// Installed as the application's Toggler palette for the life of the object;
// records the buttons added and counts the refreshes.
class FakeTogglerPalette : public TTogglerPaletteInterface {
public:
    struct Button {
        std::string name;
        std::int32_t command;
        std::uint32_t code;
        bool byNumber;

        friend bool operator==(const Button&, const Button&) = default;
    };

    FakeTogglerPalette() : installed_(this) {}

    void AddLayerButton(const LPascalString& name, std::int32_t command, std::uint32_t code, bool byNumber) override
    {
        buttons.push_back({std::string(name.Text()), command, code, byNumber});
    }
    void RefreshToggles() override { ++refreshed; }

    std::vector<Button> buttons;
    int refreshed = 0;

private:
    platform::ScopedInstall<TTogglerPaletteInterface> installed_;
};

// A Find search with the kind item and text a test sets; a name matches
// when it holds the text (the text upper-cased, as the dialog keeps it).
class FakeFinder : public TFinderInterface {
public:
    explicit FakeFinder(std::int16_t kind = kAllKindsItem, const std::string& text = "")
        : kindItem(kind), searchText(text.c_str())
    {
        searchText.ToUpper();
    }

    const LPascalString& GetSearchText() const override { return searchText; }
    std::int16_t GetKindItem() const override { return kindItem; }
    bool NameMatches(const LPascalString& name) const override
    {
        LPascalString255 upper(name);
        upper.ToUpper();
        return upper.Text().find(searchText.Text()) != std::string_view::npos;
    }
    void SpinSearchIcon() override { ++spins; }

    std::int16_t kindItem;
    LPascalString255 searchText;
    int spins = 0;
};

// Installed as the layer and daylight action makers for the life of the
// object. Its actions toggle the set's shown flag (or its daylight) when
// done and undone; it records the string list and item of each action.
class FakeLayerActions : public TLayerActionMaker, public TDaylightActionMaker {
public:
    struct Made {
        std::int16_t stringList;
        std::int16_t item;

        friend bool operator==(const Made&, const Made&) = default;
    };

    FakeLayerActions() : layers_(this), daylight_(this) {}

    std::unique_ptr<LUndoableAction> MakeLayerAction(TSkyStateLayersInterface& /*state*/, TOptionSet& options,
                                                     std::int16_t stringList, std::int16_t item) override
    {
        made.push_back({stringList, item});
        return std::make_unique<ToggleAction>(stringList, item, [&options] { options.ToggleShown(); });
    }
    std::unique_ptr<LUndoableAction> MakeDaylightAction(TSkyStateLayersInterface& /*state*/,
                                                        TBackgroundOptions& options, std::int16_t stringList,
                                                        std::int16_t item) override
    {
        made.push_back({stringList, item});
        return std::make_unique<ToggleAction>(stringList, item, [&options] { options.ToggleDaylight(); });
    }

    std::vector<Made> made;

private:
    class ToggleAction : public LUndoableAction {
    public:
        ToggleAction(std::int16_t stringList, std::int16_t item, std::function<void()> toggle)
            : LUndoableAction(stringList, item), toggle_(std::move(toggle))
        {
        }

    protected:
        void RedoSelf() override { toggle_(); }
        void UndoSelf() override { toggle_(); }

    private:
        std::function<void()> toggle_;
    };

    platform::ScopedInstall<TLayerActionMaker> layers_;
    platform::ScopedInstall<TDaylightActionMaker> daylight_;
};
