// Windows over the native host, for a person to try under X11:
//   QT_QPA_PLATFORM=xcb window_demo [layouts.qtr]
// Two document windows built from compiled layouts (nested views and
// coloured panes), a floating palette, and a modal window opened from the
// first document. Drag the orange pane of one document onto the other; drop
// a file from the file manager onto either. Runs Qt's own event loop, until
// the last window is closed.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/ports/toolbox_state.h"
#include "framework/core/array.h"
#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/dragdrop/ole_data_object.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_style.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/application_state.h"
#include "platform/drag_drop.h"
#include "platform/input_events.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

// The numbers by which CreateWindow picks a layout; the resource file opened in main must hold
// them.
constexpr std::int16_t kDocumentLayout = 128;
constexpr std::int16_t kPaletteLayout = 129;
constexpr std::int16_t kModalLayout = 130;
constexpr std::int16_t kSecondDocumentLayout = 131;
// Marks the data of a dragged pane. The drag source and the drop target both use it, and a drop
// with another flavour is refused.
constexpr platform::FourCC kPaneFlavour = platform::MakeFourCC("Dpan");
// The codes from here on are pane ids: they decide what a click does and which pane shows a drop
// report, so the layouts must use the same ones.
constexpr platform::FourCC kDragPane = platform::MakeFourCC("drag");
constexpr platform::FourCC kModalButton = platform::MakeFourCC("modl");
constexpr platform::FourCC kInfoPane = platform::MakeFourCC("info");
constexpr platform::FourCC kClickCount = platform::MakeFourCC("stpe");

TRGBColour ColourOf(std::uint32_t rgb)
{
    // Multiplying by 0x101 repeats the byte in both halves of the 16-bit channel, so full stays
    // full: 0xFF8000 becomes 0xFFFF, 0x8080 and 0. The mask removes the higher bytes left by the
    // shift.
    const auto channel = [](std::uint32_t byte) { return static_cast<std::uint16_t>((byte & 0xFF) * 0x101); };
    return TRGBColour {channel(rgb >> 16), channel(rgb >> 8), channel(rgb)};
}

std::string TitleOf(const LWindow& window)
{
    LPascalString255 title;
    window.GetDescriptor(title);
    return std::string(reinterpret_cast<const char*>(title.TextPtr()), title.Length());
}

// A pane painted in one colour with a label; the demo's behaviour hangs on
// its pane id.
class DemoPane : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Dpan");

    explicit DemoPane(LStream& stream) : LPane(stream)
    {
        // The order of reads is the order in the layout: the base class takes its part first, then
        // come the fill colour, the text colour and the label.
        colour_ = stream.ReadInt32();
        textColour_ = stream.ReadInt32();
        // Room for the length byte and the 255 characters that a Pascal string can have at most.
        unsigned char label[256] = {0};
        stream.ReadPString(label);
        label_.assign(reinterpret_cast<const char*>(label + 1), label[0]);
    }

    void SetLabel(const std::string& label)
    {
        label_ = label;
        // The new text appears when DrawSelf next runs, so the pane has to be marked for
        // redrawing.
        Refresh();
    }

protected:
    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.SetForeColor(ColourOf(colour_));
        gDrawContext.PaintRect(frame);
        gDrawContext.SetForeColor(ColourOf(textColour_));
        gDrawContext.FrameRect(frame);
        // The pen position is the start of the text's baseline, so 16 down leaves room for the
        // letters above it.
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 6), static_cast<std::int16_t>(frame.top + 16));
        const LPascalString255 text(label_.data(), static_cast<std::int32_t>(label_.size()));
        gDrawContext.DrawString(text.RawString());
    }

    void ClickSelf(const MouseDownRecord& record) override;

private:
    std::uint32_t colour_ = 0;
    std::uint32_t textColour_ = 0;
    std::string label_;
    std::int32_t clicks_ = 0;
};

DemoPane* FindDemoPane(LWindow& window, platform::FourCC id)
{
    // The cast gives null for a pane of another class and passes on a null, so callers must test
    // the result.
    return dynamic_cast<DemoPane*>(window.FindPaneByID(static_cast<std::int32_t>(id)));
}

