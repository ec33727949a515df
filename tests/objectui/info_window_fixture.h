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
#include "framework/core/class_registry.h"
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
    // The layouts of a plain information window and of one that selects its
    // object and makes a viewport as it is filled, both 431 x 273.
    static constexpr std::int16_t kLayout = 29001;
    static constexpr std::int16_t kViewportLayout = 29002;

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
    void OpenInfoWindow(TSkyViewLayersInterface* view) override
    {
        OpenInfoWindowOfLayout(withViewport ? kViewportLayout : kLayout, view);
    }

    // Runs while the window asks for the name (as it builds).
    std::function<void()> onName;
    // Whether the object's window is the one with a viewport.
    bool withViewport = false;

private:
    std::int32_t number_;
    FixedVector3 direction_;
    std::string name_;
};

// The small sky view of a window, as the position section places it.
inline constexpr std::int16_t kInfoTestViewportLeft = 245;
inline constexpr std::int16_t kInfoTestViewportTop = 25;
inline constexpr std::int16_t kInfoTestViewportWidth = 167;
inline constexpr std::int16_t kInfoTestViewportHeight = 144;

// Gives the window a small sky view on its own state, as the position
// section does.
inline TSkyView& AddInfoTestViewport(TInfoWindow& window, std::int16_t width = kInfoTestViewportWidth,
                                     std::int16_t height = kInfoTestViewportHeight)
{
    const SPaneInfo info = window_test::PaneFrame(window, kInfoTestViewportLeft, kInfoTestViewportTop, width, height);
    auto* view = new TSkyView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, window.GetSkyState(),
                              -std::numbers::pi, 0.0, -1.0, true);
    view->FinishCreate();
    window.SetViewport(view);
    return *view;
}

// A kind of the tests' own: it selects its object and makes its viewport
// as it is filled, as the kinds with a position section do.
class InfoTestViewportWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ITsV");

    explicit InfoTestViewportWindow(LStream& stream) : TInfoWindow(stream) {}

    bool SelectsItsObject() const override { return true; }
    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override
    {
        TInfoWindow::BuildContents(selection, select, sourceView);
        AddInfoTestViewport(*this);
    }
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
    InfoWindowFixture()
    {
        RegisterObjectUIClasses();
        RegisterClassCreator(InfoTestViewportWindow::kClassID, CreateFromStream<InfoTestViewportWindow>);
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

    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    InfoTestSoundPlayer sounds_;
    platform::ScopedInstall<TEventSoundPlayer> installedSounds_ {&sounds_};
    WindowMenuRecordingShell shell_;
    std::unique_ptr<TObjectUIServices> services_ = std::make_unique<TObjectUIServices>();
    TSkyView* sourceView_ = nullptr;

private:
    // A 'PPob' whose one object is a window of the class: closable, titled,
    // without a menu bar, on the 'WINd' template of the same id.
    static platform::ResourceEntry InfoTestLayout(std::int16_t id, platform::FourCC classId)
    {
        window_test::Bytes layout;
        window_test::Put16(layout, 1);
        window_test::Put32(layout, static_cast<std::int32_t>(platform::MakeFourCC("objd")));
        window_test::Put32(layout, 28);
        window_test::Put32(layout, static_cast<std::int32_t>(classId));
        window_test::Put16(layout, id);
        window_test::Put16(layout, 2);
        window_test::Put32(layout, static_cast<std::int32_t>(LWindow::kAttrCloseBox | LWindow::kAttrEnabled
                                                             | LWindow::kAttrTargetable));
        for (const std::int16_t limit : {0, 0, -1, -1, -1, -1}) {
            window_test::Put16(layout, limit);
        }
        window_test::Put32(layout, 1);
        window_test::Put32(layout, static_cast<std::int32_t>(platform::MakeFourCC("end.")));
        platform::ResourceEntry entry;
        entry.type = platform::MakeFourCC("PPob");
        entry.id = id;
        entry.data = std::move(layout);
        return entry;
    }

    static platform::ResourceEntry InfoTestFrame(std::int16_t id)
    {
        platform::ResourceEntry entry;
        entry.type = platform::MakeFourCC("WINd");
        entry.id = id;
        entry.data = window_test::TemplateBytes({id, {55, 90, 328, 521}, 4, 0, "Get Info", 0});
        return entry;
    }

    void OpenLayoutFile()
    {
        const std::vector<platform::ResourceEntry> entries {
            InfoTestFrame(InfoTestSelection::kLayout),
            InfoTestLayout(InfoTestSelection::kLayout, TInfoWindow::kClassID),
            InfoTestFrame(InfoTestSelection::kViewportLayout),
            InfoTestLayout(InfoTestSelection::kViewportLayout, InfoTestViewportWindow::kClassID),
        };
        const std::filesystem::path path = folder_.Path() / "InfoLayouts.qtr";
        ASSERT_EQ(platform::WriteResourceFile(path, entries), platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        spec.name = path.filename().string();
        layoutFile_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(layoutFile_, 0);
    }

    ScratchFolder folder_;
    platform::FileRef layoutFile_ = 0;
};
