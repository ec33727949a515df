#pragma once

#include <cstdint>
#include <string_view>

#include "platform/print_record.h"

class LWindow;
class TSkyState;
class TSkyView;

// How a sky view lies on the printed page.
struct SkyPrintLayout {
    // Pen and print scale: the printer's resolution over 72.
    double printScale = 1.0;
    // Page pixels per view pixel; also the label scale.
    double pageScale = 1.0;
    // The placeholder that the view fills on the page.
    std::int32_t placeholderWidth = 0;
    std::int32_t placeholderHeight = 0;

    bool operator==(const SkyPrintLayout&) const = default;
};

// The layout of a view of viewWidth x viewHeight on a page of pageWidth x
// pageHeight device pixels at resolution dots per inch. The information
// block below the printed sky (infoHeight, 0 without one) takes its height
// off the page when it is lower than the page. With viewProportions the
// placeholder has the view's proportions at the page scale, else it fills
// the page.
SkyPrintLayout ComputeSkyPrintLayout(std::int32_t pageWidth, std::int32_t pageHeight, std::int32_t resolution,
                                     std::int32_t infoHeight, std::int32_t viewWidth, std::int32_t viewHeight,
                                     bool viewProportions);

// The program's one print record, made on first use and kept for the run.
platform::PrintRecord& ProgramPrintRecord();
// The print dialog over the program's print record, owned by the window;
// false without a window or when the user cancelled.
bool AskPrintForWindow(LWindow* window);
// The page-setup dialog of the program's printer settings; true on OK.
bool AskPageSetup();

// Prints the sky view of the window fitted to one page: the print dialog,
// then the view moved into a printout at the page's scale and drawn
// straight onto the printer's page. fillPage (Shift held as printing began)
// clears the print-with-view-proportions preference for this print, so
// that the view fills the whole page. On every way out (cancel, success or
// a failure, which passes on) the preference, the zoom-out override, the
// view's frame, place, field of view, scales and magnitude reference are
// as before, and the view is redrawn. True when a job was printed.
bool PrintSkyView(LWindow& window, TSkyView& view, TSkyState& state, std::string_view documentName,
                  bool fillPage);
