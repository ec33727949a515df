/*
 * Lays out the planet data file: a 13-byte header, one record of variable length per body, then
 * the series tables. Records are written front to back, with zeros where a length or a table
 * offset is not yet known. A record's length is patched as soon as the record ends, while its
 * table waits in a list and gets its offset after the last record. The row indices in a planet's
 * record depend on its table being written in the same series order.
 */
#include "tools/planetdata/planet_file_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "astro/core/constants.h"
#include "astro/core/element_sets.h"
#include "platform/big_endian_writer.h"

namespace {

constexpr std::size_t kNameFieldBytes = 40;
// The perihelion distance as the element set answers it: twice the
// semi-major axis less the aphelion distance.
double PerihelionDistance(const SolarBodySource& body)
{
    if (body.keplerElements) {
        // The semi-major axis counts as zero here, so the result is the negated constant.
        return 2.0 * 0.0 - kDegenerateSemiMajorAxis;
    }
    const KessCoefficients& c = body.elements;
    // Equals a(1 - e) up to rounding: a0 = 2 and e0 = 0.25 give 4 - 2.5 = 1.5.
    return 2.0 * c.a0 - (c.e0 + 1.0) * c.a0;
}

// The stored element set: class id, epoch (kept within the epoch range),
// frame code, then the 'KESS' fields in their stored order, for 'KEDS' and
// 'KEDL' the plane's fields and for 'KEDL' the libration's and the forced
// eccentricity's.
void WriteElements(platform::BigEndianWriter& out, const SolarBodySource& body)
{
    // The libration is tested before the plane, so a body with both gets the 'KEDL' id. The id has
    // to agree with the groups of fields written below.
    out.Put32(body.keplerElements  ? kKeplerElementsId
              : body.libration     ? TElementsKEDL::kClassId
              : body.planeElements ? kKedsElementsId
                                   : kKessElementsId);
    out.PutDouble(std::clamp(body.elementsEpoch, kEarliestEpoch, kLatestEpoch));
    out.Put8(body.elementsFrame);
    // A Kepler set ends after the frame code and stores no coefficients.
    if (body.keplerElements) {
        return;
    }
    for (auto field : kKessFields) {
        out.PutDouble(body.elements.*field);
    }
    if (body.planeElements) {
        for (auto field : kKedsPlaneFields) {
            out.PutDouble(body.plane.*field);
        }
    }
    if (body.libration) {
        out.PutDouble(body.libration->amplitude);
        out.PutDouble(body.libration->period);
        out.PutDouble(body.libration->phase);
        out.PutDouble(body.forcedEccentricity.e);
        out.PutDouble(body.forcedEccentricity.varpi);
    }
}

std::int32_t Int32Size(std::size_t size)
{
    // Lengths, offsets and the body count are stored as signed 32-bit values, so 2147483647 is the
    // largest size accepted.
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::runtime_error("planet data file larger than 2 GB");
    }
    return static_cast<std::int32_t>(size);
}

// The stream form of a record, after its kind byte and length.
void WriteRecordFields(platform::BigEndianWriter& out, const SolarBodySource& body, double elementTolerance)
{
    const double perihelion = PerihelionDistance(body);
    out.Put32(body.id);
    out.Put32(body.parentId);
    out.Put32(0);
    out.Put32(0);
    out.PutDouble(perihelion * kLightTimePerAu);
    out.PutDouble(0.0);
    out.PutDouble(body.mass);
    out.Put32(body.bodyType);
    out.Put32(0);
    out.Put32(0);
    out.Put16(body.pictureId);
    out.Put16(body.iconId);
    for (const auto& colour : {body.bodyColour, body.orbitColour}) {
        for (std::uint16_t component : colour) {
            out.Put16(static_cast<std::int16_t>(component));
        }
    }
    std::vector<unsigned char> name(kNameFieldBytes, 0);
    // The first byte holds the length, the text follows and zeros fill the rest: "Mars" becomes 4,
    // its four letters and 35 zeros.
    name[0] = static_cast<unsigned char>(body.name.size());
    std::memcpy(name.data() + 1, body.name.data(), body.name.size());
    out.PutBytes(name);
    out.PutDouble(body.diameter);
    out.Put16(body.absoluteMagnitude);
    out.Put16(0);
    for (double value : body.pole) {
        out.PutDouble(value);
    }
    out.PutDouble(elementTolerance);
    WriteElements(out, body);
    out.Put32(0);
}

