#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/plug_in_menus.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "tests/web/plug_in_fixture.h"
#include "web/dll_plug_in.h"

namespace {

std::vector<std::string> LoadedNames(const TPlugInManager& manager)
{
    std::vector<std::string> names;
    for (const std::unique_ptr<TPlugIn>& plugIn : manager.PlugIns()) {
        names.push_back(plugIn->GetName());
    }
    return names;
}

std::string MenuItemText(const LMenu& menu, std::int16_t item)
{
    LPascalString255 text;
    menu.GetItemText(item, text);
    return std::string(text.Text());
}

bool CommandEnabled(TPlugInManager& manager, std::int32_t command, std::uint16_t* mark = nullptr)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t markCharacter = 0;
    LPascalString255 name;
    manager.FindCommandStatus(command, enabled, usesMark, markCharacter, name);
    if (mark != nullptr) {
        *mark = usesMark ? markCharacter : 0;
    }
    return enabled;
}

using PlugInLoading = PlugInFolderTest;

// Only regular files of the folder itself whose own name ends in ".plug"
// are loaded, in the listing's order; a file the loader refuses and a
// plug-in with a damaged companion are skipped without using an index.
TEST_F(PlugInLoading, TakesOnlyPlugInFilesOfTheFolderInNameOrder)
{
    AddProbe("b.plug");
    AddProbe("a.plug");
    const std::filesystem::path hidden = CopySample("probe", ".hidden.plug");
    CopySample("probe", "F.PLUG");
    CopySample("probe", "b.txt");
    CopySample("probe", "c.plug.qtr");
    std::filesystem::create_directory(PlugInsFolder() / "d.plug");
    const ScratchFolder elsewhere;
    std::filesystem::copy_file(Sample("probe"), elsewhere / "target.plug");
    std::filesystem::create_symlink(elsewhere / "target.plug", PlugInsFolder() / "e.plug");
    std::ofstream(PlugInsFolder() / "y.plug") << "not a library";
    CopySample("probe", "x.plug");
    std::ofstream(PlugInsFolder() / "x.plug.qtr") << "damaged resources";
    AddProbe("z.plug");

    testing::internal::CaptureStderr();
    TPlugInManager& manager = Load();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"a.plug", "b.plug", "z.plug"}));
    std::vector<std::int16_t> indices;
    for (const std::unique_ptr<TPlugIn>& plugIn : manager.PlugIns()) {
        indices.push_back(plugIn->GetIndex());
    }
    EXPECT_EQ(indices, (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_NE(errors.find("y.plug"), std::string::npos) << errors;
    EXPECT_NE(errors.find("x.plug"), std::string::npos) << errors;
}

// The walk stops before index 49, so 55 loadable files give 48 plug-ins and
// the built-in plug-ins after them keep their commands inside every range:
// the Mouse Info window item 5751 and the web-bookmark About item 5650.
class StandInPlugIn : public TPlugIn, public TWebBookmarkCommands {
public:
    explicit StandInPlugIn(std::string name) : TPlugIn(std::move(name)) {}
    std::int32_t DoOperation(std::int32_t selector, void* block) override
    {
        selectors.push_back(selector);
        if (selector == kPlugInInitialise && wantsWindow) {
            auto* init = static_cast<PlugInInitBlock*>(block);
            init->wantsWindow = 1;
            init->windowTemplateId = 3063;
            init->windowFrame[0] = 100;
            init->windowFrame[1] = 100;
            init->windowFrame[2] = 200;
            init->windowFrame[3] = 300;
        }
        return 0;
    }
    void FindCommandStatus(std::int32_t command, bool& enabled, bool&, std::uint16_t&, LPascalString255&) override
    {
        enabled = command == kOwnCommand;
    }
    bool ObeyCommand(std::int32_t command) override
    {
        obeyed.push_back(command);
        return command == kOwnCommand;
    }

    static constexpr std::int32_t kOwnCommand = 9100;
    bool wantsWindow = false;
    std::vector<std::int32_t> selectors;
    std::vector<std::int32_t> obeyed;
};

StandInPlugIn* gMouseInfoStandIn = nullptr;
StandInPlugIn* gBookmarkStandIn = nullptr;

TEST_F(PlugInLoading, FiftyFiveLibrariesGiveFortyEightAndTheBuiltInsFollow)
{
    for (int i = 0; i < 55; ++i) {
        const std::string name = "p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".plug";
        ProbeCopy& probe = AddProbe(name);
        // The first library answers the web-bookmark marker.
        if (i == 0) {
            probe.Script().writeVersion = 1;
            probe.Script().version = kPlugInWebBookmarkMarker;
        }
    }
    gMouseInfoPlugInFactory = [] {
        auto plugIn = std::make_unique<StandInPlugIn>("Mouse Info");
        plugIn->wantsWindow = true;
        gMouseInfoStandIn = plugIn.get();
        return std::unique_ptr<TPlugIn>(std::move(plugIn));
    };
    gWebBookmarkPlugInFactory = [](platform::FileRef) {
        auto plugIn = std::make_unique<StandInPlugIn>("Web bookmarks");
        gBookmarkStandIn = plugIn.get();
        return std::unique_ptr<TPlugIn>(std::move(plugIn));
    };

    TPlugInManager& manager = Load();
    ASSERT_EQ(manager.PlugIns().size(), 50U);
    EXPECT_EQ(manager.PlugIns()[47]->GetName(), "p47.plug");
    EXPECT_EQ(manager.PlugIns()[48].get(), gMouseInfoStandIn);
    EXPECT_EQ(gMouseInfoStandIn->GetIndex(), 49);
    EXPECT_EQ(manager.PlugIns()[49].get(), gBookmarkStandIn);
    EXPECT_EQ(gBookmarkStandIn->GetIndex(), 50);

    EXPECT_TRUE(CommandEnabled(manager, 5751));
    EXPECT_TRUE(manager.ObeyCommand(5751));
    EXPECT_TRUE(gMouseInfoStandIn->GetWindow()->IsVisible());
    EXPECT_TRUE(CommandEnabled(manager, 5650));
    EXPECT_TRUE(manager.ObeyCommand(5650));
    EXPECT_EQ(gBookmarkStandIn->selectors.back(), kPlugInAboutItem);
    // Any other command goes to the web-bookmark plug-in.
    EXPECT_TRUE(CommandEnabled(manager, StandInPlugIn::kOwnCommand));
    EXPECT_TRUE(manager.ObeyCommand(StandInPlugIn::kOwnCommand));
    EXPECT_EQ(gBookmarkStandIn->obeyed, (std::vector<std::int32_t>{StandInPlugIn::kOwnCommand}));
}

// A plug-in that fails to initialise keeps its index and receives nothing
// more, not even the shut-down call; the next one's items carry its own
// index.
TEST_F(PlugInLoading, AFailedPlugInKeepsItsIndexAndIsNeverCalledAgain)
{
    ProbeCopy& first = AddProbe("a.plug");
    ProbeCopy& failing = AddProbe("b.plug");
    ProbeCopy& third = AddProbe("c.plug");
    for (ProbeCopy* probe : {&first, &failing, &third}) {
        SetPlugInFieldText(probe->Script().wishes.menuText, "About me");
    }
    failing.Script().clearOk = 1;

    TPlugInManager& manager = Load();
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"a.plug", "c.plug"}));
    EXPECT_EQ(manager.PlugIns()[1]->GetIndex(), 3);
    EXPECT_TRUE(CommandEnabled(manager, 5603));
    EXPECT_FALSE(manager.ObeyCommand(5602));
    ASSERT_TRUE(manager.ObeyCommand(5603));
    EXPECT_EQ(third.Selectors().back(), kPlugInAboutItem);
    // The About submenu lost its placeholder and holds the two items.
    LMenu* about = Menu(kAboutPlugInMenuId);
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(about->CountItems(), 2);
    EXPECT_EQ(about->CommandFromIndex(2), 5603);

    Unload();
    EXPECT_EQ(failing.Selectors(), (std::vector<std::int32_t>{kPlugInInitialise}));
    EXPECT_EQ(third.Selectors().back(), kPlugInShutDown);
}

