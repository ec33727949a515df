/*
 * Keeps a document's text as a vector of lines and moves it between the file, the window and the
 * printer. The vector is the data; ShowLines copies it into the window's pane after construction,
 * after a revert and after each change an action makes. Adding a line goes through an undoable
 * action posted to the window, whose undoer is attached in the constructor. Reading and writing
 * report errors by throwing, and the callers change the document's state after the file work has
 * succeeded.
 */
#include "tests/framework/skeleton_app/skeleton_document.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "framework/windows/alerts.h"
#include "framework/io/file.h"
#include "framework/core/pascal_string.h"
#include "framework/printing/printing_dialogs.h"
#include "framework/commands/undoable_action.h"
#include "framework/commands/undoer.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/file_replacement.h"
#include "platform/fonts.h"
#include "platform/printer.h"

namespace {

// Typing, in the framework's undo texts.
constexpr std::int16_t kTypingIndex = 7;

// Redo appends the stored line and undo takes off the last one without comparing it, so the last
// line must be the one this action added. The document is held by reference and has to outlive the
// action.
class AddLineAction : public LUndoableAction {
public:
    AddLineAction(SkeletonDocument& document, std::string line)
        : LUndoableAction(kRedoStringsList, kTypingIndex), document_(document), line_(std::move(line))
    {
    }

protected:
    void RedoSelf() override
    {
        document_.AppendLine(line_);
        document_.SetModified(true);
    }
    void UndoSelf() override
    {
        document_.RemoveLastLine();
        // Undoing is a change as well: the document counts as modified even when its lines match
        // the file again.
        document_.SetModified(true);
    }

private:
    SkeletonDocument& document_;
    std::string line_;
};

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    // Binary mode passes the bytes through unchanged, as WriteLines hands them over. Any failure
    // to open is reported as a missing file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::ThrowCode(platform::kErrFileNotFound);
    }
    std::vector<std::string> lines;
    // Both "a\nb\n" and "a\nb" give two lines, and an empty file gives none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    // The whole content is built first so that the file is replaced in one call. Lines "a" and "b"
    // become the four bytes "a\nb\n"; no lines make an empty file.
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    platform::ThrowIfError(platform::ReplaceFileWith(path, bytes.data(), static_cast<std::int64_t>(bytes.size())));
}

} // namespace

SkeletonDocument::SkeletonDocument(LCommander* superCommander, const platform::FileSpec* file)
    : LFileDocument(superCommander)
{
    // Read before anything else is set up: when this throws, no window has been created yet.
    if (file != nullptr) {
        lines_ = ReadLines(file->path);
    }
    SetPrintRecord(std::make_unique<platform::PrintRecord>());
    SetWindow(CreateWindow(kLayoutDocumentWindow, this));
    GetWindow()->AddAttachment(new LUndoer());
    if (file != nullptr) {
        SetFile(std::make_unique<LFile>(*file));
        SetHasFile(true);
        LPascalString255 name;
        GetDescriptor(name);
        GetWindow()->SetDescriptor(name);
    }
    // Comes last because it needs the window and its pane.
    ShowLines();
}

bool SkeletonDocument::ObeyCommand(std::int32_t command, void* param)
{
    if (command == kCmdAddLine) {
        // The window keeps the undoer, so the action goes with the window.
        LCommander* poster = GetWindow() != nullptr ? static_cast<LCommander*>(GetWindow()) : this;
        poster->PostAction(new AddLineAction(*this, "Line " + std::to_string(lines_.size() + 1)));
        return true;
    }
    return LFileDocument::ObeyCommand(command, param);
}

void SkeletonDocument::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                         LPascalString255& name)
{
    if (command == kCmdAddLine) {
        enabled = true;
        return;
    }
    LFileDocument::FindCommandStatus(command, enabled, usesMark, mark, name);
}

void SkeletonDocument::DoSaveAs(const platform::FileSpec& spec, platform::FourCC)
{
    // Written first: if this throws, the document keeps its old file, its title and its modified
    // mark.
    WriteLines(spec.path, lines_);
    SetFile(std::make_unique<LFile>(spec));
    SetHasFile(true);
    SetModified(false);
    LPascalString255 name;
    GetDescriptor(name);
    if (GetWindow() != nullptr) {
        GetWindow()->SetDescriptor(name);
    }
}