void WritePlanetCounts(platform::BigEndianWriter& out, const PlanetSeriesSource& planet)
{
    // Counts rows, not bytes, across the planet's whole table: series of 64 and 34 rows give the
    // pairs (0, 64) and (64, 34). The loops must run in the same order as in EncodePlanetTable, or
    // the indices would point at other rows.
    int first = 0;
    for (const auto& coordinate : planet.series.series) {
        for (const auto& series : coordinate) {
            out.Put32(first);
            out.Put32(static_cast<std::int32_t>(series.size()));
            first += static_cast<int>(series.size());
        }
    }
    for (const auto& range : planet.counts.counts) {
        for (const RowCounts& level : range) {
            // The power is the outer loop in the stored order, although the counts are indexed by
            // coordinate first.
            for (std::size_t power = 0; power < kVsopPowers; ++power) {
                for (std::size_t coordinate = 0; coordinate < kVsopCoordinates; ++coordinate) {
                    out.Put32(level[coordinate][power]);
                }
            }
        }
    }
}

struct PendingTable {
    std::size_t offsetField = 0;  // where the record's table offset goes
    std::vector<unsigned char> bytes;
};

} // namespace

std::vector<unsigned char> EncodePlanetTable(const VsopPlanet& planet)
{
    platform::BigEndianWriter out;
    for (const auto& coordinate : planet.series) {
        for (const auto& series : coordinate) {
            // Every row is written, 24 bytes each; the counts per level do not shorten the table.
            for (const VsopTerm& term : series) {
                out.PutDouble(term.A);
                out.PutDouble(term.B);
                out.PutDouble(term.C);
            }
        }
    }
    return out.Bytes();
}

std::vector<unsigned char> WritePlanetFile(const PlanetFileSources& sources)
{
    platform::BigEndianWriter out;
    out.Put8(kPlanetDataKind);
    out.Put32(sources.bodies.fileFlag);
    out.Put32(0);
    out.Put32(Int32Size(sources.bodies.bodies.size()));

    std::vector<PendingTable> tables;
    for (const SolarBodySource& body : sources.bodies.bodies) {
        out.Put8(body.recordKind);
        const std::size_t lengthField = out.Size();
        out.Put32(0);
        // A body's own tolerance takes precedence over the file's common one.
        WriteRecordFields(out, body, body.elementTolerance.value_or(sources.bodies.elementTolerance));
        if (body.series != BodySeries::kNone) {
            PendingTable table;
            // Taken before either branch writes its zero offset, so it marks exactly those four
            // bytes. Nothing may be written in between.
            table.offsetField = out.Size();
            if (body.series == BodySeries::kPlanet) {
                const auto planet = sources.planets.find(body.seriesFile);
                if (planet == sources.planets.end()) {
                    throw std::runtime_error(body.name + ": no series " + body.seriesFile);
                }
                // Encoded once per body, so two bodies naming the same series file each get their
                // own copy of the table.
                table.bytes = EncodePlanetTable(planet->second.series);
                out.Put32(0);
                out.Put32(Int32Size(table.bytes.size()));
                WritePlanetCounts(out, planet->second);
            } else {
                const bool moon = body.series == BodySeries::kMoon;
                table.bytes = moon ? EncodeMoonTable(sources.moon) : EncodePlutoTable(sources.pluto);
                out.Put32(0);
                out.Put32(Int32Size(table.bytes.size()));
                for (int count : moon ? sources.moonCounts : sources.plutoCounts) {
                    out.Put32(count);
                }
            }
            tables.push_back(std::move(table));
        }
        // Neither the kind byte nor the length field itself is counted: with the field at 14 and
        // the record ending at 318, 300 is stored.
        out.PatchPut32(lengthField, Int32Size(out.Size() - lengthField - 4));
    }
    for (const PendingTable& table : tables) {
        // The current size is where this table is about to start, so the patch must come before
        // the append. Offsets therefore count from the start of the file.
        out.PatchPut32(table.offsetField, Int32Size(out.Size()));
        out.PutBytes(table.bytes);
    }
    return out.Bytes();
}