// The answer at offset 0 decides: this interface and the two before it
// initialise (only this one may drive a telescope), the marker initialises
// and is noted, anything else fails; a library without the entry point
// initialises with no wishes and is never called.
TEST_F(PlugInLoading, TheVersionAnswerDecides)
{
    struct Case {
        std::int32_t answer;
        bool initialises;
        bool telescope;
    };
    const std::vector<Case> cases = {
        {3, true, true}, {2, true, false}, {1, true, false}, {-99, true, false},
        {0, false, false}, {4, false, false}, {-1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string name = "v" + std::to_string(c.answer) + ".plug";
        ProbeCopy& probe = AddProbe(name);
        probe.Script().writeVersion = 1;
        probe.Script().version = c.answer;
        probe.Script().wishes.claimsTelescope = 1;
        Load();
        TPlugInManager& manager = folder_.Manager();
        const bool loaded = manager.PlugIns().size() == 1;
        EXPECT_EQ(loaded, c.initialises);
        EXPECT_EQ(manager.TelescopePlugIn() != nullptr, c.telescope);
        EXPECT_EQ(manager.WebBookmarkMarkerAnswered(), c.answer == kPlugInWebBookmarkMarker);
        Unload();
        std::filesystem::remove(PlugInsFolder() / name);
    }

    CopySample("no_entry", "n.plug");
    platform::SharedLibrary noEntry;
    std::string error;
    ASSERT_TRUE(noEntry.Open(PlugInsFolder() / "n.plug", error)) << error;
    EXPECT_EQ(noEntry.Symbol("DoOperation"), nullptr);
    TPlugInManager& manager = Load();
    ASSERT_EQ(manager.PlugIns().size(), 1U);
    EXPECT_EQ(manager.PlugIns()[0]->GetWindow(), nullptr);
    EXPECT_FALSE(manager.PlugIns()[0]->IsIdling());
}

// The first claimant keeps the telescope; the second fails to initialise.
// With the role, the Telescope menu stays and its statuses and texts come
// from the plug-in.
TEST_F(PlugInLoading, TheFirstTelescopeClaimantKeepsTheRole)
{
    ProbeCopy& first = AddProbe("a.plug");
    ProbeCopy& second = AddProbe("b.plug");
    for (ProbeCopy* probe : {&first, &second}) {
        probe->Script().wishes.claimsTelescope = 1;
    }
    first.Script().statusEnabled[3] = 1;   // 8203
    first.Script().statusChecked[5] = 1;   // 8205
    SetPlugInFieldText(first.Script().statusText, "Connect");

    TPlugInManager& manager = Load();
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"a.plug"}));
    EXPECT_EQ(manager.TelescopePlugIn(), manager.PlugIns()[0].get());
    EXPECT_NE(Menu(kTelescopeMenuId), nullptr);

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name("Open Connection");
    manager.FindCommandStatus(8203, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(std::string(name.Text()), "Connect");
    const auto status = first.LastBlock<PlugInCommandStatusBlock>(kPlugInTelescopeStatus);
    EXPECT_EQ(status.command, 8203);
    EXPECT_EQ(PlugInFieldText(status.text), "Open Connection");
    EXPECT_FALSE(CommandEnabled(manager, 8204));
    EXPECT_TRUE(manager.ObeyCommand(8203));
    EXPECT_EQ(first.Selectors().back(), kPlugInTelescopeOpen);
    EXPECT_TRUE(manager.ObeyCommand(8204));
    EXPECT_EQ(first.Selectors().back(), kPlugInTelescopeClose);
}