void SkeletonDocument::DoSave()
{
    if (GetFile() == nullptr) {
        platform::ThrowCode(platform::kErrFileNotFound);
    }
    // The modified mark is cleared after the write, so a failed save leaves it set.
    WriteLines(GetFile()->Specifier().path, lines_);
    SetModified(false);
}

void SkeletonDocument::DoRevert()
{
    if (GetFile() == nullptr) {
        platform::ThrowCode(platform::kErrFileNotFound);
    }
    // ReadLines returns a complete vector before the assignment, so a failed read leaves the
    // present lines in place.
    lines_ = ReadLines(GetFile()->Specifier().path);
    SetModified(false);
    ShowLines();
}

void SkeletonDocument::DoPrint()
{
    LPascalString255 name;
    GetDescriptor(name);
    const auto refuse = [&name](std::string_view why) {
        const std::string message = "Cannot print \x93" + std::string(name.Text()) + "\x94: " + std::string(why);
        ShowStopAlert(LPascalString255(message.data(), static_cast<std::int32_t>(message.size())));
    };
    if (!PrinterAvailable()) {
        refuse("no printer is set up.");
        return;
    }
    platform::PrintRecord& record = *GetPrintRecord();
    // A record without a printer takes the shared one and keeps it for later prints; the code
    // below relies on the pointer being set.
    if (record.printer == nullptr) {
        record.printer = platform::SharedPrinter();
    }
    // When the dialog does not confirm, printing ends without an alert.
    if (!RunPrintDialog(record)) {
        return;
    }
    platform::Printer& printer = *record.printer;
    // StartPage is tried only once the job has begun; either failure aborts the job and reports
    // the same reason.
    if (!printer.BeginJob(name.Text()) || !printer.StartPage()) {
        printer.AbortJob();
        refuse("the printer did not start the job.");
        return;
    }
    // Twelve points high: a sixth of an inch.
    platform::FontDescription description;
    // At a resolution of 600 the height is -100. The maximum keeps it from becoming 0 at a
    // resolution below 6.
    description.height = -std::max(1, printer.Resolution() / 6);
    platform::FontHandle font = platform::CreateDeviceFont(description);
    platform::DrawDevice& page = *printer.PageDevice();
    page.SelectFont(font);
    page.SetTextColour(platform::MakeDeviceColour(0, 0, 0));
    // Four thirds of the font height, multiplied before dividing: 100 gives 400 / 3 = 133.
    const std::int32_t lineHeight = -description.height * 4 / 3;
    std::int32_t top = 0;
    for (const std::string& line : lines_) {
        page.DrawTextAt(0, top, line);
        top += lineHeight;
    }
    // The page must let go of the font before it is disposed of.
    page.SelectFont(nullptr);
    platform::DisposeDeviceFont(font);
    if (!printer.EndPage()) {
        printer.AbortJob();
        refuse("the printer did not finish the page.");
        return;
    }
    printer.EndJob();
}

void SkeletonDocument::AppendLine(const std::string& line)
{
    lines_.push_back(line);
    ShowLines();
}

void SkeletonDocument::RemoveLastLine()
{
    // With no lines there is nothing to take off, as pop_back on an empty vector is undefined.
    if (!lines_.empty()) {
        lines_.pop_back();
    }
    ShowLines();
}

void SkeletonDocument::ShowLines()
{
    LWindow* window = GetWindow();
    LPane* pane = window != nullptr ? window->FindPaneByID(kTextPane) : nullptr;
    // Without a window or its text pane only the display is skipped; lines_ stays as it is.
    if (pane == nullptr) {
        return;
    }
    // Each line ends in a carriage return, the separator LinesPane splits at: "a" and "b" become
    // "a\rb\r".
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\r';
    }
    pane->SetDescriptor(LPascalString255(text.data(), static_cast<std::int32_t>(text.size())));
    pane->Refresh();
}
