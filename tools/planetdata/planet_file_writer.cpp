#include "tools/planetdata/planet_file_writer.h"

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "astro/elements_kess.h"
#include "astro/orbit_element_classes.h"
#include "framework/stream.h"
#include "tools/planetdata/big_endian_writer.h"

namespace {

constexpr std::size_t kNameFieldBytes = 40;
// Centuries of light time per au.
constexpr double kLightTimePerAu = 1.581250732e-07;

// A write-only stream into a byte vector, for the element sets, which write
// themselves to any stream.
class ByteVectorStream : public LStream {
public:
    platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count) override
    {
        const auto* bytes = static_cast<const unsigned char*>(buffer);
        bytes_.insert(bytes_.end(), bytes, bytes + count);
        marker_ += count;
        length_ = marker_;
        return platform::kNoError;
    }

    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

std::unique_ptr<TOrbitElements> MakeElements(const SolarBodySource& body)
{
    if (body.keplerElements) {
        return std::make_unique<TOrbitElements>(body.elementsEpoch, body.elementsFrame);
    }
    return std::make_unique<TElementsKESS>(body.elementsEpoch, body.elementsFrame, body.elements);
}

std::int32_t Int32Size(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::runtime_error("planet data file larger than 2 GB");
    }
    return static_cast<std::int32_t>(size);
}

// The stream form of a record, after its kind byte and length.
void WriteRecordFields(BigEndianWriter& out, const SolarBodySource& body, double elementTolerance)
{
    const std::unique_ptr<TOrbitElements> elements = MakeElements(body);
    const double perihelion = 2.0 * elements->GetSemiMajorAxis() - elements->GetAphelionDistance();
    out.Int32(body.id);
    out.Int32(body.parentId);
    out.Int32(0);
    out.Int32(0);
    out.Double(perihelion * kLightTimePerAu);
    out.Double(0.0);
    out.Double(body.mass);
    out.Int32(body.bodyType);
    out.Int32(0);
    out.Int32(0);
    out.Int16(body.pictureId);
    out.Int16(body.iconId);
    for (const auto& colour : {body.bodyColour, body.orbitColour}) {
        for (std::uint16_t component : colour) {
            out.Int16(static_cast<std::int16_t>(component));
        }
    }
    std::vector<unsigned char> name(kNameFieldBytes, 0);
    name[0] = static_cast<unsigned char>(body.name.size());
    std::memcpy(name.data() + 1, body.name.data(), body.name.size());
    out.Bytes(name);
    out.Double(body.diameter);
    out.Int16(body.absoluteMagnitude);
    out.Int16(0);
    for (double value : body.pole) {
        out.Double(value);
    }
    out.Double(elementTolerance);
    ByteVectorStream stream;
    WriteOrbitElements(stream, *elements);
    out.Bytes(stream.Bytes());
    out.Int32(0);
}

void WritePlanetCounts(BigEndianWriter& out, const PlanetSeriesSource& planet)
{
    int first = 0;
    for (const auto& coordinate : planet.series.series) {
        for (const auto& series : coordinate) {
            out.Int32(first);
            out.Int32(static_cast<std::int32_t>(series.size()));
            first += static_cast<int>(series.size());
        }
    }
    for (const auto& range : planet.counts.counts) {
        for (const RowCounts& level : range) {
            for (std::size_t power = 0; power < kVsopPowers; ++power) {
                for (std::size_t coordinate = 0; coordinate < kVsopCoordinates; ++coordinate) {
                    out.Int32(level[coordinate][power]);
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
    BigEndianWriter out;
    for (const auto& coordinate : planet.series) {
        for (const auto& series : coordinate) {
            for (const VsopTerm& term : series) {
                out.Double(term.A);
                out.Double(term.B);
                out.Double(term.C);
            }
        }
    }
    return out.GetBytes();
}

std::vector<unsigned char> WritePlanetFile(const PlanetFileSources& sources)
{
    BigEndianWriter out;
    out.Byte(kPlanetDataKind);
    out.Int32(sources.bodies.fileFlag);
    out.Int32(0);
    out.Int32(Int32Size(sources.bodies.bodies.size()));

    std::vector<PendingTable> tables;
    for (const SolarBodySource& body : sources.bodies.bodies) {
        out.Byte(body.recordKind);
        const std::size_t lengthField = out.Size();
        out.Int32(0);
        WriteRecordFields(out, body, sources.bodies.elementTolerance);
        if (body.series != BodySeries::kNone) {
            PendingTable table;
            table.offsetField = out.Size();
            if (body.series == BodySeries::kPlanet) {
                const auto planet = sources.planets.find(body.seriesFile);
                if (planet == sources.planets.end()) {
                    throw std::runtime_error(body.name + ": no series " + body.seriesFile);
                }
                table.bytes = EncodePlanetTable(planet->second.series);
                out.Int32(0);
                out.Int32(Int32Size(table.bytes.size()));
                WritePlanetCounts(out, planet->second);
            } else {
                const bool moon = body.series == BodySeries::kMoon;
                table.bytes = moon ? EncodeMoonTable(sources.moon) : EncodePlutoTable(sources.pluto);
                out.Int32(0);
                out.Int32(Int32Size(table.bytes.size()));
                for (int count : moon ? sources.moonCounts : sources.plutoCounts) {
                    out.Int32(count);
                }
            }
            tables.push_back(std::move(table));
        }
        out.PatchInt32(lengthField, Int32Size(out.Size() - lengthField - 4));
    }
    for (const PendingTable& table : tables) {
        out.PatchInt32(table.offsetField, Int32Size(out.Size()));
        out.Bytes(table.bytes);
    }
    return out.GetBytes();
}
