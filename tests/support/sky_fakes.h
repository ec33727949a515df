#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/ports/event_sound_player.h"
#include "astro/ports/home_dialog_host.h"
#include "astro/ports/selection_style.h"
#include "astro/ports/sky_application.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/core/listener.h"
#include "framework/core/pascal_string.h"
#include "astro/ports/time_palette.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/ticks.h"
#include "astro/ports/onscreen_info_layer.h"
#include "astro/ports/open_skies.h"
#include "framework/commands/undoable_action.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/settings_panel_tabs.h"
#include "skydata/ports/sky_view.h"
#include "skyview/ports/zoom_step.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/startup_progress.h"
#include "astro/horizon_edges.h"

// A manual 60 Hz tick count for the life of the object.
class FakeTicks {
public:
    explicit FakeTicks(std::uint32_t start = 1000) : now_(start)
    {
        platform::SetTickSourceForTesting([this] { return now_; });
    }
    FakeTicks(const FakeTicks&) = delete;
    FakeTicks& operator=(const FakeTicks&) = delete;
    ~FakeTicks() { platform::SetTickSourceForTesting({}); }

    void Advance(std::uint32_t ticks) { now_ += ticks; }
    std::uint32_t Now() const { return now_; }

private:
    std::uint32_t now_;
};

class FakeTimePalette : public TTimePaletteInterface {
public:
    void TimeChanged(LWindow* skyWindow) override
    {
        ++timeChanged;
        lastWindow = skyWindow;
    }
    void StepChanged() override { ++stepChanged; }
    void ShowFlowMode() override { ++flowModeShown; }

    int timeChanged = 0;
    int stepChanged = 0;
    int flowModeShown = 0;
    LWindow* lastWindow = nullptr;
};

// Installed as the application, its sound player, its start-up progress,
// the home dialog's host, the settings panel tabs, the selection style and
// the zoom step for the life of the object, with the shell's default preferences.
class FakeSkyApplication : public TSkyApplicationInterface,
                           public TEventSoundPlayer,
                           public TStartupProgress,
                           public THomeDialogHost,
                           public TSettingsPanelTabs,
                           public TSelectionStyle,
                           public TZoomStepSetting {
public:
    FakeSkyApplication()
    {
        platform::Installed<TSkyApplicationInterface>::Install(this);
        platform::Installed<TEventSoundPlayer>::Install(this);
        platform::Installed<TStartupProgress>::Install(this);
        platform::Installed<THomeDialogHost>::Install(this);
        platform::Installed<TSettingsPanelTabs>::Install(this);
        platform::Installed<TSelectionStyle>::Install(this);
        platform::Installed<TZoomStepSetting>::Install(this);
    }
    FakeSkyApplication(const FakeSkyApplication&) = delete;
    FakeSkyApplication& operator=(const FakeSkyApplication&) = delete;
    ~FakeSkyApplication() override
    {
        platform::Installed<TSkyApplicationInterface>::Install(nullptr);
        platform::Installed<TEventSoundPlayer>::Install(nullptr);
        platform::Installed<TStartupProgress>::Install(nullptr);
        platform::Installed<THomeDialogHost>::Install(nullptr);
        platform::Installed<TSettingsPanelTabs>::Install(nullptr);
        platform::Installed<TSelectionStyle>::Install(nullptr);
        platform::Installed<TZoomStepSetting>::Install(nullptr);
    }

    void PlayEventSound(std::int16_t eventId) override { sounds.push_back(eventId); }
    void ServiceSoundChannels() override { ++soundServices; }
    void ShowStartupProgress(std::int16_t step, void* progressContext) override
    {
        progress.emplace_back(step, progressContext);
    }

    std::vector<std::int16_t> sounds;
    // How often the playing event sounds were stopped.
    int soundServices = 0;
    // The start-up progress steps shown, each with its progress context.
    std::vector<std::pair<std::int16_t, void*>> progress;
};

// A view without frame, projection or clock unless a test gives them:
// asking for what it lacks throws 'nilP'. The flags and scales are the
// screen's until a test sets them.
class FakeSkyView : public TSkyViewLayersInterface {
public:
    explicit FakeSkyView(TSkyStateLayersInterface* state = nullptr, TSkyProjection* projection = nullptr)
        : state_(state), projection_(projection)
    {
    }

    TSkyStateLayersInterface& GetSkyState() const override
    {
        if (state_ == nullptr) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        return *state_;
    }
    bool IsPrinting() const override { return printing; }
    bool IsColourPrinter() const override { return colourPrinter; }
    double GetLabelScale() const override { return labelScale; }
    double GetPrintScale() const override { return printScale; }
    bool IsChartView() const override { return chartView; }
    void Refresh() override { ++refreshed; }
    bool IsRedrawPending() const override { return redrawPending; }
    LWindow* GetSkyWindow() const override { return window; }
    bool IsDrawingDirectly() const override { return drawingDirectly; }
    void GetFrameRect(LongRect& rect) const override
    {
        if (!frame) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        rect = *frame;
    }
    // Through the view's projection and frame; 'nilP' without them.
    bool ProjectWithOffset(FixedVector3& left, FixedVector3& right, std::int32_t z) const override
    {
        LongRect rect;
        GetFrameRect(rect);
        return HorizonEdgeDirections(*GetProjection(), rect, left, right, z);
    }
    void GetFieldOfView(double& horizontal, double& vertical) const override
    {
        if (!fieldOfView) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        horizontal = fieldOfView->first;
        vertical = fieldOfView->second;
    }
    void GetTopViewFrame(Rect16& rect) const override
    {
        if (!topViewFrame) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        rect = *topViewFrame;
    }
    TSkyProjection* GetProjection() const override
    {
        if (projection_ == nullptr) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        return projection_;
    }
    TSkyClock* GetClock() const override { platform::ThrowCode(platform::kCodeNilObject); }
    double GetMarginScale() const override { platform::ThrowCode(platform::kCodeNilObject); }
    bool IsFullRedraw() const override { return fullRedraw; }
    bool IsTrackerDragging() const override { return trackerDragging; }
    void GetLastFullDrawing(Rect16& lastFrame, FixedVector3& centre, double& scale) const override
    {
        if (!lastFullDrawing) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        lastFrame = lastFullDrawing->frame;
        centre = lastFullDrawing->centre;
        scale = lastFullDrawing->scale;
    }

