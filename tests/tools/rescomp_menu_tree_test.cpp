/*
 * Compiles menu trees and accelerator tables from JSON text and checks the written bytes, the
 * faults that are refused and the agreement between shown shortcuts and a named table. Every test
 * goes through CompileSource, which writes the text to a scratch folder and returns both entries
 * and errors. Where a source should compile, the errors are checked first and the bytes after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

namespace {

// Holds copies of the compiler's lists, since the compiler and the scratch folder are gone once
// CompileSource returns.
struct Result {
    std::vector<platform::ResourceEntry> entries;
    std::vector<rescomp::CompileError> errors;
};

// Takes one or more entries separated by commas and puts them into the "resources" list of a
// single file, so their order in the text is the order in which they are compiled.
Result CompileSource(const std::string& resources)
{
    ScratchFolder folder;
    folder.Write("menus.json", R"({"resources": [)" + resources + "]}");
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    rescomp::Compiler compiler(schema);
    compiler.AddFolder(folder.Path());
    return {compiler.Entries(), compiler.Errors()};
}

TEST(RescompMenuTree, WritesItemsWithTheirSubmenusInline)
{
    const Result result = CompileSource(R"({"type": "MENB", "id": 128, "name": "OVMenus", "menuBar": true,
        "items": [
          {"text": "&File", "items": [{"text": "&New\tCtrl+N", "command": 102}, "-",
                                      {"text": "Quit", "command": 110, "grayed": true}]},
          {"text": "Edit", "items": [{"text": "Wrap", "checked": true}]}
        ]})");
    ASSERT_TRUE(result.errors.empty()) << rescomp::FormatError(result.errors[0]);
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].name, "OVMenus");
    // In the raw JSON above, \t is an escape that the parser turns into a tab; here it is the tab
    // itself. The text is 11 bytes long.
    const std::string newText = "&New\tCtrl+N";
    // After the count of 2, each item is a 32-bit command, a flag byte and a text with its length
    // in front. An item that opens a submenu has flag 0x01 and is followed directly by the
    // submenu's count and items. Four 0xFF bytes are -1, written where an item has no command.
    std::vector<std::uint8_t> expected = {0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 5, '&', 'F', 'i', 'l', 'e', 0, 3,
                                          0, 0, 0, 102, 0x00, static_cast<std::uint8_t>(newText.size())};
    expected.insert(expected.end(), newText.begin(), newText.end());
    // The "-" item has command 0 and flag 0x02, the grayed Quit has 0x04 and the checked Wrap has
    // 0x08.
    const std::vector<std::uint8_t> rest = {0, 0, 0, 0, 0x02, 1, '-', 0, 0, 0, 110, 0x04, 4, 'Q', 'u', 'i', 't',
                                            0xFF, 0xFF, 0xFF, 0xFF, 0x01, 4, 'E', 'd', 'i', 't', 0, 1,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0x08, 4, 'W', 'r', 'a', 'p'};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(result.entries[0].data, expected);
}

TEST(RescompMenuTree, WritesAcceleratorTables)
{
    const Result result = CompileSource(R"({"type": "ACCL", "id": 128, "name": "OVAccelerators",
        "entries": [{"command": 111, "key": "Ctrl+Z"}, {"command": -5, "key": "F3"}]})");
    ASSERT_TRUE(result.errors.empty()) << rescomp::FormatError(result.errors[0]);
    // A count, then for each entry a signed 32-bit command and the key as text, spelled as in the
    // source. -5 becomes FF FF FF FB.
    const std::vector<std::uint8_t> expected = {0, 2, 0, 0, 0, 111, 6, 'C', 't', 'r', 'l', '+', 'Z',
                                                0xFF, 0xFF, 0xFF, 0xFB, 2, 'F', '3'};
    EXPECT_EQ(result.entries[0].data, expected);
}

TEST(RescompMenuTree, RefusesFaultsNamingTheField)
{
    struct Case {
        const char* what;
        const char* source;
        const char* field;
        const char* message;   // a part of the message
    };
    // In a bar's first menu an explicit -1 is refused like a missing command, since -1 is what
    // gets written for none. Keys are compared without regard to case, so "ctrl+k" clashes with
    // "Ctrl+K"; the error names the later entry and its message the earlier one. The shortcut
    // after a tab has to be unique in the whole tree, not just within one submenu.
    const std::vector<Case> cases = {
        {"first menu of a bar with a command-less item",
                R"({"type": "MENB", "id": 1, "menuBar": true, "items": [{"text": "File", "items": [
                    {"text": "New", "command": 102}, {"text": "Recent Files"}]}]})",
                "items[0].items[1]", "\"Recent Files\""},
        {"first menu of a bar with an explicit -1",
                R"({"type": "MENB", "id": 1, "menuBar": true, "items": [{"text": "File", "items": [
                    {"text": "Odd", "command": -1}]}]})",
                "items[0].items[0]", "\"Odd\""},
        {"bar whose first item opens no menu",
                R"({"type": "MENB", "id": 1, "menuBar": true, "items": [{"text": "File", "command": 3}]})",
                "items[0]", "must open a menu"},
        {"submenu item with a command",
                R"({"type": "MENB", "id": 1, "items": [{"text": "Sub", "command": 4, "items": []}]})",
                "items[0].command", "no command"},
        {"unknown item member", R"({"type": "MENB", "id": 1, "items": [{"text": "A", "key": "Z"}]})",
                "items[0].key", ""},
        {"empty accelerator key", R"({"type": "ACCL", "id": 1, "entries": [{"command": 1, "key": ""}]})",
                "entries[0].key", "empty"},
        {"accelerator of two keys", R"({"type": "ACCL", "id": 1, "entries": [{"command": 1, "key": "Ctrl+X, Ctrl+S"}]})",
                "entries[0].key", "does not name one key"},
        {"accelerator of no key", R"({"type": "ACCL", "id": 1, "entries": [{"command": 1, "key": "Ctrl+Banana"}]})",
                "entries[0].key", "does not name one key"},
        {"accelerator without command", R"({"type": "ACCL", "id": 1, "entries": [{"key": "F1"}]})",
                "entries[0].command", ""},
        {"key twice in a table, whatever its case",
                R"({"type": "ACCL", "id": 1, "entries": [{"command": 1, "key": "Ctrl+K"}, {"command": 2, "key": "F3"},
                    {"command": 3, "key": "ctrl+k"}]})",
                "entries[2].key", "already taken by entries[0].key"},
        {"shortcut shown twice, in different submenus",
                R"({"type": "MENB", "id": 1, "items": [{"text": "A", "items": [{"text": "One\tCtrl+1", "command": 1}]},
                    {"text": "B", "items": [{"text": "Two", "command": 2}, {"text": "Again\tCtrl+1", "command": 3}]}]})",
                "items[1].items[1].text", "already shown by items[0].items[0].text"},
        {"table naming no text", R"({"type": "MENB", "id": 1, "accelerators": 5, "items": []})", "accelerators", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = CompileSource(c.source);
        // One fault must give one error, and errors[0] below needs it to exist.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0].field, c.field);
        EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos) << result.errors[0].message;
    }
    // Outside a bar's first menu, and in popup trees, items may lack a command.
    const Result popup = CompileSource(R"({"type": "MENB", "id": 2, "items": [{"text": "Free"}]},
        {"type": "MENB", "id": 3, "menuBar": true, "items": [
          {"text": "File", "items": [{"text": "New", "command": 102}, "-", {"text": "More", "items": [{"text": "x"}]}]},
          {"text": "Edit", "items": [{"text": "Synthetic"}]}]})");
    // In the first menu of bar 3, "-" and "More" have no command and are accepted, and so is "x",
    // which lies one level deeper. The rule covers the items directly in that menu that open no
    // submenu.
    EXPECT_TRUE(popup.errors.empty()) << rescomp::FormatError(popup.errors[0]);
}

// A menu bar that names its accelerator table is checked against it, in
// whichever order the two are compiled.
TEST(RescompMenuTree, ChecksShownShortcutsAgainstTheNamedTable)
{
    // The table is found by its name, "Keys", not by its id. "Plain" shows no shortcut, so its
    // command 5 needs no entry in the table.
    const std::string bar = R"({"type": "MENB", "id": 1, "name": "Bar", "accelerators": "Keys", "items": [
        {"text": "Edit", "items": [{"text": "Undo\tCtrl+Z", "command": 111}, {"text": "Plain", "command": 5},
                                   {"text": "Redo\tCtrl+R", "command": 3000}]}]})";
    struct Case {
        const char* what;
        const char* table;
        const char* message;   // empty when the two agree
    };
    // The agreeing table spells a key "ctrl+z" where the menu shows "Ctrl+Z", and holds an F3 that
    // no item shows; neither is a fault. In the other two tables Undo agrees and only Redo is
    // wrong.
    const std::vector<Case> cases = {
        {"agreeing, with keys no item shows", R"([{"command": 111, "key": "ctrl+z"}, {"command": 3000, "key": "Ctrl+R"},
                {"command": 7500, "key": "F3"}])", ""},
        {"a shown key that sends another command", R"([{"command": 111, "key": "Ctrl+Z"}, {"command": 4, "key": "Ctrl+R"}])",
                "(command 3000) shows the shortcut \"Ctrl+R\", which the accelerator table \"Keys\" gives command 4"},
        {"a shown key the table lacks", R"([{"command": 111, "key": "Ctrl+Z"}])",
                "shows the shortcut \"Ctrl+R\", which the accelerator table \"Keys\" does not hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = std::string(R"({"type": "ACCL", "id": 1, "name": "Keys", "entries": )") + c.table + "}";
        // With the bar first, its table is not known yet when the menu is read, so the result must
        // not depend on which of the two comes first.
        for (const std::string& source : {bar + "," + table, table + "," + bar}) {
            const Result result = CompileSource(source);
            if (std::string(c.message).empty()) {
                EXPECT_TRUE(result.errors.empty()) << rescomp::FormatError(result.errors[0]);
                // The agreeing table leaves no error to look at, so the checks on errors[0] are
                // skipped.
                continue;
            }
            ASSERT_EQ(result.errors.size(), 1u);
            // The menu is blamed in both orders, never the table, and index 2 is the Redo item.
            EXPECT_EQ(result.errors[0].resource, "'MENB' 1");
            EXPECT_EQ(result.errors[0].field, "items[0].items[2].text");
            EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos) << result.errors[0].message;
        }
    }
}

} // namespace
