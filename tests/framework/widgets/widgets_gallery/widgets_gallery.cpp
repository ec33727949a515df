// The widgets gallery: a program built only with the tests, for a person to
// try every widget under X11 (QT_QPA_PLATFORM=xcb):
//   widgets_gallery [gallery.qtr [program.qtr]]
// One window holds the font and size popups, a painter slider, an editable
// slider, a colour control, a clustered checkbox over two check boxes, an
// integer and a real field, an icon and a repeating text button, and index
// tabs over a tabbed view, and an outline list in a scroller. Its status line shows the last message each
// widget broadcast; every message is printed on standard output as well.
// Closing the window quits.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/services/toolbox_state.h"
#include "framework/application.h"
#include "framework/broadcaster.h"
#include "framework/class_registry.h"
#include "framework/control.h"
#include "framework/drawing_globals.h"
#include "framework/edit_field.h"
#include "framework/draw_context.h"
#include "framework/framework_registrar.h"
#include "framework/item_table_view.h"
#include "framework/outline_item_list.h"
#include "framework/pascal_string.h"
#include "framework/periodical.h"
#include "framework/popup_menu.h"
#include "framework/table_cell.h"
#include "framework/table_geometry.h"
#include "framework/table_selector.h"
#include "framework/table_storage.h"
#include "framework/text_style.h"
#include "framework/view.h"
#include "framework/window.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/index_tab.h"
#include "framework/widgets/integer_field.h"
#include "framework/widgets/size_popup.h"
#include "framework/widgets/slider_control.h"
#include "framework/widgets/z_buttons.h"
#include "platform/resource_manager.h"

namespace {

constexpr std::int16_t kGalleryLayout = 800;
constexpr std::int16_t kFontMenu = 706;
constexpr std::int32_t kStatusPane = static_cast<std::int32_t>(platform::MakeFourCC("STAT"));
constexpr std::int32_t kEditableSliderPane = static_cast<std::int32_t>(platform::MakeFourCC("esli"));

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

void ShowStatus(LWindow& window, const std::string& status)
{
    std::printf("%s\n", status.c_str());
    std::fflush(stdout);
    if (LPane* pane = window.FindPaneByID(kStatusPane)) {
        const std::string line = "Last message: " + status;
        pane->SetDescriptor(LPascalString255(line.data(), static_cast<std::int32_t>(line.size())));
    }
}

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
    explicit WindowReporters(LWindow& window) { Attach(window, window); }

private:
    void Attach(LWindow& window, LView& view)
    {
        const LPointerArray& subPanes = view.GetSubPanes();
        for (std::int32_t index = 1; index <= subPanes.Count(); ++index) {
            LPane* pane = nullptr;
            subPanes.GetItem(index, &pane);
            // Scroll bars (negative ids) only talk to their owner.
            auto* broadcaster = dynamic_cast<LBroadcaster*>(pane);
            if (broadcaster != nullptr && pane->GetPaneID() > 0) {
                reporters_.push_back(std::make_unique<WidgetReporter>(*pane, *broadcaster, window));
            }
            if (auto* subView = dynamic_cast<LView*>(pane)) {
                Attach(window, *subView);
            }
        }
    }

    std::vector<std::unique_ptr<WidgetReporter>> reporters_;
};

// The gallery's application: makes the window in its first pass and quits
// once the window is closed.
class Gallery : public LApplication, public LPeriodical {
public:
    Gallery() { StartRepeating(); }

    // The first pass: the loop has made the application the target, so the
    // window can take the target from it now.
    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        LWindow* window = CreateWindow(kGalleryLayout, this);
        if (window == nullptr) {
            std::fprintf(stderr, "widgets_gallery: cannot build layout %d\n", kGalleryLayout);
            DoQuit(platform::MakeFourCC("ask "));
            return;
        }
        window_ = window;
        if (auto* slider = dynamic_cast<TEditableSlider*>(window->FindPaneByID(kEditableSliderPane))) {
            slider->SetRangeAndValue(2.5, 0.0, 10.0);
        }
        reporters_ = std::make_unique<WindowReporters>(*window);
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

private:
    LWindow* window_ = nullptr;
    std::unique_ptr<WindowReporters> reporters_;
    bool closed_ = false;
};

void RegisterWidgetClasses()
{
    RegisterClassCreator(TFontPopup::kClassID, CreateFromStream<TFontPopup>);
    RegisterClassCreator(TSizePopup::kClassID, CreateFromStream<TSizePopup>);
    RegisterClassCreator(TPainterSlider::kClassID, CreateFromStream<TPainterSlider>);
    RegisterClassCreator(TEditableSlider::kClassID, CreateFromStream<TEditableSlider>);
    RegisterClassCreator(TColourControl::kClassID, CreateFromStream<TColourControl>);
    RegisterClassCreator(TClusteredCheckbox::kClassID, CreateFromStream<TClusteredCheckbox>);
    RegisterClassCreator(TIntegerField::kClassID, CreateFromStream<TIntegerField>);
    RegisterClassCreator(TFloatField::kClassID, CreateFromStream<TFloatField>);
    RegisterClassCreator(ZIconButton::kClassID, CreateFromStream<ZIconButton>);
    RegisterClassCreator(ZBasicTextButton::kClassID, CreateFromStream<ZBasicTextButton>);
    RegisterIndexTabClasses();
    RegisterClassCreator(GalleryOutline::kClassID, CreateFromStream<GalleryOutline>);
}

platform::FileRef OpenResources(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    spec.path = path;
    spec.name = path.filename().string();
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    if (file <= 0) {
        std::fprintf(stderr, "widgets_gallery: cannot open the resource file %s\n", path.c_str());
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
    const platform::FileRef gallery = OpenResources(argc > 1 ? argv[1] : WIDGETS_GALLERY_RESOURCES_FILE);
    if (program <= 0 || gallery <= 0) {
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    RegisterWidgetClasses();
    FillFontMenu(kFontMenu);
    {
        Gallery application;
        application.Run();
    }
    platform::CloseResourceFile(gallery);
    platform::CloseResourceFile(program);
    gToolboxActive = false;
    return 0;
}
