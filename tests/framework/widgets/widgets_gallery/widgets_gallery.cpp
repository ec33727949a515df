// The widgets gallery: a program built only with the tests, for a person to
// try every widget under X11 (QT_QPA_PLATFORM=xcb):
//   widgets_gallery [gallery.qtr [program.qtr]]
// One settings-like window: index tabs over a tabbed view whose three
// panels hold the font and size popups with an integer and a real field;
// a painter slider, an editable slider and a colour control; a clustered
// checkbox over two check boxes, an icon button, a repeating text button
// and two repeating stepper arrows. Beside them an outline list of a few
// hundred rows in a scroller. File > Print prints a chart that needs 2 x 2
// pages through the print dialog. The status line shows the last message
// a widget broadcast; every message is printed on standard output as well.
// Closing the window quits.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/controls/control.h"
#include "framework/documents/document.h"
#include "framework/drawing/draw_context.h"
#include "framework/controls/edit_field.h"
#include "framework/tables/item_table_view.h"
#include "framework/tables/outline_item_list.h"
#include "framework/controls/popup_menu.h"
#include "framework/printing/printing_dialogs.h"
#include "framework/printing/printout.h"
#include "framework/tables/table_cell.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/index_tab.h"
#include "framework/widgets/integer_field.h"
#include "framework/widgets/repeat_icon_button.h"
#include "framework/widgets/size_popup.h"
#include "framework/widgets/slider_control.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/widgets/z_buttons.h"
#include "platform/code_exception.h"
#include "platform/printer.h"
#include "tests/framework/gallery_support.h"

namespace {

constexpr std::int16_t kGalleryLayout = 800;
constexpr std::int16_t kFontMenu = 706;
constexpr std::int32_t kEditableSliderPane = static_cast<std::int32_t>(platform::MakeFourCC("esli"));
constexpr std::int32_t kTabbedViewPane = static_cast<std::int32_t>(platform::MakeFourCC("tabv"));
constexpr std::int32_t kStepCaptionPane = static_cast<std::int32_t>(platform::MakeFourCC("STEP"));
constexpr std::int32_t kStepUp = static_cast<std::int32_t>(platform::MakeFourCC("stup"));
constexpr std::int32_t kStepDown = static_cast<std::int32_t>(platform::MakeFourCC("stdn"));
constexpr std::int16_t kStepUpIcon = 820;
constexpr std::int16_t kStepUpPressedIcon = 821;
constexpr std::int16_t kStepDownIcon = 822;
constexpr std::int16_t kStepDownPressedIcon = 823;

using gallery::PaneIDText;
using gallery::SetPaneText;
using gallery::ShowStatus;
using gallery::TextOf;

// An outline of twenty constellations with fifteen stars each, all
// collapsed at first: a few hundred rows once opened.
class GalleryOutline : public LItemTableView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Gout");
    static constexpr std::int16_t kRowHeight = 18;
    static constexpr std::int16_t kIndent = 16;
    static constexpr std::int32_t kGroups = 20;
    static constexpr std::int32_t kStarsPerGroup = 15;

    explicit GalleryOutline(LStream& stream) : LItemTableView(stream)
    {
        SDimension16 size;
        GetFrameSize(size);
        SetTableGeometry(new LUniformTableGeometry(this, size.width, kRowHeight));
        SetTableSelector(new LSingleTableSelector(this));
        SetTableStorage(new LArrayTableStorage(this, sizeof(std::int32_t)));
        InsertCols(1, 0);
        for (std::int32_t group = 1; group <= kGroups; ++group) {
            const std::int32_t label = group * 100;
            const TableIndexT parent = AppendChildRow(0, &label, sizeof label, true, false);
            for (std::int32_t star = 1; star <= kStarsPerGroup; ++star) {
                const std::int32_t starLabel = label + star;
                AppendChildRow(parent, &starLabel, sizeof starLabel, false, false);
            }
            CollapseRow(parent);
        }
    }

    void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect) override
    {
        const TableIndexT item = GetItemList().ItemIndexOfVisible(cell.row);
        DrawFlag(cell, item);
        std::int32_t label = 0;
        std::uint32_t size = sizeof label;
        GetCellData(STableCell {item, 1}, &label, size);
        const std::string text = label % 100 == 0 ? "Constellation " + std::to_string(label / 100)
                                                  : "Star " + std::to_string(label / 100) + "."
                                                        + std::to_string(label % 100);
        const auto depth = static_cast<std::int16_t>(GetItemList().DepthOf(item));
        gDrawContext.MoveTo(static_cast<std::int16_t>(localRect.left + 20 + depth * kIndent),
                            static_cast<std::int16_t>(localRect.bottom - 5));
        const LPascalString255 line(text.data(), static_cast<std::int32_t>(text.size()));
        gDrawContext.DrawString(line.RawString());
    }
};

