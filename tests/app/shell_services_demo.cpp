// The application shell's services as a new user meets them: the
// preferences file in the user's configuration folder, loaded (the defaults
// on the first run), changed and saved; three event sounds of the shipped
// "Standard" set; and the busy cursor over a small window during a
// two-second operation that keeps the thread busy. Built with the tests, not
// installed; the X11 check runs it.

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/busy_cursor.h"
#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/shell_services.h"
#include "astro/event_sound_ids.h"
#include "bench/bench_resource_file.h"
#include "graphics/sound_channels.h"
#include "platform/code_exception.h"
#include "platform/host_guard.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"

namespace {

constexpr double kDemoZoomStep = 0.25;
constexpr double kDemoStandardFieldOfView = 1.0;
constexpr std::int16_t kDemoSoundChannels = 4;
constexpr std::int16_t kDemoSounds[] = {kSoundProgramStarted, kSoundConfirm, kSoundCancel};
constexpr auto kBusyOperation = std::chrono::seconds(2);
constexpr auto kBusyCheckInterval = std::chrono::milliseconds(10);
constexpr auto kPointerWait = std::chrono::seconds(15);
constexpr auto kArrowShown = std::chrono::seconds(2);

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string PreferenceText(const TPreferenceStore& store)
{
    char text[120];
    std::snprintf(text, sizeof text, "zoom step %g, standard field of view %g", store.Records().preferences.zoomStep,
                  store.Records().savedState.standardFieldOfView);
    return text;
}

// Loads the preferences (the defaults when the file holds none), changes two
// and saves the file.
bool ChangePreferences(TPreferenceStore& store)
{
    TItemFile* file = store.File();
    if (file == nullptr) {
        Say("preferences file: none");
        return false;
    }
    Say("preferences file: " + file->Specifier().path.string());
    store.LoadPreferences();
    Say("loaded: " + PreferenceText(store));
    store.Preferences().zoomStep = kDemoZoomStep;
    store.SavedState().standardFieldOfView = kDemoStandardFieldOfView;
    store.PreferencesChanged();
    store.SavePreferences();
    try {
        file->Save();
    } catch (const platform::CodeException& error) {
        Say("preferences not saved: error " + platform::CodeText(error.Code()));
        return false;
    }
    Say("saved: " + PreferenceText(store));
    return true;
}

// Plays the sounds from the set, silently when there is no audio device.
bool PlayStandardSounds(const std::filesystem::path& dataFolder)
{
    const BenchResourceFile set(dataFolder / "Sounds" / "Standard.sss");
    if (!set.IsOpen()) {
        Say("sounds: no Standard set in " + (dataFolder / "Sounds").string());
        return false;
    }
    std::uint8_t setLoaded = 1;
    TEventSounds sounds(setLoaded);
    if (sounds.OpenChannels(kDemoSoundChannels) != platform::kNoError) {
        Say("sounds: no channels");
        return false;
    }
    sounds.SetSoundsAvailable(true);
    bool played = true;
    for (const std::int16_t id : kDemoSounds) {
        const platform::ErrorCode result = sounds.PlayEventSound(id);
        Say("sound " + std::to_string(id) + ": " + std::to_string(result));
        played = played && result == platform::kNoError;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sounds.ServiceSoundChannels();
    }
    return played;
}

// Runs Qt's events for at most the time given, until the condition holds.
template <typename Condition>
bool ProcessEventsUntil(std::chrono::milliseconds limit, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The operation: two seconds of work that never processes an event, checking
// the busy cursor as the program's long loops do.
void RunBusyOperation(TBusyCursorInterface& cursor)
{
    const std::uint32_t startTicks = platform::Ticks();
    cursor.Start();
    Say("busy: started");
    const auto end = std::chrono::steady_clock::now() + kBusyOperation;
    bool reported = false;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kBusyCheckInterval);
        cursor.Check();
        if (!reported && IsWaitCursorShown()) {
            Say("busy: wait cursor shown after " + std::to_string(platform::Ticks() - startTicks) + " ticks");
            reported = true;
        }
    }
    cursor.Stop();
    Say(std::string("busy: stopped, wait cursor ") + (IsWaitCursorShown() ? "still shown" : "gone"));
}

// A small window; the busy operation starts once the pointer rests over it.
bool ShowBusyCursorOverWindow(TBusyCursorInterface& cursor)
{
    QWidget window;
    window.setWindowTitle("Shell Services Demo");
    auto* text = new QLabel("Rest the pointer here: the demo then keeps busy for two seconds, and the wait "
                            "cursor shows until it is done.");
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    window.resize(320, 200);
    window.show();
    Say("window shown: move the pointer over it");
    const bool pointerInside = ProcessEventsUntil(kPointerWait, [&window] {
        return window.isVisible() && window.rect().contains(window.mapFromGlobal(QCursor::pos()));
    });
    if (!pointerInside) {
        Say("window: the pointer never came over it");
        return false;
    }
    Say("window: pointer over it, the arrow shows");
    ProcessEventsUntil(kArrowShown, [] { return false; });
    RunBusyOperation(cursor);
    ProcessEventsUntil(kArrowShown, [] { return false; });
    Say("window: closed");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path dataFolder = argc > 1 ? std::filesystem::path(argv[1]) : ORVANTA_BUILT_DATA_FOLDER;
    platform::EnsureWidgetApplication();
    int status = 0;
    {
        const BenchResourceFile resources(dataFolder / "OVData.qtr");
        if (!resources.IsOpen()) {
            std::fprintf(stderr, "shell_services_demo: cannot open %s\n", (dataFolder / "OVData.qtr").c_str());
            return 1;
        }
        TShellServices services;
        if (!ChangePreferences(services.Preferences())) {
            status = 1;
        }
        if (!PlayStandardSounds(dataFolder)) {
            status = 1;
        }
        if (!ShowBusyCursorOverWindow(*BusyCursor())) {
            status = 1;
        }
    }
    platform::ShutDownWidgetApplication();
    return status;
}
