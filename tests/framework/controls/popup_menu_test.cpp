/*
 * Checks LPopupMenu, a pane that shows a stored menu in a Qt combo box with a caption beside it.
 * The fixture stores several small menus, and the tests build popups on them, change the value
 * from the program or through Choose as a user would, and compare the pane's value, the box and
 * the broadcasts. Pane values count items from 1 while the combo box counts from 0, so a value of
 * 3 goes with index 2. The last tests read a popup and a caption from a compiled layout.
 */
#include <QComboBox>
#include <QCoreApplication>

#include <string>
#include <utility>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/controls/popup_menu.h"
#include "framework/panes/static_text.h"
#include "framework/drawing/text_traits.h"
#include "platform/qt/native_child_qt.h"
#include "platform/native_popup.h"
#include "platform/toolbox_menus.h"
#include "tests/framework/pane_test_support.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::WindowFixture;

constexpr std::int32_t kMessage = 700;
constexpr std::int16_t kFiveItems = 300;      // One ... Five
constexpr std::int16_t kSeparators = 301;     // A - B C -
constexpr std::int16_t kLeadingSeparator = 302;   // - A B
constexpr std::int16_t kNarrowItems = 303;    // a, bb
// No resource is stored under this id, so a popup built on it starts without items.
constexpr std::int16_t kNoSuchMenu = 399;

// Records the values broadcast.
class PopupRecorder : public LListener {
public:
    // Other messages are left out because their parameter need not point to a 32-bit value.
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMessage) {
            values.push_back(*static_cast<std::int32_t*>(param));
        }
    }
    std::vector<std::int32_t> values;
};

