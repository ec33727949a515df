/*
 * Checks how an installed service is found. With none installed, Find gives null and Get throws; a
 * scoped install then makes one object the answer until its block ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/error_codes.h"
#include "platform/installed.h"

namespace {

class TRulerService {
public:
    // Get's error text must contain this word, which the test below searches for.
    static constexpr const char* kServiceName = "ruler";
    virtual ~TRulerService() = default;
};

} // namespace

TEST(InstalledServices, MissingServiceThrowsNilPNamingItAndAnInstallLastsItsScope)
{
    using Ruler = platform::Installed<TRulerService>;
    EXPECT_EQ(Ruler::Find(), nullptr);
    try {
        Ruler::Get();
        ADD_FAILURE() << "no error without an installed ruler";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(platform::kCodeNilObject));
        EXPECT_NE(std::string(error.what()).find("ruler"), std::string::npos) << error.what();
    }
    TRulerService ruler;
    {
        const platform::ScopedInstall<TRulerService> installed(&ruler);
        EXPECT_EQ(&Ruler::Get(), &ruler);
        TRulerService other;
        // The later Find must still give ruler, so Remove has to compare its argument.
        Ruler::Remove(&other);  // not the installed one: nothing changes
        EXPECT_EQ(Ruler::Find(), &ruler);
    }
    EXPECT_EQ(Ruler::Find(), nullptr);
}
