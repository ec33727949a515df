#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "astro/core/numerics.h"

// The sines and cosines of a sphere grid's node columns and rows, as
// fractions with 31 fraction bits (the value times 2147483647, truncated
// toward zero). Column i stands at longitude i x 2 pi / C; row j at polar
// distance j x pi / R, so the row sine is the cosine of the latitude and the
// row cosine its sine, descending from the north pole (1) to the south (-1).
struct SphereGridTables {
    std::span<const Fract31> columnCosine;
    std::span<const Fract31> columnSine;
    std::span<const Fract31> rowSine;
    std::span<const Fract31> rowCosine;
};

// The tables of a grid of C columns and R rows: C + 1 column and R + 1 row
// entries. Sizes below 1 throw 'asrt'; a failed allocation 'Plin'.
class SphereGridTableSet {
public:
    SphereGridTableSet(std::int16_t columns, std::int16_t rows);
    SphereGridTableSet(const SphereGridTableSet&) = delete;
    SphereGridTableSet& operator=(const SphereGridTableSet&) = delete;

    const SphereGridTables& Tables() const { return tables_; }
    std::int16_t GetColumns() const { return columns_; }
    std::int16_t GetRows() const { return rows_; }

private:
    std::int16_t columns_;
    std::int16_t rows_;
    std::vector<Fract31> columnCosine_;
    std::vector<Fract31> columnSine_;
    std::vector<Fract31> rowSine_;
    std::vector<Fract31> rowCosine_;
    SphereGridTables tables_;
};

// The two shared sets: fine, 144 columns by 72 rows of 2.5 degrees, for the
// coordinate guides; coarse, 72 columns of 5 degrees by 32 rows of 5.625
// degrees, for the body-surface grid.
inline constexpr std::int16_t kFineSphereColumns = 144;
inline constexpr std::int16_t kFineSphereRows = 72;
inline constexpr std::int16_t kCoarseSphereColumns = 72;
inline constexpr std::int16_t kCoarseSphereRows = 32;

// Builds both shared sets; later calls change nothing. The graphics start-up
// call makes it.
void BuildSharedSphereGridTables();
// The shared sets; 'nilP' before they are built.
const SphereGridTables& FineSphereGridTables();
const SphereGridTables& CoarseSphereGridTables();