// Builds a menu record: id, empty title, item count, and for each item a length byte, its
// characters and two zero bytes. For {"a", "bb"} that is 5 + 4 + 5 = 14 bytes. The length has one
// byte, so an item can have at most 255 characters.
Bytes StoredMenu(std::int16_t id, const std::vector<std::string>& items)
{
    Bytes bytes;
    window_test::Put16(bytes, id);
    bytes.push_back(0);   // no title
    window_test::Put16(bytes, static_cast<std::int32_t>(items.size()));
    for (const std::string& item : items) {
        bytes.push_back(static_cast<std::uint8_t>(item.size()));
        bytes.insert(bytes.end(), item.begin(), item.end());
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// The expected positions in the tests are worked out from this frame: left edge 10, top 30, 200
// wide and 20 high.
SPaneInfo PopupFrame(LView* superView, std::int16_t width = 200, std::int16_t height = 20)
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = 10;
    info.top = 30;
    info.superView = superView;
    return info;
}

// Measures with text traits 0, the same as MakePopup gives its popups, so expected widths follow
// the font at hand instead of being fixed numbers. The saver is made before the traits are set and
// puts the earlier text state back on return.
std::int32_t TextWidth(const std::string& text)
{
    const TextStateSaver saver;
    SetTextTraits(0);
    return gDrawContext.TextWidth(text.data(), static_cast<std::int32_t>(text.size()));
}

class PopupMenus : public WindowFixture {
protected:
    // The menus are stored before a popup can be built, because the constructor takes its items
    // from them. Menus remembered from an earlier test are dropped first, as a changed one would
    // otherwise be found again under the same id.
    void SetUp() override
    {
        WindowFixture::SetUp();
        platform::ForgetToolboxMenus();
        AddResource(platform::MakeFourCC("MENU"), kFiveItems,
                    StoredMenu(kFiveItems, {"One", "Two", "Three", "Four", "Five"}));
        AddResource(platform::MakeFourCC("MENU"), kSeparators, StoredMenu(kSeparators, {"A", "-", "B", "C", "-"}));
        AddResource(platform::MakeFourCC("MENU"), kLeadingSeparator, StoredMenu(kLeadingSeparator, {"-", "A", "B"}));
        AddResource(platform::MakeFourCC("MENU"), kNarrowItems, StoredMenu(kNarrowItems, {"a", "bb"}));
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }

    // Widgets released by the base are destroyed by the last call, which carries out Qt's deferred
    // deletions.
    void TearDown() override
    {
        WindowFixture::TearDown();
        platform::ForgetToolboxMenus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The 255 after the message is -1 when read as a signed byte, which is the title justification
    // the first test expects back. Kind 1008 lets the box shrink to its items, while 1009 keeps it
    // at a fixed width.
    LPopupMenu* MakePopup(std::int16_t menuID, std::int16_t initialItem, std::uint16_t kind = 1008,
                          const char* title = "Size:", std::int16_t titleWidth = 50, std::int16_t height = 20)
    {
        return new LPopupMenu(PopupFrame(window_, 200, height), kMessage, 255, menuID, titleWidth, kind, 0,
                              LPascalString255(title), 0, initialItem);
    }

    static QComboBox* Combo(LPopupMenu& popup) { return static_cast<QComboBox*>(platform::WidgetOf(*popup.GetNativeControl())); }

    // What the user does: the item is selected, then the choice is reported.
    static void Choose(LPopupMenu& popup, int index)
    {
        // Setting the index alone is no user choice for Qt: activated is not sent by
        // setCurrentIndex, so it is sent by hand.
        QComboBox* combo = Combo(popup);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    LWindow* window_ = nullptr;
};

TEST_F(PopupMenus, TheInitialItemIsKeptAndSelected)
{
    // The initial item is brought into the range 1 to count: 0 becomes 1 and 9 becomes 5. With no
    // items the maximum is 0, yet the value stays at 1 and the box shows index -1.
    const struct {
        std::int16_t menu;
        std::int16_t initialItem;
        std::int32_t value;
        std::int32_t maximum;
        int selected;
    } cases[] = {
        {kFiveItems, 0, 1, 5, 0},
        {kFiveItems, 3, 3, 5, 2},
        {kFiveItems, 5, 5, 5, 4},
        {kFiveItems, 9, 5, 5, 4},      // above the count: the last item
        {kNoSuchMenu, 2, 1, 0, -1},    // no menu: no items, nothing selected
    };
    for (const auto& c : cases) {
        LPopupMenu* popup = MakePopup(c.menu, c.initialItem);
        EXPECT_EQ(popup->GetValue(), c.value) << c.menu << " from " << c.initialItem;
        EXPECT_EQ(popup->GetMinValue(), 1);
        EXPECT_EQ(popup->GetMaxValue(), c.maximum);
        EXPECT_EQ(popup->CountItems(), c.maximum);
        EXPECT_EQ(Combo(*popup)->currentIndex(), c.selected) << c.menu << " from " << c.initialItem;
        // The id is kept even when no menu was found under it.
        EXPECT_EQ(popup->GetMenuID(), c.menu);
        EXPECT_EQ(popup->GetTitleWidth(), 50);
        EXPECT_EQ(popup->GetTitleJustification(), -1);
        delete popup;
    }
}

TEST_F(PopupMenus, RowsFollowTheBoxHeightAndTheListShowsThreeHundredPixels)
{
    // The box is 2 pixels lower than its frame. A frame of 18 leaves 16, enough for rows of 16,
    // and 300 / 16 gives 18 whole rows. A frame of 17 leaves 15, so the rows drop to 12 and 300 /
    // 12 gives 25.
    LPopupMenu* tall = MakePopup(kFiveItems, 1, 1008, "Size:", 50, 18);
    EXPECT_EQ(platform::PopupRowHeight(*tall->GetNativeControl()), 16);
    EXPECT_EQ(Combo(*tall)->maxVisibleItems(), 18);
    LPopupMenu* shortBox = MakePopup(kFiveItems, 1, 1008, "Size:", 50, 17);
    EXPECT_EQ(platform::PopupRowHeight(*shortBox->GetNativeControl()), 12);
    EXPECT_EQ(Combo(*shortBox)->maxVisibleItems(), 25);

    // Moving the popup places the box again; the list keeps its rows.
    shortBox->MoveBy(5, 40, false);
    EXPECT_EQ(Combo(*shortBox)->maxVisibleItems(), 25);
    // The box starts right of the title at 10 + 50 = 60 and at the frame's top of 30; the move by
    // (5, 40) brings it to (65, 70).
    EXPECT_EQ(Combo(*shortBox)->geometry().topLeft(), QPoint(65, 70));
    EXPECT_EQ(Combo(*shortBox)->height(), 15);
}

TEST_F(PopupMenus, SetValueClampsBroadcastsFirstAndNeverNotifiesBack)
{
    LPopupMenu* popup = MakePopup(kFiveItems, 2);
    PopupRecorder recorder;
    popup->AddListener(&recorder);
    int qtChanges = 0;
    // Counts Qt's own change signals. The lambda refers to a local of this test, so the connection
    // has to be cut before the test returns, as the box lives on until the window goes.
    const QMetaObject::Connection counting =
            QObject::connect(Combo(*popup), &QComboBox::currentIndexChanged, [&qtChanges] { ++qtChanges; });

    // 9 is cut to 5 and -3 is raised to 1, and listeners hear the clamped values. The third call
    // asks for the value already set.
    popup->SetValue(9);
    EXPECT_EQ(popup->GetValue(), 5);
    EXPECT_EQ(Combo(*popup)->currentIndex(), 4);
    popup->SetValue(-3);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(Combo(*popup)->currentIndex(), 0);
    popup->SetValue(1);
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t> {5, 1})) << "the current value again sends nothing";
    EXPECT_EQ(qtChanges, 0) << "selections set by the program are not reported";
    QObject::disconnect(counting);

    // The value is what listeners read, whatever the box shows.
    Combo(*popup)->setCurrentIndex(3);
    // The box now shows index 3, but no choice was reported, so the pane stays at 1. GetItemText
    // counts from 1, which makes item 4 the one at index 3.
    LPascalString255 text;
    popup->GetItemText(4, text);
    EXPECT_EQ(text.Text(), "Four");
    EXPECT_EQ(popup->GetValue(), 1);
}

TEST_F(PopupMenus, AChoiceOnASeparatorMovesOnInTheUsersDirection)
{
    // The direction comes from comparing the choice with the old value. In A - B C -, index 1 is
    // item 2: coming from 1 leads on to 3, coming from 3 leads back to 1. Where no item follows in
    // that direction the old value stays.
    const struct {
        std::int16_t menu;
        std::int32_t value;
        int chosen;
        std::int32_t expected;
        const char* what;
    } cases[] = {
        {kSeparators, 1, 1, 3, "down onto a separator: the item below"},
        {kSeparators, 3, 1, 1, "up onto a separator: the item above, the first included"},
        {kSeparators, 4, 4, 4, "a trailing separator: back to the previous item"},
        {kSeparators, 1, 4, 1, "a trailing separator from further up: back again"},
        {kLeadingSeparator, 2, 0, 2, "a leading separator: back to the previous item"},
        {kSeparators, 1, 3, 4, "an item: taken"},
    };
    for (const auto& c : cases) {
        LPopupMenu* popup = MakePopup(c.menu, static_cast<std::int16_t>(c.value));
        PopupRecorder recorder;
        popup->AddListener(&recorder);
        Choose(*popup, c.chosen);
        EXPECT_EQ(popup->GetValue(), c.expected) << c.what;
        // The box was already on the separator, so it must be moved to the item the pane settled
        // on.
        EXPECT_EQ(Combo(*popup)->currentIndex(), c.expected - 1) << c.what;
        // A choice that ends at the old value must not be broadcast, although the box moved to the
        // separator and back.
        const std::vector<std::int32_t> heard = c.expected == c.value ? std::vector<std::int32_t> {}
                                                                      : std::vector<std::int32_t> {c.expected};
        EXPECT_EQ(recorder.values, heard) << c.what;
        delete popup;
    }
}

TEST_F(PopupMenus, TheBoxShrinksToItsWidestItemAndAppendedItemsWidenIt)
{
    // The box needs room for the text, the arrow part, taken as wide as a vertical scroll bar, and
    // a fixed item margin.
    const std::int32_t margin = platform::VerticalScrollBarWidth() + LPopupMenu::kItemMargin;
    // The frame's width less the title's leaves 150 pixels, which the box may not exceed.
    const std::int32_t available = 200 - 50;
    LPopupMenu* popup = MakePopup(kNarrowItems, 1);
    const std::int32_t narrow = TextWidth("bb") + margin;
    // Text widths depend on the font, so each premise is asserted first; the same is done for the
    // two longer texts below.
    ASSERT_LT(narrow, available);
    EXPECT_EQ(Combo(*popup)->geometry(), QRect(60, 30, narrow, 18));

    const std::string longer = "Seventy-two";
    ASSERT_LE(TextWidth(longer) + margin, available);
    // AppendItem returns the number of the new item, here 3 after the two stored ones.
    EXPECT_EQ(popup->AppendItem(LPascalString255(longer.c_str())), 3);
    EXPECT_EQ(Combo(*popup)->width(), TextWidth(longer) + margin);
    EXPECT_EQ(popup->GetMaxValue(), 3);

    const std::string tooWide = "An item far too wide for the room that the frame leaves it";
    ASSERT_GT(TextWidth(tooWide) + margin, available);
    // The item is still added, as the count of 4 shows, but a width beyond the 150 available is
    // not taken over and the last fitting width remains.
    popup->AppendItem(LPascalString255(tooWide.c_str()));
    EXPECT_EQ(Combo(*popup)->width(), TextWidth(longer) + margin) << "a too-wide item leaves the width";
    EXPECT_EQ(popup->CountItems(), 4);

    // A change by nothing still places the box anew, which must not bring back the full width.
    popup->ResizeFrameBy(0, 0, false);
    EXPECT_EQ(Combo(*popup)->width(), TextWidth(longer) + margin) << "placing the box again keeps its width";

    // A popup of fixed width takes the whole 150 pixels, however narrow its items are.
    LPopupMenu* fixed = MakePopup(kNarrowItems, 1, 1009);
    EXPECT_TRUE(fixed->IsFixedWidth());
    EXPECT_EQ(Combo(*fixed)->width(), available);
}

TEST_F(PopupMenus, TheTitleCaptionSitsInTheTitleRectangle)
{
    LPopupMenu* titled = MakePopup(kFiveItems, 1);
    platform::ToolboxRect rect;
    titled->CalcTitleRect(rect);
    platform::FontMetricsInfo font;
    {
        // The block ends the saver's life before the checks, so the traits set for measuring do
        // not leak into them.
        const TextStateSaver saver;
        SetTextTraits(0);
        gDrawContext.GetFontInfo(font);
    }
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 10 + 50 - 2);
    // The text is centred by its ascent in a 16 pixel line: with an ascent of 12 the top is 32 + 4
    // / 2 - 2 = 32. The division is between integers and drops a remainder.
    EXPECT_EQ(rect.top, 32 + (16 - font.ascent) / 2 - 2);
    EXPECT_EQ(rect.bottom - rect.top, font.ascent + font.descent);
    LCaption* caption = titled->GetTitleCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetPaneID(), LPopupMenu::kTitlePaneID);
    // The caption is a sibling of the popup in the window and not a pane inside it, so its
    // location is in the window's terms.
    EXPECT_EQ(caption->GetSuperView(), window_);
    EXPECT_EQ(caption->GetText().Text(), "Size:");
    SDimension16 size;
    caption->GetFrameSize(size);
    // The caption is 5 pixels narrower than the title rectangle: 58 - 10 - 5 = 43.
    EXPECT_EQ(size, (SDimension16 {static_cast<std::int16_t>(rect.right - rect.left - 5),
                                   static_cast<std::int16_t>(rect.bottom - rect.top)}));
    SPoint32 location;
    caption->GetFrameLocation(location);
    EXPECT_EQ(location, (SPoint32 {rect.left, rect.top}));

    // With an empty title the rectangle is all zeros although the title width is still 50.
    LPopupMenu* untitled = MakePopup(kFiveItems, 1, 1008, "");
    untitled->CalcTitleRect(rect);
    EXPECT_EQ(rect, platform::ToolboxRect {});
    untitled->GetTitleCaption()->GetFrameSize(size);
    EXPECT_EQ(size, SDimension16 {}) << "zero-sized, not as large as the window";
}