// A star chart twice as wide and twice as high as the printed page, so it
// prints on 2 x 2 pages: a border and a grid over the whole chart, a few
// stars, and on each page its column and row in large letters.
class GalleryChart final : public LView {
public:
    GalleryChart(LView* printout, std::int16_t pageWidth, std::int16_t pageHeight)
        : LView(SPaneInfo {1, pageWidth, pageHeight, true, true, {}, 0, 0, 0, printout},
                SViewInfo {2 * pageWidth, 2 * pageHeight, 0, 0, 1, 1, 0}),
          pageWidth_(pageWidth),
          pageHeight_(pageHeight)
    {
        FinishCreate();
    }

    void DrawSelf() override
    {
        const std::int32_t width = 2 * pageWidth_;
        const std::int32_t height = 2 * pageHeight_;
        const auto unit = static_cast<std::int16_t>(std::max<std::int32_t>(1, pageWidth_ / 400));
        gDrawContext.SetPenSize(unit, unit);
        for (std::int32_t line = 1; line < 8; ++line) {
            gDrawContext.MoveTo(Coordinate(width * line / 8), 0);
            gDrawContext.LineTo(Coordinate(width * line / 8), Coordinate(height - 1));
            gDrawContext.MoveTo(0, Coordinate(height * line / 8));
            gDrawContext.LineTo(Coordinate(width - 1), Coordinate(height * line / 8));
        }
        gDrawContext.SetPenSize(static_cast<std::int16_t>(4 * unit), static_cast<std::int16_t>(4 * unit));
        gDrawContext.FrameRect({0, 0, Coordinate(height), Coordinate(width)});
        // The same scattered stars on every print: a small congruential
        // generator with a fixed seed.
        std::uint32_t seed = 2026;
        const auto next = [&seed](std::int32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (std::int32_t star = 0; star < 60; ++star) {
            const std::int32_t h = next(width);
            const std::int32_t v = next(height);
            const std::int32_t radius = unit * (2 + next(5)) * 2;
            gDrawContext.PaintOval({Coordinate(v - radius), Coordinate(h - radius), Coordinate(v + radius),
                                    Coordinate(h + radius)});
        }
        gDrawContext.SetTextSize(Coordinate(pageWidth_ / 12));
        for (std::int32_t column = 0; column < 2; ++column) {
            for (std::int32_t row = 0; row < 2; ++row) {
                const std::string text = "Column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
                const LPascalString255 label(text.data(), static_cast<std::int32_t>(text.size()));
                gDrawContext.MoveTo(Coordinate(column * pageWidth_ + pageWidth_ / 8),
                                    Coordinate(row * pageHeight_ + pageHeight_ / 2));
                gDrawContext.DrawString(label.RawString());
            }
        }
        gDrawContext.ResetPen();
    }

private:
    static std::int16_t Coordinate(std::int32_t value) { return static_cast<std::int16_t>(value); }

    std::int32_t pageWidth_;
    std::int32_t pageHeight_;
};

// Prints the chart through the print dialog: on OK, to the printer or PDF
// file chosen there. What happened goes to the status line.
void PrintChart(LWindow& window)
{
    platform::PrintRecord record;
    record.printer = platform::SharedPrinter();
    record.documentName = "Widgets gallery chart";
    record.owner = window.GetNativeWindow();
    if (!RunPrintDialog(record)) {
        ShowStatus(window, "printing cancelled");
        return;
    }
    try {
        LPrintout printout(&record);
        SDimension16 page;
        printout.GetFrameSize(page);
        new GalleryChart(&printout, page.width, page.height);
        printout.DoPrintJob();
        ShowStatus(window, "printed the chart (" + std::to_string(page.width) + " x "
                               + std::to_string(page.height) + " pixels a page)");
    } catch (const platform::CodeException& error) {
        ShowStatus(window, "printing failed: error " + PaneIDText(error.Code()));
    }
}

// Two stepper arrows in the buttons panel: held down they repeat, and each
// step shows on the caption beside them.
class Steppers : public LListener {
public:
    explicit Steppers(LWindow& window) : window_(window)
    {
        auto* panels = dynamic_cast<LView*>(window.FindPaneByID(kTabbedViewPane));
        if (panels == nullptr) {
            return;
        }
        AddArrow(*panels, kStepUp, 858, kStepUpPressedIcon, kStepUpIcon);
        AddArrow(*panels, kStepDown, 872, kStepDownPressedIcon, kStepDownIcon);
    }

    void ListenToMessage(std::int32_t message, void*) override
    {
        step_ += message == kStepUp ? 1 : -1;
        SetPaneText(window_, kStepCaptionPane, "Step " + std::to_string(step_));
    }

private:
    void AddArrow(LView& panels, std::int32_t message, std::int32_t top, std::int16_t pressedIcon,
                  std::int16_t normalIcon)
    {
        auto* arrow = new TRepeatIconButton(SPaneInfo {message, 16, 12, true, true, {}, 10, top, 0, &panels},
                                            message, 0, platform::MakeFourCC("butt"), pressedIcon, normalIcon,
                                            true);
        arrow->FinishCreate();
        arrow->AddListener(this);
    }

