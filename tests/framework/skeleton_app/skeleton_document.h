#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/documents/file_document.h"
#include "platform/file_spec.h"

// The document of the skeleton application: a short list of text lines,
// shown in its window (the pane 'TEXT' of layout 3100 holds them, one a
// line) and saved as lines of text. Saving writes a new file beside the old
// one and renames it over, so a failed save keeps the old file.
class SkeletonDocument : public LFileDocument {
public:
    static constexpr std::int16_t kLayoutDocumentWindow = 3100;
    static constexpr std::int32_t kCmdAddLine = 5001;
    static constexpr std::int32_t kTextPane = static_cast<std::int32_t>(platform::MakeFourCC("TEXT"));

    // A new untitled document, or the file's contents (its errors thrown).
    explicit SkeletonDocument(LCommander* superCommander, const platform::FileSpec* file = nullptr);

    // Add Line posts an undoable action.
    bool ObeyCommand(std::int32_t command, void* param) override;
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;

    void DoSaveAs(const platform::FileSpec& spec, platform::FourCC fileType) override;
    void DoSave() override;
    void DoRevert() override;
    // With a printer set up: the print dialog, then the lines on one page.
    // Without one, or when the printer does not start the job, an alert
    // says why nothing was printed.
    void DoPrint() override;

    const std::vector<std::string>& Lines() const { return lines_; }
    // The actions' changes.
    void AppendLine(const std::string& line);
    void RemoveLastLine();

private:
    void ShowLines();

    std::vector<std::string> lines_;
};
