#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "framework/io/file_stream.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/datafolder/data_file_header.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/stars/star_catalogue_file.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_plotter.h"
#include "skydata/stars/star_selection.h"
#include "tools/datawriter/catalogue_file_writer.h"

// A star of the test catalogues: where it lies (radians), its magnitude
// x 100, a number that names it and its spectral code.
struct TestStar {
    double rightAscension = 0.0;
    double declination = 0.0;
    std::int16_t magnitude = 0;
    std::uint32_t number = 0;
    std::uint8_t spectralCode = 40;
};

// The test catalogues' 20-byte record, big-endian: the direction (three 1.31
// values), the number, the magnitude, the spectral code and a spare byte.
inline constexpr std::int32_t kTestStarRecordSize = 20;

struct TestStarRecord {
    FixedVector3 direction{};
    std::uint32_t number = 0;
    std::int16_t magnitude = 0;
    std::uint8_t spectralCode = 0;
};

inline FixedVector3 TestStarDirection(double rightAscension, double declination)
{
    return VectorToFixed(Vector3(std::cos(declination) * std::cos(rightAscension),
                                 std::cos(declination) * std::sin(rightAscension), std::sin(declination)));
}

inline TestStarRecord DecodeTestStar(const std::uint8_t* r)
{
    const auto word = [r](int at) {
        return static_cast<std::uint32_t>(r[at]) << 24 | static_cast<std::uint32_t>(r[at + 1]) << 16 |
               static_cast<std::uint32_t>(r[at + 2]) << 8 | r[at + 3];
    };
    TestStarRecord star;
    star.direction = {static_cast<std::int32_t>(word(0)), static_cast<std::int32_t>(word(4)),
                      static_cast<std::int32_t>(word(8))};
    star.number = word(12);
    star.magnitude = static_cast<std::int16_t>(static_cast<std::uint16_t>(r[16] << 8 | r[17]));
    star.spectralCode = r[18];
    return star;
}

// Writes a catalogue of the stars (R 18, C 36, two caps of one row and band
// chunks of 4 x 6 cells) of the kind.
inline void WriteTestStarCatalogue(const std::filesystem::path& path, std::uint8_t kind,
                                   const std::vector<TestStar>& stars)
{
    datawriter::CatalogueFileWriter writer(kind, "Test stars", datawriter::CatalogueLayout{18, 36, 1, 4, 6});
    for (const TestStar& star : stars) {
        const FixedVector3 direction = TestStarDirection(star.rightAscension, star.declination);
        std::vector<std::uint8_t> record;
        const auto put = [&record](std::uint32_t value, int bytes) {
            for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
                record.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        };
        put(static_cast<std::uint32_t>(direction.x), 4);
        put(static_cast<std::uint32_t>(direction.y), 4);
        put(static_cast<std::uint32_t>(direction.z), 4);
        put(star.number, 4);
        put(static_cast<std::uint16_t>(star.magnitude), 2);
        record.push_back(star.spectralCode);
        record.push_back(0);
        const Vector3 unit = FixedToVector(direction);
        writer.AddObject(unit.x, unit.y, unit.z, star.magnitude, std::move(record));
    }
    writer.WriteTo(path);
}

// A selection of a test star: its number, direction and magnitude.
class FixtureStarSelection : public TStarSelection {
public:
    explicit FixtureStarSelection(const TestStarRecord& record) : TStarSelection(2003, 9000, 9000), star(record) {}

    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<FixtureStarSelection>(star);
    }
    std::uint32_t GetIdentityCode() const override { return star.number; }
    bool IsSame(const TSkyObjectSelection& other) const override
    {
        const auto* same = dynamic_cast<const FixtureStarSelection*>(&other);
        return same != nullptr && same->star.number == star.number;
    }
    void GetDirection(TSkyStateInterface&, FixedVector3& direction, double) override { direction = star.direction; }
    double GetMagnitude(TSkyStateLayersInterface&) override { return star.magnitude / 100.0; }

    TestStarRecord star;
};

// A star catalogue over a test file: its runs give every star down to the
// layer's faintest magnitude and "S<number>" as the label; the name search
// answers findsPerReset stars after each reset.
class TestStarCatalogue : public TStarCatalogueFile {
public:
    using TStarCatalogueFile::TStarCatalogueFile;

    void ResetSearch() override { findsLeft = findsPerReset; }
    std::unique_ptr<TSkyObjectSelection> FindStarByName(TFinderInterface&) override
    {
        if (findsLeft <= 0) {
            return nullptr;
        }
        --findsLeft;
        TestStarRecord found;
        found.number = foundNumber;
        return std::make_unique<FixtureStarSelection>(found);
    }
    std::unique_ptr<TSkyObjectSelection> MakeSelection(const std::uint8_t* record) override
    {
        return std::make_unique<FixtureStarSelection>(DecodeTestStar(record));
    }
    // The run's stars brightest first, cut at the first one too faint; each
    // run given to a drawing pass of the layer counts for the pass's style.
    void DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                   std::vector<TRunStar>& stars) const override
    {
        stars.clear();
        for (std::int32_t at = 0; at + kTestStarRecordSize <= byteCount; at += kTestStarRecordSize) {
            const TestStarRecord star = DecodeTestStar(records + at);
            if (star.magnitude > faintestMagnitude) {
                break;
            }
            stars.push_back(TRunStar{star.direction, star.magnitude, star.spectralCode, records + at});
        }
        if (drawingLayer != nullptr) {
            CountRun(drawingLayer->Pass());
        }
    }
    bool StarLabel(const TRunStar& star, const TStarOptions&, LPascalString255& text) const override
    {
        text = LPascalString255(("S" + std::to_string(DecodeTestStar(star.record).number)).c_str());
        return false;
    }

    int findsPerReset = 0;
    int findsLeft = 0;
    std::uint32_t foundNumber = 0;
    // The layer whose drawing passes take the runs, and the runs each style
    // of pass was given (drawing threads decode runs together).
    const TStarLayer* drawingLayer = nullptr;
    mutable std::atomic<int> chartRuns = 0;
    mutable std::atomic<int> dotRuns = 0;
    mutable std::atomic<int> spriteRuns = 0;

private:
    void CountRun(EStarPass pass) const
    {
        switch (pass) {
        case EStarPass::kChart:
            ++chartRuns;
            return;
        case EStarPass::kDots:
            ++dotRuns;
            return;
        case EStarPass::kSprites:
            ++spriteRuns;
            return;
        }
    }
};

// Reads a test catalogue as the loader would, from a stream standing
// anywhere in the file.
inline std::unique_ptr<TStarCatalogueFile> MakeTestStarCatalogue(std::unique_ptr<LFileStream> stream,
                                                                 ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const TGridFileHeader header(*stream);
    return std::make_unique<TestStarCatalogue>(std::move(stream), header, access);
}

inline std::unique_ptr<TestStarCatalogue> OpenTestStarCatalogue(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(path, spec));
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    auto catalogue = MakeTestStarCatalogue(std::move(stream), ECatalogueAccess::kMapped);
    return std::unique_ptr<TestStarCatalogue>(static_cast<TestStarCatalogue*>(catalogue.release()));
}