    LWindow& window_;
    std::int32_t step_ = 0;
};

// What a widget holds now, read from the widget itself rather than from the
// message's parameter, whose meaning differs from one widget to the next.
std::string StateOf(LPane& pane, std::int32_t message, void* param)
{
    if (dynamic_cast<TFontPopup*>(&pane) != nullptr && param != nullptr) {
        return "family \"" + TextOf(*static_cast<const LPascalString255*>(param)) + "\"";
    }
    if (message == kMsgSliderTracking && param != nullptr) {
        return "tracking " + std::to_string(*static_cast<const std::int32_t*>(param));
    }
    if (auto* sizes = dynamic_cast<TSizePopup*>(&pane)) {
        return "size " + std::to_string(sizes->GetSize());
    }
    if (auto* slider = dynamic_cast<TEditableSlider*>(&pane)) {
        return "value " + std::to_string(slider->GetValue()) + ", cause "
               + PaneIDText(TEditableSlider::CauseOf(param));
    }
    if (auto* colour = dynamic_cast<TColourControl*>(&pane)) {
        TRGBColour value;
        colour->GetColour(value);
        return "colour " + std::to_string(value.red) + " " + std::to_string(value.green) + " "
               + std::to_string(value.blue);
    }
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(&pane)) {
        LPascalString255 title;
        tabs->GetTabTitle(tabs->GetSelectedTab(), title);
        return "tab " + std::to_string(tabs->GetSelectedTab()) + " \"" + TextOf(title) + "\"";
    }
    if (dynamic_cast<TClusteredCheckbox*>(&pane) != nullptr && param != nullptr) {
        return "value " + std::to_string(*static_cast<const std::int32_t*>(param));
    }
    if (dynamic_cast<LEditField*>(&pane) != nullptr) {
        LPascalString255 text;
        pane.GetDescriptor(text);
        return "text \"" + TextOf(text) + "\"";
    }
    if (auto* control = dynamic_cast<LControl*>(&pane)) {
        return "value " + std::to_string(control->GetValue());
    }
    return "message " + std::to_string(message);
}

// Hears one widget and shows what it sent on its window's status line.
class WidgetReporter : public LListener {
public:
    WidgetReporter(LPane& pane, LBroadcaster& broadcaster, LWindow& window) : pane_(pane), window_(window)
    {
        broadcaster.AddListener(this);
    }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        ShowStatus(window_, PaneIDText(pane_.GetPaneID()) + " sent " + PaneIDText(message) + ": "
                                    + StateOf(pane_, message, param));
    }

private:
    LPane& pane_;
    LWindow& window_;
};

// One reporter for every broadcasting pane of a window, its subviews'
// included.
class WindowReporters {
public:
    explicit WindowReporters(LWindow& window)
    {
        gallery::ForEachPaneBelow(window, [&](LPane& pane) {
            // Scroll bars (negative ids) only talk to their owner.
            auto* broadcaster = dynamic_cast<LBroadcaster*>(&pane);
            if (broadcaster != nullptr && pane.GetPaneID() > 0) {
                reporters_.push_back(std::make_unique<WidgetReporter>(pane, *broadcaster, window));
            }
        });
    }

private:
    std::vector<std::unique_ptr<WidgetReporter>> reporters_;
};

// The gallery's application; File > Print prints the chart.
class Gallery : public gallery::GalleryApplication {
public:
    Gallery() : GalleryApplication("widgets_gallery", kGalleryLayout) {}

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        if (command == LDocument::kCmdPrint && GalleryWindow() != nullptr) {
            PrintChart(*GalleryWindow());
            return true;
        }
        return LApplication::ObeyCommand(command, param);
    }

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override
    {
        if (command == LDocument::kCmdPrint) {
            enabled = GalleryWindow() != nullptr;
            return;
        }
        LApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
    }

private:
    void WindowMade(LWindow& window) override
    {
        if (auto* slider = dynamic_cast<TEditableSlider*>(window.FindPaneByID(kEditableSliderPane))) {
            slider->SetRangeAndValue(2.5, 0.0, 10.0);
        }
        steppers_ = std::make_unique<Steppers>(window);
        reporters_ = std::make_unique<WindowReporters>(window);
    }

    void WindowClosing() override
    {
        reporters_.reset();
        steppers_.reset();
    }

    std::unique_ptr<Steppers> steppers_;
    std::unique_ptr<WindowReporters> reporters_;
};

void RegisterGalleryClasses()
{
    RegisterWidgetClasses();
    RegisterClassCreator(GalleryOutline::kClassID, CreateFromStream<GalleryOutline>);
}

} // namespace

int main(int argc, char** argv)
{
    return gallery::RunGallery(
            "widgets_gallery", argc, argv, WIDGETS_GALLERY_RESOURCES_FILE, ORVANTA_BUILT_RESOURCE_FILE,
            [] {
                RegisterGalleryClasses();
                FillFontMenu(kFontMenu);
            },
            [] {
                Gallery application;
                application.Run();
            });
}
