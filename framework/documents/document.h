#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/commander.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/print_record.h"

class LPascalString;
class LPointerArray;

// A commander that owns a document's data and windows and carries out the
// document commands (Close, Save, Save As, Revert, Print). The framework
// keeps the modified flag, asks whether to save, runs Save As and the close
// protocol; reading, writing, reverting and printing belong to subclasses.
class LDocument : public LCommander {
public:
    static constexpr std::int32_t kCmdSave = 105;
    static constexpr std::int32_t kCmdSaveAs = 106;
    static constexpr std::int32_t kCmdRevert = 107;
    static constexpr std::int32_t kCmdPrint = 109;
    static constexpr std::int32_t kCmdPrintOne = 117;

    // The questions of closing and quitting with unsaved changes, and their
    // answers (the broadcasts of their buttons 'SAVE', 'CNCL' and 'DONT').
    static constexpr std::int16_t kLayoutSaveBeforeClosing = 3053;
    static constexpr std::int16_t kLayoutSaveBeforeQuitting = 3054;
    static constexpr std::int32_t kAnswerSave = 1;
    static constexpr std::int32_t kAnswerCancel = 2;
    static constexpr std::int32_t kAnswerDontSave = 3;

    // Joins the super-commander and the document list; not modified, no
    // file, no print record.
    explicit LDocument(LCommander* superCommander);
    ~LDocument() override;

    // Deletes the document unless its super-commander refuses.
    virtual void Close();
    virtual bool IsModified() const;
    // A change raises the update-command-status flag, so the menus follow.
    virtual void SetModified(bool modified);
    // The document's name; empty here.
    virtual void GetDescriptor(LPascalString& name) const;
    // The save dialog proposing the document's name; when confirmed, the
    // chosen specification goes into spec and to DoSaveAs and the answer is
    // true.
    virtual bool AskSaveAs(platform::FileSpec& spec, bool recordIt);
    // Asks whether to save a modified document, saves when told to, and
    // closes unless cancelled. A save that fails throws and leaves the
    // document open and modified.
    virtual void AttemptClose(bool recordIt);
    // What subclasses supply; empty here.
    virtual void DoSaveAs(const platform::FileSpec& spec, platform::FourCC fileType);
    virtual void DoSave();
    virtual void DoRevert();
    virtual void DoPrint();

    // 104 closes, 105 saves (Save As without a file), 106 Save As, 107 the
    // revert question, 109 the print bracket, 117 prints once.
    bool ObeyCommand(std::int32_t command, void* param) override;
    // 104, 106, 109 and 117 enabled; 105 when modified or without a file;
    // 107 when modified with a file.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    // 'yes ' saves a modified document, 'ask ' asks (Cancel refuses the
    // quit); unless refused the document deletes itself.
    bool AttemptQuitSelf(platform::FourCC option) override;

    bool HasFile() const { return hasFile_; }
    void SetHasFile(bool hasFile) { hasFile_ = hasFile; }
    platform::PrintRecord* GetPrintRecord() const { return printRecord_.get(); }
    void SetPrintRecord(std::unique_ptr<platform::PrintRecord> record) { printRecord_ = std::move(record); }

    // Every document alive, oldest first.
    static const LPointerArray& GetDocumentList();

protected:
    // Runs the question of the layout with the document's name in its
    // message and answers kAnswerSave, kAnswerCancel or kAnswerDontSave.
    virtual std::int32_t AskToSave(std::int16_t layoutID);
    // The revert question; true when confirmed.
    virtual bool AskToRevert();
    // Whether closing or quitting asks to save first: when modified here.
    virtual bool AsksToSaveBeforeClosing() const { return IsModified(); }
    // Saves as File > Save does, answering whether it saved; here DoSave,
    // whose failure throws.
    virtual bool SaveNow();

private:
    // Saves as the Save answer asks: SaveNow with a file, else Save As;
    // false when nothing was saved.
    bool SaveForClosing();

    std::unique_ptr<platform::PrintRecord> printRecord_;
    bool modified_ = false;
    bool hasFile_ = false;
};
