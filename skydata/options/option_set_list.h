#pragma once

#include <cstdint>
#include <vector>

#include "framework/ports/program_values.h"

class LStream;
class TOptionSet;

// Sets gOptionsStreamVersion for the life of the object and puts the
// previous value back when it ends, however it ends: a list read or written
// inside another record leaves the outer record's version as it was.
class ScopedOptionsStreamVersion {
public:
    explicit ScopedOptionsStreamVersion(std::int32_t version) : saved_(gOptionsStreamVersion)
    {
        gOptionsStreamVersion = version;
    }
    ScopedOptionsStreamVersion(const ScopedOptionsStreamVersion&) = delete;
    ScopedOptionsStreamVersion& operator=(const ScopedOptionsStreamVersion&) = delete;
    ~ScopedOptionsStreamVersion() { gOptionsStreamVersion = saved_; }

private:
    std::int32_t saved_;
};

// Writes the sets as a list: the count (32 bits), then for each set in order
// the number of bytes that follow its tag (32 bits) and its record. Lists of
// versions 1 and 2 carry no lengths, so that the reader takes back what was
// written in every version.
void WriteOptionSetList(const std::vector<TOptionSet*>& sets, LStream& stream, std::int32_t version);

// Reads a list written in that version into the resident sets: each record
// is made through the class registry and copied into the first resident set
// that is the same set; records that match none are read and dropped. 'SWOp'
// records hold their tag alone, 'GaOp' records are passed over, and records
// of unregistered classes are skipped by their length (before version 3,
// only the four retired guide records can be skipped). Answers the number of
// entries.
//
// A damaged list throws the assertion code ('asrt') and leaves nothing
// behind: a count or a length that the stream cannot hold, a record that
// reads past its entry or stops short of it, a tag that makes anything but
// an option set, an unskippable tag before version 3, and a skipped entry
// whose stated length disagrees with what was skipped. Sets copied before
// the damage keep what they took.
std::int32_t ReadOptionSetList(const std::vector<TOptionSet*>& resident, LStream& stream, std::int32_t version);
