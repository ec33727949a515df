/*
 * Opens, creates and prints skeleton documents, and draws their lines. New and opened documents
 * both go through Present, which offsets and selects their window, while a file that already has a
 * document only has its window brought forward. PrintDocument builds on OpenDocument and then
 * sends the print command to the document found for the file. RegisterSkeletonClasses has to run
 * before a layout that holds a LinesPane is read, since the pane is made by its class ID.
 */
#include "tests/framework/skeleton_app/skeleton_application.h"

#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/drawing/draw_context.h"
#include "framework/documents/file_dialog.h"
#include "framework/application/framework_registrar.h"
#include "framework/core/pascal_string.h"
#include "framework/core/pointer_array.h"
#include "framework/windows/window.h"
#include "tests/framework/skeleton_app/skeleton_document.h"

namespace {

// Shows a document's lines: its descriptor holds them, each ended by a
// carriage return.
class LinesPane : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Skln");

    explicit LinesPane(LStream& stream) : LPane(stream) {}

    void GetDescriptor(LPascalString& text) const override { text = text_; }
    void SetDescriptor(const LPascalString& text) override { text_ = text; }

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.EraseRect(frame);
        // DrawString draws from the baseline, so the first one lies 16 below the frame's top to
        // leave room for the letters above it.
        std::int16_t baseline = static_cast<std::int16_t>(frame.top + 16);
        std::string_view rest = text_.Text();
        while (!rest.empty()) {
            // A last line without a carriage return gives npos here: substr then takes all that is
            // left and the loop ends after it. With "A\rB\r" the rest goes from "B\r" to empty, so
            // the closing return adds no blank line.
            const std::size_t end = rest.find('\r');
            const std::string_view line = rest.substr(0, end);
            gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + 6), baseline);
            const LPascalString255 text(line.data(), static_cast<std::int32_t>(line.size()));
            gDrawContext.DrawString(text.RawString());
            baseline = static_cast<std::int16_t>(baseline + 16);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

private:
    LPascalString255 text_;
};

// Each further document's window opens a little lower and to the right, so
// that it does not hide the one before exactly.
void Present(SkeletonDocument& document)
{
    LWindow* window = document.GetWindow();
    if (window == nullptr) {
        return;
    }
    // One document in the list gives a step of 0, two give 24 and eight give 168; the ninth starts
    // again at 0, so windows do not wander off the screen.
    const auto step = static_cast<std::int16_t>(24 * ((LDocument::GetDocumentList().Count() - 1) % 8));
    if (step > 0) {
        const platform::ToolboxRect content = window->GetContentRectOnScreen();
        window->DoSetPosition({static_cast<std::int16_t>(content.top + step),
                               static_cast<std::int16_t>(content.left + step)});
    }
    window->Select();
}

} // namespace

SkeletonApplication::SkeletonApplication() : installed_(this) {}

void SkeletonApplication::OpenDocument(const platform::FileSpec& spec)
{
    // A file already open comes to the front: a second window on it would
    // lose one window's changes at the next save.
    if (LFileDocument* open = LFileDocument::FindDocumentOfFile(spec)) {
        if (LWindow* window = open->GetWindow()) {
            window->Select();
        }
        return;
    }
    // A file that cannot be read throws from the constructor, so Present is not reached.
    Present(*new SkeletonDocument(this, &spec));
}

void SkeletonApplication::PrintDocument(const platform::FileSpec& spec)
{
    // OpenDocument returns nothing, so the document is looked up again by its file. That finds one
    // just opened as well as one that was open before.
    OpenDocument(spec);
    if (LFileDocument* document = LFileDocument::FindDocumentOfFile(spec)) {
        document->ProcessCommand(LDocument::kCmdPrintOne, nullptr);
    }
}

LDocument* SkeletonApplication::MakeNewDocument()
{
    auto* document = new SkeletonDocument(this);
    Present(*document);
    return document;
}

void SkeletonApplication::ChooseDocument()
{
    LFileDialog dialog;
    platform::FileSpec spec;
    LPascalString255 name;
    // Without a chosen file nothing is opened.
    if (dialog.AskOpenFile(spec, name)) {
        OpenDocument(spec);
    }
}

void RegisterSkeletonClasses()
{
    RegisterFrameworkClasses();
    RegisterClassCreator(LinesPane::kClassID, CreateFromStream<LinesPane>);
}