// Without a telescope plug-in the Telescope menu goes and its commands are
// not handled.
TEST_F(PlugInLoading, WithoutATelescopeItsMenuAndCommandsAreGone)
{
    AddProbe("a.plug");
    TPlugInManager& manager = Load();
    EXPECT_EQ(Menu(kTelescopeMenuId), nullptr);
    for (std::int32_t command = 8200; command <= 8207; ++command) {
        EXPECT_FALSE(CommandEnabled(manager, command)) << command;
        EXPECT_FALSE(manager.ObeyCommand(command)) << command;
    }
}

// No library: the Plug-in and About Plug-in submenus go and the Window menu
// ends with the separator. A window plug-in's item sits before it, checked
// while the window is visible.
TEST_F(PlugInLoading, TheWindowMenuItemOfAPlugInWindow)
{
    {
        LMenu* window = Menu(kWindowMenuId);
        const std::int16_t before = window->CountItems();
        Load();
        EXPECT_EQ(Menu(kPlugInMenuId), nullptr);
        EXPECT_EQ(Menu(kAboutPlugInMenuId), nullptr);
        EXPECT_EQ(window->CountItems(), before + 1);
        Unload();
    }
    NewMenuBar();
    ProbeCopy& probe = AddProbe("w.plug");
    PlugInInitBlock& wishes = probe.Script().wishes;
    wishes.wantsWindow = 1;
    wishes.windowVisible = 1;
    wishes.windowFloats = 1;
    wishes.windowTemplateId = kProbeWindowTemplate;
    wishes.windowFrame[0] = 60;
    wishes.windowFrame[1] = 40;
    wishes.windowFrame[2] = 160;
    wishes.windowFrame[3] = 240;
    SetPlugInFieldText(wishes.windowName, "Probe & Co");
    LMenu* window = Menu(kWindowMenuId);
    const std::int16_t before = window->CountItems();
    TPlugInManager& manager = Load();
    ASSERT_EQ(window->CountItems(), before + 2);
    EXPECT_EQ(window->CommandFromIndex(before + 1), 5703);
    EXPECT_EQ(MenuItemText(*window, before + 1), "Probe && Co");
    const auto record = probe.LastBlock<PlugInWindowRecord>(kPlugInWindowMade);
    EXPECT_NE(record.windowToken, 0U);
    EXPECT_EQ(record.content[2], 100);
    EXPECT_EQ(record.content[3], 200);

    std::uint16_t mark = 0;
    EXPECT_TRUE(CommandEnabled(manager, 5703, &mark));
    EXPECT_EQ(mark, LWindow::kCheckMark);
    manager.ObeyCommand(5703);
    EXPECT_TRUE(CommandEnabled(manager, 5703, &mark));
    EXPECT_EQ(mark, 0);
    manager.ObeyCommand(5703);
    // Hidden and shown with the palettes.
    LWindow* plugInWindow = manager.PlugIns()[0]->GetWindow();
    manager.HideFloatingWindows();
    EXPECT_FALSE(plugInWindow->IsVisible());
    manager.ShowFloatingWindows();
    EXPECT_TRUE(plugInWindow->IsVisible());
}

} // namespace
