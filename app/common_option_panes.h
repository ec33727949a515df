#pragma once

#include <cstdint>

#include "skydata/options/options_view.h"

// The program's work on the panes that every settings panel shares: the
// shown and less-detail check boxes (8001, 8002), the labels cluster 'Disp',
// the font and size popups 'FONT' and 'SIZE' and the colour control 'Colo'.
// Setting a panel up fills each of them from the set, makes the panel
// listen to it and gives it its tool tip; a change of one of them changes
// its one field of the set. The colour control edits the chart colour while
// gEditChartColours is set and the normal colour otherwise; the other
// colour is then the edited one with its value inverted.
class TCommonOptionPaneEditor final : public TCommonOptionPanes {
public:
    // STR# 3001, the tool tips of the Options dialog and of the shared
    // panes (named as list 2001: a pane shows STR# list + 1000).
    static constexpr std::int16_t kHelpList = 2001;

    void SetUp(TOptionsView& panel, TOptionSet& set, std::int16_t helpItem) override;
    void HandleControl(TOptionsView& panel, std::int32_t message, std::int32_t value) override;

private:
    // Set while the panes are being filled: what they broadcast then is the
    // set's own value, not a change.
    bool fillingPanes_ = false;
};
