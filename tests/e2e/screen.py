"""Screenshots of the X server as rows of (red, green, blue) pixels, read from xwd's dump."""

import struct
import subprocess


class Screenshot:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # list of rows of (r, g, b)

    def at(self, x, y):
        return self.pixels[y][x]


def _channel(value, mask):
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top


def take(x_server, window=None):
    """The whole screen, or the inside of one window (an X id)."""
    target = ["-id", window] if window else ["-root"]
    dump = subprocess.run(["xwd", *target, "-silent"], env=x_server.env(),
                          capture_output=True, check=True, timeout=30).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colormap_entries = fields[19]
    data = dump[header_size + 12 * colormap_entries:]
    if bits_per_pixel not in (24, 32):
        raise RuntimeError(f"unexpected {bits_per_pixel} bits per pixel")
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = data[y * bytes_per_line:y * bytes_per_line + size * width]
        values = (int.from_bytes(line[i:i + size], order) for i in range(0, size * width, size))
        rows.append([(_channel(v, red_mask), _channel(v, green_mask), _channel(v, blue_mask))
                     for v in values])
    return Screenshot(width, height, rows)


def save_png(shot, path, left, top, width, height):
    """Writes a part of a screenshot as an RGB PNG file."""
    import zlib

    rows = b"".join(
        b"\0" + bytes(channel for pixel in shot.pixels[y][left:left + width] for channel in pixel)
        for y in range(top, top + height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
