#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/program/program_registrar.h"
#include "astro/ports/event_sound_player.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "platform/deferred_destruction.h"
#include "platform/installed.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/web/bookmark_fixture.h"
#include "web/bookmark_item.h"

// Records the event sounds the dialogs play.
class OrbilinkDialogSounds : public TEventSoundPlayer {
public:
    void PlayEventSound(std::int16_t eventId) override { heard.push_back(eventId); }
    std::vector<std::int16_t> heard;
};

// The bookmark fixture with the program's classes, a clock that moves on
// every reading (a simulated click waits a few ticks), recorded sounds and
// a script of the user's steps, one per pass of a dialog's loop.
class OrbilinkDialogsFixture : public BookmarkFixture {
protected:
    OrbilinkDialogsFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        platform::SetTickSourceForTesting([this] { return ++ticks_; });
        events_.SetWhenExhausted([] {
            ADD_FAILURE() << "a dialog still open when the script ended";
            if (LWindow* front = alert_fixtures::FrontWindow()) {
                front->ObeyCommand(LCommander::kCmdClose, nullptr);
            }
        });
    }
    ~OrbilinkDialogsFixture() override
    {
        platform::DestroyDeferredObjects();
        platform::SetTickSourceForTesting({});
    }

    // The next pass of the dialog loop runs the step.
    void Then(std::function<void()> step) { events_.Add(true, std::move(step)); }

    // The window in front, which must be of the dialog's class.
    template <typename Dialog>
    static Dialog& Front()
    {
        auto* dialog = dynamic_cast<Dialog*>(alert_fixtures::FrontWindow());
        if (dialog == nullptr) {
            throw std::runtime_error("the front window is not the dialog looked for");
        }
        return *dialog;
    }
    // A click on an enabled control of the window; nothing on a disabled one.
    static void Click(LWindow& window, std::int32_t paneId)
    {
        auto* control = dynamic_cast<LControl*>(window.FindPaneByID(paneId));
        if (control == nullptr) {
            throw std::runtime_error("the window has no such control");
        }
        control->SimulateHotSpotClick(1);
    }
    static std::string TextOf(const LPane& pane)
    {
        LPascalString255 text;
        pane.GetDescriptor(text);
        return std::string(text.Text());
    }
    // A web link of the user's own or of a library, as a list entry builds it.
    static std::unique_ptr<TBookmarkItem> Link(const std::string& title, const std::string& address, bool own = true,
                                               std::uint32_t key = 0x00004000)
    {
        const std::string record = UrlRecord("Sirius", title, address);
        std::unique_ptr<TBookmarkItem> item =
            MakeBookmarkFromRecord(record.data(), static_cast<std::uint32_t>(record.size()), key, own);
        if (item == nullptr) {
            throw std::runtime_error("the record builds no link");
        }
        return item;
    }

    OrbilinkDialogSounds sounds_;
    platform::ScopedInstall<TEventSoundPlayer> installedSounds_ {&sounds_};
    ScriptedEventSource events_;
    std::uint32_t ticks_ = 1000;
};
