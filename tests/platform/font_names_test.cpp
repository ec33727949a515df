/*
 * Checks that font family names lose a trailing foundry tag in brackets, appear once and come out
 * sorted. A table of made-up lists covers the rules, then the families of the running system are
 * checked against the same rules.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/qt/fonts_qt.h"

namespace {

TEST(PlainFamilyNames, FoundryTaggedFormsAreListedOnceUnderTheirPlainFamily)
{
    struct Case {
        const char* what;
        QStringList system;
        QStringList listed;
    };
    // Only a bracketed part at the very end, after a space, is a tag, so "Mono [x] Wide" stays
    // whole. "alpha [foundry]" becomes "alpha" and stays beside "Alpha", because names differing
    // only in case are distinct.
    const Case cases[] = {
        {"a tagged form beside its plain family goes",
         {"C059", "C059 [urw]", "DejaVu Sans"},
         {"C059", "DejaVu Sans"}},
        {"tagged forms alone give their plain family once",
         {"Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "Alpha"},
         {"Alpha", "Nimbus Sans"}},
        {"brackets that are not a trailing tag are kept",
         {"[Bracket]", "Mono [x] Wide", "Sans ["},
         {"[Bracket]", "Mono [x] Wide", "Sans ["}},
        {"sorted without regard to case, then by case",
         {"beta", "Alpha", "Beta", "alpha [foundry]"},
         {"Alpha", "alpha", "Beta", "beta"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PlainFamilyNames(c.system), c.listed) << c.what;
    }
}

TEST(PlainFamilyNames, TheInstalledFamiliesCarryNoFoundryTag)
{
    const QStringList installed = platform::InstalledFamilyNames();
    for (const QString& family : installed) {
        EXPECT_FALSE(family.endsWith(QLatin1Char(']')) && family.contains(QStringLiteral(" [")))
                << family.toStdString();
    }
    // Cleaning an already clean list must change nothing.
    EXPECT_EQ(installed, platform::PlainFamilyNames(installed)) << "each once, sorted";
}

} // namespace
