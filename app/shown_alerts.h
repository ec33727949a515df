#pragma once

#include "skydata/ports/program_alerts.h"

// The program's alerts as its notes show them on the screen.
class TShownAlerts final : public TProgramAlerts {
public:
    void DataFolderMissing() override;
    void DataFolderProblem(EDataFolderAlert alert) override;
    void OptionsFileUnreadable(std::int16_t item) override;
    void SkyDocumentProblem(const SkyDocumentAlert& alert) override;
    void ItemFileUnusable(std::int16_t list, std::int16_t message, std::int16_t title, std::int16_t button) override;
    void StartupFailed(const LPascalString& message) override;
    void MovieStopped() override;
};
