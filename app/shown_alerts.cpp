/*
 * Forwards each alert of the port to the free function that shows it, adding no state or decision
 * of its own. Callers need only the port.
 */
#include "app/shown_alerts.h"

#include "app/startup_steps.h"
#include "framework/windows/alerts.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skyview/options_file.h"
#include "skyview/recording_reports.h"
#include "skyview/sky_document.h"

void TShownAlerts::DataFolderMissing()
{
    ShowDataFolderMissingAlert();
}

void TShownAlerts::DataFolderProblem(EDataFolderAlert alert)
{
    ShowDataFolderAlert(alert);
}

void TShownAlerts::OptionsFileUnreadable(std::int16_t item)
{
    ShowOptionsFileAlert(item);
}

void TShownAlerts::SkyDocumentProblem(const SkyDocumentAlert& alert)
{
    ShowSkyDocumentAlert(alert);
}

// The four numbers are all 16-bit integers, so swapping two of them would compile unnoticed; keep
// the order list, message, title, button.
void TShownAlerts::ItemFileUnusable(std::int16_t list, std::int16_t message, std::int16_t title, std::int16_t button)
{
    ShowNoteAlertWithButton(list, message, title, button);
}

void TShownAlerts::StartupFailed(const LPascalString& message)
{
    ShowStartupFailureAlert(message);
}

void TShownAlerts::MovieStopped()
{
    ShowMovieStoppedNote();
}