TEST_F(PopupMenus, TheCaptionFollowsThePopupsShowAndHide)
{
    LPopupMenu* popup = MakePopup(kFiveItems, 1);
    popup->FinishCreate();
    window_->Show();
    LCaption* caption = popup->GetTitleCaption();
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_TRUE(Combo(*popup)->isVisibleTo(Combo(*popup)->parentWidget()));
    // Being a sibling, the caption is not hidden along with the popup by the pane tree, so the
    // popup has to pass on its own Hide and Show.
    popup->Hide();
    EXPECT_FALSE(caption->IsVisible());
    EXPECT_FALSE(Combo(*popup)->isVisibleTo(Combo(*popup)->parentWidget()));
    popup->Show();
    EXPECT_TRUE(caption->IsVisible());
}

TEST_F(PopupMenus, DeletingItemsKeepsTheValueInRange)
{
    LPopupMenu* popup = MakePopup(kFiveItems, 5);
    PopupRecorder recorder;
    popup->AddListener(&recorder);
    // The selected item itself is removed: the maximum drops to 4 and the value follows it down,
    // with one broadcast for both changes.
    popup->DeleteItem(5);
    EXPECT_EQ(popup->GetValue(), 4);
    EXPECT_EQ(popup->GetMaxValue(), 4);
    EXPECT_EQ(Combo(*popup)->currentIndex(), 3);
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t> {4})) << "broadcast once";

    // There is no item 9, so nothing changes and nothing is sent. Removing item 1 then leaves Two,
    // Three and Four; the value goes from 4 to 3 because the range has shrunk.
    popup->DeleteItem(9);
    popup->DeleteItem(1);
    EXPECT_EQ(popup->GetMaxValue(), 3);
    EXPECT_EQ(popup->GetValue(), 3);
    LPascalString255 text;
    popup->GetItemText(1, text);
    EXPECT_EQ(text.Text(), "Two");
    // Asking past the last item clears the text, which still held Two from the call before.
    popup->GetItemText(4, text);
    EXPECT_EQ(text.Text(), "");
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t> {4, 3})) << "a missing item deletes nothing";
}

