/*
 * Lets a test observe the alerts that code under test raises. Each override checks its matching
 * std::function member and passes its arguments on unchanged, so a test can set, swap or clear a
 * handler at any point while the object lives. Nothing is logged here: a test that wants a record
 * keeps it in its own handler.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "platform/installed.h"
#include "skydata/ports/program_alerts.h"

// The program's alerts as a test takes them, installed for the life of the
// object in place of the ones installed before: each alert goes to the
// function the test gives for its kind and is dropped without one.
class RecordedAlerts final : public TProgramAlerts {
public:
    // The old alerts are looked up in the initialiser list, before the body installs this object.
    // In the other order previous_ would point at this object itself, and the destructor would
    // reinstall an object that is going away.
    RecordedAlerts() : previous_(platform::Installed<TProgramAlerts>::Find())
    {
        platform::Installed<TProgramAlerts>::Install(this);
    }
    // The installation is by address, so a copy would not be the object that receives the alerts.
    RecordedAlerts(const RecordedAlerts&) = delete;
    RecordedAlerts& operator=(const RecordedAlerts&) = delete;
    ~RecordedAlerts() override
    {
        // If other alerts were installed in the meantime, they stay in place.
        if (platform::Installed<TProgramAlerts>::Find() == this) {
            platform::Installed<TProgramAlerts>::Install(previous_);
        }
    }

    void DataFolderMissing() override
    {
        // Calling an empty std::function throws std::bad_function_call, hence the test here and in
        // the other overrides.
        if (dataFolderMissing) {
            dataFolderMissing();
        }
    }
    void DataFolderProblem(EDataFolderAlert alert) override
    {
        if (dataFolderProblem) {
            dataFolderProblem(alert);
        }
    }
    void OptionsFileUnreadable(std::int16_t item) override
    {
        if (optionsFileUnreadable) {
            optionsFileUnreadable(item);
        }
    }
    void SkyDocumentProblem(const SkyDocumentAlert& alert) override
    {
        if (skyDocumentProblem) {
            skyDocumentProblem(alert);
        }
    }
    void ItemFileUnusable(std::int16_t list, std::int16_t message, std::int16_t title, std::int16_t button) override
    {
        if (itemFileUnusable) {
            itemFileUnusable(list, message, title, button);
        }
    }
    void StartupFailed(const LPascalString& message) override
    {
        if (startupFailed) {
            startupFailed(message);
        }
    }

    void MovieStopped() override
    {
        if (movieStopped) {
            movieStopped();
        }
    }

    std::function<void()> dataFolderMissing;
    std::function<void(EDataFolderAlert)> dataFolderProblem;
    std::function<void(std::int16_t)> optionsFileUnreadable;
    std::function<void(const SkyDocumentAlert&)> skyDocumentProblem;
    std::function<void(std::int16_t, std::int16_t, std::int16_t, std::int16_t)> itemFileUnusable;
    std::function<void(const LPascalString&)> startupFailed;
    std::function<void()> movieStopped;

private:
    // Not owned; it must outlive this object, which may install it again.
    TProgramAlerts* previous_;
};
