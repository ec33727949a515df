#!/usr/bin/env python3
"""cursor_samples.py LOG OUT PNG_PREFIX: samples the cursor the X server
shows every 20 ms while the program writing LOG runs, and writes one line a
sample to OUT: the program's last "window" or "busy" line at that moment, a
tab, then a checksum of the image (size, hot spot and pixels). The fifth
image under the Nth such line is saved as PNG_PREFIX-N.png for a person to
look at. Stops once LOG says the window closed; exits with 2 when the server
cannot be asked."""

import hashlib
import struct
import sys
import time
import zlib

# The reader lives beside this script; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
from xfixes_cursor import open_reader  # noqa: E402


def save_png(path, cursor):
    rows = b""
    for y in range(cursor.height):
        rows += b"\0"
        for x in range(cursor.width):
            p = cursor.pixels[y * cursor.width + x]
            rows += bytes(((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", cursor.width, cursor.height, 8, 6, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(rows)))
        png.write(chunk(b"IEND", b""))


def main():
    log_path, out_path, png_prefix = sys.argv[1:4]
    reader = open_reader()
    if reader is None:
        return 2
    seen = {}
    deadline = time.monotonic() + 40
    with open(out_path, "w") as out:
        while time.monotonic() < deadline:
            with open(log_path, errors="replace") as log:
                phases = [line.strip() for line in log if line.startswith(("window", "busy"))]
            phase = phases[-1] if phases else "none"
            if phase.startswith("window: closed"):
                break
            cursor = reader.read()
            if cursor is not None:
                digest = hashlib.sha1(f"{cursor.width}x{cursor.height}+{cursor.xhot}+{cursor.yhot}".encode())
                for pixel in cursor.pixels:
                    digest.update(pixel.to_bytes(4, "little"))
                seen[phase] = seen.get(phase, 0) + 1
                if seen[phase] == 5:
                    save_png(f"{png_prefix}-{len(seen)}.png", cursor)
                out.write(f"{phase}\t{digest.hexdigest()[:16]}\n")
                out.flush()
            time.sleep(0.02)
    reader.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
