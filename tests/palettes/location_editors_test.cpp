/*
 * Drives the surface and the heliocentric location editors the way a user would and compares the
 * fields' text, the location object, the change messages and the beeps. A fixture builds an editor
 * from real controls in a window, finishes it and then attaches a listener. SetLocation fills the
 * fields. Key events sent to the native line edits travel back through the fields' messages into
 * the location, which the tests read directly. The surface tests keep their locations in local
 * variables, so the editor is given null before these go out of scope. One test builds the
 * controls from a hand-made binary layout instead of calling constructors.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/space_location.h"
#include "framework/controls/native_buttons.h"
#include "framework/controls/popup_menu.h"
#include "framework/core/listener.h"
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/layout_reader.h"
#include "palettes/heliocentric_location_editor.h"
#include "palettes/location_entry_fields.h"
#include "palettes/location_messages.h"
#include "palettes/palette_registrar.h"
#include "palettes/surface_location_editor.h"
#include "palettes/surface_map_pane.h"
#include "platform/beep.h"
#include "platform/qt/native_child_qt.h"
#include "skydata/horizon/scenery_popup.h"
#include "tests/palettes/stepper_display_fixture.h"

namespace {

constexpr std::int16_t kEditorLatitudeMenu = 701;
constexpr std::int16_t kEditorLongitudeMenu = 702;
constexpr std::int16_t kEditorSceneryMenu = 709;
using SurfaceEd = TSurfaceLocationEditor;

constexpr std::uint16_t kEditorPopupKind = LPopupMenu::kFixedWidthFlag | LPopupMenu::kResourceMenuFlag;

// Reads the text through the framework field and not through the Qt widget, so a comparison covers
// what the field itself reports to its editor.
std::string EditorFieldText(const LEditField& field)
{
    LPascalString255 text;
    field.GetDescriptor(text);
    return std::string(text.Text());
}

// The field must be backed by a QLineEdit. For another widget the cast gives null, and the callers
// use the result at once.
QLineEdit* EditorLineEdit(const LEditField& field)
{
    return qobject_cast<QLineEdit*>(platform::WidgetOf(*field.GetNativeField()));
}

// Keys typed into a field that holds the keyboard; with replace the whole
// text is selected first, so that typing replaces it.
void TypeIntoEditorField(LEditField& field, const std::string& text, bool replace = true)
{
    // Making the field the target also takes the keyboard from the field that held it, so typing
    // into a second field ends the edit of the first.
    LCommander::SwitchTarget(&field);
    if (replace) {
        EditorLineEdit(field)->selectAll();
    }
    // One key press is sent per character, and sendEvent returns after delivery. The field
    // therefore passes through the partial texts, "1" before "13", and the effects are in place
    // when this function returns.
    for (const char character : text) {
        // Minus gets its real key code. The other characters reach the line edit through the
        // event's text alone.
        const int key = character == '-' ? Qt::Key_Minus : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(character)));
        QCoreApplication::sendEvent(EditorLineEdit(field), &press);
    }
}

// Counts what an editor tells its panel.
class EditorMessageCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        if (message == kMsgPanelLocationChanged) {
            ++changes;
        }
    }
    // Counts from the fixture's construction on and is not reset between steps of a test.
    int changes = 0;
};

// A window holding one editor built from a small layout of its controls, on
// a sky of the built data, with the beeps counted.
class LocationEditorFixture : public StepperDisplayFixture {
protected:
    LocationEditorFixture()
    {
        state_ = MakeState();
        // The hook captures this fixture, so it may not outlive it; the destructor puts an empty
        // hook in its place.
        platform::SetBeepHookForTesting([this] { ++beeps_; });
    }
    ~LocationEditorFixture() override { platform::SetBeepHookForTesting({}); }

    // Coordinates are those of the given view. The id set here is what FindPaneByID searches for
    // later, so two controls of one editor must not share it.
    static SPaneInfo EditorPaneFrame(LView& view, std::int32_t id, std::int32_t left, std::int32_t top,
                                     std::int16_t width = 60, std::int16_t height = 20)
    {
        SPaneInfo info = window_test::PaneFrame(view, left, top, width, height);
        info.paneID = id;
        return info;
    }
    // The pane frame names the view as the parent, which is how the new popup joins the editor. No
    // pointer is kept here; Control finds the popup again by its id.
    LPopupMenu* MakeHemispherePopup(LView& view, std::int32_t id, std::int16_t menu, std::int32_t top)
    {
        auto* popup = new LPopupMenu(EditorPaneFrame(view, id, 200, top, 80), kMsgWriteLocationFields, 0, menu, 0,
                                     kEditorPopupKind, 0, LPascalString255(""), 0, 1);
        return popup;
    }
    // The field class decides where the sign lives. Latitude and longitude use TIntegerEntryField
    // from 0 up, with the sign in the hemisphere popup, while the zone fields use TIntegerField
    // and take "-12" as a number. Note that top comes before left in the arguments.
    template <typename Field>
    Field* MakeDegreeField(LView& view, std::int32_t id, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t top, std::int32_t left = 10)
    {
        auto* field = new Field(EditorPaneFrame(view, id, left, top), 0, 4, true, kMsgWriteLocationFields, minimum,
                                maximum, 0, &application_);
        return field;
    }
    // Two decimals, so 3 minutes shows as "3.00". No range is passed, because the editor sets the
    // range of its minute fields when it is finished.
    TFixedEntryField* MakeMinuteField(LView& view, std::int32_t id, std::int32_t top)
    {
        auto* field = new TFixedEntryField(EditorPaneFrame(view, id, 100, top), 0.0, 2, 0, 6, true,
                                           kMsgWriteLocationFields, &application_);
        return field;
    }
    LCheckBox* MakeBox(LView& view, std::int32_t id, std::int32_t top)
    {
        auto* box = new LCheckBox(EditorPaneFrame(view, id, 10, top), kMsgWriteLocationFields, 0, 0, 1,
                                  LPascalString255("Box"), 0);
        return box;
    }

    // The surface panel's editor: latitude and longitude rows, elevation
    // and hover, the time-zone view with hours -12 to 14, minutes and DST,
    // and the scenery popup.
    TSurfaceLocationEditor& MakeSurfaceEditor()
    {
        auto* editor = new TSurfaceLocationEditor(window_test::PaneFrame(*window_, 0, 0, 400, 260), SViewInfo {});
        MakeDegreeField<TIntegerEntryField>(*editor, SurfaceEd::kLatitudeDegreesPane, 0, 90, 10);
        MakeMinuteField(*editor, SurfaceEd::kLatitudeMinutesPane, 10);
        MakeHemispherePopup(*editor, SurfaceEd::kLatitudeHemispherePane, kEditorLatitudeMenu, 10);
        MakeDegreeField<TIntegerEntryField>(*editor, SurfaceEd::kLongitudeDegreesPane, 0, 180, 40);
        MakeMinuteField(*editor, SurfaceEd::kLongitudeMinutesPane, 40);
        MakeHemispherePopup(*editor, SurfaceEd::kLongitudeHemispherePane, kEditorLongitudeMenu, 40);
        new TFloatField(EditorPaneFrame(*editor, SurfaceEd::kElevationPane, 10, 70, 120), 0.0, 1, 0, 20, true,
                        kMsgWriteLocationFields, &application_);
        MakeBox(*editor, SurfaceEd::kHoverPane, 100);
        // The zone controls sit one level deeper, at coordinates of this inner view. Field still
        // finds them from the editor, since the search by id goes down into subviews.
        auto* zone = new LView(EditorPaneFrame(*editor, SurfaceEd::kTimeZoneView, 0, 130, 400, 60), SViewInfo {});
        MakeDegreeField<TIntegerField>(*zone, SurfaceEd::kZoneHoursPane, -12, 14, 0);
        MakeDegreeField<TIntegerField>(*zone, SurfaceEd::kZoneMinutesPane, 0, 59, 0, 100);
        MakeBox(*zone, SurfaceEd::kDaylightSavingPane, 30);
        new TSceneryPopup(EditorPaneFrame(*editor, SurfaceEd::kSceneryPane, 10, 200, 200), kMsgWriteLocationFields, 0,
                          kEditorSceneryMenu, 0, kEditorPopupKind, 0, LPascalString255(""), 0, 1);
        // Finishing the editor finishes its controls first.
        editor->FinishCreate();
        // The counter joins after FinishCreate, so a broadcast made while finishing is not
        // counted. It must join before the first SetLocation, or the tests could not tell that
        // loading is silent.
        editor->AddListener(&counter_);
        surfaceEditor_ = editor;
        return *editor;
    }
    // The dynamic_cast catches a missing id and a control of the wrong class alike. Throwing makes
    // the test fail with a message in place of a null dereference.
    template <typename Pane>
    Pane& Control(LView& editor, std::int32_t id) const
    {
        auto* pane = dynamic_cast<Pane*>(editor.FindPaneByID(id));
        if (pane == nullptr) {
            throw std::runtime_error("the editor's layout lacks a control");
        }
        return *pane;
    }
    LEditField& Field(std::int32_t id) const { return Control<LEditField>(*surfaceEditor_, id); }
    // Typed as a plain control, so it serves the hover box as well as the popups.
    LControl& Popup(std::int32_t id) const { return Control<LControl>(*surfaceEditor_, id); }
    std::string Text(std::int32_t id) const { return EditorFieldText(Field(id)); }

    // A location on the Earth at the latitude and longitude (degrees).
    std::unique_ptr<TPlanetSurfaceLocation> OnEarth(double latitude, double longitude)
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        // The setters take radians, while the tests state their places in degrees.
        location->SetLatitude(latitude * kRadiansPerDegree);
        location->SetLongitude(longitude * kRadiansPerDegree, false);
        return location;
    }
    // Asks the location itself and not the editor, so it shows what was really written. The angles
    // come back in radians.
    static SphericalPosition Surface(TPlanetSurfaceLocation& location)
    {
        SphericalPosition position;
        location.GetSurfacePosition(position);
        return position;
    }

    // Null until MakeSurfaceEditor has run. Field, Popup and Text dereference it, so that call
    // comes first in a test.
    TSurfaceLocationEditor* surfaceEditor_ = nullptr;
    EditorMessageCounter counter_;
    int beeps_ = 0;
};

using SurfaceLocationEditor = LocationEditorFixture;

TEST_F(SurfaceLocationEditor, LoadingShowsDegreesMinutesAndHemispheres)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    struct Case {
        double latitude;
        double longitude;
        const char* latitudeText[2];
        std::int32_t north;
        const char* longitudeText[2];
        std::int32_t east;
        // False just for longitude 0, which lies on neither side; the popup then rests on east,
        // disabled.
        bool eastWestEnabled;
    };
    // Minutes are the fraction times 60: 51.05 gives 51 and 0.05 * 60 = 3.00, and 114.083 gives
    // 114 and 4.98. At -0.5 the whole degrees are 0, so the popup alone tells west from east.
    const Case cases[] = {
        {51.05, -114.083, {"51", "3.00"}, SurfaceEd::kNorthOrEast, {"114", "4.98"}, SurfaceEd::kSouthOrWest, true},
        {-33.5, -0.5, {"33", "30.00"}, SurfaceEd::kSouthOrWest, {"0", "30.00"}, SurfaceEd::kSouthOrWest, true},
        {0.0, 0.0, {"0", "0.00"}, SurfaceEd::kNorthOrEast, {"0", "0.00"}, SurfaceEd::kNorthOrEast, false},
        {10.0, 179.5, {"10", "0.00"}, SurfaceEd::kNorthOrEast, {"179", "30.00"}, SurfaceEd::kNorthOrEast, true},
    };
    for (const Case& c : cases) {
        auto location = OnEarth(c.latitude, c.longitude);
        editor.SetLocation(location.get());
        EXPECT_EQ(Text(SurfaceEd::kLatitudeDegreesPane), c.latitudeText[0]) << c.latitude;
        EXPECT_EQ(Text(SurfaceEd::kLatitudeMinutesPane), c.latitudeText[1]) << c.latitude;
        EXPECT_EQ(Popup(SurfaceEd::kLatitudeHemispherePane).GetValue(), c.north) << c.latitude;
        EXPECT_EQ(Text(SurfaceEd::kLongitudeDegreesPane), c.longitudeText[0]) << c.longitude;
        EXPECT_EQ(Text(SurfaceEd::kLongitudeMinutesPane), c.longitudeText[1]) << c.longitude;
        EXPECT_EQ(Popup(SurfaceEd::kLongitudeHemispherePane).GetValue(), c.east) << c.longitude;
        EXPECT_EQ(Popup(SurfaceEd::kLongitudeHemispherePane).IsEnabled(), c.eastWestEnabled) << c.longitude;
        // The location dies at the end of this pass, so the editor has to let go of it first.
        editor.SetLocation(nullptr);
    }
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SurfaceLocationEditor, FillingTheFieldsWritesNothingBack)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    // A longitude no whole minute gives: a write from the fields would round
    // it.
    auto location = OnEarth(12.345678, -98.765432);
    // Six hours west, a zone offset that must also come through the refills unchanged.
    location->SetZoneOffset(-21600);
    const SphericalPosition before = Surface(*location);
    editor.SetLocation(location.get());
    // The editor listens for the same message it broadcasts. Here it is sent by hand, with a
    // pointer to a 32-bit flag as its parameter, as if the location had changed elsewhere.
    std::int32_t redrawNow = 1;
    editor.ListenToMessage(kMsgPanelLocationChanged, &redrawNow);
    editor.ReloadForBody();
    EXPECT_EQ(LCommander::GetTarget(), &Field(SurfaceEd::kElevationPane)) << "after a body change";
    // Compared exactly. The minutes show two decimals, so one trip of 12.345678 through the fields
    // would already change the value.
    EXPECT_EQ(Surface(*location), before);
    EXPECT_EQ(location->GetZoneOffset(), -21600);
    EXPECT_EQ(counter_.changes, 0);
    // The controls' own messages now write.
    TypeIntoEditorField(Field(SurfaceEd::kLatitudeDegreesPane), "13");
    // Writing takes the texts of both fields, not just the edited one. The fraction 0.345678 * 60
    // = 20.74068 was shown as "20.74", and that rounded value now joins the typed 13 degrees.
    EXPECT_NEAR(Surface(*location).latitude * kDegreesPerRadian, 13.0 + 20.74 / 60.0, 1e-9);
    EXPECT_GT(counter_.changes, 0);
    editor.SetLocation(nullptr);
}

TEST_F(SurfaceLocationEditor, TimeZonesRoundTripThroughHoursAndMinutes)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    // The minutes field has no sign of its own; the hours' sign covers both. So -12600 s is -3.5
    // h, shown as -3 and 30, and reads back as -(3 * 3600 + 30 * 60).
    const struct {
        std::int32_t seconds;
        const char* hours;
        const char* minutes;
    } cases[] = {
        {-12600, "-3", "30"}, {1800, "0", "30"}, {46800, "13", "0"}, {50400, "14", "0"}, {20700, "5", "45"},
        {-43200, "-12", "0"},
    };
    for (const auto& c : cases) {
        auto location = OnEarth(45.0, 10.0);
        location->SetZoneOffset(c.seconds);
        editor.SetLocation(location.get());
        EXPECT_EQ(Text(SurfaceEd::kZoneHoursPane), c.hours) << c.seconds;
        EXPECT_EQ(Text(SurfaceEd::kZoneMinutesPane), c.minutes) << c.seconds;
        // Writes the loaded texts back untouched, which must give the same offset to the second.
        editor.WriteFields();
        EXPECT_EQ(location->GetZoneOffset(), c.seconds);
        // Typed back in, the same fields give the same offset.
        location->SetZoneOffset(0);
        // Typing "-3" enters the minus as text here, unlike in the latitude and longitude fields,
        // where it switches the hemisphere. The offset is complete once the minutes are typed as
        // well, so it is checked after both.
        TypeIntoEditorField(Field(SurfaceEd::kZoneHoursPane), c.hours);
        TypeIntoEditorField(Field(SurfaceEd::kZoneMinutesPane), c.minutes);
        EXPECT_EQ(location->GetZoneOffset(), c.seconds);
        editor.SetLocation(nullptr);
    }
    EXPECT_EQ(beeps_, 0) << "+13 h and +14 h lie within the hours' range";
}

TEST_F(SurfaceLocationEditor, WritingTakesTheFieldsAndClampsTheLatitudeToThePole)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    auto location = OnEarth(0.0, 0.0);
    editor.SetLocation(location.get());
    EXPECT_FALSE(Popup(SurfaceEd::kLongitudeHemispherePane).IsEnabled());
    TypeIntoEditorField(Field(SurfaceEd::kLongitudeMinutesPane), "30");
    EXPECT_TRUE(Popup(SurfaceEd::kLongitudeHemispherePane).IsEnabled()) << "0° 30' has a side again";
    // The popup stood on east while disabled, so the new half degree counts as east.
    EXPECT_NEAR(Surface(*location).longitude * kDegreesPerRadian, 0.5, 1e-12);

    TypeIntoEditorField(Field(SurfaceEd::kLatitudeDegreesPane), "90");
    TypeIntoEditorField(Field(SurfaceEd::kLatitudeMinutesPane), "30");
    // 90 degrees 30 minutes would be 90.5. The comparison is exact because the limit is the
    // constant itself, not a converted angle.
    EXPECT_EQ(Surface(*location).latitude, kPi / 2.0) << "90° 30' N is the pole";
    // Setting the popup's value sends its message, which triggers a write. The fields still hold
    // 90 and 30, so the sum is now -90.5 and is held at the other pole.
    Popup(SurfaceEd::kLatitudeHemispherePane).SetValue(SurfaceEd::kSouthOrWest);
    EXPECT_EQ(Surface(*location).latitude, -kPi / 2.0);
    editor.SetLocation(nullptr);
}

TEST_F(SurfaceLocationEditor, MinusSwitchesTheHemisphereWithoutEnteringTheText)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    auto location = OnEarth(45.0, 10.0);
    editor.SetLocation(location.get());
    const struct {
        std::int32_t field;
        std::int32_t hemisphere;
        const char* textAfter;
    } cases[] = {
        {SurfaceEd::kLatitudeDegreesPane, SurfaceEd::kLatitudeHemispherePane, "45"},
        {SurfaceEd::kLatitudeMinutesPane, SurfaceEd::kLatitudeHemispherePane, "0.00"},
        {SurfaceEd::kLongitudeDegreesPane, SurfaceEd::kLongitudeHemispherePane, "10"},
        {SurfaceEd::kLongitudeMinutesPane, SurfaceEd::kLongitudeHemispherePane, "0.00"},
    };
    for (const auto& c : cases) {
        const std::int32_t side = Popup(c.hemisphere).GetValue();
        LEditField& field = Field(c.field);
        LCommander::SwitchTarget(&field);
        // Puts the cursor behind the text with nothing selected. A minus that did get into the
        // text would then show up as "45-" in the comparison below.
        EditorLineEdit(field)->end(false);
        TypeIntoEditorField(field, "-", false);
        // The two sides' values add up to 3, so 3 - side is the opposite one.
        EXPECT_EQ(Popup(c.hemisphere).GetValue(), 3 - side);
        EXPECT_EQ(EditorFieldText(field), c.textAfter);
        // The second minus restores the side. The next case and the checks after the loop rely on
        // starting from north and east.
        TypeIntoEditorField(field, "-", false);
        EXPECT_EQ(Popup(c.hemisphere).GetValue(), side);
    }
    // The switch is written at once.
    TypeIntoEditorField(Field(SurfaceEd::kLatitudeDegreesPane), "-", false);
    EXPECT_NEAR(Surface(*location).latitude * kDegreesPerRadian, -45.0, 1e-12);
    TypeIntoEditorField(Field(SurfaceEd::kLongitudeMinutesPane), "-", false);
    EXPECT_NEAR(Surface(*location).longitude * kDegreesPerRadian, -10.0, 1e-12);
    editor.SetLocation(nullptr);
}

TEST_F(SurfaceLocationEditor, MinutesOutsideTheirRangeBeepAndShowZeroWhenLeft)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    auto location = OnEarth(45.0, 10.0);
    editor.SetLocation(location.get());
    TypeIntoEditorField(Field(SurfaceEd::kLatitudeMinutesPane), "75");
    EXPECT_EQ(beeps_, 0) << "typing is not checked";
    // Taking the target away is what starts the range check, so the beep comes here and not at a
    // key press.
    Leave();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Text(SurfaceEd::kLatitudeMinutesPane), "0.00");
    // The corrected text is written too: the latitude is 45 and not 45 + 75 / 60 = 46.25.
    EXPECT_NEAR(Surface(*location).latitude * kDegreesPerRadian, 45.0, 1e-12);
    editor.SetLocation(nullptr);
}

TEST_F(SurfaceLocationEditor, HoverIsOfferedOnlyAboveTheHoverHeight)
{
    TSurfaceLocationEditor& editor = MakeSurfaceEditor();
    auto location = OnEarth(45.0, 10.0);
    // Set before loading, to show that SetLocation takes the flag off the location. The editor's
    // box carries the choice from then on.
    location->SetFixedInSpace(true);
    editor.SetLocation(location.get());
    EXPECT_FALSE(location->IsFixedInSpace()) << "the dialog applies the box when confirmed";
    LControl& hover = Popup(SurfaceEd::kHoverPane);
    EXPECT_EQ(hover.GetValue(), 0) << "3 m is below the hover height";
    EXPECT_FALSE(hover.IsEnabled());

    // Derived from the location's own limit, so the test does not depend on the number used for
    // the body.
    const double high = location->GetHoverMinimumElevation() * 2.0;
    LPascalString255 text;
    // No decimals are typed, so the elevation may differ from the exact value by up to half a
    // unit; hence the tolerance of 1.0 below.
    text.AssignReal(high, DecimalFormat::kFixed, 0);
    TypeIntoEditorField(Field(SurfaceEd::kElevationPane), std::string(text.Text()));
    EXPECT_NEAR(location->GetElevation(), high, 1.0);
    EXPECT_TRUE(hover.IsEnabled());
    EXPECT_EQ(hover.GetValue(), 0) << "enabled, still off";
    EXPECT_FALSE(editor.IsHoverChecked());

    // High enough and fixed in space, so loading it must tick the box. The editor moves straight
    // from one location to the other, and both live to the end of the test, so one release at the
    // end is enough.
    auto hovering = OnEarth(45.0, 10.0);
    hovering->SetElevation(high);
    hovering->SetFixedInSpace(true);
    editor.SetLocation(hovering.get());
    EXPECT_TRUE(editor.IsHoverChecked());
    EXPECT_TRUE(hover.IsEnabled());
    editor.SetLocation(nullptr);
}

// Big-endian bytes of a layout's object list, as the layout compiler writes
// them.
class EditorLayoutBytes {
public:
    // The writers return the object itself, so a record can be written as one chain in byte order.
    EditorLayoutBytes& Byte(std::uint8_t value)
    {
        bytes_.push_back(value);
        return *this;
    }
    EditorLayoutBytes& Short(std::int16_t value)
    {
        // Going through the unsigned type keeps the bit pattern of negative numbers: -1 becomes FF
        // FF, and 280 becomes 01 18.
        const auto bits = static_cast<std::uint16_t>(value);
        return Byte(static_cast<std::uint8_t>(bits >> 8)).Byte(static_cast<std::uint8_t>(bits));
    }
    EditorLayoutBytes& Long(std::int32_t value)
    {
        // High half first, then the low half: 280 gives 00 00 01 18, and -1 gives four FF bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        return Short(static_cast<std::int16_t>(bits >> 16)).Short(static_cast<std::int16_t>(bits));
    }
    // One object: its class, then its record.
    EditorLayoutBytes& Object(platform::FourCC classId, const EditorLayoutBytes& record)
    {
        Long(static_cast<std::int32_t>(platform::MakeFourCC("objd")));
        // The length counts the four bytes of the class id plus the record, but not the tag or the
        // length itself. A pane record of 30 bytes and a view record of 26 make 56, so 60 is
        // written.
        Long(static_cast<std::int32_t>(4 + record.bytes_.size())).Long(static_cast<std::int32_t>(classId));
        bytes_.insert(bytes_.end(), record.bytes_.begin(), record.bytes_.end());
        return *this;
    }
    // The array type admits just four characters and the terminator, so a tag of another length
    // does not compile.
    EditorLayoutBytes& Tag(const char (&tag)[5]) { return Long(static_cast<std::int32_t>(platform::MakeFourCC(tag))); }
    // A visible, enabled pane in the default superview.
    EditorLayoutBytes& Pane(std::int32_t id, std::int16_t width, std::int16_t height, std::int32_t left,
                            std::int32_t top)
    {
        // These 30 bytes begin each pane's record, and the part belonging to its class must follow
        // directly. The reader goes by position, so a wrong width here shifts everything after it.
        Long(id).Short(width).Short(height).Byte(1).Byte(1).Byte(0).Byte(0).Byte(0).Byte(0);
        return Long(left).Long(top).Long(0).Long(-1);
    }
    EditorLayoutBytes& View(std::int32_t width, std::int32_t height)
    {
        return Long(width).Long(height).Long(0).Long(0).Long(1).Long(1).Short(0);
    }
    // An edit field with an empty text, then the validating field's message.
    EditorLayoutBytes& ValidatingField(std::int16_t maxChars)
    {
        return Byte(0).Short(0).Short(maxChars).Byte(LEditField::kAttrBox).Byte(0).Long(kMsgWriteLocationFields);
    }
    std::vector<std::uint8_t>& Data() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// What a degree field broadcasts on "-".
class HemisphereSwitchRecorder : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgSwitchHemisphere && param != nullptr) {
            // The parameter points to the sending pane's id. The value is copied at once, since
            // the pointer need not hold after the broadcast returns.
            panes.push_back(*static_cast<const std::int32_t*>(param));
        }
    }
    std::vector<std::int32_t> panes;
};

TEST_F(SurfaceLocationEditor, LayoutRecordsBuildTheEditorsFieldsAndMapThroughTheirClasses)
{
    // Must come before reading, because the reader creates objects from class ids through the
    // registered classes.
    RegisterPaletteClasses();
    EditorLayoutBytes degrees;
    // The three numbers after the common part belong to the integer field; 90 is its maximum,
    // checked further down.
    degrees.Pane(SurfaceEd::kLatitudeDegreesPane, 40, 20, 10, 10).ValidatingField(2).Long(0).Long(90).Long(0);
    EditorLayoutBytes minutes;
    minutes.Pane(SurfaceEd::kLatitudeMinutesPane, 50, 20, 60, 10).ValidatingField(5).Short(2);
    EditorLayoutBytes surface;
    // The class id doubles as the pane id, so that the lookup below can find the view by its
    // class.
    surface.Pane(static_cast<std::int32_t>(SurfaceEd::kClassID), 280, 60, 0, 0).View(280, 60);
    EditorLayoutBytes heliocentric;
    heliocentric.Pane(static_cast<std::int32_t>(THeliocentricLocationEditor::kClassID), 280, 40, 0, 60).View(280, 40);
    EditorLayoutBytes map;
    map.Pane(static_cast<std::int32_t>(TSurfaceMapPane::kClassID), 360, 180, 0, 100).View(360, 180);
    EditorLayoutBytes layout;
    // Objects between "begs" and "ends" become children of the editor just read. The two after
    // "ends" are placed beside it in the window.
    layout.Object(TSurfaceLocationEditor::kClassID, surface).Tag("begs");
    layout.Object(TIntegerEntryField::kClassID, degrees).Object(TFixedEntryField::kClassID, minutes).Tag("ends");
    layout.Object(THeliocentricLocationEditor::kClassID, heliocentric);
    layout.Object(TSurfaceMapPane::kClassID, map).Tag("end.");

    // The records name the default superview, so these globals decide where the top-level panes
    // go. They have to be set before reading.
    gDefaultSuperView = window_;
    gDefaultSuperCommander = &application_;
    LMemoryStream stream(layout.Data().data(), static_cast<std::int32_t>(layout.Data().size()));
    auto* editor = dynamic_cast<TSurfaceLocationEditor*>(ReadObjectStream(stream));
    // Cleared before the assertion, because a failed ASSERT leaves the test at once and would let
    // the globals point at this fixture's window.
    gDefaultSuperView = nullptr;
    gDefaultSuperCommander = nullptr;
    ASSERT_NE(editor, nullptr);
    const auto paneOfClass = [this](platform::FourCC id) { return window_->FindPaneByID(static_cast<std::int32_t>(id)); };
    EXPECT_NE(dynamic_cast<THeliocentricLocationEditor*>(paneOfClass(THeliocentricLocationEditor::kClassID)), nullptr);
    EXPECT_NE(dynamic_cast<TSurfaceMapPane*>(paneOfClass(TSurfaceMapPane::kClassID)), nullptr);
    auto* degreeField = dynamic_cast<TIntegerEntryField*>(editor->FindPaneByID(SurfaceEd::kLatitudeDegreesPane));
    auto* minuteField = dynamic_cast<TFixedEntryField*>(editor->FindPaneByID(SurfaceEd::kLatitudeMinutesPane));
    ASSERT_NE(degreeField, nullptr);
    ASSERT_NE(minuteField, nullptr);
    // The layout holds just two of the editor's fields, so finishing has to work with the others
    // absent.
    editor->FinishCreate();
    EXPECT_EQ(degreeField->GetMaximum(), 90);
    EXPECT_EQ(minuteField->GetDigits(), 2);
    EXPECT_EQ(EditorFieldText(*minuteField), "0.00") << "the editor gave the minutes their range";

    HemisphereSwitchRecorder recorder;
    // Listens to the fields directly, to see which pane id each one sends. No location is set, so
    // nothing but the message and the text is tested.
    degreeField->AddListener(&recorder);
    minuteField->AddListener(&recorder);
    TypeIntoEditorField(*degreeField, "-", false);
    TypeIntoEditorField(*minuteField, "-", false);
    EXPECT_EQ(recorder.panes, (std::vector<std::int32_t> {SurfaceEd::kLatitudeDegreesPane,
                                                          SurfaceEd::kLatitudeMinutesPane}));
    EXPECT_EQ(EditorFieldText(*degreeField), "0");
    // 61 is out of range, and a field read from a layout must reject it on leaving just like one
    // made by a constructor.
    TypeIntoEditorField(*minuteField, "61");
    Leave();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(EditorFieldText(*minuteField), "0.00");
}

// -- The heliocentric editor --

class HeliocentricLocationEditor : public LocationEditorFixture {
protected:
    THeliocentricLocationEditor& MakeEditor()
    {
        auto* editor = new THeliocentricLocationEditor(window_test::PaneFrame(*window_, 0, 0, 400, 200), SViewInfo {});
        const std::int32_t ids[] = {THeliocentricLocationEditor::kXPane,      THeliocentricLocationEditor::kYPane,
                                    THeliocentricLocationEditor::kZPane,      THeliocentricLocationEditor::kRadiusPane,
                                    THeliocentricLocationEditor::kThetaPane, THeliocentricLocationEditor::kPhiPane};
        std::int32_t top = 10;
        for (const std::int32_t id : ids) {
            // Eight decimals limit how closely a shown value can match the exact one; the
            // tolerances of about 1e-8 in the tests follow from that.
            new TFloatField(EditorPaneFrame(*editor, id, 10, top, 117, 16), 0.0, 8, 0, 20, true, kMsgWriteLocationFields,
                            &application_);
            top += 25;
        }
        editor->FinishCreate();
        editor->AddListener(&counter_);
        editor_ = editor;
        // Created here but not yet given to the editor. PlaceAt does that, so MakeEditor has to be
        // called first.
        location_ = std::make_unique<TSpaceLocation>(state_.get());
        return *editor;
    }
    void PlaceAt(const Vector3& ecliptic)
    {
        location_->SetPositionFromEcliptic(ecliptic);
        // Repeated calls hand over the same object at a new place, and the fields must be filled
        // again all the same.
        editor_->SetLocation(location_.get());
    }
    Vector3 Position() const
    {
        Vector3 position;
        location_->GetEclipticPosition(position, 0.0);
        return position;
    }
    // Hides the base fixture's Field, which searches the surface editor that does not exist in
    // these tests.
    TFloatField& Field(std::int32_t id) const { return Control<TFloatField>(*editor_, id); }
    // Parses the shown text, so it checks the display, whereas Position checks the location.
    double Shown(std::int32_t id) const { return ReadFieldAsDouble(Field(id)); }

    THeliocentricLocationEditor* editor_ = nullptr;
    std::unique_ptr<TSpaceLocation> location_;
};

using HelioEd = THeliocentricLocationEditor;

double HelioLength(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST_F(HeliocentricLocationEditor, LoadingShowsBothTriples)
{
    MakeEditor();
    PlaceAt({0.0, 3.0, 4.0});
    EXPECT_NEAR(Shown(HelioEd::kXPane), 0.0, 1e-8);
    EXPECT_NEAR(Shown(HelioEd::kYPane), 3.0, 1e-8);
    EXPECT_NEAR(Shown(HelioEd::kZPane), 4.0, 1e-8);
    EXPECT_NEAR(Shown(HelioEd::kRadiusPane), 5.0, 1e-8);
    // Theta is the angle above the XY plane, here atan2(4, 3) or about 53.13 degrees. Phi runs
    // from +X towards +Y, so a point with X = 0 and Y = 3 has 90.
    EXPECT_NEAR(Shown(HelioEd::kThetaPane), std::atan2(4.0, 3.0) * kDegreesPerRadian, 1e-7);
    EXPECT_NEAR(Shown(HelioEd::kPhiPane), 90.0, 1e-7);
    EXPECT_EQ(counter_.changes, 0);
}

TEST_F(HeliocentricLocationEditor, TheDistanceIsClampedAlongTheSameDirection)
{
    MakeEditor();
    // The start (1, 2, 2) has length 3. Typing "0.001" passes through "0", so the direction must
    // survive a radius of zero. The third start lies on the -Z axis, where the sign of Z has to be
    // kept.
    const struct {
        const char* what;
        Vector3 start;
        std::int32_t field;
        const char* typed;
        double distance;
    } cases[] = {
        {"Radius 0.001", {1.0, 2.0, 2.0}, HelioEd::kRadiusPane, "0.001", HelioEd::kMinimumDistance},
        {"X 200000", {1.0, 2.0, 2.0}, HelioEd::kXPane, "200000", HelioEd::kMaximumDistance},
        {"Radius 1e6", {0.0, 0.0, -2.0}, HelioEd::kRadiusPane, "1000000", HelioEd::kMaximumDistance},
    };
    for (const auto& c : cases) {
        PlaceAt(c.start);
        TypeIntoEditorField(Field(c.field), c.typed);
        const Vector3 position = Position();
        EXPECT_NEAR(HelioLength(position), c.distance, c.distance * 1e-9) << c.what;
        // A typed radius keeps the starting direction, so each coordinate can be predicted by
        // scaling. A typed X changes the direction, so just the ratio to Y is checked.
        if (c.field == HelioEd::kRadiusPane) {
            // The point is read back from fields of 8 decimals: near the
            // Sun that keeps the direction to about 1e-5.
            const double scale = c.distance / HelioLength(c.start);
            EXPECT_NEAR(position.x, c.start.x * scale, 1e-5 * c.distance) << c.what;
            EXPECT_NEAR(position.y, c.start.y * scale, 1e-5 * c.distance) << c.what;
            EXPECT_NEAR(position.z, c.start.z * scale, 1e-5 * c.distance) << c.what;
            // The cartesian fields show the clamped point.
            EXPECT_NEAR(Shown(HelioEd::kZPane), position.z, 1e-7) << c.what;
        } else {
            // Shrinking the whole vector keeps Y / X at 2 / 200000. Cutting X alone down to the
            // limit would change it.
            EXPECT_NEAR(position.y / position.x, 2.0 / 200000.0, 1e-12) << c.what;
        }
        // Ends the edit before the next case, since a field being typed in keeps its own text.
        Leave();
    }
}

TEST_F(HeliocentricLocationEditor, TypingFromTheOriginKeepsTheTypedTextAndAFinitePoint)
{
    MakeEditor();
    PlaceAt({0.0, 0.0, 0.0});
    TFloatField& x = Field(HelioEd::kXPane);
    TypeIntoEditorField(x, "0");
    Vector3 position = Position();
    // The origin has no direction, and scaling a zero vector by its length would give NaN, so
    // finiteness is asserted first.
    ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    EXPECT_NEAR(position.x, HelioEd::kMinimumDistance, 1e-12);
    EXPECT_NEAR(position.y, 0.0, 1e-12);
    EXPECT_NEAR(position.z, 0.0, 1e-12);
    EXPECT_EQ(EditorFieldText(x), "0") << "the field being typed keeps its text";

    // Appended without selecting, which yields "0.5" only because the field still holds the typed
    // "0" and not the clamped distance.
    TypeIntoEditorField(x, ".5", false);
    EXPECT_EQ(EditorFieldText(x), "0.5");
    position = Position();
    EXPECT_NEAR(position.x, 0.5, 1e-12);
    EXPECT_NEAR(HelioLength(position), 0.5, 1e-12);

    // A text that is not a number reads 0: the point goes to the minimum
    // distance along +X, and the field is brought into line when left.
    TypeIntoEditorField(x, "-");
    EXPECT_EQ(EditorFieldText(x), "-");
    EXPECT_NEAR(Position().x, HelioEd::kMinimumDistance, 1e-12);
    Leave();
    EXPECT_NEAR(Shown(HelioEd::kXPane), HelioEd::kMinimumDistance, 1e-8);
}

TEST_F(HeliocentricLocationEditor, EachTripleFollowsTheOther)
{
    MakeEditor();
    PlaceAt({1.0, 0.0, 0.0});
    // Turning (1, 0, 0) by 90 degrees within the plane gives (0, 1, 0).
    TypeIntoEditorField(Field(HelioEd::kPhiPane), "90");
    EXPECT_NEAR(Shown(HelioEd::kXPane), 0.0, 1e-8);
    EXPECT_NEAR(Shown(HelioEd::kYPane), 1.0, 1e-8);
    EXPECT_NEAR(Position().y, 1.0, 1e-9);
    // With radius 1, a theta of 30 degrees gives Z = sin 30 = 0.5 and Y = cos 30, about 0.866.
    TypeIntoEditorField(Field(HelioEd::kThetaPane), "30");
    EXPECT_NEAR(Shown(HelioEd::kZPane), 0.5, 1e-8);
    EXPECT_NEAR(Shown(HelioEd::kYPane), std::cos(kPi / 6.0), 1e-8);

    // Y stays at 0.866 while Z drops to 0, so the radius shrinks to 0.866: a cartesian edit keeps
    // the other two coordinates, not the distance.
    TypeIntoEditorField(Field(HelioEd::kZPane), "0");
    EXPECT_NEAR(Shown(HelioEd::kThetaPane), 0.0, 1e-7);
    EXPECT_NEAR(Shown(HelioEd::kRadiusPane), std::cos(kPi / 6.0), 1e-8);
    // With X = -3 and Y = 0.866 the point is in the second quadrant: phi is 180 - 16.1, about
    // 163.9 degrees. An arctangent of Y / X alone would give -16.1.
    TypeIntoEditorField(Field(HelioEd::kXPane), "-3");
    EXPECT_NEAR(Shown(HelioEd::kPhiPane), (kPi - std::atan2(std::cos(kPi / 6.0), 3.0)) * kDegreesPerRadian, 1e-6);
    EXPECT_NEAR(Position().x, -3.0, 1e-9);
    Leave();
}

} // namespace
