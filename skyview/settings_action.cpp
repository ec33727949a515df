/*
 * Exchanges the display options in force with a saved set, so the same step both undoes and redoes
 * a change. Everything passes through the shared gOptionsManager, which is filled from the sky or
 * the defaults first and written back to the same place last.
 */
#include "skyview/settings_action.h"

#include <utility>

#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/options_manager.h"

TSettingsAction::TSettingsAction(std::unique_ptr<LStream> options, TSkyState* state, std::int16_t stringIndex,
                                 bool done)
    : TViewAction(kTag, stringIndex, done), options_(std::move(options)), state_(state)
{
    platform::ThrowIfNull(options_.get(), platform::kCodeNilObject);
    options_->SetMarker(0, platform::PositionMode::FromStart);
}

TSettingsAction::~TSettingsAction() = default;

void TSettingsAction::Swap()
{
    TOptionsManager* manager = gOptionsManager;
    platform::ThrowIfNull(manager, platform::kCodeNilObject);
    if (state_ != nullptr) {
        manager->CaptureFromSkyState(*state_);
    } else {
        manager->RestoreDefaults();
    }
    auto taken = std::make_unique<LHandleStream>();
    // Has to come before ReadOptionSets, which overwrites the manager's sets: in the other order
    // the new stream would hold the saved options again, and the next swap would change nothing.
    manager->WriteOptionSets(*taken, kCurrentStreamVersion);
    taken->SetMarker(0, platform::PositionMode::FromStart);
    options_->SetMarker(0, platform::PositionMode::FromStart);
    manager->ReadOptionSets(*options_, kCurrentStreamVersion);
    if (state_ != nullptr) {
        manager->ApplyToSkyState(*state_, true);
    } else {
        manager->StoreDefaults();
    }
    options_ = std::move(taken);
}
