/*
 * Keeps the shared option sets as two parallel lists, current and default, and copies values
 * between them, the layer types and the sky states. The lists are gathered once, at construction,
 * so reading, writing and searching work on the same sets in the same order. The current sets are
 * the passing place: a sky state is filled from them or captured into them, and the defaults are
 * stored from them or restored into them. Construction ends and destruction begins with such a
 * copy.
 */
#include "skyview/options_manager.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include "platform/code_exception.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"
#include "skydata/options/option_set_list.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "solarsystem/planets_layer_type.h"

namespace {

// The groups in the order their sets are listed (and written).
constexpr std::uint8_t kListedGroups[] = {2, 5, 1, 6, 4, 3};

} // namespace

std::vector<TListedOptionSet> ListOptionSets(const TSkyLayerTypeList& types)
{
    std::vector<TListedOptionSet> listed;
    // The sky-wide pair belongs to no layer type, so the loops below would not find it.
    if (gCurrentSkyOptions != nullptr && gDefaultSkyOptions != nullptr) {
        listed.push_back({gCurrentSkyOptions, gDefaultSkyOptions});
    }
    // Group is the outer loop, so sets are ordered by group before type. Two types with sets in
    // both groups 2 and 5 give type 1 group 2, type 2 group 2, type 1 group 5, type 2 group 5.
    for (const std::uint8_t group : kListedGroups) {
        for (std::int32_t position = 1; position <= types.Count(); ++position) {
            const TSkyLayerType* type = types.TypeAt(position);
            // A fresh pair of nulls for each type, so nothing carries over from the type before.
            TListedOptionSet sets;
            type->GetOptionSets(group, sets.current, sets.defaults);
            if (sets.current == nullptr || sets.defaults == nullptr) {
                continue;
            }
            listed.push_back(sets);
            const auto* planets = dynamic_cast<const TPlanetsLayerType*>(type);
            // Reached only when the planets' own pair was complete, so a comet pair is not listed
            // without it.
            if (group == kPlanetOptionGroup && planets != nullptr) {
                TListedOptionSet comets;
                planets->GetCometOptionSets(comets.current, comets.defaults);
                if (comets.current != nullptr && comets.defaults != nullptr) {
                    listed.push_back(comets);
                }
            }
        }
    }
    return listed;
}

TOptionsManager::TOptionsManager(TSkyLayerTypeList& layerTypes) : layerTypes_(layerTypes)
{
    // Both lists grow together, so an index means the same set in either, and neither holds a null
    // pointer.
    for (const TListedOptionSet& listed : ListOptionSets(layerTypes_)) {
        currentSets_.push_back(listed.current);
        defaultSets_.push_back(listed.defaults);
    }
    // The order matters: StoreDefaults copies the current values over the defaults, so it must
    // follow the loading that changes them.
    LoadDefaults();
    StoreDefaults();
}

TOptionsManager::~TOptionsManager()
{
    if (!saveDefaultsAtEnd_) {
        return;
    }
    // An exception leaving a destructor would end the program, so failures are only reported. A
    // failed restore also skips the save.
    try {
        // Options files are written from the current sets, so the defaults must be back in them
        // before the save.
        RestoreDefaults();
        SaveDefaults();
    } catch (const platform::CodeException& error) {
        std::fprintf(stderr, "orvanta: the default options could not be saved (error %d)\n", error.Code());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the default options could not be saved (%s)\n", error.what());
    }
}

void TOptionsManager::ReadOptionSets(LStream& stream, std::int32_t version)
{
    ReadOptionSetList(currentSets_, stream, version);
}

void TOptionsManager::WriteOptionSets(LStream& stream, std::int32_t version) const
{
    WriteOptionSetList(currentSets_, stream, version);
}

void TOptionsManager::ApplyToSkyState(TSkyState& state, bool copyLayerFlag)
{
    state.LoadGlobalSkyOptions();
    for (TSkyLayer* layer : state.GetLayers()) {
        layer->TakeOptions(copyLayerFlag);
    }
    // The broadcast waits until the sky-wide options and each layer have been handled.
    state.BroadcastChanged();
    state.SetChanged(true);
}

// The opposite direction of ApplyToSkyState; it neither broadcasts nor marks the state as changed.
void TOptionsManager::CaptureFromSkyState(TSkyState& state)
{
    state.StoreGlobalSkyOptions();
    for (TSkyLayer* layer : state.GetLayers()) {
        layer->SyncOptions();
    }
}

void TOptionsManager::RestoreDefaults()
{
    if (gCurrentSkyOptions != nullptr && gDefaultSkyOptions != nullptr) {
        gCurrentSkyOptions->CopyFrom(*gDefaultSkyOptions);
    }
    for (std::int32_t position = 1; position <= layerTypes_.Count(); ++position) {
        layerTypes_.TypeAt(position)->ApplyDefaults();
    }
}

void TOptionsManager::StoreDefaults()
{
    if (gCurrentSkyOptions != nullptr && gDefaultSkyOptions != nullptr) {
        gDefaultSkyOptions->CopyFrom(*gCurrentSkyOptions);
    }
    for (std::int32_t position = 1; position <= layerTypes_.Count(); ++position) {
        layerTypes_.TypeAt(position)->StoreDefaults();
    }
}

void TOptionsManager::SetDefaultsOfDefaults()
{
    SetDefaults(defaultSets_);
}

void TOptionsManager::ResetCurrent()
{
    Reset(currentSets_);
}

// Answers the first current set with that id, or null when none has it, so callers must check.
TOptionSet* TOptionsManager::FindCurrentSet(std::int32_t id) const
{
    for (TOptionSet* set : currentSets_) {
        if (set->id == id) {
            return set;
        }
    }
    return nullptr;
}

void TOptionsManager::FindCommandStatusOnDefaults(std::int32_t command, bool& enabled, bool& usesMark,
                                                  std::uint16_t& mark, LPascalString255& name)
{
    FindCommandStatus(defaultSets_, command, nullptr, enabled, usesMark, mark, name);
}

bool TOptionsManager::ObeyCommandOnDefaults(std::int32_t command)
{
    return ObeyCommand(defaultSets_, command, nullptr);
}

// True means that an opener was installed and called, not that the user changed anything.
bool TOptionsManager::OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag)
{
    TOptionsDialogsInterface* dialogs = OptionsDialogs();
    if (dialogs == nullptr) {
        return false;
    }
    dialogs->OpenOptionsDialog(state, panelId, flag);
    return true;
}

bool TOptionsManager::OpenMagnitudeDialog(TSkyState* state)
{
    TOptionsDialogsInterface* dialogs = OptionsDialogs();
    if (dialogs == nullptr) {
        return false;
    }
    dialogs->OpenMagnitudeDialog(state);
    return true;
}
