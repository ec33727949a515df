#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/listener.h"
#include "platform/four_cc.h"
#include "palettes/floating_palette.h"
#include "platform/installed.h"
#include "skyview/ports/palettes.h"

class LControl;
class LPane;
class LView;
class TLocationReadout;
class TSkyDocumentWindow;
class TSkyView;
struct WindowPlacement;

// The floating palette of the eight cursor tools, the switches that show
// and hide the other palettes, the location read-out, the elevation and
// zoom controls and the screen-mode buttons. It acts on the active sky view
// and keeps the tool state of the whole program: the selected tool, the tool
// in force once the held keys count, and the cursor that tool shows.
//
// Built from its layout (a 'wind' record); every pane belongs to the window,
// the palette keeps pointers only, and a pane the layout lacks is skipped
// with its settings and reactions. Installed as the Tools palette while it
// lives.
class TToolsPalette : public TFloatingPalette, public LListener, public TToolsPaletteInterface {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FlTo");
    // The layout and its list of the controls the palette hears.
    static constexpr std::int16_t kLayoutId = 1501;

    explicit TToolsPalette(LStream& stream);
    ~TToolsPalette() override;

    // Tool tips, switches, the read-out inside 'LocC', frames, listening, then
    // the saved tool.
    void FinishCreateSelf() override;
    // The panes draw themselves; the palette's own area stays as erased.
    void DrawSelf() override;
    void ListenToMessage(std::int32_t message, void* param) override;

    // The Tools palette's operations.
    void UpdateElevationControls() override;
    void RefreshLocation() override;
    void ClickHome() override;
    void UpdateZoomControls() override;
    void RedrawFieldOfViewIndicator() override;
    void RedrawElevationIndicator() override;
    void ActiveSkyViewChanged() override;
    LWindow* PaletteWindow() override { return this; }
    // A number above 7, a tool whose button is missing or disabled: nothing.
    void SetTool(std::int16_t tool) override;
    std::uint8_t GetTool() const override { return selectedTool_; }
    void RestoreTool() override;
    std::uint8_t EffectiveTool() const override;
    using LWindow::AdjustCursor;
    void AdjustCursor(TSkyView& view) override;
    void SetPaletteButton(EPaletteButton button, bool on) override;
    void StorePlacement(WindowPlacement& placement) override { StorePlacementOf(placement); }

    // The read-out made inside 'LocC'; null while 'LocC' is missing.
    TLocationReadout* GetLocationReadout() const { return readout_; }

private:
    // The panes the palette finds at creation; null for a missing one.
    struct Panes {
        std::array<LControl*, 8> tools {};
        LControl* timeSwitch = nullptr;
        LControl* planetsSwitch = nullptr;
        LControl* mouseInfoSwitch = nullptr;
        LControl* togglerSwitch = nullptr;
        LControl* home = nullptr;
        LControl* locationButton = nullptr;
        LControl* elevationUp = nullptr;
        LControl* elevationDown = nullptr;
        LControl* zoomIn = nullptr;
        LControl* zoomOut = nullptr;
        LControl* standardField = nullptr;
        LPane* elevationIndicator = nullptr;
        LPane* fieldOfViewIndicator = nullptr;
        LView* locationArea = nullptr;
        LPane* screenArea = nullptr;
        std::array<LControl*, 3> screenModes {};
    };

    void FindPanes();
    void SetToolTips();
    void SetUpPaletteSwitches();
    void MakeLocationReadout();
    void AttachFrames();

    // The reactions of ListenToMessage.
    void ToolValueChanged(std::uint8_t tool, std::int32_t value);
    void ControlClicked(const LControl& control);
    void ScreenModeChosen(std::int16_t mode);
    void PaletteSwitchChanged(std::int32_t paneID, std::int32_t value);
    // The sky or space-flight window that shows the view; null for a view in
    // another window.
    static TSkyDocumentWindow* SkyWindowOf(TSkyView& view);
    // Sends a command to the active sky view; nothing without one.
    static void SendToActiveView(std::int32_t command);
    void OutlineWholeSky();
    void TurnOnScreenMode(std::int16_t mode);

    // The tool whose button has that pane id; -1 for another pane.
    std::int16_t ToolOfPane(std::int32_t paneID) const;
    static void DrawNow(LPane* pane);

    Panes panes_;
    TLocationReadout* readout_ = nullptr;
    std::uint8_t selectedTool_ = kGrabberTool;
    platform::ScopedInstall<TToolsPaletteInterface> installed_ {this};
};