TEST_F(PopupMenus, AnEmptyPopupTakesItsFirstItemWithoutABroadcast)
{
    LPopupMenu* popup = MakePopup(kNoSuchMenu, 0);
    PopupRecorder recorder;
    popup->AddListener(&recorder);
    EXPECT_EQ(popup->CountItems(), 0);
    // An empty popup already has the value 1, so the first item is selected without a change of
    // value and there is nothing to broadcast.
    EXPECT_EQ(popup->AppendItem(LPascalString255("Only")), 1);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetMaxValue(), 1);
    EXPECT_TRUE(recorder.values.empty());
}

TEST_F(PopupMenus, APopupShowsItemsAddedToItsMenuBeforeItWasBuilt)
{
    // The change is made to the shared menu and not to a copy, so the popup built next finds three
    // items. It has to come first, since the items are taken over when the popup is built. The
    // brackets have to arrive as plain text.
    platform::AppendMenu(platform::GetMenu(kNarrowItems).get(), "Palatino (Bold)");
    LPopupMenu* popup = MakePopup(kNarrowItems, 3);
    EXPECT_EQ(popup->CountItems(), 3);
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(Combo(*popup)->currentText(), "Palatino (Bold)");
}

TEST_F(PopupMenus, ItemsInTheSymbolFontShowGreekLettersAndReadBackAsGiven)
{
    // The font number stays 0 and the name at the end selects the font, so the record has to be
    // complete before it is stored and the popup built.
    Bytes traits;
    for (const std::int32_t field : {12, 0, 0, 0, 0, 0, 0, 0}) {
        window_test::Put16(traits, field);   // size, style, justification, mode, colour, font number
    }
    traits.insert(traits.end(), {6, 'S', 'y', 'm', 'b', 'o', 'l'});
    AddResource(platform::MakeFourCC("Txtr"), 4243, traits);
    auto* popup = new LPopupMenu(PopupFrame(window_), kMessage, 0, kNarrowItems, 50, 1008, 4243,
                                 LPascalString255("ab"), 0, 2);
    // The conversion is for display. The box shows two betas for the codes of bb, while callers
    // who ask the pane for the text get the characters the menu holds.
    EXPECT_EQ(Combo(*popup)->itemText(1), QString::fromUtf8("\u03B2\u03B2"));
    LPascalString255 text;
    popup->GetItemText(2, text);
    EXPECT_EQ(text.Text(), "bb");
}

} // namespace

