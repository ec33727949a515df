/*
 * Checks which four-character class ids have a creator once RegisterProgramClasses has run. A
 * table lists the ids, IdOf packs an id into the integer the registry is asked with, and
 * IsRegistered probes the registry by trying to build an object from an empty stream. The registry
 * outlives a single test, so both tests call RegisterProgramClasses themselves and can run alone
 * or one after the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program/program_registrar.h"
#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "platform/four_cc.h"

namespace {

// Every class id the program builds from layouts and streams, and for the
// classes not built yet the work that brings them.
struct RegisteredClass {
    const char* id;
    // A text here turns the expectation round: the id must then be unknown, and the text is
    // printed when it is not.
    const char* broughtBy;  // null: registered now
};

// Case and spaces count in an id: "FOV " needs its trailing space to fill four characters. Adding
// or removing an entry also means changing the count asserted in the first test.
const RegisteredClass kProgramClasses[] = {
    {"CFon", nullptr}, {"CSiz", nullptr}, {"Colo", nullptr}, {"PSli", nullptr}, {"CChe", nullptr},
    {"GetI", nullptr}, {"GCon", nullptr}, {"GPla", nullptr}, {"GHub", nullptr},
    {"GSAO", nullptr}, {"GMes", nullptr}, {"GCus", nullptr},
    {"OptV", nullptr}, {"OpCT", nullptr}, {"OpMe", nullptr}, {"OpSt", nullptr}, {"OpPl", nullptr},
    {"OpCn", nullptr}, {"OpIn", nullptr}, {"OpHo", nullptr}, {"OpMW", nullptr}, {"OpGu", nullptr},
    {"OpCu", nullptr},
    {"OEdi", nullptr}, {"ESli", nullptr}, {"CEdi", nullptr}, {"AMEd", nullptr},
    {"AsEd", nullptr}, {"NAEd", nullptr},
    {"LoDi", nullptr}, {"NaLi", nullptr}, {"LoSu", nullptr}, {"LoEd", nullptr},
    {"LoSc", nullptr}, {"InFi", nullptr}, {"FlFi", nullptr}, {"FiIX", nullptr},
    {"FiFX", nullptr}, {"PaPl", nullptr}, {"FiLi", nullptr},
    {"LoHe", nullptr}, {"PaFi", nullptr}, {"PlPo", nullptr},
    {"FlTo", nullptr}, {"FloT", nullptr}, {"FlPl", nullptr}, {"ZTex", nullptr}, {"ZIcn", nullptr},
    {"Plst", nullptr}, {"Full", nullptr}, {"FOV ", nullptr}, {"EleS", nullptr}, {"EleI", nullptr},
    {"ZooI", nullptr}, {"FloD", nullptr}, {"TTog", nullptr},
    {"PlLo", nullptr}, {"StLo", nullptr}, {"SpLo", nullptr}, {"FlTi", nullptr},
    {"KEPL", nullptr}, {"KESS", nullptr}, {"KEDS", nullptr}, {"KSSS", nullptr}, {"KEMP", nullptr},
    {"KEGM", nullptr},
    {"HSel", nullptr}, {"SSel", nullptr}, {"PSel", nullptr}, {"CSel", nullptr}, {"MSel", nullptr},
    {"SpSe", nullptr}, {"USel", nullptr},
    {"BaOp", nullptr}, {"InOp", nullptr}, {"CoOp", nullptr}, {"ESOp", nullptr}, {"LSOp", nullptr},
    {"GSOp", nullptr}, {"CSOp", nullptr}, {"MWOp", nullptr}, {"StOp", nullptr}, {"PlOp", nullptr},
    {"HoOp", nullptr}, {"MeOp", nullptr}, {"SiOp", nullptr}, {"PCOp", nullptr}, {"CsOp", nullptr},
    {"Olnk", nullptr}, {"Pref", nullptr}, {"Away", nullptr}, {"Find", nullptr}, {"Goto", nullptr},
    {"MDia", nullptr}, {"CoTo", nullptr}, {"LegP", nullptr}, {"SgIn", nullptr},
    {"EncD", nullptr}, {"EncE", nullptr}, {"Book", nullptr}, {"BkLs", nullptr},
};

// Needs at least four characters, since four are read whatever the length of the text.
platform::FourCC IdOf(const char* text)
{
    platform::FourCC id = 0;
    for (int i = 0; i < 4; ++i) {
        // The first character ends in the highest byte, so "CSel" gives 0x4353656C. The cast to
        // unsigned char keeps a character above 0x7F from being sign-extended over the bytes
        // already packed.
        id = (id << 8) | static_cast<unsigned char>(text[i]);
    }
    return id;
}

// What a creator makes of a stream that holds no record: with nothing to
// read a stream constructor fails, so the creator is only found, not run.
bool IsRegistered(platform::FourCC id)
{
    LHandleStream empty;
    try {
        std::unique_ptr<LRegistrable> made(CreateObjectByClassID(id, empty));
        // An unknown id has to come back as null without a throw, or the catch below would count
        // it as registered.
        return made != nullptr;
    } catch (...) {
        return true;
    }
}

TEST(ProgramClassRegistrar, RegistersEveryClassBuiltNowAndNoneOfTheOthers)
{
    RegisterProgramClasses();
    ASSERT_EQ(std::size(kProgramClasses), 101u);
    for (const RegisteredClass& entry : kProgramClasses) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(IsRegistered(IdOf(entry.id)), entry.broughtBy == nullptr)
            << (entry.broughtBy != nullptr ? entry.broughtBy : "registered now");
    }
    EXPECT_FALSE(IsRegistered(IdOf("Zzzz")));
    for (const char* framework : {"wind", "dlog", "gpsh", "AGAi", "AGAx"}) {
        EXPECT_TRUE(IsRegistered(IdOf(framework))) << framework;
    }
}

TEST(ProgramClassRegistrar, KeepsIdsThatDifferOnlyInCaseApart)
{
    RegisterProgramClasses();
    for (const auto& [upper, lower] : {std::pair {"CSOp", "CsOp"}, std::pair {"CSel", "cSel"}}) {
        EXPECT_TRUE(IsRegistered(IdOf(upper))) << upper;
        // The two ids differ by 0x20 in one byte, as 'C' is 0x43 and 'c' is 0x63, so a lookup that
        // folded case would mix them up.
        EXPECT_NE(IdOf(upper), IdOf(lower));
    }
    EXPECT_TRUE(IsRegistered(IdOf("CsOp")));
    EXPECT_FALSE(IsRegistered(IdOf("cSel"))) << "no class is registered under 'cSel'";
}

} // namespace
