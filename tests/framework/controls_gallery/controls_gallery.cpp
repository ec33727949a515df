// The controls gallery: a program built only with the tests, for a person to
// try every framework control under X11 (QT_QPA_PLATFORM=xcb):
//   controls_gallery [gallery.qtr [program.qtr]]
// A modeless dialog holds a popup with separators, check boxes and radio
// buttons in group boxes, an integer and a free edit field in a tab group,
// an auto scroller over a tall view, a scroller over a picture, a picture,
// and graphic, toggle and text buttons. Its status line shows the last
// message each control broadcast, and its push buttons open the caution and
// note alerts and a modal dialog. Return presses Apply (the default button)
// and Escape presses Reset (the cancel button); closing the window quits.
// Every message is printed on standard output as well.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/services/toolbox_state.h"
#include "framework/alerts.h"
#include "framework/application.h"
#include "framework/class_registry.h"
#include "framework/control.h"
#include "framework/dialog_handler.h"
#include "framework/draw_context.h"
#include "framework/drawing_globals.h"
#include "framework/framework_registrar.h"
#include "framework/pascal_string.h"
#include "framework/periodical.h"
#include "framework/popup_menu.h"
#include "framework/static_text.h"
#include "framework/stream.h"
#include "framework/text_style.h"
#include "framework/view.h"
#include "framework/window.h"
#include "platform/resource_manager.h"

namespace {

constexpr std::int16_t kGalleryLayout = 500;
constexpr std::int16_t kModalLayout = 501;
constexpr std::int16_t kAlertTexts = 500;
constexpr std::int32_t kStatusPane = static_cast<std::int32_t>(platform::MakeFourCC("STAT"));
constexpr std::int32_t kMsgRadioTurnedOn = 203;
constexpr std::int32_t kMsgCautionAlert = 1201;
constexpr std::int32_t kMsgNoteAlert = 1202;
constexpr std::int32_t kMsgModalDialog = 1203;

std::string TextOf(const LPascalString& text)
{
    return std::string(text.Text());
}

// A pane id as its four characters when they are printable, else its number.
std::string PaneIDText(std::int32_t id)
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

// Numbered bands, alternately light and darker blue, so that a person sees
// how far a scroller moved the view.
class BandPane : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Gbnd");

    explicit BandPane(LStream& stream) : LPane(stream), bandHeight_(stream.ReadSInt16()) {}

protected:
    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        const std::int16_t height = bandHeight_ > 0 ? bandHeight_ : 20;
        int row = 1;
        for (std::int32_t top = frame.top; top < frame.bottom; top += height, ++row) {
            const platform::ToolboxRect band {static_cast<std::int16_t>(top), frame.left,
                                              static_cast<std::int16_t>(top + height), frame.right};
            gDrawContext.SetForeColor(row % 2 == 0 ? TRGBColour {0xC000, 0xD800, 0xFFFF}
                                                   : TRGBColour {0xEC00, 0xF200, 0xFFFF});
            gDrawContext.PaintRect(band);
            gDrawContext.SetForeColor(TRGBColour {0, 0, 0x6000});
            gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 8), static_cast<std::int16_t>(top + height - 5));
            const std::string label = "Row " + std::to_string(row);
            const LPascalString255 text(label.data(), static_cast<std::int32_t>(label.size()));
            gDrawContext.DrawString(text.RawString());
        }
    }

private:
    std::int16_t bandHeight_;
};

class Gallery;

// Hears one control and shows what it sent on its window's status line.
class ControlReporter : public LListener {
public:
    ControlReporter(Gallery& gallery, LControl& control, LWindow& window)
        : gallery_(gallery), control_(control), window_(window)
    {
        control.AddListener(this);
    }

    void ListenToMessage(std::int32_t message, void* param) override;

private:
    Gallery& gallery_;
    LControl& control_;
    LWindow& window_;
};

// One reporter for every control of a window, its subviews' included.
class WindowReporters {
public:
    WindowReporters(Gallery& gallery, LWindow& window) { Attach(gallery, window, window); }

private:
    void Attach(Gallery& gallery, LWindow& window, LView& view)
    {
        const LPointerArray& subPanes = view.GetSubPanes();
        for (std::int32_t index = 1; index <= subPanes.Count(); ++index) {
            LPane* pane = nullptr;
            subPanes.GetItem(index, &pane);
            // The scrollers' own bars (negative ids) only talk to their
            // scroller.
            auto* control = dynamic_cast<LControl*>(pane);
            if (control != nullptr && control->GetPaneID() > 0) {
                reporters_.push_back(std::make_unique<ControlReporter>(gallery, *control, window));
            }
            if (auto* subView = dynamic_cast<LView*>(pane)) {
                Attach(gallery, window, *subView);
            }
        }
    }

