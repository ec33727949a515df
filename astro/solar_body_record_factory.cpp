/*
 * Builds one solar body record from a stream of length-prefixed records, choosing the class by the
 * kind byte and leaving the stream at the record's end.
 */
#include "astro/series_body_record.h"
#include "framework/io/bounded_stream.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

std::unique_ptr<TSolarBodyRecord> CreateSolarBodyRecord(LStream& stream, std::int32_t resourceFile)
{
    stream.CheckBytesLeft(5);
    const std::uint8_t kind = stream.ReadUInt8();
    const std::int32_t length = stream.ReadSInt32();
    const std::int32_t start = stream.GetMarker();
    const std::int32_t fileLength = stream.GetLength();
    // Subtracting before comparing keeps start + length from overflowing; a length of zero passes.
    if (length < 0 || length > fileLength - start) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    const std::int32_t end = start + length;
    std::unique_ptr<TSolarBodyRecord> record;
    if (kind <= kRecordUserObject) {
        LBoundedStream slot(stream, end);
        if (kind >= kRecordRingedPlanetSeries && kind <= kRecordEarthSeries) {
            record = std::make_unique<TSeriesBodyRecord>(slot, kind, resourceFile, fileLength);
        } else {
            record = std::make_unique<TSolarBodyRecord>(slot, kind, resourceFile);
        }
    }
    // Lands on the record's end whatever was read, so a kind above kRecordUserObject is skipped
    // and yields null.
    stream.SetMarker(end, platform::PositionMode::FromStart);
    return record;
}
