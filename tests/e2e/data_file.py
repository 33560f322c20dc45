"""The data file's bytes, read and made by the scenarios."""

import os
import struct

SIGNATURE = b"JESTOMAT DATA FILE\x1a\0"


def data_file_of(taglines, encoding="utf-8"):
    text = b"".join(tagline.encode(encoding) + b"\0" for tagline in taglines)
    return SIGNATURE + struct.pack("<I", len(taglines)) + text


def taglines_in(path, encoding="utf-8"):
    with open(path, "rb") as data:
        content = data.read()
    assert content[:20] == SIGNATURE, content[:20]
    count = struct.unpack("<I", content[20:24])[0]
    taglines = content[24:].split(b"\0")[:-1]
    assert len(taglines) == count, (count, taglines)
    return [tagline.decode(encoding) for tagline in taglines]


def starter_taglines():
    """The taglines of the starter collection's text, data/starter-taglines.txt."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "data", "starter-taglines.txt")
    with open(path) as text:
        return [line for line in text.read().split("\n") if line]