    bool redrawPending = false;
    LWindow* window = reinterpret_cast<LWindow*>(0x1000);
    bool drawingDirectly = false;
    bool printing = false;
    bool colourPrinter = false;
    double labelScale = 1.0;
    double printScale = 1.0;
    bool chartView = false;
    int refreshed = 0;
    // The frame, the field of view (horizontal, vertical) and the page; none
    // until a test gives them.
    std::optional<LongRect> frame;
    std::optional<std::pair<double, double>> fieldOfView;
    std::optional<Rect16> topViewFrame;
    bool fullRedraw = false;
    bool trackerDragging = false;
    // What the view recorded at its last full drawing; none until a test
    // gives it.
    struct FullDrawing {
        Rect16 frame;
        FixedVector3 centre;
        double scale = 0.0;
    };
    std::optional<FullDrawing> lastFullDrawing;

private:
    TSkyStateLayersInterface* state_;
    TSkyProjection* projection_;
};

class FakeInfoLayer : public TOnscreenInfoLayerInterface {
public:
    void DrawLine(const LPascalString& text) override { lines.emplace_back(text.Text()); }

    std::vector<std::string> lines;
};

// A sky state owning its time flow, a location in space and its frames, the
// layers a test gives it, its magnitude limits and its selection. It keeps no
// ephemeris stamp: asking for one throws 'nilP'. Posted actions are done and
// kept.
class FakeSkyState : public TSkyStateLayersInterface {
public:
    explicit FakeSkyState(double julianDay = 2451545.0) : timeFlow_(std::make_unique<TTimeFlow>())
    {
        timeFlow_->SetJulianDay(julianDay, false);
        location_ = std::make_unique<TSpaceLocation>(this);
        frames_ = std::make_unique<TReferenceFrames>(this);
    }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { platform::ThrowCode(platform::kCodeNilObject); }

    void SetLocation(std::unique_ptr<TViewingLocation> location) { location_ = std::move(location); }

    const std::vector<TSkyLayer*>& GetLayers() const override { return layers; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layersByOrder; }
    TSkyLayer* FindLayerEntry(std::int32_t layerId) const override
    {
        for (TSkyLayer* layer : layers) {
            if (layer->id == layerId) {
                return layer;
            }
        }
        return nullptr;
    }
    bool IsChartView() const override { return chartView; }
    MagnitudeLimits& GetMagnitudeLimits() const override { return magnitudeLimits; }
    bool IsHorizonShown() const override { return horizonShown; }
    std::int32_t GetOrientation() const override { return orientation; }
    // Records the command; an orientation command becomes the orientation.
    void ObeySkyCommand(std::int32_t command) override
    {
        skyCommands.push_back(command);
        if (command >= kCmdOrientLocal && command <= kCmdOrientGalactic) {
            orientation = command;
        }
    }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> object) override { selection = std::move(object); }
    TSkyObjectSelection* GetSelectedObject() const override { return selection.get(); }
    void PostAction(std::unique_ptr<LUndoableAction> action) override
    {
        action->Redo();
        actions.push_back(std::move(action));
    }
    void SetChanged(bool isChanged) override { changed = isChanged; }
    std::uint32_t GetDrawingStamp() const override { return drawingStamp; }

    // Takes the layer into both lists, in the order given.
    void AddLayer(std::unique_ptr<TSkyLayer> layer)
    {
        layers.push_back(layer.get());
        layersByOrder.push_back(layer.get());
        ownedLayers_.push_back(std::move(layer));
    }

    std::vector<TSkyLayer*> layers;
    std::vector<TSkyLayer*> layersByOrder;
    bool chartView = false;
    bool horizonShown = false;
    std::int32_t orientation = kCmdOrientLocal;
    std::vector<std::int32_t> skyCommands;
    mutable MagnitudeLimits magnitudeLimits;
    std::unique_ptr<TSkyObjectSelection> selection;
    std::vector<std::unique_ptr<LUndoableAction>> actions;
    bool changed = false;
    std::uint32_t drawingStamp = 1;

private:
    std::vector<std::unique_ptr<TSkyLayer>> ownedLayers_;
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TViewingLocation> location_;
    std::unique_ptr<TReferenceFrames> frames_;
};

// The given sky states as the open skies, installed for the life of the
// object.
class FakeOpenSkies : public TOpenSkies {
public:
    explicit FakeOpenSkies(std::vector<TSkyStateInterface*> states) : states_(std::move(states)), installed_(this) {}

    std::vector<TSkyStateInterface*> GetSkyStates() const override { return states_; }
    void RefreshAllSkyViews() override { ++viewRefreshes; }

    // How often every sky view was redrawn.
    int viewRefreshes = 0;

private:
    std::vector<TSkyStateInterface*> states_;
    platform::ScopedInstall<TOpenSkies> installed_;
};

// Records the messages of the broadcasters it listens to.
class MessageRecorder : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override { messages.push_back(message); }

    std::vector<std::int32_t> messages;
};
