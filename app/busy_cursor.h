#pragma once

#include <cstdint>
#include <string_view>

#include "framework/ports/busy_cursor.h"

// The program's busy cursor. Armed at the start of a long operation, checked
// from inside its loops and disarmed at its end: the wait cursor appears at
// the first check after one full period of 16 ticks has gone by since it was
// armed (17 to 32 ticks), and never during shorter operations. Nesting is not
// counted: a start while armed is ignored and the first stop ends the wait.
class TBusyCursor : public TBusyCursorInterface {
public:
    // Ticks (1/60 s) in one period.
    static constexpr std::uint32_t kTicksPerPeriod = 16;

    void Start() override;
    void Stop() override;
    void Check() override;
    void Restart() override;
    // Takes the name of the layer being drawn; the cursor does not show it.
    void SetLayerName(std::string_view name) override;

private:
    static std::uint32_t CurrentPeriod();

    std::uint32_t lastPeriod_ = 0;
    bool armed_ = false;
};

// The process-wide wait cursor: ShowWaitCursor shows it over the program's
// windows and RestoreCursor puts back the cursors they had. Each does nothing
// when the wait cursor is already in that state.
void ShowWaitCursor();
void RestoreCursor();
// True from ShowWaitCursor until RestoreCursor.
bool IsWaitCursorShown();