void DemoPane::ClickSelf(const MouseDownRecord& record)
{
    LWindow* window = GetContainingWindow();
    const auto id = static_cast<platform::FourCC>(GetPaneID());
    std::printf("click: pane '%s' of \"%s\" at (%d, %d)\n", label_.c_str(),
                window != nullptr ? TitleOf(*window).c_str() : "", record.localPoint.h, record.localPoint.v);
    // Output to a pipe or file is buffered, so it is flushed to show the line while the demo is
    // still running.
    std::fflush(stdout);
    if (id == kModalButton) {
        CreateWindow(kModalLayout, gApplication);
    } else if (id == kClickCount) {
        SetLabel("Clicks: " + std::to_string(++clicks_));
    } else if (id == kDragPane && window != nullptr) {
        // The quoted window title is more than text for display: the drop target searches for it
        // to recognise a drag from its own window.
        const std::string payload = "the orange pane of \"" + TitleOf(*window) + "\"";
        LOleDataObject data;
        data.SetFlavorData(kPaneFlavour, payload.data(), static_cast<std::int32_t>(payload.size()));
        std::printf("drag: started from \"%s\"\n", TitleOf(*window).c_str());
        std::fflush(stdout);
        // The data object is a local, so the pointer handed to the drag is good only until this
        // call returns.
        platform::RunCopyDrag(&data);
    }
}

// A document window's drop target: takes a pane dragged from another
// document window, or a file from the desktop, and shows what it got.
class DocumentDropTarget final : public platform::DropHandler {
public:
    explicit DocumentDropTarget(LWindow& window) : window_(window)
    {
        // The window is given this object's address, so the destructor must revoke it, and copying
        // is ruled out below because a copy would revoke a registration it never made.
        platform::RegisterDropHandler(window_.GetNativeWindow(), this);
    }
    ~DocumentDropTarget() override { platform::RevokeDropHandler(window_.GetNativeWindow(), this); }
    DocumentDropTarget(const DocumentDropTarget&) = delete;
    DocumentDropTarget& operator=(const DocumentDropTarget&) = delete;

    void HandleDragEnter(const platform::DragOffer& offer, std::uint16_t, platform::ToolboxPoint,
                         platform::DropEffect& effect) override
    {
        accepting_ = Acceptable(offer);
        effect = accepting_ ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
    }

    void HandleDragOver(std::uint16_t, platform::ToolboxPoint, platform::DropEffect& effect) override
    {
        // No offer is passed while the drag moves, so the answer worked out on entering is
        // repeated.
        effect = accepting_ ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
    }

    void HandleDragLeave() override { accepting_ = false; }

    void HandleDrop(const platform::DragOffer& offer, std::uint16_t, platform::ToolboxPoint point,
                    platform::DropEffect& effect) override
    {
        // Refusal is the starting answer, so the early return below needs no further step.
        effect = platform::DropEffect::kNone;
        accepting_ = false;
        std::string report;
        if (offer.firstLocalFile) {
            report = "File: " + offer.firstLocalFile->string();
        } else if (Acceptable(offer)) {
            const auto* data = static_cast<const LOleDataObject*>(offer.liveDragObject);
            char bytes[200] = {0};
            // Goes in as the room in the buffer, 199 bytes, and is then used as the number of
            // bytes received.
            std::int32_t length = sizeof(bytes) - 1;
            if (data->GetFlavorData(kPaneFlavour, bytes, length) == 0) {
                report = "Dropped " + std::string(bytes, static_cast<std::size_t>(length));
            }
        }
        if (report.empty()) {
            return;
        }
        effect = platform::DropEffect::kCopy;
        std::printf("drop on \"%s\" at (%d, %d): %s\n", TitleOf(window_).c_str(), point.h, point.v, report.c_str());
        std::fflush(stdout);
        // A window without an info pane still accepts the drop; it just shows no report.
        if (DemoPane* info = FindDemoPane(window_, kInfoPane)) {
            info->SetLabel(report);
        }
    }

private:
    // A pane from another window (a drag from this very window is refused),
    // or a local file.
    bool Acceptable(const platform::DragOffer& offer) const
    {
        if (offer.firstLocalFile) {
            return true;
        }
        const auto* data = static_cast<const LOleDataObject*>(offer.liveDragObject);
        // The null test must come first, as a drag may bring no live object to ask.
        if (data == nullptr || !data->QueryGetData() || data->GetFlavor() != kPaneFlavour) {
            return false;
        }
        char bytes[200] = {0};
        std::int32_t length = sizeof(bytes) - 1;
        // Refuses a payload that names this window. For a pane dragged from "One", the text ends
        // in "One" with its quotes: window One finds its title and declines, window Two does not
        // and accepts. The documents therefore need different titles.
        return data->GetFlavorData(kPaneFlavour, bytes, length) == 0
                && std::string(bytes, static_cast<std::size_t>(length)).find("\"" + TitleOf(window_) + "\"")
                        == std::string::npos;
    }

