/*
 * Checks the option-set popup on its own and then the whole Options dialog, driven through its
 * panes and native buttons. The popup tests use a hand-made list of sets; the dialog tests open
 * the dialog for a sky or for the defaults, change panes and close it. A pane edits the options
 * manager's current sets in place; Apply and OK carry those edits to the sky, or OK to the default
 * sets and their file, and Cancel puts back what was there at opening. Results are read back as
 * snapshots of one set's fields, as the byte form of the whole list, or from the layers of the
 * sky. Closing destroys the dialog in a deferred pass, so a dialog pointer is dead once its
 * closing button has been clicked, and each opening fetches a new one.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "astro/sky_messages.h"
#include "framework/core/broadcaster.h"
#include "framework/core/hsv_colour.h"
#include "framework/core/listener.h"
#include "framework/drawing/text_style.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/size_popup.h"
#include "platform/file_spec.h"
#include "platform/font_families.h"
#include "platform/native_popup.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/onscreen/onscreen_info_options_view.h"
#include "skydata/options/option_set.h"
#include "skyview/sky_options.h"
#include "skyview/undo_history.h"
#include "tests/app/options_dialog_fixture.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/skyview/undo_item_text.h"

namespace {

constexpr std::int32_t kOptionsStarSetId = 9000;
// Serves both as the id of a set in the popup and as the id of a layer in the sky, which is how
// LayerShown can follow an edit from the dialog into the state.
constexpr std::int32_t kOptionsMessierSetId = 7500;

platform::FourCC OptionsTag(const char (&code)[5])
{
    // The parameter type takes exactly four characters and the terminator, so a literal of another
    // length does not compile.
    return platform::MakeFourCC(code);
}

// A set as the popup sees it: its tag, id, group and name.
struct PopupSetSpec {
    platform::FourCC tag;
    std::int32_t id;
    std::uint8_t group;
    // Not owned: the entries point at string literals. An empty name also stands for a separator
    // in kPopupItems, so a listed set needs a name that is not empty.
    const char* name;
};

// Sets of every group in the manager's order (2, 5, 1, 6, 4, 3), the
// sky-wide ones first; custom catalogues named "-", "A&B" and "x(", the
// last with id 0.
const std::vector<PopupSetSpec> kPopupSets {
    {OptionsTag("SiOp"), -9000, 2, ""},
    {OptionsTag("BaOp"), 1000, 2, "Background"},
    {OptionsTag("LGOp"), 3000, 5, "Local Guides"},
    {OptionsTag("EGOp"), 5000, 5, "Equatorial Guides"},
    {OptionsTag("MWOp"), 2000, 1, "Milky Way"},
    {OptionsTag("CoOp"), 6000, 6, "Constellations"},
    {OptionsTag("StOp"), 9000, 4, "Stars"},
    {OptionsTag("PlOp"), 10000, 3, "Planets"},
    {OptionsTag("CsOp"), 55000, 3, "-"},
    {OptionsTag("CsOp"), 55001, 3, "A&B"},
    {OptionsTag("CsOp"), 0, 3, "x("},
};
// The popup's items: a name, or "" for a separator.
const std::vector<std::string> kPopupItems {"Local Guides", "Equatorial Guides", "", "Milky Way", "",
                                            "Constellations", "", "Stars", "", "Planets", "-", "A&B", "x("};

// Turns kPopupSets into real option sets and owns them. The popup code works on plain pointers, so
// an object of this class has to outlive the items or popup built from its list.
class OptionPopupSets {
public:
    OptionPopupSets()
    {
        for (const PopupSetSpec& spec : kPopupSets) {
            auto set = std::make_unique<TOptionSet>();
            set->tag = spec.tag;
            set->id = spec.id;
            set->group = spec.group;
            set->SetName(LPascalString255(spec.name));
            // The pointer is taken before the move below, which leaves the local one null.
            list.push_back(set.get());
            owned_.push_back(std::move(set));
        }
    }
    // In the order of kPopupSets, so an index here is an index there: list[2] is "Local Guides".
    std::vector<TOptionSet*> list;

private:
    // Each set has its own allocation, so growth of this vector does not move the sets that list
    // points at.
    std::vector<std::unique_ptr<TOptionSet>> owned_;
};

// Gives "" where the item has no set, which is how kPopupItems writes a separator, so one
// comparison serves both kinds of item.
std::string PopupItemName(const OptionSetItems& items, std::int32_t item)
{
    const TOptionSet* set = items.SetAt(item);
    return set != nullptr ? std::string(set->name.Text()) : std::string();
}

TEST(OptionSetPopupItemsTest, ListsTheSetsByGroupAndChoosesTheShownOne)
{
    const OptionPopupSets sets;
    const OptionSetItems items(sets.list);
    // The eleven sets give thirteen items: the two of group 2 are left out, and the nine others
    // fall into five groups with four separators between them.
    ASSERT_EQ(items.Count(), static_cast<std::int16_t>(kPopupItems.size()));
    for (std::int16_t item = 1; item <= items.Count(); ++item) {
        // Items count from 1 and the vector from 0, so item 4 is compared with entry 3, "Milky
        // Way".
        const std::string& expected = kPopupItems[static_cast<std::size_t>(item - 1)];
        EXPECT_EQ(items.IsSeparator(item), expected.empty()) << item;
        EXPECT_EQ(PopupItemName(items, item), expected) << item;
    }
    // Neither 0 nor a number past the end is an item: 0 is no separator, and 14 here has no set.
    EXPECT_FALSE(items.IsSeparator(0));
    EXPECT_EQ(items.SetAt(items.Count() + 1), nullptr);

    // A value on a separator moves to the next item.
    for (const auto& [value, selectable] : {std::pair {3, 4}, {5, 6}, {7, 8}, {9, 10}, {8, 8}, {13, 13}}) {
        // The separators are items 3, 5, 7 and 9, each giving the item after it; 8 and 13 hold
        // sets and stay as they are.
        EXPECT_EQ(items.Selectable(value), selectable) << value;
    }

    const struct {
        // The item number kept from an earlier dialog. It counts only if it names a set: 0, -2, 16
        // and the separator 5 all end at item 1. That differs from Selectable, which would move 5
        // on to 6.
        std::int16_t remembered;
        // A tag, or an id when the flag below is set. A match wins over the remembered item: with
        // 6 remembered, the tag "StOp" gives item 8.
        std::int32_t panelId;
        // Without it only tags are matched, so 9000 leaves the remembered 6 in place; with it 9000
        // finds "Stars" at item 8. A panelId of 0 asks for nothing even then, although the set
        // "x(" at item 13 has the id 0.
        bool byTagOrId;
        std::int16_t shown;
    } cases[] = {
        {0, 0, false, 1},                                  // no remembered panel
        {static_cast<std::int16_t>(items.Count() + 3), 0, false, 1},
        {5, 0, false, 1},                                  // on a separator
        {-2, 0, false, 1},
        {6, 0, false, 6},
        {13, 0, false, 13},
        {6, static_cast<std::int32_t>(OptionsTag("StOp")), false, 8},
        {6, kOptionsStarSetId, false, 6},                         // an id needs the flag
        {6, kOptionsStarSetId, true, 8},
        {6, static_cast<std::int32_t>(OptionsTag("CsOp")), false, 11},   // the first of the tag
        {6, 55001, true, 12},
        {6, 0, true, 6},                                   // id 0 asks for no set
        {5, static_cast<std::int32_t>(OptionsTag("SiOp")), false, 1},    // not listed
        {4, 1000, true, 4},
    };
    for (const auto& entry : cases) {
        // When no listed set matches panelId, the remembered item is judged as if none had been
        // asked for. Tag "SiOp" with 5 remembered therefore falls to 1, and id 1000 with 4
        // remembered stays at 4.
        EXPECT_EQ(items.InitialItem(entry.remembered, entry.panelId, entry.byTagOrId), entry.shown)
            << entry.remembered << " " << entry.panelId << " " << entry.byTagOrId;
    }
}

// Counts the messages a broadcaster sends.
class OptionsMessageCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override { messages.push_back(message); }
    int Count(std::int32_t message) const
    {
        int count = 0;
        for (const std::int32_t heard : messages) {
            count += heard == message ? 1 : 0;
        }
        return count;
    }
    // Kept in order of arrival with repeats, so Count tells how often a message was sent and not
    // just whether it was.
    std::vector<std::int32_t> messages;
};

class OptionSetPopupWindowTest : public window_test::WindowFixture {};

// The names "-", "A&B" and "x(" hold characters that menus may read as a separator, a shortcut
// mark or a disabled item. They have to come out as plain text, and "-" at item 11 has to stay an
// item that can be chosen.
TEST_F(OptionSetPopupWindowTest, ShowsNamesAsWrittenAndSkipsSeparatorsChosenByTheUser)
{
    const OptionPopupSets sets;
    auto* window = new LWindow(Info(window_test::kDialog, 0, LWindow::kAttrEnabled));
    auto* popup = new TOptionSetPopup(window_test::PaneFrame(*window, 10, 10, 290, 22), sets.list);
    window->FinishCreate();
    ASSERT_EQ(popup->CountItems(), static_cast<std::int16_t>(kPopupItems.size()));
    for (std::int16_t item = 1; item <= popup->CountItems(); ++item) {
        const std::string& expected = kPopupItems[static_cast<std::size_t>(item - 1)];
        LPascalString255 text;
        popup->GetItemText(item, text);
        EXPECT_EQ(popup->IsSeparatorItem(item), expected.empty()) << item;
        // Only the kind of a separator is checked; what text it returns is left open.
        if (!expected.empty()) {
            EXPECT_EQ(std::string(text.Text()), expected) << item;
        }
    }
    EXPECT_EQ(popup->GetValue(), 1);
    // The popup starts on its first item, whose set is the third of the list because the two
    // sky-wide sets before it are not shown.
    EXPECT_EQ(popup->SelectedSet(), sets.list[2]);

    OptionsMessageCounter counter;
    popup->AddListener(&counter);
    platform::NativeChild& box = *popup->GetNativeControl();
    for (const auto& [chosen, value] : {std::pair {3, 4}, {11, 11}, {9, 10}}) {
        // The native box counts from 0, so item 3 is its entry 2. NativePopupChosen then takes up
        // the choice: it lands on a separator, the value becomes 4 and the box itself is moved to
        // entry 3.
        platform::SelectPopupItem(box, chosen - 1);
        popup->NativePopupChosen();
        EXPECT_EQ(popup->GetValue(), value) << chosen;
        EXPECT_EQ(platform::PopupSelection(box), value - 1) << chosen;
    }
    EXPECT_EQ(popup->SelectedSet()->name.Text(), "Planets");
    // One message for each of the three choices, with the pane's id as the message. Being moved
    // off a separator must not send a second one.
    EXPECT_EQ(counter.Count(TOptionSetPopup::kPaneID), 3);
    delete window;
}

// The shared fields of a set, to see which of them a pane changed.
struct OptionSetSharedFields {
    bool shown;
    bool lessDetail;
    bool labels;
    TRGBColour colour;
    TRGBColour chartColour;
    std::string fontName;
    std::int32_t size;
    std::int16_t fontNumber;

    // Copies the values out, the font name and size included, so that a later edit of the set does
    // not reach the snapshot.
    explicit OptionSetSharedFields(const TOptionSet& set)
        : shown(set.shown), lessDetail(set.lessDetailWhileScrolling), labels(set.labelsShown), colour(set.colour),
          chartColour(set.chartColour), size(set.textStyle->GetSize()), fontNumber(set.textStyle->GetFontNumber())
    {
        LPascalString255 name;
        set.textStyle->GetFontName(name);
        fontName = name.Text();
    }
    // Compares every member, so a field added here is checked in each pane's case as soon as the
    // constructor fills it.
    bool operator==(const OptionSetSharedFields&) const = default;
};

class OptionsDialogTest : public OptionsDialogFixture {
protected:
    // Reads the layer in the sky and not the set in the dialog, so it tells whether an edit has
    // been applied. An unknown layer fails the test and counts as not shown.
    static bool LayerShown(TSkyState& state, std::int32_t layerId)
    {
        const TSkyLayer* layer = state.FindLayerEntry(layerId);
        EXPECT_NE(layer, nullptr) << layerId;
        return layer != nullptr && layer->options->shown;
    }
    // The label cluster of the shown panel, switched on as a click does.
    static void SwitchLabelsOn(TOptionsDialog& dialog)
    {
        auto& labels = dynamic_cast<TClusteredCheckbox&>(PanelPane(dialog, TOptionsView::kLabelsPane));
        // Goes to the check box inside the cluster. Setting it to 1 when it is already on is
        // harmless, so callers need not look first.
        labels.GetCheckBox()->SetValue(1);
    }
    // Picks a colour in the colour control's picker, as the user does.
    void PickColour(TOptionsDialog& dialog, const platform::PickerColour& colour)
    {
        // The answer has to be in place before the click, since the click is what asks the picker.
        // The fixture has installed picker_ as the program's colour picker.
        picker_.AnswerWith(colour);
        auto& control = dynamic_cast<TColourControl&>(PanelPane(dialog, TOptionsView::kColourPane));
        qobject_cast<QAbstractButton*>(platform::WidgetOf(*control.GetButton()->GetNativeControl()))->click();
    }
};

// Opens the panel of one set, works each common pane in turn and compares a full snapshot each
// time, so a pane that also touches a neighbour's field fails as surely as one that does nothing.
TEST_F(OptionsDialogTest, EachCommonPaneChangesItsOwnFieldOfTheSet)
{
    std::unique_ptr<TSkyState> state = MakeState();
    // The stars' labels at a size and in a family of the font menu. The
    // font numbers 0 and 1 stand for the system and application fonts, so
    // the families chosen here are among the others.
    const std::vector<std::string> families = platform::FontFamiliesForMenus();
    std::vector<std::string> chosen;
    for (const std::string& family : families) {
        std::int16_t number = 0;
        GetFontNumber(LPascalString255(family.c_str()), number);
        if (number > 1) {
            chosen.push_back(family);
        }
    }
    // One family to start from and another to change to; with a single one the font case could not
    // show a change.
    ASSERT_GE(chosen.size(), 2u);
    const auto FontNumberOf = [](const std::string& family) {
        std::int16_t number = 0;
        GetFontNumber(LPascalString255(family.c_str()), number);
        return number;
    };
    TOptionSet& stars = *manager_->FindCurrentSet(kOptionsStarSetId);
    // Capturing overwrites the current sets with the state's, so it comes before the edits below.
    // Applying afterwards puts them into the sky, from which the dialog will read them.
    manager_->CaptureFromSkyState(*state);
    stars.textStyle->SetSize(14);
    stars.textStyle->SetFontName(LPascalString255(chosen[0].c_str()));
    // Name and number are kept separately in the style and both are compared later, so they are
    // set to agree.
    stars.textStyle->SetFontNumber(FontNumberOf(chosen[0]));
    manager_->ApplyToSkyState(*state, true);

    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kOptionsStarSetId);
    TOptionSet& edited = *dialog->ShownSet();
    // The dialog works on the manager's own set and not on a copy, which is why the checks below
    // can watch it change through this reference.
    EXPECT_EQ(&edited, &stars);

    auto& fonts = dynamic_cast<TFontPopup&>(PanelPane(*dialog, TOptionsView::kFontPane));
    auto& sizes = dynamic_cast<TSizePopup&>(PanelPane(*dialog, TOptionsView::kSizePane));
    std::vector<std::string> listed;
    for (std::int16_t item = 1; item <= fonts.CountItems(); ++item) {
        LPascalString255 text;
        fonts.GetItemText(item, text);
        listed.emplace_back(text.Text());
    }
    // The popup lists all the families, those with the numbers 0 and 1 too, so the comparison is
    // with families and not with chosen.
    EXPECT_EQ(listed, families) << "the installed families";
    LPascalString255 shownFont;
    fonts.GetItemText(static_cast<std::int16_t>(fonts.GetValue()), shownFont);
    EXPECT_EQ(shownFont.Text(), chosen[0]);
    EXPECT_EQ(sizes.GetSize(), 14);
    EXPECT_EQ(OptionSetSharedFields(edited).size, 14) << "showing the panes changes nothing";

    SwitchLabelsOn(*dialog);
    // The font, size and colour panes lie inside the label cluster and are enabled only while it
    // is on.
    ASSERT_TRUE(edited.labelsShown);

    const struct {
        const char* pane;
        // Cases run in order on the same set without a reset, so each starts from what the one
        // before left. Switching the labels off comes last because it disables the panes inside
        // the cluster.
        std::function<void()> change;
        std::function<void(OptionSetSharedFields&)> expect;
    } cases[] = {
        {"8001", [&] { PanelPane(*dialog, 8001).SetValue(edited.shown ? 0 : 1); },
         [](OptionSetSharedFields& fields) { fields.shown = !fields.shown; }},
        {"8002", [&] { PanelPane(*dialog, 8002).SetValue(edited.lessDetailWhileScrolling ? 0 : 1); },
         [](OptionSetSharedFields& fields) { fields.lessDetail = !fields.lessDetail; }},
        {"FONT",
         [&] {
             // The position among all the families, plus 1 because popup items count from 1: the
             // family at index 0 is item 1.
             const auto item = std::find(families.begin(), families.end(), chosen[1]) - families.begin() + 1;
             fonts.SetValue(static_cast<std::int32_t>(item));
         },
         [&](OptionSetSharedFields& fields) {
             fields.fontName = chosen[1];
             fields.fontNumber = FontNumberOf(chosen[1]);
         }},
        {"SIZE", [&] { sizes.SelectSize(24); }, [](OptionSetSharedFields& fields) { fields.size = 24; }},
        {"Colo", [&] { PickColour(*dialog, {0x20, 0x40, 0x80}); },
         [&](OptionSetSharedFields& fields) {
             // Each 8-bit part of the picked colour is doubled into 16 bits, 0x20 becoming 0x2020.
             // Outside chart view the chart colour follows the edited colour with its value
             // inverted.
             fields.colour = TRGBColour {0x2020, 0x4040, 0x8080};
             fields.chartColour = WithInvertedValue(fields.colour);
         }},
        {"Disp", [&] { PanelPane(*dialog, TOptionsView::kLabelsPane).SetValue(0); },
         [](OptionSetSharedFields& fields) { fields.labels = false; }},
    };
    for (const auto& entry : cases) {
        // The snapshot is taken before the change, and expect alters only that copy. If shown was
        // true, the copy is flipped to false, the pane is set to 0 and the set must then equal the
        // copy.
        OptionSetSharedFields expected(edited);
        entry.expect(expected);
        entry.change();
        EXPECT_EQ(OptionSetSharedFields(edited), expected) << entry.pane;
    }
    EXPECT_FALSE(gEditChartColours);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
}

// The dialog takes the chart view from the sky's options when it opens, so the option is set
// first.
TEST_F(OptionsDialogTest, InChartViewTheColourControlEditsTheChartColour)
{
    std::unique_ptr<TSkyState> state = MakeState();
    state->GetSkyOptions().chartView = true;
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(gEditChartColours);
    ShowSet(*dialog, kOptionsStarSetId);
    SwitchLabelsOn(*dialog);
    TRGBColour shown;
    dynamic_cast<TColourControl&>(PanelPane(*dialog, TOptionsView::kColourPane)).GetColour(shown);
    EXPECT_EQ(shown, dialog->ShownSet()->chartColour);

    PickColour(*dialog, {0, 0, 0});
    EXPECT_EQ(dialog->ShownSet()->chartColour, (TRGBColour {0, 0, 0}));
    EXPECT_EQ(dialog->ShownSet()->colour, (TRGBColour {0xFFFF, 0xFFFF, 0xFFFF}));
    ClickButton(*dialog, TOptionsDialog::kOKButton);
    EXPECT_EQ(GetActiveModalWindow(), nullptr);
    // The flag is global and outlives the dialog; left on, it would make the next dialog edit
    // chart colours for a sky that is not in chart view.
    EXPECT_FALSE(gEditChartColours) << "cleared once the dialog is gone";
}

TEST_F(OptionsDialogTest, CancelAfterSeveralAppliesGivesTheSkyBackWithoutAnUndoStep)
{
    std::unique_ptr<TSkyState> state = MakeState();
    // ListBytes captures the state into the manager's current sets, the very ones an open dialog
    // edits, so it is called only while no dialog is up.
    const std::string before = ListBytes(*state);
    const std::int32_t steps = state->GetUndoHistory().GetCount();

    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->FindPaneByID(TOptionsDialog::kApplyButton), nullptr);
    ShowSet(*dialog, kOptionsStarSetId);
    SwitchLabelsOn(*dialog);
    PickColour(*dialog, {0xFF, 0x80, 0x00});
    // Moving to another panel keeps the edits made to the stars, so what gets applied holds
    // changes in two sets.
    ShowSet(*dialog, kOptionsMessierSetId);
    PanelPane(*dialog, TOptionsView::kShowPane).SetValue(0);
    ClickButton(*dialog, TOptionsDialog::kApplyButton);
    // Apply reaches the sky while the dialog stays open, so the pointer is still good after this
    // click.
    EXPECT_FALSE(LayerShown(*state, kOptionsMessierSetId)) << "applied";
    // With a second Apply, the way back has to lead to the state at opening and not to that of the
    // last Apply.
    ClickButton(*dialog, TOptionsDialog::kApplyButton);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);

    EXPECT_EQ(GetActiveModalWindow(), nullptr);
    EXPECT_EQ(ListBytes(*state), before);
    EXPECT_EQ(state->GetUndoHistory().GetCount(), steps);
}

TEST_F(OptionsDialogTest, CancellingUntouchedLeavesTheSkyUnchangedAndUnmarked)
{
    std::unique_ptr<TSkyState> state = MakeState();
    OptionsMessageCounter counter;
    state->AddListener(&counter);
    const std::string before = ListBytes(*state);
    // The Cancel button, Escape's button and the close box.
    const std::function<void(TOptionsDialog&)> cancels[] = {
        [](TOptionsDialog& dialog) { ClickButton(dialog, TOptionsDialog::kCancelButton); },
        [](TOptionsDialog& dialog) {
            // Closes by command and not through ClickButton, so the deferred destruction has to be
            // run by hand.
            dialog.ObeyCommand(LCommander::kCmdClose, nullptr);
            platform::DestroyDeferredObjects();
        },
    };
    for (const auto& cancel : cancels) {
        // Clears the mark for each round, so that a set mark afterwards can only come from this
        // opening or closing.
        state->SetChanged(false);
        TOptionsDialog* dialog = OpenOptions(state.get());
        ASSERT_NE(dialog, nullptr);
        ShowSet(*dialog, kOptionsStarSetId);
        cancel(*dialog);
        EXPECT_EQ(GetActiveModalWindow(), nullptr);
        // The counter is never emptied, so zero here covers all the rounds so far.
        EXPECT_EQ(counter.Count(kMsgSkyStateChanged), 0);
        EXPECT_FALSE(state->IsChanged());
        EXPECT_EQ(ListBytes(*state), before);
        EXPECT_EQ(state->GetUndoHistory().GetCount(), 0);
    }
    // The counter was declared after the state and is destroyed before it, so it is taken off the
    // state's listeners while it still exists.
    state->RemoveListener(&counter);
}

TEST_F(OptionsDialogTest, OKPostsOneOptionsStepThatUndoesExactly)
{
    std::unique_ptr<TSkyState> state = MakeState();
    const std::string original = ListBytes(*state);

    // Nothing changed: the step is there all the same and swaps equal lists.
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ClickButton(*dialog, TOptionsDialog::kOKButton);
    EXPECT_EQ(GetActiveModalWindow(), nullptr);
    EXPECT_EQ(HistoryItemText(*state, true), "Undo Options");
    // OK counts as a change to the sky even when the lists are equal, unlike Cancel.
    EXPECT_TRUE(state->IsChanged());
    state->ProcessCommand(LCommander::kCmdUndo, nullptr);
    EXPECT_EQ(ListBytes(*state), original);
    state->ProcessCommand(kCmdRedo, nullptr);
    EXPECT_EQ(ListBytes(*state), original);

    // A change: Undo gives the former list back exactly, Redo the new one.
    dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kOptionsMessierSetId);
    PanelPane(*dialog, TOptionsView::kShowPane).SetValue(0);
    ClickButton(*dialog, TOptionsDialog::kOKButton);
    const std::string changed = ListBytes(*state);
    EXPECT_NE(changed, original);
    EXPECT_FALSE(LayerShown(*state, kOptionsMessierSetId));
    state->ProcessCommand(LCommander::kCmdUndo, nullptr);
    // Comparing the whole list byte for byte also catches a step that restores the edited set but
    // disturbs another.
    EXPECT_EQ(ListBytes(*state), original);
    state->ProcessCommand(kCmdRedo, nullptr);
    EXPECT_EQ(ListBytes(*state), changed);
}

TEST_F(OptionsDialogTest, TheDefaultOptionsAreSavedOnOKAndLeftAloneOnCancel)
{
    // Writes the defaults file first, so that the folder listing and the saved bytes below are a
    // real starting point.
    manager_->SaveDefaults();
    const std::filesystem::path folder = config_.OptionsFolder();
    const std::filesystem::path file = folder / "Default.ovo";
    const auto Listing = [&folder] {
        // A set, because the order in which a directory is walked is not fixed.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> listing = Listing();
    const std::string saved = ReadWholeFile(file);
    ASSERT_FALSE(saved.empty());

    // Cancel after a change: the file and the defaults stay.
    TOptionsDialog* dialog = OpenOptions(nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSkyState(), nullptr);
    EXPECT_EQ(dialog->FindPaneByID(TOptionsDialog::kApplyButton), nullptr);
    LPascalString255 title;
    dialog->GetDescriptor(title);
    EXPECT_EQ(title.Text(), "Default Options");
    ShowSet(*dialog, kOptionsStarSetId);
    PanelPane(*dialog, TOptionsView::kShowPane).SetValue(0);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
    EXPECT_EQ(ReadWholeFile(file), saved);
    TOptionSet* defaultStars = nullptr;
    for (std::size_t index = 0; index < manager_->GetCurrentSets().size(); ++index) {
        if (manager_->GetCurrentSets()[index]->id == kOptionsStarSetId) {
            // The default sets run parallel to the current ones, so the index found by id in one
            // list serves for the other.
            defaultStars = manager_->GetDefaultSets()[index];
        }
    }
    ASSERT_NE(defaultStars, nullptr);
    EXPECT_TRUE(defaultStars->shown);

    // OK: the file is replaced whole by the new defaults.
    dialog = OpenOptions(nullptr);
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kOptionsStarSetId);
    PanelPane(*dialog, TOptionsView::kShowPane).SetValue(0);
    ClickButton(*dialog, TOptionsDialog::kOKButton);
    const std::string rewritten = ReadWholeFile(file);
    EXPECT_NE(rewritten, saved);
    // Only a flag differs, so the length must stay the same; a longer file would mean that
    // something was added to the old content.
    EXPECT_EQ(rewritten.size(), saved.size());
    EXPECT_EQ(Listing(), listing) << "no stray file";
    // The pointer was fetched before this dialog opened, so OK has to write into the existing
    // default sets and not put new ones in their place.
    EXPECT_FALSE(defaultStars->shown);
}

TEST_F(OptionsDialogTest, ClosingWithEveryHighlightOffTurnsThePictureOn)
{
    std::unique_ptr<TSkyState> state = MakeState();
    for (const std::int32_t button : {TOptionsDialog::kOKButton, TOptionsDialog::kCancelButton}) {
        // Set again in each round, since closing the dialog in the round before turned the picture
        // on.
        Saved().highlightName = 0;
        Saved().highlightBoundary = 0;
        Saved().highlightFigure = 0;
        Saved().highlightPicture = 0;
        TOptionsDialog* dialog = OpenOptions(state.get());
        ASSERT_NE(dialog, nullptr);
        ClickButton(*dialog, button);
        EXPECT_EQ(Saved().highlightPicture, 1) << button;
        EXPECT_EQ(Saved().highlightName + Saved().highlightBoundary + Saved().highlightFigure, 0) << button;
    }

    // One highlight on: nothing changes.
    Saved().highlightPicture = 0;
    Saved().highlightBoundary = 1;
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ClickButton(*dialog, TOptionsDialog::kOKButton);
    EXPECT_EQ(Saved().highlightPicture, 0);
}

TEST_F(OptionsDialogTest, TheDialogRemembersItsPanelAndItsPlace)
{
    std::unique_ptr<TSkyState> state = MakeState();
    // A reference to the application's own record: it gives the place for the opening, and the
    // closing dialog writes its last place back into it.
    WindowPlacement& placement = App().Placement(kOptionsDialogPlacementId);
    placement.top = 120;
    placement.left = 240;
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetContentRectOnScreen().top, 120);
    EXPECT_EQ(dialog->GetContentRectOnScreen().left, 240);
    ShowSet(*dialog, kOptionsMessierSetId);
    const std::int16_t item = static_cast<std::int16_t>(dialog->Popup().GetValue());
    // The panel is remembered as soon as it is chosen and not at closing, so Cancel does not take
    // it back.
    EXPECT_EQ(Saved().optionsPanelIndex, item);
    SPoint32 panelAt;
    dialog->Panel()->GetFrameLocation(panelAt);
    SPoint32 dialogAt;
    dialog->GetFrameLocation(dialogAt);
    // Taken as a difference, the check holds wherever on the screen the dialog stands.
    EXPECT_EQ(panelAt.v - dialogAt.v, TOptionsDialog::kPanelTop);
    // The vertical part comes first: 150 becomes the top and 260 the left. The size is unchanged,
    // so the stored bottom is 464 and the right 680.
    dialog->DoSetPosition({150, 260});
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
    EXPECT_EQ(placement.top, 150);
    EXPECT_EQ(placement.left, 260);
    EXPECT_EQ(placement.bottom - placement.top, 314);
    EXPECT_EQ(placement.right - placement.left, 420);

    dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Popup().GetValue(), item);
    EXPECT_EQ(dialog->ShownSet()->id, kOptionsMessierSetId);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
}

TEST_F(OptionsDialogTest, TheDefaultsDialogAfterASkysShowsThePanelOfTheNamedSet)
{
    std::unique_ptr<TSkyState> state = MakeState();
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kOptionsStarSetId);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);

    dialog = OpenOptions(nullptr);
    ASSERT_NE(dialog, nullptr);
    TOptionSetPopup& popup = dialog->Popup();
    const auto* box = qobject_cast<const QComboBox*>(platform::WidgetOf(*popup.GetNativeControl()));
    ASSERT_NE(box, nullptr);
    // The remembered panel, named by the popup's shown text.
    ASSERT_NE(dialog->ShownSet(), nullptr);
    EXPECT_EQ(dialog->ShownSet()->id, kOptionsStarSetId);
    EXPECT_EQ(box->currentText().toStdString(), "Stars");
    // Every listed set, the on-screen information among them, shows its
    // name and its own panel.
    bool listsOnscreenInfo = false;
    for (std::int16_t item = 1; item <= popup.Items().Count(); ++item) {
        if (popup.Items().IsSeparator(item)) {
            continue;
        }
        // Setting the value also switches the panel and the shown set, which is why both can be
        // compared at once.
        popup.SetValue(item);
        const TOptionSet* shown = dialog->ShownSet();
        ASSERT_EQ(shown, popup.Items().SetAt(item)) << item;
        EXPECT_NE(dialog->Panel(), nullptr) << item;
        const std::string text = box->currentText().toStdString();
        EXPECT_FALSE(text.empty()) << item;
        EXPECT_EQ(text, shown->name.Text()) << item;
        if (shown->id == TOnscreenInfoLayer::kLayerId) {
            listsOnscreenInfo = true;
            EXPECT_EQ(text, "Onscreen Info");
            EXPECT_NE(dynamic_cast<TOnscreenInfoOptionsView*>(dialog->Panel()), nullptr);
        }
    }
    // Without this the loop would pass just as well if the on-screen information were not listed
    // at all.
    EXPECT_TRUE(listsOnscreenInfo);
    ClickButton(*dialog, TOptionsDialog::kCancelButton);
}

TEST_F(OptionsDialogTest, WhileUpItBlocksTheSkyWindowAndItsCommands)
{
    // Not deleted here: the fixture's destructor deletes the documents that are still open.
    TSkyDocument& document = static_cast<TSkyDocument&>(*App().MakeNewDocument());
    TSkyState& state = document.GetSkyState();
    LWindow& skyWindow = *document.GetWindow();
    const auto Enabled = [](LCommander& commander, std::int32_t command) {
        // Starts as false, so a command that nobody answers for counts as disabled.
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        commander.ProcessCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    };
    // Shows that the command is enabled beforehand, so that its being disabled later is the
    // dialog's doing.
    ASSERT_TRUE(Enabled(state, kCmdOptions));

    TOptionsDialog* dialog = OpenOptions(&state);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    for (const std::int32_t command : {kCmdOptions, kCmdMagnitudes, kCmdOrientLocal}) {
        EXPECT_FALSE(Enabled(state, command)) << command;
        EXPECT_FALSE(Enabled(App(), command)) << command;
    }
    // Clears what earlier clicks left, so that a null pane after the click means this one was held
    // back.
    LPane::ForgetLastClick();
    platform::ToolboxRect content {};
    skyWindow.CalcPortFrameRect(content);
    ClickWindowAt(skyWindow, (content.left + content.right) / 2, (content.top + content.bottom) / 2);
    EXPECT_EQ(LPane::GetLastClickedPane(), nullptr) << "the click reached no pane";
    EXPECT_EQ(GetActiveModalWindow(), dialog);
    EXPECT_FALSE(skyWindow.IsActive());

    ClickButton(*dialog, TOptionsDialog::kCancelButton);
    EXPECT_TRUE(Enabled(state, kCmdOptions));
}

TEST_F(OptionsDialogTest, TheEndOfItsSkyClosesTheDialogWithNothingApplied)
{
    std::unique_ptr<TSkyState> state = MakeState();
    TOptionsDialog* dialog = OpenOptions(state.get());
    ASSERT_NE(dialog, nullptr);
    ShowSet(*dialog, kOptionsMessierSetId);
    PanelPane(*dialog, TOptionsView::kShowPane).SetValue(0);
    // Destroys the sky under the open dialog. The dialog's own destruction is deferred, so it is
    // gone only after the next line, and the pointer is not used again.
    state.reset();
    platform::DestroyDeferredObjects();
    EXPECT_EQ(GetActiveModalWindow(), nullptr);
    // The edit was made in the manager's set itself, so the closing dialog has to put the former
    // value back even with no sky left to restore.
    EXPECT_TRUE(manager_->FindCurrentSet(kOptionsMessierSetId)->shown) << "the sets are as the dialog found them";
}

} // namespace
