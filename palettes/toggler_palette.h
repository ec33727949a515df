#pragma once

#include <cstdint>

#include "framework/application/periodical.h"
#include "framework/core/listener.h"
#include "palettes/floating_palette.h"
#include "platform/four_cc.h"
#include "platform/installed.h"
#include "skydata/ports/toggler_palette.h"

class LCommander;
class LControl;
class LPane;

// The floating palette with a toggle per group of sky content that can be
// shown or hidden and, beside most of them, a button that opens the group's
// options. A toggle sends its Display or Guides menu command to the active
// sky view's sky state, and every toggle mirrors its command's check mark.
//
// Pane conventions: a toggle is a TTogglerButton whose pane id, value message
// and user constant are its command; an options button is a control whose
// user constant (above 2) names its option set, by tag, or by number when
// its pane id is negative. Every other pane (backdrops, captions, labels,
// placeholders) is left alone. Installed as the Toggler palette while it
// lives.
class TTogglerPalette : public TFloatingPalette,
                        public LListener,
                        public LPeriodical,
                        public TTogglerPaletteInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FloD");
    // The layout and its list of the controls the palette hears.
    static constexpr std::int16_t kLayoutId = 1503;
    // The tool tips: STR# 4031, the list named 3031 for the panes'
    // help-text mechanism.
    static constexpr std::int16_t kHelpList = 3031;
    static constexpr std::int16_t kToggleTip = 1;
    static constexpr std::int16_t kOptionsButtonTip = 2;
    // Each added layer's row.
    static constexpr std::int16_t kRowHeight = 15;

    explicit TTogglerPalette(LStream& stream);
    ~TTogglerPalette() override;

    // Tool tips, the options buttons' state, then listening.
    void FinishCreateSelf() override;
    // The panes cover what matters; the palette draws nothing of its own.
    void DrawSelf() override {}
    void ListenToMessage(std::int32_t message, void* param) override;
    // Carries out a refresh asked for while a modal window was up, once none
    // is.
    void SpendTime(const platform::ToolboxEvent& event) override;

    // The Toggler palette's operations.
    void AddLayerButton(const LPascalString& name, std::int32_t command, std::uint32_t code,
                        bool byNumber) override;
    // Sets every toggle's value and visibility from its command's status in
    // the active sky view's sky state (or the running application's without
    // one); sends no command. Under a modal window the refresh waits for the
    // idle pass after it closes.
    void RefreshToggles() override;
    void ActiveSkyViewChanged() override;
    void TurnListeningOff() override { StopListening(); }
    void StorePlacement(WindowPlacement& placement) override { StorePlacementOf(placement); }

    // Whether a refresh waits for the modal window to go.
    bool IsRefreshPending() const { return refreshPending_; }

    static bool IsToggle(const LPane& pane);
    static bool IsOptionsButton(const LPane& pane);

protected:
    // Turns the Tools palette's Display switch off, which hides this
    // palette; without a Tools palette, hides it itself.
    void CloseBoxClicked() override;

private:
    // The commander whose command status the toggles show; null when there
    // is none to ask.
    static LCommander* CommanderOfToggles();
    void SetToggle(LControl& toggle, LCommander& commander);
    void ToggleClicked(LControl& toggle, const void* param);
    void OptionsButtonClicked(const LControl& button);
    void AddToggle(const LPascalString& name, std::int32_t command, bool withOptions);
    void AddOptionsButton(std::int32_t command, std::uint32_t code, bool byNumber);
    // Enabled exactly while the options dialogs are installed.
    static void EnableOptionsButton(LPane& button);

    bool refreshPending_ = false;
    platform::ScopedInstall<TTogglerPaletteInterface> installed_ {this};
};
