/*
 * Renders a JSON table of notes into WAV images and stores them as sound resources.
 * RenderEventSounds reads and checks each note, lets AppendNote add its samples to the sound's
 * buffer, and wraps the finished buffer with WavOf. WriteSoundSet renders the whole table before
 * it touches the disk, so a fault in the table leaves existing files as they were. Samples are
 * computed in integers, with a 32-bit phase whose full range is one cycle of the wave.
 */
#include "tools/databuild/event_sounds.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/file_replacement.h"
#include "platform/resource_image.h"

namespace {

constexpr std::int64_t kPeakAmplitude = 16384;   // half of full scale: -6 dBFS
// 22050 * 5 / 1000 = 110 samples, rounded down from 110.25.
constexpr std::int64_t kRampSamples = kEventSoundRate * 5 / 1000;
constexpr std::int32_t kShortestSoundMs = 50;
constexpr std::int32_t kLongestSoundMs = 400;
// 11024 Hz, just under half the sampling rate; a higher tone would fold back to a lower pitch.
constexpr std::int32_t kHighestNoteHz = kEventSoundRate / 2 - 1;
constexpr std::int64_t kQ15One = 32767;

struct Note {
    std::int32_t hz = 0;
    std::int32_t ms = 0;
    bool triangle = false;
    std::int32_t level = 0;
};

// sin(pi t) for the phase's half period, by Bhaskara's rational
// approximation in fixed point: within 0.2% of the sine, no floating point.
std::int64_t SineQ15(std::uint32_t phase)
{
    // The shift drops the phase's top bit, which marks the negative half and is used for the sign
    // below. At a quarter cycle, phase 0x40000000, t is 32768, p is 16384 and the magnitude is
    // exactly 32767.
    const std::int64_t t = static_cast<std::int64_t>((phase << 1) >> 16);   // 0..65535 within the half
    const std::int64_t p = t * (65536 - t) >> 16;                           // 0..16384
    const std::int64_t magnitude = 16 * p * kQ15One / (5 * 65536 - 4 * p);
    return (phase & 0x80000000u) != 0 ? -magnitude : magnitude;
}

std::int64_t TriangleQ15(std::uint32_t phase)
{
    const std::int64_t u = phase >> 16;                    // 0..65535
    const std::int64_t rise = u < 32768 ? u : 65535 - u;   // 0..32767
    // Runs from -32767 at phase 0 to 32767 at half a cycle and back. Unlike the sine it does not
    // start at zero, so the ramp in AppendNote is what keeps its start from clicking.
    return 2 * rise - kQ15One;
}

// Appends `count` samples of the note.
void AppendNote(const Note& note, std::int64_t count, std::vector<std::int16_t>& samples)
{
    // A note shorter than two full ramps gets a ramp of half its length. For a count of 1 the ramp
    // is 0, and the edge test below then never divides by it.
    const std::int64_t ramp = std::min(kRampSamples, count / 2);
    // The phase advance per sample, as a fraction of 2^32: 440 Hz gives 85704562. The 64-bit shift
    // is needed because hz << 32 does not fit 32 bits.
    const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(note.hz) << 32) / kEventSoundRate);
    const std::int64_t amplitude = kPeakAmplitude * note.level / 100;
    std::uint32_t phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t wave = note.triangle ? TriangleQ15(phase) : SineQ15(phase);
        std::int64_t value = amplitude * wave >> 15;
        // The distance to the nearer end of the note. It is 0 at the first and last sample, so
        // with a ramp of 110 the value climbs from 0 through a half at sample 55.
        const std::int64_t edge = std::min(i, count - 1 - i);
        if (edge < ramp) {
            value = value * edge / ramp;
        }
        samples.push_back(static_cast<std::int16_t>(value));
        // Unsigned overflow is intended here: wrapping past 2^32 starts the next cycle.
        phase += step;
    }
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> WavOf(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. A 400 ms sound has 8820 samples, thus 17640 data bytes
    // and a size of 17676.
    PutLittle(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);                      // PCM
    PutLittle(out, 1, 2);                      // mono
    PutLittle(out, kEventSoundRate, 4);
    PutLittle(out, kEventSoundRate * 2, 4);    // bytes per second
    PutLittle(out, 2, 2);                      // bytes per frame
    PutLittle(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittle(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// A missing key or a wrong JSON type throws nlohmann's exception, which RenderEventSounds catches
// and rethrows with the table's path. A sine of 0 Hz is accepted and gives silence, since its
// phase stays at 0.
Note ReadNote(const nlohmann::json& entry, const std::string& where)
{
    Note note;
    note.hz = entry.at("hz").get<std::int32_t>();
    note.ms = entry.at("ms").get<std::int32_t>();
    note.level = entry.at("level").get<std::int32_t>();
    const std::string wave = entry.at("wave").get<std::string>();
    if (wave != "sine" && wave != "triangle") {
        throw std::runtime_error(where + ": wave \"" + wave + "\" is neither sine nor triangle");
    }
    note.triangle = wave == "triangle";
    if (note.hz < 0 || note.hz > kHighestNoteHz || note.ms <= 0 || note.level < 0 || note.level > 100) {
        throw std::runtime_error(where + ": a note needs 0-" + std::to_string(kHighestNoteHz)
                                 + " Hz, a positive length and a level of 0-100");
    }
    return note;
}

} // namespace

std::vector<EventSound> RenderEventSounds(const std::filesystem::path& table)
{
    std::ifstream in(table);
    if (!in) {
        throw std::runtime_error(table.string() + ": cannot be read");
    }
    std::vector<EventSound> sounds;
    std::set<std::int16_t> ids;
    try {
        const nlohmann::json document = nlohmann::json::parse(in);
        for (const nlohmann::json& entry : document.at("sounds")) {
            EventSound sound;
            const std::int32_t id = entry.at("id").get<std::int32_t>();
            const std::string where = table.filename().string() + ": sound " + std::to_string(id);
            // The range is tested before the cast to 16 bits, so the set holds true ids; insert
            // reports a repeated one through its second member.
            if (id <= 0 || id > 32767 || !ids.insert(static_cast<std::int16_t>(id)).second) {
                throw std::runtime_error(where + ": the id is out of range or repeated");
            }
            sound.id = static_cast<std::int16_t>(id);
            sound.name = entry.at("name").get<std::string>();
            std::vector<std::int16_t> samples;
            std::int32_t totalMs = 0;
            for (const nlohmann::json& noteEntry : entry.at("notes")) {
                // Note edges fall on the samples of their times from the start,
                // so the sound lasts exactly its total length.
                const Note note = ReadNote(noteEntry, where);
                // Rounding the running total keeps the error from adding up. Two notes of 15 ms
                // end at samples 330 and 661, so they get 330 and 331 samples; rounded separately
                // they would lose one.
                const std::int64_t start = std::int64_t {totalMs} * kEventSoundRate / 1000;
                totalMs += note.ms;
                AppendNote(note, std::int64_t {totalMs} * kEventSoundRate / 1000 - start, samples);
            }
            // A sound without notes totals 0 ms and is refused here too.
            if (totalMs < kShortestSoundMs || totalMs > kLongestSoundMs) {
                throw std::runtime_error(where + ": lasts " + std::to_string(totalMs) + " ms (50-400 allowed)");
            }
            sound.wav = WavOf(samples);
            sounds.push_back(std::move(sound));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(table.string() + ": " + error.what());
    }
    return sounds;
}

void WriteSoundSet(const std::filesystem::path& table, const std::filesystem::path& setFile)
{
    std::vector<platform::ResourceEntry> entries;
    for (EventSound& sound : RenderEventSounds(table)) {
        entries.push_back({platform::MakeFourCC("snd "), sound.id, sound.name, 0, std::move(sound.wav)});
    }
    std::filesystem::create_directories(setFile.parent_path());
    std::filesystem::path companion = setFile;
    // The += appends to the file name itself; /= would make the suffix a path component.
    companion += ".qtr";
    // The companion goes first, so the set file is replaced only once its resources have been
    // written.
    if (platform::WriteResourceFile(companion, entries) != platform::kNoError
        || platform::ReplaceFileWith(setFile, nullptr, 0) != platform::kNoError) {
        throw std::runtime_error(setFile.string() + ": cannot be written");
    }
}
