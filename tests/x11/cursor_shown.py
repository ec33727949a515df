#!/usr/bin/env python3
"""Exits with 0 while the X server shows a cursor with any visible pixel, 1
while the cursor is blank (hidden by a program), 2 when the server cannot be
asked."""

import sys

# The reader lives beside this script; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
from xfixes_cursor import open_reader  # noqa: E402


def main():
    reader = open_reader()
    if reader is None:
        return 2
    try:
        cursor = reader.read()
        if cursor is None:
            return 2
        return 0 if cursor.visible() else 1
    finally:
        reader.close()


if __name__ == "__main__":
    sys.exit(main())