namespace {

// Adds the creators for the two classes and opens the compiled layouts.
class PopupLayouts : public PopupMenus {
protected:
    void SetUp() override
    {
        PopupMenus::SetUp();
        pane_test::RegisterPaneClasses();
        // Registered before a layout is read, because the reader finds the constructor for a pane
        // by its class ID.
        RegisterClassCreator(LPopupMenu::kClassID, CreateFromStream<LPopupMenu>);
        RegisterClassCreator(LCaption::kClassID, CreateFromStream<LCaption>);
        platform::FileSpec spec;
        spec.path = ORVANTA_TEST_LAYOUTS_FILE;
        file_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(file_, 0);
    }
    // The file opened here is closed before the base takes down what it set up first.
    void TearDown() override
    {
        platform::CloseResourceFile(file_);
        PopupMenus::TearDown();
    }

    platform::FileRef file_ = 0;
};

TEST_F(PopupLayouts, CompiledRecordsReadBackFieldForField)
{
    LPane* root = CreateObjectsFromPPob(2110, window_, nullptr);
    ASSERT_NE(root, nullptr);
    auto* popup = dynamic_cast<LPopupMenu*>(root->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("font"))));
    auto* caption = dynamic_cast<LCaption*>(root->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("capt"))));
    // A missing pane and one of another class both come back as null, and both pointers are used
    // below.
    ASSERT_TRUE(popup != nullptr && caption != nullptr);

    EXPECT_EQ(popup->GetValueMessage(), static_cast<std::int32_t>(platform::MakeFourCC("FONT")));
    EXPECT_EQ(popup->GetMenuID(), 320);
    EXPECT_EQ(popup->GetTitleWidth(), 45);
    EXPECT_EQ(popup->GetTitleStyle(), 1);
    EXPECT_EQ(popup->GetTitleJustification(), -1);
    EXPECT_TRUE(popup->IsFixedWidth());
    EXPECT_TRUE(popup->IsResourceMenu());
    EXPECT_EQ(popup->GetPopupReferenceValue(), 77);
    EXPECT_EQ(popup->GetTitle().Text(), "Font:");
    // Value 3 is index 2 in the box, Sans. The separator at index 1 counts as an item, so the
    // maximum is 3 as well.
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(popup->GetMaxValue(), 3);
    EXPECT_EQ(Combo(*popup)->currentText(), "Sans");
    EXPECT_EQ(Combo(*popup)->itemText(1), "-");
    EXPECT_EQ(popup->GetTitleCaption()->GetText().Text(), "Font:");

    EXPECT_EQ(caption->GetText().Text(), "Limit 5.5");
    EXPECT_EQ(caption->GetTextTraitsID(), 130);
    // Text that does not begin with a number reads as 0, even though digits follow later in it.
    // SetValue replaces the text by the number, so -12 comes back both as text and as a value.
    EXPECT_EQ(caption->GetValue(), 0);
    caption->SetValue(-12);
    LPascalString255 text;
    caption->GetDescriptor(text);
    EXPECT_EQ(text.Text(), "-12");
    EXPECT_EQ(caption->GetValue(), -12);
}

} // namespace
