#pragma once

// What the hand-tried gallery programs share: the program's and the
// gallery's resource files, the application that builds the gallery's
// window and quits once it is closed, a walk over every pane of a window,
// and the status line that shows what a pane broadcast.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/ports/toolbox_state.h"
#include "framework/application/application.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/application/framework_registrar.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/drawing/text_style.h"
#include "framework/panes/view.h"
#include "framework/windows/window.h"
#include "platform/menu_model.h"
#include "platform/resource_manager.h"

namespace gallery {

inline constexpr std::int32_t kStatusPane = static_cast<std::int32_t>(platform::MakeFourCC("STAT"));

inline std::string TextOf(const LPascalString& text)
{
    return std::string(text.Text());
}

// A pane id or message as its four characters when they are printable,
// else its number.
inline std::string PaneIDText(std::int32_t id)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<char>((static_cast<std::uint32_t>(id) >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) {
            return std::to_string(id);
        }
        text += c;
    }
    return "'" + text + "'";
}

inline void SetPaneText(LWindow& window, std::int32_t paneID, const std::string& text)
{
    if (LPane* pane = window.FindPaneByID(paneID)) {
        pane->SetDescriptor(LPascalString255(text.data(), static_cast<std::int32_t>(text.size())));
    }
}

// On standard output and on the window's status line.
inline void ShowStatus(LWindow& window, const std::string& status)
{
    std::printf("%s\n", status.c_str());
    std::fflush(stdout);
    SetPaneText(window, kStatusPane, "Last message: " + status);
}

// Every pane below the view, depth first, subviews' panes included.
inline void ForEachPaneBelow(LView& view, const std::function<void(LPane&)>& visit)
{
    const LPointerArray& subPanes = view.GetSubPanes();
    for (std::int32_t index = 1; index <= subPanes.Count(); ++index) {
        LPane* pane = nullptr;
        subPanes.GetItem(index, &pane);
        visit(*pane);
        if (auto* subView = dynamic_cast<LView*>(pane)) {
            ForEachPaneBelow(*subView, visit);
        }
    }
}

// A gallery's menu bar: its own "GalleryMenus" when its resources have one,
// else none. The resource file's "OVMenus" is the planetarium's, not a
// gallery's; it would also move every window's content down by its height.
// Made before the application, which then keeps it.
class GalleryMenuBar {
protected:
    GalleryMenuBar() : registry_(std::make_unique<LMenuBarRegistry>(GalleryBar())) {}

private:
    static platform::MenuRef GalleryBar()
    {
        platform::MenuRef bar = platform::LoadMenuTree("GalleryMenus");
        return bar != nullptr ? bar : platform::ProgramMenuBar();
    }

    std::unique_ptr<LMenuBarRegistry> registry_;
};

// A gallery's application: builds the window of its layout in the first
// pass of the run loop (the loop has made the application the target by
// then, so the window can take the target from it) and quits once that
// window is closed.
class GalleryApplication : private GalleryMenuBar, public LApplication, public LPeriodical {
public:
    GalleryApplication(const char* programName, std::int16_t layout) : programName_(programName), layout_(layout)
    {
        StartRepeating();
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        LWindow* window = CreateWindow(layout_, this);
        if (window == nullptr) {
            std::fprintf(stderr, "%s: cannot build layout %d\n", programName_, layout_);
            DoQuit(platform::MakeFourCC("ask "));
            return;
        }
        window_ = window;
        WindowMade(*window);
        window->Show();
        window->Select();
    }

    bool AllowSubCommanderRemoval(LCommander* sub) override
    {
        if (window_ != nullptr && sub == static_cast<LCommander*>(window_)) {
            WindowClosing();
            window_ = nullptr;
            closed_ = true;
        }
        return LApplication::AllowSubCommanderRemoval(sub);
    }

    void ProcessNextEvent() override
    {
        LApplication::ProcessNextEvent();
        if (closed_ && GetState() == kStateRunning) {
            DoQuit(platform::MakeFourCC("ask "));
        }
    }

protected:
    // The window is built and not shown yet.
    virtual void WindowMade(LWindow& window) = 0;
    // The window is about to go: let go of everything that hears its panes.
    virtual void WindowClosing() = 0;
    LWindow* GalleryWindow() const { return window_; }

private:
    const char* programName_;
    std::int16_t layout_;
    LWindow* window_ = nullptr;
    bool closed_ = false;
};

inline platform::FileRef OpenGalleryResources(const char* programName, const std::filesystem::path& path)
{
    platform::FileSpec spec;
    spec.path = path;
    spec.name = path.filename().string();
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    if (file <= 0) {
        std::fprintf(stderr, "%s: cannot open the resource file %s\n", programName, path.c_str());
    }
    return file;
}

// Runs a gallery: `gallery [gallery.qtr [program.qtr]]`. The program's
// resource file opens first, so that the gallery's own resources are
// searched before it; the framework's classes are registered, then
// `registerClasses` registers the gallery's and `run` runs its application.
// 1 when a resource file cannot be opened.
inline int RunGallery(const char* programName, int& argc, char** argv, const char* galleryFile,
                      const char* programFile, const std::function<void()>& registerClasses,
                      const std::function<void()>& run)
{
    QApplication qtApplication(argc, argv);
    gToolboxActive = true;
    const platform::FileRef program = OpenGalleryResources(programName, argc > 2 ? argv[2] : programFile);
    const platform::FileRef own = OpenGalleryResources(programName, argc > 1 ? argv[1] : galleryFile);
    if (program <= 0 || own <= 0) {
        for (const platform::FileRef file : {own, program}) {
            if (file > 0) {
                platform::CloseResourceFile(file);
            }
        }
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    registerClasses();
    run();
    platform::CloseResourceFile(own);
    platform::CloseResourceFile(program);
    gToolboxActive = false;
    return 0;
}

} // namespace gallery
