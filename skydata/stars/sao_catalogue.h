#pragma once

#include <cstdint>
#include <memory>

#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/star_catalogue_file.h"

class LFileStream;
class SAOFileHeader;
class TSphereGrid;
class TStarNameTable;
struct StarNameEntryHead;

// The type code that the bright stars carry in the plug-ins' object record:
// ' SAO', the space first.
inline constexpr std::uint32_t kSAOPlugInTypeCode = 0x2053414F;

// A bright-star catalogue file (kind 0): 36-byte records in cell runs,
// brightest first, and a star name table. Besides the star layer's runs it
// finds stars by name and by SAO number.
class TSAOCatalogue : public TStarCatalogueFile {
public:
    // Reads the name table from the stream and walks it once against the
    // grid, then builds the chunked storage over the stream. A damaged
    // table or file throws 'asrt'.
    TSAOCatalogue(std::unique_ptr<LFileStream> stream, const SAOFileHeader& header, ECatalogueAccess access);
    ~TSAOCatalogue() override;

    // Clears the number search's found flag and rewinds the name scan.
    void ResetSearch() override;
    // Continues the scan of the name table behind the last hit; when no
    // name matches and the text begins with "SAO", the star of the number
    // its digits form (found once until the search is reset).
    std::unique_ptr<TSkyObjectSelection> FindStarByName(TFinderInterface& finder) override;
    void DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                   std::vector<TRunStar>& stars) const override;
    std::size_t MostStarsOfRun(std::int32_t byteCount) const override;
    std::size_t DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                              TRunStar* stars, FixedVector3* directions) const override;
    // The label of the star's name entry, as the options form it.
    bool StarLabel(const TRunStar& star, const TStarOptions& options, LPascalString255& text) const override;
    // The type ' SAO', the SAO number, colour index, spectral code and
    // distance.
    bool DescribeToPlugIns(const TRunStar& star, PlugInObjectRecord& object) const override;
    // A new star selection of the record, with its name entry.
    std::unique_ptr<TSkyObjectSelection> MakeSelection(const std::uint8_t* record) override;

    const TStarNameTable& NameTable() const { return *names_; }

    // How many leading records of the run are not fainter than the limit
    // (magnitude x 100).
    static std::int32_t CountWithinLimit(const std::uint8_t* records, std::int32_t byteCount,
                                         std::int16_t faintestMagnitude);

private:
    class NumberMatcher;

    TSAOCatalogue(std::unique_ptr<TStarNameTable> names, std::unique_ptr<LFileStream>&& stream,
                  const SAOFileHeader& header, ECatalogueAccess access);

    // The selection of the record an entry names; null when the entry's
    // record lies outside its cell's run or its chunk cannot be had.
    std::unique_ptr<TSkyObjectSelection> SelectionOfEntry(const StarNameEntryHead& head);
    // The search by SAO number over every cell; false when no record has it.
    bool FindNumber(std::int32_t number);

    std::unique_ptr<TStarNameTable> names_;
    std::unique_ptr<TSphereGrid> wholeSky_;
    SAOStarRecord found_;
    bool numberFound_ = false;
    std::int32_t targetNumber_ = 0;
};

// The loader's maker of kind-0 catalogues: reads the header from the start
// of the stream and builds the catalogue over it.
std::unique_ptr<TStarCatalogueFile> MakeSAOCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access);
