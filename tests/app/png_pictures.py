"""Reading and writing the PNG pictures the game's screenshots are, without any package.

Only what the game writes is read: 8-bit RGB or RGBA, not interlaced. Pictures are kept as
(width, height, rows), each row a bytearray of RGBA pixels.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    """The picture in `path` as (width, height, rows of RGBA bytes); ValueError otherwise."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path} is not a PNG file")
    width = height = channels = None
    packed = bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += body
    if width is None:
        raise ValueError(f"{path} has no header")
    raw = zlib.decompress(bytes(packed))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        previous = line
        if channels == 3:
            rgba = bytearray()
            for i in range(0, stride, 3):
                rgba += line[i:i + 3] + b"\xff"
            line = rgba
        rows.append(line)
    return width, height, rows


def pixel(picture, x, y):
    """The (r, g, b) at (x, y), counted from the top-left corner."""
    _, _, rows = picture
    return tuple(rows[y][x * 4:x * 4 + 3])


def average(picture, x, y, radius=3):
    """The mean (r, g, b) of the square of side 2 * radius + 1 around (x, y)."""
    sums = [0, 0, 0]
    count = 0
    for yy in range(y - radius, y + radius + 1):
        for xx in range(x - radius, x + radius + 1):
            for k, value in enumerate(pixel(picture, xx, yy)):
                sums[k] += value
            count += 1
    return tuple(s / count for s in sums)


def write(path, width, height, rows):
    """Writes RGBA `rows` as a PNG file."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as file:
        file.write(SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) +
                   chunk(b"IEND", b""))


def contact_sheet(path, pictures, columns=3, shrink=4, gap=8):
    """Writes the pictures side by side, each made `shrink` times smaller, `columns` a row."""
    cells = []
    for width, height, rows in pictures:
        small = []
        for y in range(0, height - shrink + 1, shrink):
            row = rows[y]
            line = bytearray()
            for x in range(0, width - shrink + 1, shrink):
                line += row[x * 4:x * 4 + 4]
            small.append(line)
        cells.append((width // shrink, height // shrink, small))
    cell_w = max(c[0] for c in cells)
    cell_h = max(c[1] for c in cells)
    lines = (len(cells) + columns - 1) // columns
    sheet_w = columns * cell_w + (columns + 1) * gap
    sheet_h = lines * cell_h + (lines + 1) * gap
    sheet = [bytearray(b"\xf7\xe6\xcf\xff" * sheet_w) for _ in range(sheet_h)]
    for index, (w, h, small) in enumerate(cells):
        left = gap + (index % columns) * (cell_w + gap)
        top = gap + (index // columns) * (cell_h + gap)
        for y in range(h):
            sheet[top + y][left * 4:(left + w) * 4] = small[y]
    write(path, sheet_w, sheet_h, sheet)
