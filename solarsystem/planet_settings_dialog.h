#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TPlanetOptions;

// The settings panel of the planets (layout 1103), four tabs over the
// common panes: labels with names, symbols or both; the rendered surface
// with phase, atmosphere, shadows and guides; orbit brightness and markers;
// paths with their marks and colours. The path colour controls edit the
// chart colours while the options dialog edits chart colours.
class TPlanetSettingsDialog : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpPl");
    static constexpr std::int16_t kLayoutId = 1103;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 14;
    // The phase popup's menu: styles 1 to 6 sit at items 1, 4, 6, 7, 8 and
    // 2 (items 3 and 5 are separators).
    static constexpr std::int16_t kPhaseMenuId = 704;

    explicit TPlanetSettingsDialog(LStream& stream);

    // The popup item that shows a phase style; a style outside 1 to 6 shows
    // the last item.
    static std::int32_t PhaseItemForStyle(std::int32_t style);
    // The style a popup item chooses; 0 for a separator or an unknown item.
    static std::int16_t PhaseStyleForItem(std::int32_t item);

    // Selects the remembered tab, fills the panes from the set (turning the
    // names on when neither names nor symbols are), gives them their help
    // texts, sets up the common panes and listens to the layout's panes.
    void SetUpFromOptions(TPlanetOptions& set, std::int16_t helpItem);
    // The tabs report the chosen tab (16-bit) and the path-mark field
    // itself; the others their value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    // The colour a path colour control shows: the normal colour, or its
    // chart form while chart colours are edited.
    void ShowPathColours();
    void TakePathColour(std::int32_t pane);

    TPlanetOptions* planets_ = nullptr;
};
