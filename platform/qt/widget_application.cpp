#include "platform/widget_application.h"

#include "platform/program_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointingDevice>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// The application is destroyed at exit, after everything made later. Qt's
// list of input devices must outlive it (the application deletes its
// devices), so the list is made here, before the application counts as made.
QApplication* MakeApplication(int& argc, char** argv)
{
    auto* application = new QApplication(argc, argv);
    static_cast<void>(QPointingDevice::primaryPointingDevice());
    return application;
}

// The application made here, for ShutDownWidgetApplication.
std::unique_ptr<QApplication>* gOwnedApplication = nullptr;

// Whether the application that exists was made from the program's command
// line, for ShutDownProgramApplication.
bool gProgramMadeApplication = false;

// The program's command line as Qt sees it. Qt keeps references to the count
// and the array and removes its own options from them, so both live here,
// beyond the caller's, while the application exists.
struct ProgramCommandLine {
    std::vector<std::string> texts;
    std::vector<char*> pointers;
    int count = 0;

    void Take(int argc, char** argv)
    {
        const int taken = std::clamp(argc, 0, kProgramArgumentLimit + 1);
        texts.assign(argv, argv + taken);
        if (texts.empty()) {
            texts.emplace_back("orvanta");
        }
        pointers.clear();
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        count = static_cast<int>(texts.size());
    }

    // The arguments after the program name that remain in the array.
    std::vector<std::string> Remaining() const
    {
        std::vector<std::string> remaining;
        for (int index = 1; index < count && pointers[static_cast<std::size_t>(index)] != nullptr; ++index) {
            remaining.emplace_back(pointers[static_cast<std::size_t>(index)]);
        }
        return remaining;
    }
};

ProgramCommandLine& CommandLine()
{
    static ProgramCommandLine line;
    return line;
}

// Makes the application, or makes it again after a shut-down. The first one
// is held by a static made with it, so that at exit it goes before the Qt
// statics that the application's constructor made.
void MakeOwnedApplication(int& argc, char** argv)
{
    if (gOwnedApplication != nullptr) {
        gOwnedApplication->reset(MakeApplication(argc, argv));
        return;
    }
    static std::unique_ptr<QApplication> application(MakeApplication(argc, argv));
    gOwnedApplication = &application;
}

} // namespace

void EnsureWidgetApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            std::fputs("Orvanta: the Qt application was made without widget support; windows cannot be shown\n", stderr);
            std::abort();
        }
        return;
    }
    static int argc = 1;
    static char name[] = "orvanta";
    static char* argv[] = {name, nullptr};
    MakeOwnedApplication(argc, argv);
}

void ShutDownWidgetApplication()
{
    if (gOwnedApplication != nullptr && *gOwnedApplication != nullptr) {
        FlushDeferredReleases();
        gOwnedApplication->reset();
    }
    gProgramMadeApplication = false;
}

std::optional<std::string> DefaultDisplayPlatform(const char* chosenPlatform, const char* display)
{
    const bool chosen = chosenPlatform != nullptr && chosenPlatform[0] != '\0';
    const bool hasDisplay = display != nullptr && display[0] != '\0';
    if (chosen || !hasDisplay) {
        return std::nullopt;
    }
    return std::string("xcb");
}

std::vector<std::string> MakeProgramApplication(int argc, char** argv)
{
    ProgramCommandLine& line = CommandLine();
    if (QCoreApplication::instance() != nullptr) {
        EnsureWidgetApplication();
        line.Take(argc, argv);
        return line.Remaining();
    }
    if (const std::optional<std::string> platform =
                DefaultDisplayPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"))) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
    line.Take(argc, argv);
    MakeOwnedApplication(line.count, line.pointers.data());
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanta"));
    gProgramMadeApplication = true;
    return line.Remaining();
}

void ShutDownProgramApplication()
{
    if (gProgramMadeApplication) {
        ShutDownWidgetApplication();
    }
}

void UseOffscreenDisplayUnlessChosen()
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

void FlushDeferredReleases()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace platform