    std::vector<std::unique_ptr<ControlReporter>> reporters_;
};

void ShowStatus(LWindow& window, const std::string& status)
{
    std::printf("%s\n", status.c_str());
    std::fflush(stdout);
    if (LPane* pane = window.FindPaneByID(kStatusPane)) {
        const std::string line = "Last message: " + status;
        pane->SetDescriptor(LPascalString255(line.data(), static_cast<std::int32_t>(line.size())));
    }
}

// The gallery's application: makes the modeless dialog in its first pass,
// runs the alerts and the modal dialog its buttons ask for, and quits once
// the dialog is closed.
class Gallery : public LApplication, public LPeriodical {
public:
    Gallery() { StartRepeating(); }

    // The first pass: the loop has made the application the target, so the
    // dialog can take the target from it now.
    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        LWindow* window = CreateWindow(kGalleryLayout, this);
        if (window == nullptr) {
            std::fprintf(stderr, "controls_gallery: cannot build layout %d\n", kGalleryLayout);
            DoQuit(platform::MakeFourCC("ask "));
            return;
        }
        window_ = window;
        reporters_ = std::make_unique<WindowReporters>(*this, *window);
        window->Show();
        window->Select();
    }

    bool AllowSubCommanderRemoval(LCommander* sub) override
    {
        if (window_ != nullptr && sub == static_cast<LCommander*>(window_)) {
            reporters_.reset();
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

    // The buttons that open something; the others only report.
    void Act(std::int32_t message, LWindow& from)
    {
        switch (message) {
        case kMsgCautionAlert:
            ShowStatus(from, std::string("caution alert answered ")
                                     + (ShowCautionAlert(kAlertTexts, 1, 2, 3, 4) ? "OK" : "Cancel"));
            break;
        case kMsgNoteAlert:
            ShowNoteAlert(kAlertTexts, 5, 6);
            ShowStatus(from, "note alert ended");
            break;
        case kMsgModalDialog:
            ShowStatus(from, "modal dialog answered " + RunModalDialog());
            break;
        default:
            break;
        }
    }

private:
    std::string RunModalDialog()
    {
        LDialogHandler handler(kModalLayout, this);
        LWindow& dialog = *handler.GetDialog();
        WindowReporters reporters(*this, dialog);
        dialog.Show();
        std::int32_t message = 0;
        while (message == 0) {
            message = handler.DoDialog();
        }
        LPascalString255 integer;
        LPascalString255 text;
        if (LPane* field = dialog.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("intM")))) {
            field->GetDescriptor(integer);
        }
        if (LPane* field = dialog.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("txtM")))) {
            field->GetDescriptor(text);
        }
        return std::string(message == LDialogHandler::kMsgOK ? "OK" : "Cancel") + " (integer \"" + TextOf(integer)
                + "\", text \"" + TextOf(text) + "\")";
    }

    LWindow* window_ = nullptr;
    std::unique_ptr<WindowReporters> reporters_;
    bool closed_ = false;
};

void ControlReporter::ListenToMessage(std::int32_t message, void* param)
{
    std::string status = PaneIDText(control_.GetPaneID()) + " sent " + std::to_string(message);
    if (message == kMsgRadioTurnedOn) {
        status += " (turned on)";
    } else if (message == control_.GetValueMessage() && param != nullptr) {
        const std::int32_t value = *static_cast<const std::int32_t*>(param);
        status += ", value " + std::to_string(value);
        if (auto* popup = dynamic_cast<LPopupMenu*>(&control_)) {
            LPascalString255 item;
            popup->GetItemText(static_cast<std::int16_t>(value), item);
            status += " \"" + TextOf(item) + "\"";
        }
    }
    ShowStatus(window_, status);
    if (message == control_.GetValueMessage()) {
        gallery_.Act(message, window_);
    }
}

platform::FileRef OpenResources(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    spec.path = path;
    spec.name = path.filename().string();
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    if (file <= 0) {
        std::fprintf(stderr, "controls_gallery: cannot open the resource file %s\n", path.c_str());
    }
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    gToolboxActive = true;
    // The program's file first: the gallery's own resources are searched
    // before it.
    const platform::FileRef program = OpenResources(argc > 2 ? argv[2] : ORVANTA_BUILT_RESOURCE_FILE);
    const platform::FileRef gallery = OpenResources(argc > 1 ? argv[1] : CONTROLS_GALLERY_RESOURCES_FILE);
    if (program <= 0 || gallery <= 0) {
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    RegisterClassCreator(BandPane::kClassID, CreateFromStream<BandPane>);
    {
        Gallery application;
        application.Run();
    }
    platform::CloseResourceFile(gallery);
    platform::CloseResourceFile(program);
    gToolboxActive = false;
    return 0;
}
