#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "skydata/messier/messier_object.h"

// Builds Messier data files in memory, record by record, in the file's
// byte layout: the kind byte 6, then 110 records of 84 big-endian bytes.
struct MessierTestRecord {
    double ra = 0.0;                 // radians
    double dec = 0.0;                // radians
    double halfWidth = 0.002;        // radians, on the tangent plane
    std::int32_t nominalSize = 0x100000;
    std::uint8_t typeCode = 7;
    std::uint8_t designation = 1;
    std::int16_t number = 1;
    std::int16_t magnitude100 = 850;
    std::int16_t designationNumber = 1000;
    std::int16_t pictureId = 0;
    float distance = 1000.0F;
};

class MessierTestFile {
public:
    // Object n at right ascension n x 3.2 degrees, declination 10 degrees,
    // NGC n + 1000, type n mod 9.
    MessierTestFile()
    {
        for (std::int16_t n = 1; n <= kMessierObjectCount; ++n) {
            MessierTestRecord& record = records[static_cast<std::size_t>(n)];
            record.ra = n * 3.2 * kRadiansPerDegree;
            record.dec = 10.0 * kRadiansPerDegree;
            record.number = n;
            record.typeCode = static_cast<std::uint8_t>(n % 9);
            record.designationNumber = static_cast<std::int16_t>(1000 + n);
        }
    }


    static Vector3 Direction(double ra, double dec)
    {
        return Vector3{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    }

    // The whole file, kind byte first.
    std::string Bytes() const
    {
        std::string bytes(1, '\x06');
        for (std::int16_t n = 1; n <= kMessierObjectCount; ++n) {
            bytes += RecordBytes(records[static_cast<std::size_t>(n)]);
        }
        return bytes;
    }

    // The records after the kind byte, as the layer type reads them.
    std::string Records() const { return Bytes().substr(1); }

    static std::string RecordBytes(const MessierTestRecord& record)
    {
        std::string out;
        const Vector3 centre = Direction(record.ra, record.dec);
        // East (increasing right ascension) and north on the tangent plane.
        const Vector3 east{-std::sin(record.ra), std::cos(record.ra), 0.0};
        const Vector3 north{-std::sin(record.dec) * std::cos(record.ra), -std::sin(record.dec) * std::sin(record.ra),
                            std::cos(record.dec)};
        const double w = record.halfWidth;
        // Top-left, top-right, bottom-left, bottom-right with north up and
        // east left.
        const double signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        PutVector(out, VectorToFixed(centre));
        for (const auto& sign : signs) {
            Vector3 corner{centre.x + w * (sign[0] * east.x + sign[1] * north.x),
                           centre.y + w * (sign[0] * east.y + sign[1] * north.y),
                           centre.z + w * (sign[0] * east.z + sign[1] * north.z)};
            const double length = std::sqrt(corner.x * corner.x + corner.y * corner.y + corner.z * corner.z);
            corner = Vector3{corner.x / length, corner.y / length, corner.z / length};
            PutVector(out, VectorToFixed(corner));
        }
        Put32(out, static_cast<std::uint32_t>(record.nominalSize));
        out += static_cast<char>(record.typeCode);
        out += static_cast<char>(record.designation);
        Put16(out, record.number);
        Put16(out, record.magnitude100);
        Put16(out, record.designationNumber);
        Put16(out, record.pictureId);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &record.distance, sizeof bits);
        Put32(out, bits);
        out.append(6, '\0');
        return out;
    }

    static void PutVector(std::string& out, const FixedVector3& v)
    {
        Put32(out, static_cast<std::uint32_t>(v.x));
        Put32(out, static_cast<std::uint32_t>(v.y));
        Put32(out, static_cast<std::uint32_t>(v.z));
    }
    static void Put32(std::string& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    static void Put16(std::string& out, std::int16_t value)
    {
        const auto bits = static_cast<std::uint16_t>(value);
        out += static_cast<char>(bits >> 8);
        out += static_cast<char>(bits & 0xFF);
    }

    // Element n is object n; element 0 is not written.
    std::array<MessierTestRecord, kMessierObjectCount + 1> records{};
};
