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

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/windows/alerts.h"
#include "framework/core/class_registry.h"
#include "framework/controls/control.h"
#include "framework/windows/dialog_handler.h"
#include "framework/drawing/draw_context.h"
#include "framework/controls/popup_menu.h"
#include "framework/panes/static_text.h"
#include "framework/io/stream.h"
#include "tests/framework/gallery_support.h"

namespace {

constexpr std::int16_t kGalleryLayout = 500;
constexpr std::int16_t kModalLayout = 501;
constexpr std::int16_t kAlertTexts = 500;
constexpr std::int32_t kMsgRadioTurnedOn = 203;
constexpr std::int32_t kMsgCautionAlert = 1201;
constexpr std::int32_t kMsgNoteAlert = 1202;
constexpr std::int32_t kMsgModalDialog = 1203;

using gallery::PaneIDText;
using gallery::ShowStatus;
using gallery::TextOf;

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
    WindowReporters(Gallery& gallery, LWindow& window)
    {
        gallery::ForEachPaneBelow(window, [&](LPane& pane) {
            // The scrollers' own bars (negative ids) only talk to their
            // scroller.
            auto* control = dynamic_cast<LControl*>(&pane);
            if (control != nullptr && control->GetPaneID() > 0) {
                reporters_.push_back(std::make_unique<ControlReporter>(gallery, *control, window));
            }
        });
    }

private:
    std::vector<std::unique_ptr<ControlReporter>> reporters_;
};

// The gallery's application: makes the modeless dialog in its first pass,
// runs the alerts and the modal dialog its buttons ask for, and quits once
// the dialog is closed.
class Gallery : public gallery::GalleryApplication {
public:
    Gallery() : GalleryApplication("controls_gallery", kGalleryLayout) {}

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

    void WindowMade(LWindow& window) override { reporters_ = std::make_unique<WindowReporters>(*this, window); }
    void WindowClosing() override { reporters_.reset(); }

    std::unique_ptr<WindowReporters> reporters_;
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

} // namespace

int main(int argc, char** argv)
{
    return gallery::RunGallery(
            "controls_gallery", argc, argv, CONTROLS_GALLERY_RESOURCES_FILE, ORVANTA_BUILT_RESOURCE_FILE,
            [] { RegisterClassCreator(BandPane::kClassID, CreateFromStream<BandPane>); },
            [] {
                Gallery application;
                application.Run();
            });
}
