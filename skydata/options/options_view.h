#pragma once

#include <cstdint>
#include <span>

#include "framework/commands/commander.h"
#include "framework/core/listener.h"
#include "framework/panes/layout_reader.h"
#include "framework/panes/view.h"
#include "platform/four_cc.h"
#include "platform/installed.h"

class LStream;
class TOptionSet;
class TOptionsView;

// Set while an options dialog edits a sky shown in chart colours: the
// panels' colour controls then edit the chart colours of the sets and derive
// the normal colours from them. The options dialog sets and clears it.
inline bool gEditChartColours = false;

// The work on the panes that every options panel shares (see TOptionsView):
// filling them from the set, listening to them, their help texts, and
// applying their changes to the set. The options dialog installs it.
class TCommonOptionPanes {
public:
    static constexpr const char* kServiceName = "common option panes";

    virtual ~TCommonOptionPanes() = default;
    // Sets each common pane the panel has from the set, makes the panel
    // listen to it and gives it its help texts; the less-detail check box
    // takes the help item given.
    virtual void SetUp(TOptionsView& panel, TOptionSet& set, std::int16_t helpItem) = 0;
    // Applies a change of one of the common panes to the panel's set.
    virtual void HandleControl(TOptionsView& panel, std::int32_t message, std::int32_t value) = 0;
};

// The pane id of a panel's four-character code, such as "SCol".
constexpr std::int32_t PaneIdOf(const char (&code)[5])
{
    return static_cast<std::int32_t>(platform::MakeFourCC(code));
}

// A pane's help texts: the item while it is enabled and the one while it is
// not (0: the same text).
struct PaneHelpTexts {
    std::int32_t pane;
    std::int16_t enabledItem;
    std::int16_t disabledItem;
};

// The base of every settings panel: a view built from the set's layout that
// listens to its controls and edits one option set. The panes it shares with
// every panel are the shown and less-detail check boxes (8001, 8002), the
// labels check box 'Disp', the font and size popups 'FONT' and 'SIZE' and
// the colour control 'Colo'; their work goes through the installed
// TCommonOptionPanes ('nilP' when none is). Subclasses handle their own
// panes and call the base for the rest.
class TOptionsView : public LView, public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OptV");
    static constexpr std::int32_t kShowPane = 8001;
    static constexpr std::int32_t kLessDetailPane = 8002;
    static constexpr std::int32_t kLabelsPane = static_cast<std::int32_t>(platform::MakeFourCC("Disp"));
    static constexpr std::int32_t kFontPane = static_cast<std::int32_t>(platform::MakeFourCC("FONT"));
    static constexpr std::int32_t kSizePane = static_cast<std::int32_t>(platform::MakeFourCC("SIZE"));
    static constexpr std::int32_t kColourPane = static_cast<std::int32_t>(platform::MakeFourCC("Colo"));

    TOptionsView() = default;
    // The view's layout record.
    explicit TOptionsView(LStream& stream);

    // Hands the control's value (the 32-bit value the parameter points to,
    // 0 without one) to HandleControl.
    void ListenToMessage(std::int32_t message, void* param) override;

    // Takes the set to edit, then sets up the common panes.
    virtual void SetUp(TOptionSet& set, std::int16_t helpItem);
    // Applies a change of a common pane; other messages do nothing here.
    virtual void HandleControl(std::int32_t message, std::int32_t value);

    // True for the message of one of the shared panes.
    static bool IsCommonPane(std::int32_t message);
    // Each listed pane the panel has takes the help text of its current
    // state from the string list.
    void ShowStateHelpTexts(std::int16_t list, std::span<const PaneHelpTexts> panes);

    // The set the panel edits; null until SetUp.
    TOptionSet* optionSet = nullptr;
};

// Builds a set's settings panel from the panel's layout under the options
// dialog, sets it up for the set with the panel's help item and shows it;
// null when the layout makes no such panel.
template <typename Panel, typename Set>
Panel* OpenSettingsPanel(LView& dialog, Set& set)
{
    auto* panel = dynamic_cast<Panel*>(CreateObjectsFromPPob(Panel::kLayoutId, &dialog, gApplication));
    if (panel != nullptr) {
        panel->SetUpFromOptions(set, Panel::kLessDetailHelpItem);
        panel->Show();
    }
    return panel;
}