    LWindow& window_;
    bool accepting_ = false;
};

// A document window: a window with its drop target.
class DemoDocument final : public LWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Ddoc");

    explicit DemoDocument(LStream& stream) : LWindow(stream), target_(*this) {}

private:
    // As a member it is built after the LWindow base and destroyed before it, so the native window
    // exists both when the target registers and when it revokes.
    DocumentDropTarget target_;
};

// The demo's root commander: every window is its subcommander, and the
// demo ends when the last of them goes.
class DemoApplication final : public LCommander {
public:
    DemoApplication() : LCommander(nullptr) {}

    void RemoveSubCommander(LCommander* sub) override
    {
        // The base class removes the window first; counting before that would still include it,
        // and the last close would go unnoticed.
        LCommander::RemoveSubCommander(sub);
        if (GetSubCommanders().Count() == 0) {
            std::printf("last window closed: quitting\n");
            std::fflush(stdout);
            // Ends the exec() call in main, which then cleans up. If windows are deleted after
            // exec() has returned, the call has no effect.
            QCoreApplication::quit();
        }
    }
};

// Prints each change of the application's state and resumes or suspends the
// windows.
class DemoStateListener final : public platform::ApplicationStateListener {
public:
    void ApplicationStateChanged(bool active) override
    {
        std::printf("application %s\n", active ? "active: resume" : "inactive: suspend");
        std::fflush(stdout);
        if (active) {
            ResumeWindows();
        } else {
            SuspendWindows();
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    gToolboxActive = true;
    // Qt needs its application object before the first widget is made.
    platform::EnsureWidgetApplication();
    const std::filesystem::path layouts = argc > 1 ? argv[1] : WINDOW_DEMO_LAYOUTS_FILE;
    platform::FileSpec spec;
    spec.path = layouts;
    spec.name = layouts.filename().string();
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    // Zero and negative references both mean failure, and the demo ends here before any window
    // exists.
    if (file <= 0) {
        std::fprintf(stderr, "cannot open the layouts %s\n", layouts.c_str());
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    // Layouts name their classes by code, so the creators have to be registered before the first
    // CreateWindow call.
    RegisterClassCreator(LWindow::kClassID, CreateFromStream<LWindow>);
    RegisterClassCreator(LView::kClassID, CreateFromStream<LView>);
    RegisterClassCreator(LPane::kClassID, CreateFromStream<LPane>);
    RegisterClassCreator(DemoPane::kClassID, CreateFromStream<DemoPane>);
    RegisterClassCreator(DemoDocument::kClassID, CreateFromStream<DemoDocument>);

    DemoStateListener stateListener;
    // Declared after the listener and so destroyed before it, which ends the installation while
    // the listener still exists.
    const platform::ScopedInstall<platform::ApplicationStateListener> listening(&stateListener);

    DemoApplication application;
    // Set before the windows are made, as they become its subcommanders; a click on the modal
    // button reads it later too.
    gApplication = &application;
    CreateWindow(kSecondDocumentLayout, gApplication);
    CreateWindow(kDocumentLayout, gApplication);
    CreateWindow(kPaletteLayout, gApplication);

    const int result = QApplication::exec();
    const LArray& windows = LWindow::GetWindowList();
    // The list is a live reference that shrinks as windows are deleted, so the count is read
    // afresh each time. Items are numbered from 1, which makes Count() the last one.
    while (windows.Count() > 0) {
        LWindow* window = nullptr;
        windows.GetItem(windows.Count(), &window);
        delete window;
    }
    // Cleared once the windows are gone and before the local application object is destroyed at
    // the end of main.
    gApplication = nullptr;
    platform::CloseResourceFile(file);
    return result;
}
