/*
 * Builds object trees from 'PPob' layouts and from byte lists put together by hand, then checks
 * what was created, in which order and under which superiors. Registered creators make test
 * objects whose constructors read a value from the stream and append an SMade entry to gMade, so a
 * test reads its result from that log and from the returned root. The fixture registers the
 * creators and empties the log and the default superiors before a test, and afterwards deletes the
 * objects left in gLoose. Commanders stay out of gLoose because their super-commander deletes
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/panes/layout_reader.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/pane.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/resource_manager.h"
#include "tests/framework/window_test_support.h"

using platform::FourCC;
using platform::MakeFourCC;

namespace {

const FourCC kLayout = MakeFourCC("PPob");
constexpr FourCC kValue = MakeFourCC("Tval");
constexpr FourCC kSubclass = MakeFourCC("Talt");
constexpr FourCC kCommander = MakeFourCC("Tcmd");
constexpr FourCC kView = MakeFourCC("Tviw");
constexpr FourCC kReadsTooMuch = MakeFourCC("Tlng");
constexpr FourCC kPersistent = MakeFourCC("Tper");
constexpr FourCC kUnregistered = MakeFourCC("Tnon");

// What one test object saw when it was built.
struct SMade {
    // The id built into the creator, not the one it is registered under: an entry made through
    // MakeObject<kSubclass> says 'Talt' in either case.
    FourCC createdAs;
    std::int32_t value;
    LRegistrable* self;
    LCommander* superCommander;
    LView* superView;
};

std::vector<SMade> gMade;
// The test objects alive that no commander owns.
std::vector<LRegistrable*> gLoose;

// A test object: reads its value (and nothing of the label behind it) and
// notes the construction context it found.
class TestObject : public LRegistrable {
public:
    TestObject(FourCC createdAs, LStream& stream) : value_(stream.ReadSInt32())
    {
        gMade.push_back({createdAs, value_, this, gDefaultSuperCommander, gDefaultSuperView});
        gLoose.push_back(this);
    }

    // TearDown deletes the last entry until gLoose is empty, so it ends only because this
    // destructor takes the object out. It also keeps an object freed early by its creator from
    // being deleted twice.
    ~TestObject() override { std::erase(gLoose, this); }

    std::int32_t Value() const { return value_; }

private:
    std::int32_t value_;
};

// Joins the default super-commander and becomes it, as every commander does;
// its super-commander deletes it.
class StreamedCommander : public LRegistrable, public LCommander {
public:
    // The LCommander base is built before this body runs, so GetSuperCommander() already gives the
    // commander it joined; reading gDefaultSuperCommander here would give this object itself.
    explicit StreamedCommander(LStream& stream)
    {
        gMade.push_back({kCommander, stream.ReadSInt32(), this, GetSuperCommander(), gDefaultSuperView});
    }
};

// Makes itself the default superview, as views do. The view class is not
// built yet; the pointer only marks this object and is never used.
class LayoutTestView : public TestObject {
public:
    // TestObject's constructor logs the superview first and the body replaces it afterwards, so a
    // view's own entry names the view above it and the objects built next can name this one.
    explicit LayoutTestView(LStream& stream) : TestObject(kView, stream)
    {
        gDefaultSuperView = reinterpret_cast<LView*>(this);
    }
};

template <FourCC Id>
LRegistrable* MakeObject(LStream& stream)
{
    return new TestObject(Id, stream);
}

// Reads four bytes more than an object's item holds. If that read throws, the unique_ptr deletes
// the object, whose destructor takes it out of gLoose; release() hands it on only after a
// successful read.
LRegistrable* MakeGreedyObject(LStream& stream)
{
    auto object = std::make_unique<TestObject>(kReadsTooMuch, stream);
    stream.ReadSInt32();
    return object.release();
}

void RegisterTestClasses()
{
    RegisterClassCreator(kValue, MakeObject<kValue>);
    RegisterClassCreator(kSubclass, MakeObject<kSubclass>);
    RegisterClassCreator(kCommander, CreateFromStream<StreamedCommander>);
    RegisterClassCreator(kView, CreateFromStream<LayoutTestView>);
    RegisterClassCreator(kReadsTooMuch, MakeGreedyObject);
    RegisterClassCreator(kPersistent, MakeObject<kPersistent>, ERegisteredKind::kPersistentRecord);
}

// -1 stands for null as well as for an object that is no TestObject, such as a commander, so test
// values have to be non-negative.
std::int32_t ValueOf(const LRegistrable* object)
{
    const auto* made = dynamic_cast<const TestObject*>(object);
    return made != nullptr ? made->Value() : -1;
}

std::vector<std::int32_t> MadeValues()
{
    std::vector<std::int32_t> values;
    for (const SMade& made : gMade) {
        values.push_back(made.value);
    }
    return values;
}

using window_test::ThrownCode;

// Big-endian bytes of a hand-built object list.
class ObjectBytes {
public:
    ObjectBytes& Tag(const char (&tag)[5]) { return Long(MakeFourCC(tag)); }
    // Writes the highest byte first: the shifts 24, 16, 8 and 0 turn 0xFFFFFFF0 into FF FF FF F0.
    ObjectBytes& Long(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            data_.push_back(static_cast<char>(value >> shift));
        }
        return *this;
    }
    ObjectBytes& Text(const std::string& text)
    {
        data_ += text;
        return *this;
    }
    // A whole 'objd' item of a test object.
    ObjectBytes& Object(FourCC classId, std::int32_t value)
    {
        // The length counts the class id and the value, 4 + 4 = 8, but not the tag or itself, so a
        // whole item takes 16 bytes.
        return Tag("objd").Long(8).Long(classId).Long(static_cast<std::uint32_t>(value));
    }
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// The test layouts compiled at build time are open, every test class except
// 'Tnon' is registered and the construction context starts empty.
class LayoutReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        gMade.clear();
        gDefaultSuperCommander = nullptr;
        gDefaultSuperView = nullptr;
        gDefaultAttachmentHost = nullptr;
        platform::FileSpec spec;
        spec.path = ORVANTA_TEST_LAYOUTS_FILE;
        layouts_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(layouts_, 0) << "compiled test layouts missing: " << spec.path;
    }

    void TearDown() override
    {
        while (!gLoose.empty()) {
            delete gLoose.back();
        }
        if (layouts_ > 0) {
            platform::CloseResourceFile(layouts_);
        }
        gDefaultSuperCommander = nullptr;
        gDefaultSuperView = nullptr;
    }

    // Reads a hand-built object list; endMarker gets where reading stopped.
    static LRegistrable* Read(const ObjectBytes& bytes, std::int32_t* endMarker = nullptr)
    {
        // The stream gets a writable pointer into this buffer, so the bytes are copied, and the
        // copy is declared before the stream to outlive it. If the reader throws, endMarker keeps
        // its old value.
        std::string copy = bytes.Data();
        LMemoryStream stream(copy.data(), static_cast<std::int32_t>(copy.size()));
        LRegistrable* result = ReadObjectStream(stream);
        if (endMarker != nullptr) {
            *endMarker = stream.GetMarker();
        }
        return result;
    }

    platform::FileRef layouts_ = 0;
};

// Layout 1000 has a sub-object to take the place of its unregistered root; layout 1001 creates
// nothing at all, and the result is then null rather than an error.
TEST_F(LayoutReader, UnregisteredRootYieldsItsFirstCreatedSubObject)
{
    EXPECT_EQ(ValueOf(ReanimateResource(kLayout, 1000)), 1);
    // The unregistered root's data, a label that looks like tags included, is
    // skipped, and so are the labels the creators leave unread; reading goes
    // on to the root's sibling.
    EXPECT_EQ(MadeValues(), (std::vector<std::int32_t>{1, 2, 3}));

    gMade.clear();
    EXPECT_EQ(ReanimateResource(kLayout, 1001), nullptr);
    EXPECT_TRUE(gMade.empty());
}

TEST_F(LayoutReader, SubclassTagChangesTheNextObjectOnly)
{
    EXPECT_EQ(ValueOf(ReanimateResource(kLayout, 1010)), 1);
    ASSERT_EQ(gMade.size(), 3U);
    EXPECT_EQ(gMade[0].createdAs, kSubclass);
    EXPECT_EQ(gMade[1].createdAs, kValue);
    EXPECT_EQ(gMade[2].createdAs, kSubclass);
}

// Building a commander or view makes it the default, yet a sibling must not end up below it.
// Objects 4 and 7 show this inside commander 1 and object 9 at the outer level: each is logged
// under the superiors in force where its own list began.
TEST_F(LayoutReader, ObjectsOfASubListGoUnderTheObjectBuiltBeforeIt)
{
    LCommander outer(nullptr);
    LView* const outerView = reinterpret_cast<LView*>(&outer);
    gDefaultSuperCommander = &outer;
    gDefaultSuperView = outerView;

    LRegistrable* root = ReanimateResource(kLayout, 1020);
    ASSERT_EQ(gMade.size(), 9U);
    // Indexed by value, so nine objects need ten slots with slot 0 unused. The pointers into gMade
    // hold because nothing is built after this point.
    std::vector<const SMade*> byValue(gMade.size() + 1, nullptr);
    for (const SMade& made : gMade) {
        byValue.at(static_cast<std::size_t>(made.value)) = &made;
    }
    const auto object = [&](std::size_t value) { return byValue[value]->self; };
    const auto commander = [&](std::size_t value) { return dynamic_cast<LCommander*>(object(value)); };
    const auto view = [&](std::size_t value) { return reinterpret_cast<LView*>(object(value)); };
    EXPECT_EQ(root, object(1));

    // Commander 1 { commander 2 { commander 3 }, commander 4, view 5 { 6 }, 7 },
    // commander 8, 9.
    const struct {
        std::size_t value;
        LCommander* superCommander;
        LView* superView;
    } cases[] = {
        {1, &outer, outerView},
        {2, commander(1), outerView},
        {3, commander(2), outerView},
        {4, commander(1), outerView},
        {5, commander(1), outerView},
        {6, commander(1), view(5)},
        {7, commander(1), outerView},
        {8, &outer, outerView},
        {9, &outer, outerView},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.value);
        EXPECT_EQ(byValue[expected.value]->superCommander, expected.superCommander);
        EXPECT_EQ(byValue[expected.value]->superView, expected.superView);
    }
    EXPECT_EQ(outer.GetSubCommanders().Count(), 2);
}

TEST_F(LayoutReader, CreatorReadingPastItsObjectThrowsAndKeepsWhatWasBuilt)
{
    EXPECT_EQ(ThrownCode([] { ReanimateResource(kLayout, 1030); }), platform::kCodeAssertion);
    // The greedy object was made and then freed by its creator; the object
    // after it never was.
    EXPECT_EQ(MadeValues(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(gLoose.size(), 1U);
}

TEST_F(LayoutReader, MissingLayoutThrowsResourceNotFound)
{
    EXPECT_EQ(ThrownCode([] { ReanimateResource(kLayout, 1999); }), platform::kErrResourceNotFound);
}

TEST_F(LayoutReader, HandBuiltListsTheCompilerRefuses)
{
    // endMarker counts the bytes consumed. The long comment gives 4 + 4 + 10 + 16 + 4 = 38: tag,
    // length, text, object and 'end.'. Its text starts like an 'objd' item, so a reader that
    // skipped too little would meet a false object. A user item is followed by four bytes, skipped
    // even when they spell a tag. After an unknown tag reading stops at 4, and the object behind
    // it is not created.
    const struct {
        const char* name;
        ObjectBytes bytes;
        std::int32_t result;   // the root's value, -1 for none
        std::int32_t endMarker;
    } cases[] = {
        {"a 10-byte comment is skipped whole",
         ObjectBytes().Tag("comm").Long(10).Text(std::string("objd\0\0\0\x08Tv", 10)).Object(kValue, 5).Tag("end."), 5, 38},
        {"an empty comment", ObjectBytes().Tag("comm").Long(0).Object(kValue, 6).Tag("end."), 6, 28},
        {"a user item is skipped", ObjectBytes().Tag("user").Tag("objd").Object(kValue, 7).Tag("end."), 7, 28},
        {"an unknown tag ends the list", ObjectBytes().Tag("xxxx").Object(kValue, 8), -1, 4},
        {"the end of the data ends the list", ObjectBytes().Object(kValue, 9), 9, 16},
        {"a subclass tag then an object", ObjectBytes().Tag("dopl").Long(kSubclass).Object(kValue, 10), 10, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMade.clear();
        std::int32_t endMarker = -1;
        EXPECT_EQ(ValueOf(Read(c.bytes, &endMarker)), c.result);
        EXPECT_EQ(endMarker, c.endMarker);
        EXPECT_EQ(gMade.size(), c.result < 0 ? 0U : 1U);
    }
}

TEST_F(LayoutReader, LengthsPastTheirBoundsThrowTheStreamDataError)
{
    // The first length is one too many: 9 with only 8 bytes left. 0xFFFFFFF0 is -16 as a signed
    // number and would move the position backwards if merely added to it. In the case with length
    // 4 the creator's read finds bytes in the stream, but they belong to the next item, so the
    // object's own end has to be the limit.
    const struct {
        const char* name;
        ObjectBytes bytes;
    } cases[] = {
        {"an object length past the end", ObjectBytes().Tag("objd").Long(9).Long(kValue).Long(1)},
        {"an object length that cannot hold the class id", ObjectBytes().Tag("objd").Long(2).Text("Tv").Object(kValue, 1)},
        {"a cut object length", ObjectBytes().Tag("objd").Text(std::string(2, '\0'))},
        {"a comment length past the end", ObjectBytes().Tag("comm").Long(100).Text("abc")},
        {"a comment length past the end of a sub-list",
         ObjectBytes().Object(kValue, 1).Tag("begs").Tag("comm").Long(0xFFFFFFF0U)},
        {"a creator reading past an object that holds only its class id",
         ObjectBytes().Tag("objd").Long(4).Long(kValue).Object(kValue, 1)},
        {"a cut subclass id", ObjectBytes().Object(kValue, 1).Tag("dopl").Text("ab")},
        {"a cut user item", ObjectBytes().Object(kValue, 1).Tag("user").Text("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMade.clear();
        EXPECT_EQ(ThrownCode([&] { Read(c.bytes); }), platform::kCodeAssertion);
    }
}

// Sixty-four open lists are accepted, and after as many 'ends' tags the second object is read at
// the top level, while the result stays the first object. A hundred thousand have to end in an
// exception.
TEST_F(LayoutReader, ListsNestDeeperThan64AreRefused)
{
    ObjectBytes nested = ObjectBytes().Object(kValue, 1);
    for (int i = 0; i < 64; ++i) {
        nested.Tag("begs");
    }
    for (int i = 0; i < 64; ++i) {
        nested.Tag("ends");
    }
    EXPECT_EQ(ValueOf(Read(nested.Object(kValue, 2).Tag("end."))), 1);
    EXPECT_EQ(MadeValues(), (std::vector<std::int32_t>{1, 2}));

    ObjectBytes deep = ObjectBytes().Object(kValue, 1);
    for (int i = 0; i < 100000; ++i) {
        deep.Tag("begs");
    }
    EXPECT_EQ(ThrownCode([&] { Read(deep); }), platform::kCodeAssertion);
}

TEST_F(LayoutReader, PanesAndCommandersAfterTheFirstObjectThatNobodyOwnsAreDeletedAndRefused)
{
    const FourCC kPane = MakeFourCC("Tpan");
    RegisterClassCreator(kPane, CreateFromStream<LPane>);
    // A pane record whose superview field names no view, then one that names
    // the default superview while there is none.
    for (const std::uint32_t superView : {0U, 0xFFFFFFFFU}) {
        SCOPED_TRACE(superView);
        gMade.clear();
        // The length is the class id's 4 bytes plus a 30-byte pane record: three longs, two bytes
        // and three longs make 26, and the superview field fills the rest.
        ObjectBytes bytes = ObjectBytes().Object(kValue, 1).Tag("objd").Long(4 + 30).Long(kPane);
        bytes.Long(7).Long(0x00100010).Long(0x01010000).Text(std::string(2, '\0')).Long(0).Long(0).Long(0);
        bytes.Long(superView).Object(kValue, 2);
        EXPECT_EQ(ThrownCode([&] { Read(bytes); }), platform::kCodeAssertion);
        EXPECT_EQ(MadeValues(), (std::vector<std::int32_t>{1}));
    }

    // A commander after the first object with no commander above it.
    gMade.clear();
    // SetUp left no default super-commander, so commander 2 joins nobody. It is built and logged
    // before it is refused, and object 3 is never reached.
    EXPECT_EQ(ThrownCode([] { Read(ObjectBytes().Object(kValue, 1).Object(kCommander, 2).Object(kValue, 3)); }),
              platform::kCodeAssertion);
    EXPECT_EQ(MadeValues(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(LayoutReader, RegisteringAClassTwiceKeepsOneEntryWithTheSecondCreator)
{
    const FourCC id = MakeFourCC("Ttwc");
    const std::int32_t first = RegisterClassCreator(id, MakeObject<kValue>);
    // The first registration takes the default kind, so only this second one can make the
    // persistent entry point below create the id.
    const std::int32_t second = RegisterClassCreator(id, MakeObject<kSubclass>, ERegisteredKind::kPersistentRecord);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first);

    // The explicit count is needed because the bytes start with NUL; without it the string would
    // be empty.
    std::string value("\0\0\0\x2A", 4);
    LMemoryStream stream(value.data(), 4);
    // The entry took the second creator and its kind.
    EXPECT_EQ(ValueOf(CreatePersistentObjectByClassID(id, stream)), 42);
    ASSERT_EQ(gMade.size(), 1U);
    EXPECT_EQ(gMade[0].createdAs, kSubclass);
}

TEST_F(LayoutReader, PersistentEntryPointCreatesOnlyPersistentRecords)
{
    std::string value("\0\0\0\x07", 4);
    LMemoryStream stream(value.data(), 4);
    EXPECT_EQ(CreatePersistentObjectByClassID(kValue, stream), nullptr);
    EXPECT_EQ(CreatePersistentObjectByClassID(kCommander, stream), nullptr);
    EXPECT_EQ(CreatePersistentObjectByClassID(kUnregistered, stream), nullptr);
    EXPECT_EQ(CreateObjectByClassID(kUnregistered, stream), nullptr);
    // The four refusals read nothing, which is why the same stream can still supply the 7 below.
    EXPECT_EQ(stream.GetMarker(), 0);
    EXPECT_TRUE(gMade.empty());

    EXPECT_EQ(ValueOf(CreatePersistentObjectByClassID(kPersistent, stream)), 7);
    // Layouts may create any registered class, persistent records too.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(ValueOf(CreateObjectByClassID(kPersistent, stream)), 7);
}

} // namespace
