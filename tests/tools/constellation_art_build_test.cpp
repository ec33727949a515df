/*
 * Runs the constellation art build against small hand-written lists and checks the text of each
 * refusal. The tests go from the inside out: first the list parser, then the placement of a
 * picture from three anchors, then the whole build writing into a scratch folder. Failures are
 * compared as strings through ArtFailure, where an empty string stands for success, so a reworded
 * message breaks these tests.
 */
#include "tools/databuild/constellation_art_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_art_writer.h"

namespace {

const std::filesystem::path kArtTable = ORVANTA_ART_CONSTELLATION_TABLE;
const std::filesystem::path kArtPictureIds = ORVANTA_ART_PICTURE_IDS;

// The message of what the action throws; empty when it throws nothing.
template <typename Action>
std::string ArtFailure(Action action)
{
    // Only std::runtime_error is turned into text; an exception of another kind passes through and
    // fails the test by itself.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(ConstellationArtSources, ReadArtLinesAndRefuseDamagedOnes)
{
    // The comment line yields no entry, hence one result. After the two names come three groups of
    // x, y and HIP number, so index 1 is the group 329 477 27366.
    const auto lines = ParseArtLines("# comment\nOri orion.png 59 11 27913 329 477 27366 421 91 22449\n", "fab");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("orion.png", lines[0].image);
    EXPECT_EQ(27366, lines[0].hip[1]);
    EXPECT_EQ(477.0, lines[0].y[1]);
    // Each line spoils one thing in the good line above: a missing last field, a path in place of
    // a file name, a zero HIP number, a word for a number. The last case looks for the source name
    // and line number in the message.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"Ori orion.png 59 11 27913 329 477 27366 421 91\n", "not eleven fields"},
        {"Ori ../orion.png 59 11 27913 329 477 27366 421 91 22449\n", "is not a file name"},
        {"Ori orion.png 59 11 0 329 477 27366 421 91 22449\n", "out of range"},
        {"Ori orion.png 59 eleven 27913 329 477 27366 421 91 22449\n", "fab:1"},
    };
    for (const auto& c : cases) {
        // An accepted line gives an empty message, in which no reason can be found, so it fails
        // here too.
        EXPECT_NE(std::string::npos, ArtFailure([&] { ParseArtLines(c.line, "fab"); }).find(c.reason)) << c.line;
    }
}

TEST(ConstellationArtPlacement, RefusesAnchorsOutsideThePictureOrOnOneLine)
{
    // Each anchor is a picture x and y with the sky direction it must land on.
    const std::array<datawriter::ArtAnchor, 3> anchors{
        {{0, 0, {1, 0, 0}}, {10, 0, {1, 0.1, 0}}, {0, 10, {1, 0, -0.1}}}};
    const datawriter::ConstellationArtRecord record = datawriter::PlaceConstellationArt(10, 10, anchors);
    EXPECT_EQ(record.corners[0], datawriter::FixedOfUnit({1, 0, 0})) << "C1 on the anchor at (0, 0)";

    auto outside = anchors;
    outside[1].x = 10.5;
    EXPECT_NE(std::string::npos,
              ArtFailure([&] { datawriter::PlaceConstellationArt(10, 10, outside); }).find("outside the 10 x 10"));
    auto inLine = anchors;
    // The point (5, 0) lies between (0, 0) and (10, 0) in the picture. Its direction is off the
    // line of the other two, so the refusal has to come from the picture positions.
    inLine[2] = {5, 0, {1, 0.05, 0.001}};
    EXPECT_NE(std::string::npos,
              ArtFailure([&] { datawriter::PlaceConstellationArt(10, 10, inLine); }).find("on one line"));
}

// The packages' art folder with a list of the test's own, beside the real
// star zones, label points and copyright file.
class ConstellationArtBuild : public ::testing::Test {
protected:
    ConstellationArtBuild()
    {
        // Kept relative so that the same path can be appended both to the scratch root and to "/".
        const std::filesystem::path art = "usr/share/stellarium/skycultures/western";
        std::filesystem::create_directories(root_ / art);
        std::filesystem::create_directory_symlink("/usr/share/stellarium/stars", root_ / "usr/share/stellarium/stars");
        std::filesystem::create_directories(root_ / "usr/share/kstars");
        std::filesystem::create_symlink("/usr/share/kstars/cnames.dat", root_ / "usr/share/kstars/cnames.dat");
        std::filesystem::create_directories(root_ / "usr/share/doc");
        std::filesystem::create_directory_symlink("/usr/share/doc/stellarium-data",
                                                  root_ / "usr/share/doc/stellarium-data");
        std::filesystem::create_symlink("/" / art / "orion.png", root_ / art / "orion.png");
        list_ = root_ / art / "constellationsart.fab";
    }

    std::string Build(const std::string& list)
    {
        // Each call replaces the list but leaves the output folder as the previous call left it.
        WriteWholeFile(list_, list);
        return ArtFailure([&] { BuildConstellationArt(root_.Path(), kArtTable, kArtPictureIds, root_ / "out"); });
    }

    ScratchFolder root_;
    std::filesystem::path list_;
};

TEST_F(ConstellationArtBuild, FailsOnMisplacedPictures)
{
    // The good list goes first, since the two file checks below need its output.
    EXPECT_EQ("", Build("Ori orion.png 59 11 27913 329 477 27366 421 91 22449\n"));
    EXPECT_EQ(static_cast<std::uintmax_t>(datawriter::kConstellationArtFileSize),
              std::filesystem::file_size(root_ / "out/Constellation Art.ssd"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "out/Credits/Constellation art.txt"));

    EXPECT_NE(std::string::npos,
              Build("Ori orion.png 59 11 27913 329 600 27366 421 91 22449\n").find("outside the 512 x 512"));
    // The Plough's stars are far from Orion's label point.
    EXPECT_NE(std::string::npos,
              Build("Ori orion.png 59 11 54061 329 477 53910 421 91 58001\n").find("degrees from the label point"));
    EXPECT_NE(std::string::npos,
              Build("Ori orion.png 59 11 27913 329 477 27366 421 91 199999\n").find("no HIP 199999"));
    // No serpens.png is linked into the scratch folder, yet the expected complaint is about the
    // constellation.
    EXPECT_NE(std::string::npos,
              Build("Ser serpens.png 59 11 27913 329 477 27366 421 91 22449\n").find("no single constellation"));
}

} // namespace
