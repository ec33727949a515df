#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "objectui/info_window.h"
#include "objectui/info_window_list.h"
#include "objectui/object_ui_registrar.h"
#include "objectui/object_ui_services.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "skyview/sky_view.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_test_selection.h"

// An object of the tests' own with an information window: a fixed
// direction (frame code 4) and a name; two are the same object when their
// numbers are. Its window is the test layout's plain information window.
class InfoTestSelection : public TestSelection<InfoTestSelection> {
public:
    // The layout of a plain information window, 431 x 273.
    static constexpr std::int16_t kLayout = 29001;

    InfoTestSelection(std::int32_t number, const FixedVector3& direction, std::string name)
        : number_(number), direction_(direction), name_(std::move(name))
    {
    }

    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = direction_;
    }
    void GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/) override
    {
        if (onName) {
            onName();
        }
        out.Assign(name_.data(), static_cast<std::int32_t>(name_.size()));
    }
    bool IsSame(const TSkyObjectSelection& other) const override
    {
        const auto* test = dynamic_cast<const InfoTestSelection*>(&other);
        return test != nullptr && test->number_ == number_;
    }
    void OpenInfoWindow(TSkyViewLayersInterface* view) override { OpenInfoWindowOfLayout(kLayout, view); }

    // Runs while the window asks for the name (as it builds).
    std::function<void()> onName;

private:
    std::int32_t number_;
    FixedVector3 direction_;
    std::string name_;
};

// Plays an event sound only while the sound-set flag of the installed
// preferences is set, as the program's player does, and records it.
class InfoTestSoundPlayer : public TEventSoundPlayer {
public:
    void PlayEventSound(std::int16_t eventId) override
    {
        if (LoadedPreferenceRecords().preferences.soundSetLoaded != 0) {
            heard.push_back(eventId);
        }
    }
    std::vector<std::int16_t> heard;
};

// A real sky state of the built data shown in a source sky view, with the
// object-information services installed as the program installs them, the
// class registered, a resource file holding the test layout, preferences
// with sounds on, and a shell that records the Window menu.
class InfoWindowFixture : public SkyViewFixture {
protected:
    // The small sky view of a window, as the position section places it.
    static constexpr std::int16_t kViewportLeft = 245;
    static constexpr std::int16_t kViewportTop = 25;
    static constexpr std::int16_t kViewportWidth = 167;
    static constexpr std::int16_t kViewportHeight = 144;

    InfoWindowFixture()
    {
        RegisterObjectUIClasses();
        records_.preferences.soundSetLoaded = 1;
        OpenLayoutFile();
        sourceView_ = &MakeShownView();
    }
    ~InfoWindowFixture() override
    {
        services_.reset();
        if (layoutFile_ > 0) {
            platform::CloseResourceFile(layoutFile_);
        }
    }

    // The direction at the centre of the source view, and the one behind it.
    FixedVector3 SourceGaze() const
    {
        FixedVector3 gaze;
        sourceView_->GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }
    FixedVector3 BehindSourceGaze() const
    {
        const FixedVector3 gaze = SourceGaze();
        return {-gaze.x, -gaze.y, -gaze.z};
    }

    // Opens the object's window through its selection, as Get Info does.
    TInfoWindow* Open(InfoTestSelection& object)
    {
        object.OpenInfoWindow(sourceView_);
        return info_window_list::FindShowing(object);
    }

    // Gives the window a small sky view on its own state, as the position
    // section does.
    static TSkyView& AddViewport(TInfoWindow& window, std::int16_t width = kViewportWidth,
                                 std::int16_t height = kViewportHeight)
    {
        const SPaneInfo info = window_test::PaneFrame(window, kViewportLeft, kViewportTop, width, height);
        auto* view = new TSkyView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, window.GetSkyState(),
                                  -std::numbers::pi, 0.0, -1.0, true);
        view->FinishCreate();
        window.SetViewport(view);
        return *view;
    }

    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    InfoTestSoundPlayer sounds_;
    platform::ScopedInstall<TEventSoundPlayer> installedSounds_ {&sounds_};
    WindowMenuRecordingShell shell_;
    std::unique_ptr<TObjectUIServices> services_ = std::make_unique<TObjectUIServices>();
    TSkyView* sourceView_ = nullptr;

private:
    // 'WINd' and 'PPob' kLayout: a closable titled window of class 'GetI',
    // without a menu bar.
    void OpenLayoutFile()
    {
        using window_test::Bytes;
        platform::ResourceEntry frame;
        frame.type = platform::MakeFourCC("WINd");
        frame.id = InfoTestSelection::kLayout;
        frame.data = window_test::TemplateBytes({InfoTestSelection::kLayout, {55, 90, 328, 521}, 4, 0, "Get Info", 0});

        Bytes layout;
        window_test::Put16(layout, 1);
        window_test::Put32(layout, static_cast<std::int32_t>(platform::MakeFourCC("objd")));
        window_test::Put32(layout, 28);
        window_test::Put32(layout, static_cast<std::int32_t>(TInfoWindow::kClassID));
        window_test::Put16(layout, InfoTestSelection::kLayout);
        window_test::Put16(layout, 2);
        window_test::Put32(layout, static_cast<std::int32_t>(LWindow::kAttrCloseBox | LWindow::kAttrEnabled
                                                             | LWindow::kAttrTargetable));
        for (const std::int16_t limit : {0, 0, -1, -1, -1, -1}) {
            window_test::Put16(layout, limit);
        }
        window_test::Put32(layout, 1);
        window_test::Put32(layout, static_cast<std::int32_t>(platform::MakeFourCC("end.")));
        platform::ResourceEntry root;
        root.type = platform::MakeFourCC("PPob");
        root.id = InfoTestSelection::kLayout;
        root.data = layout;

        const std::filesystem::path path = folder_.Path() / "InfoLayouts.qtr";
        ASSERT_EQ(platform::WriteResourceFile(path, {frame, root}), platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        spec.name = path.filename().string();
        layoutFile_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(layoutFile_, 0);
    }

    ScratchFolder folder_;
    platform::FileRef layoutFile_ = 0;
};
