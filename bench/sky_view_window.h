#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_pinning.h"
#include "bench/sky_view_scene.h"
#include "framework/panes/pane.h"
#include "framework/panes/view.h"
#include "framework/windows/window.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/toolbox_geometry.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/screen_metrics.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

// A screen area that holds the scene windows whole, for the offscreen
// display, whose screen is smaller.
inline constexpr platform::DeviceRect kSceneScreenArea {0, 0, 1920, 1200};

// Runs a sky-view benchmark, pinned to one CPU when asked (said on standard
// output), with the scene screen area, the sky-data program, the graphics services
// and the folder's "OVData.qtr" in the resource chain.
inline int RunSceneBench(const std::filesystem::path& folder, const std::function<int()>& run)
{
    PinWhenMeasuring();
    platform::SetAvailableScreenAreaForTesting(kSceneScreenArea);
    const BenchSkyDataProgram program;
    const ScopedGraphicsServices graphics;
    return RunWithFolderResources(folder, folder, run);
}

// A document window whose client area is one sky view (a TSkyView or a
// subclass) of the given size, made by the caller or looking as a scene
// says. The window's template is written into
// a resource file of its own in the temporary folder, open in the resource
// chain for the life of the object; the window (and with it the view) goes
// with the object.
template <typename View>
class SkyViewSceneWindowOf {
public:
    static constexpr std::int16_t kTemplateId = 3290;
    // Where the window's client area starts on the screen.
    static constexpr std::int16_t kScreenLeft = 0;
    static constexpr std::int16_t kScreenTop = 40;

    // Makes the view with the pane and view records of the window's
    // content.
    using ViewMaker = std::function<View*(const SPaneInfo& pane, const SViewInfo& view)>;

    SkyViewSceneWindowOf(std::int16_t width, std::int16_t height, const std::string& title, const ViewMaker& make)
    {
        OpenTemplateFile(width, height, title);
        SWindowInfo info;
        info.templateID = kTemplateId;
        info.attributes = LWindow::kAttrEnabled | LWindow::kAttrTargetable | LWindow::kAttrCloseBox |
                          LWindow::kAttrSizeBox | LWindow::kAttrGetSelectClick;
        info.userCon = 1;   // no menu bar
        window_ = new LWindow(info);
        SPaneInfo pane;
        pane.width = width;
        pane.height = height;
        pane.bindings = SBindings {true, true, true, true};
        pane.superView = window_;
        view_ = make(pane, SViewInfo {width, height, 0, 0, 1, 1, 0});
        view_->FinishCreate();
    }

    // A sky view looking as the scene says.
    SkyViewSceneWindowOf(TSkyState& state, const SkyViewScene& scene, std::int16_t width, std::int16_t height,
                         const std::string& title, bool tracksActivity = false)
        : SkyViewSceneWindowOf(width, height, title, [&](const SPaneInfo& pane, const SViewInfo& view) {
              return new View(pane, view, state, scene.gazeAltitude * kRadiansPerDegree,
                              SceneProjectionAzimuth(scene), width / (scene.horizontalField * kRadiansPerDegree),
                              tracksActivity);
          })
    {
    }
    SkyViewSceneWindowOf(const SkyViewSceneWindowOf&) = delete;
    SkyViewSceneWindowOf& operator=(const SkyViewSceneWindowOf&) = delete;
    ~SkyViewSceneWindowOf()
    {
        delete window_;
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    bool IsOpen() const { return file_ > 0; }
    // Until the window is closed.
    bool IsShown() const { return window_ != nullptr; }
    LWindow& Window() const { return *window_; }
    View& SkyView() const { return *view_; }

    // Shows the window and draws it through the paint cycle.
    void ShowAndDraw()
    {
        window_->Show();
        window_->UpdatePort();
    }

    // Marks the sky for a full drawing and draws it through the paint cycle.
    void Redraw()
    {
        view_->InvalidateSky();
        window_->UpdatePort();
    }

    // Draws the sky fast straight into the window, outside the paint cycle,
    // as each step of an animated move does.
    void DrawFast() { view_->DrawThroughImage(kDrawFast); }

private:
    static void Put16(std::vector<std::uint8_t>& bytes, std::int32_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    // The 'WINd' record: bounds, definition 0 (a document), hidden, a close
    // box, no reference value, the title, no positioning.
    static std::vector<std::uint8_t> TemplateBytes(std::int16_t width, std::int16_t height, const std::string& title)
    {
        std::vector<std::uint8_t> bytes;
        Put16(bytes, kScreenTop);
        Put16(bytes, kScreenLeft);
        Put16(bytes, kScreenTop + height);
        Put16(bytes, kScreenLeft + width);
        Put16(bytes, 0);
        Put16(bytes, 0);
        Put16(bytes, 1);
        Put16(bytes, 0);
        Put16(bytes, 0);
        const std::string shortTitle = title.substr(0, 255);
        bytes.push_back(static_cast<std::uint8_t>(shortTitle.size()));
        bytes.insert(bytes.end(), shortTitle.begin(), shortTitle.end());
        if (shortTitle.size() % 2 == 0) {
            bytes.push_back(0);
        }
        Put16(bytes, 0);
        return bytes;
    }

    void OpenTemplateFile(std::int16_t width, std::int16_t height, const std::string& title)
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("orvanta-sky-view-" + std::to_string(random()) + ".qtr");
        platform::ResourceEntry entry;
        entry.type = platform::MakeFourCC("WINd");
        entry.id = kTemplateId;
        entry.data = TemplateBytes(width, height, title);
        if (platform::WriteResourceFile(path_, {entry}) != platform::kNoError) {
            return;
        }
        platform::FileSpec spec;
        spec.path = path_;
        spec.name = path_.filename().string();
        file_ = platform::OpenResourceFile(spec, 1);
    }

    std::filesystem::path path_;
    platform::FileRef file_ = 0;
    LWindow* window_ = nullptr;
    View* view_ = nullptr;
};

using SkyViewSceneWindow = SkyViewSceneWindowOf<TSkyView>;

// Reads the sky of the folder, says the processor's model, and runs the
// timing with a window of that size whose sky view looks as the winter
// evening scene south from Munich says; 2 when the folder holds no planet
// data or the window's template cannot be written.
inline int RunInWinterSouthWindow(const std::filesystem::path& folder, std::int16_t width, std::int16_t height,
                                  const std::string& title, const std::function<int(SkyViewSceneWindow&)>& run)
{
    const SkyViewSceneProgram sky(folder);
    if (!sky.IsRead()) {
        std::fprintf(stderr, "no planet data in %s\n", folder.c_str());
        return 2;
    }
    std::printf("CPU: %s\n", ProcessorModel().c_str());
    auto state = std::make_unique<TSkyState>(nullptr);
    const SkyViewScene scene = WinterSouthScene();
    PutSceneIntoSky(*state, scene);
    SkyViewSceneWindow skyWindow(*state, scene, width, height, title);
    if (!skyWindow.IsOpen()) {
        std::fprintf(stderr, "cannot write the window's template\n");
        return 2;
    }
    return run(skyWindow);
}
