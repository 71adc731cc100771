#!/usr/bin/env python3
"""Converts a PSF console font into a C++ glyph table indexed by code-page-866 byte.

usage: psf2cpp.py FONT OUTPUT SYMBOL HEIGHT [--package "NAME VERSION"] [--loose-box]

FONT is a PSF1 or PSF2 file (plain or gzip) with a Unicode table; each of the 256
CP866 bytes gets the glyph the table gives for its code point. OUTPUT is the .cpp to
write, SYMBOL the name of the std::array it defines (declared in
screen/fonts.h), HEIGHT the glyph height the table holds (8 or 16); the font
must be 8 pixels wide and exactly that high.

A code point the font lacks takes the glyph of a close stand-in (FALLBACKS); failing
that the glyph stays blank and a warning names it. The box-drawing block must join at
the cell edges: every line that leaves a glyph meets the edge in the same rows (or
columns) as the plain line of its weight, and an edge without a line stays empty.
FullCyrSlav-VGA16 already does, so no glyph is altered; a font that breaks the rule is
refused rather than patched silently. --loose-box accepts it with a warning and a note
in the generated file, for tables that never draw frames (the 8x8 title font, whose
mixed single/double glyphs use thinner strokes than │ and ║).

The generated file records the font, the package it came from, the licence notice of
the VGA source font (u_vga16.bdf) and the command that rebuilt it.
"""

import argparse
import gzip
import os
import re
import shlex
import sys
import textwrap
import zlib

# Unicode code point of each CP866 byte; keep identical to cp866::codePoints in
# src/text/cp866.h. Bytes below 0x20 and 0x7F are the classic PC glyphs.
CP866 = (
    [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
     0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
     0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
     0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]
    + list(range(0x20, 0x7F))
    + [0x2302]
    # 0x80-0xAF: А…Я, а…п
    + list(range(0x0410, 0x0440))
    # 0xB0-0xDF: shades and box drawing
    + [0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
       0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
       0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
       0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
       0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
       0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580]
    # 0xE0-0xEF: р…я
    + list(range(0x0440, 0x0450))
    # 0xF0-0xFF
    + [0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
       0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0]
)
assert len(CP866) == 256

# Stand-ins, in order of preference, for code points a font may lack.
FALLBACKS = {
    0x00A0: [0x0020],                  # no-break space → space
    0x2219: [0x00B7, 0x2022],          # bullet operator → middle dot
    0x00B7: [0x2219],
    0x2022: [0x2219, 0x00B7],
    0x25BA: [0x25B6, 0x25B8],          # ► → ▶
    0x25C4: [0x25C0, 0x25C2],          # ◄ → ◀
    0x25B2: [0x25B4],
    0x25BC: [0x25BE],
    0x25A0: [0x25AE, 0x25FC, 0x25AA],  # ■ → ▮
    0x221F: [0x2514],                  # ∟ → └
}

# Lines leaving each box-drawing glyph: weight towards (up, down, left, right);
# 0 none, 1 single, 2 double.
BOX_ARMS = {
    0x2500: (0, 0, 1, 1), 0x2502: (1, 1, 0, 0), 0x250C: (0, 1, 0, 1),
    0x2510: (0, 1, 1, 0), 0x2514: (1, 0, 0, 1), 0x2518: (1, 0, 1, 0),
    0x251C: (1, 1, 0, 1), 0x2524: (1, 1, 1, 0), 0x252C: (0, 1, 1, 1),
    0x2534: (1, 0, 1, 1), 0x253C: (1, 1, 1, 1), 0x2550: (0, 0, 2, 2),
    0x2551: (2, 2, 0, 0), 0x2552: (0, 1, 0, 2), 0x2553: (0, 2, 0, 1),
    0x2554: (0, 2, 0, 2), 0x2555: (0, 1, 2, 0), 0x2556: (0, 2, 1, 0),
    0x2557: (0, 2, 2, 0), 0x2558: (1, 0, 0, 2), 0x2559: (2, 0, 0, 1),
    0x255A: (2, 0, 0, 2), 0x255B: (1, 0, 2, 0), 0x255C: (2, 0, 1, 0),
    0x255D: (2, 0, 2, 0), 0x255E: (1, 1, 0, 2), 0x255F: (2, 2, 0, 1),
    0x2560: (2, 2, 0, 2), 0x2561: (1, 1, 2, 0), 0x2562: (2, 2, 1, 0),
    0x2563: (2, 2, 2, 0), 0x2564: (0, 1, 2, 2), 0x2565: (0, 2, 1, 1),
    0x2566: (0, 2, 2, 2), 0x2567: (1, 0, 2, 2), 0x2568: (2, 0, 1, 1),
    0x2569: (2, 0, 2, 2), 0x256A: (1, 1, 2, 2), 0x256B: (2, 2, 1, 1),
    0x256C: (2, 2, 2, 2),
}
# The plain lines whose edges define where each weight meets the cell edge.
HORIZONTAL = {1: 0x2500, 2: 0x2550}
VERTICAL = {1: 0x2502, 2: 0x2551}

# Names for the cells whose character would not show in a comment.
INVISIBLE = {0x00: "blank", 0x20: "space", 0xFF: "no-break space"}

VGA_NOTICE = """\
Copyright © 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is fur-
nished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FIT-
NESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE
XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CON-
NECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.

Except as contained in this notice, the name of Dmitry Bolkhovityanov
shall not be used in advertising or otherwise to promote the sale, use
or other dealings in this Software without prior written authorization
from the Dmitry Bolkhovityanov."""


class FontError(Exception):
    pass


def u16(data, at):
    return data[at] | data[at + 1] << 8


def u32(data, at):
    return int.from_bytes(data[at:at + 4], "little")


def read_psf1(data):
    """Glyph rows and {code point: glyph index} of a PSF1 font."""
    if len(data) < 4:
        raise FontError("truncated PSF1 header")
    mode, height = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    if not mode & 0x06:
        raise FontError("font has no Unicode table")
    end = 4 + count * height
    if height == 0 or len(data) < end:
        raise FontError("truncated glyph data")
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    table = {}
    at, glyph, in_sequence = end, 0, False
    while glyph < count:
        if at + 2 > len(data):
            raise FontError("truncated Unicode table")
        value = u16(data, at)
        at += 2
        if value == 0xFFFF:
            glyph, in_sequence = glyph + 1, False
        elif value == 0xFFFE:
            in_sequence = True  # combining sequences follow; a cell shows one character
        elif not in_sequence:
            table.setdefault(value, glyph)
    return 8, height, glyphs, table


def read_psf2(data):
    """Glyph rows and {code point: glyph index} of a PSF2 font."""
    if len(data) < 32:
        raise FontError("truncated PSF2 header")
    header_size, flags, count, char_size, height, width = (
        u32(data, at) for at in (8, 12, 16, 20, 24, 28))
    if not flags & 0x01:
        raise FontError("font has no Unicode table")
    if width != 8:
        return width, height, [], {}
    if height == 0 or char_size != height:
        raise FontError("glyph size does not match its height")
    end = header_size + count * char_size
    if header_size < 32 or len(data) < end:
        raise FontError("truncated glyph data")
    glyphs = [data[header_size + i * char_size:header_size + (i + 1) * char_size]
              for i in range(count)]
    table = {}
    at = end
    for glyph in range(count):
        stop = data.find(b"\xff", at)
        if stop < 0:
            raise FontError("truncated Unicode table")
        single = data[at:stop].split(b"\xfe")[0]  # sequences follow 0xFE
        try:
            for ch in single.decode("utf-8"):
                table.setdefault(ord(ch), glyph)
        except UnicodeDecodeError:
            raise FontError("bad UTF-8 in Unicode table") from None
        at = stop + 1
    return width, height, glyphs, table


def read_font(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        try:
            data = gzip.decompress(data)
        except (OSError, EOFError, zlib.error) as e:
            raise FontError(f"bad gzip data: {e}") from None
    if data[:2] == b"\x36\x04":
        return read_psf1(data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        return read_psf2(data)
    raise FontError("not a PSF font")


def pick_glyphs(glyphs, table, height):
    """The rows of each CP866 byte, and notes on the bytes that needed help."""
    rows, notes, missing = [], {}, []
    for byte, cp in enumerate(CP866):
        if byte == 0:
            rows.append(bytes(height))
            continue
        for candidate in [cp] + FALLBACKS.get(cp, []):
            if candidate in table:
                rows.append(bytes(glyphs[table[candidate]]))
                if candidate != cp:
                    notes[byte] = f"glyph of U+{candidate:04X}"
                break
        else:
            rows.append(bytes(height))
            notes[byte] = "missing, blank"
            missing.append(byte)
    return rows, notes, missing


def edges(glyph):
    """Ink on the four cell edges: (top columns, bottom columns, left rows, right rows)."""
    columns = lambda row: frozenset(x for x in range(8) if row >> (7 - x) & 1)
    rows = lambda bit: frozenset(y for y, row in enumerate(glyph) if row & bit)
    return columns(glyph[0]), columns(glyph[-1]), rows(0x80), rows(0x01)


def box_faults(rows):
    """Box-drawing glyphs whose lines do not meet the cell edges as the plain lines do."""
    glyph_of = {cp: rows[byte] for byte, cp in enumerate(CP866)}
    faults = []
    meets = {}
    for weight in (1, 2):
        top, bottom, _, _ = edges(glyph_of[VERTICAL[weight]])
        _, _, left, right = edges(glyph_of[HORIZONTAL[weight]])
        if not top or top != bottom:
            faults.append(f"U+{VERTICAL[weight]:04X} does not run from top to bottom edge")
        if not left or left != right:
            faults.append(f"U+{HORIZONTAL[weight]:04X} does not run from left to right edge")
        meets[weight] = (top, left)
    if faults:
        return faults
    for cp, arms in BOX_ARMS.items():
        for side, weight, ink in zip(("top", "bottom", "left", "right"), arms,
                                     edges(glyph_of[cp])):
            want = frozenset() if weight == 0 else meets[weight][side in ("left", "right")]
            if ink != want:
                faults.append(f"{chr(cp)} U+{cp:04X} {side}")
    return faults


def shared_box_glyphs(rows, missing):
    """Bytes of the box block that show the same glyph as an earlier byte of it."""
    seen, shared = {}, []
    for byte in range(0xB0, 0xE0):
        if byte in missing:
            continue
        if rows[byte] in seen:
            shared.append((seen[rows[byte]], byte))
        else:
            seen[rows[byte]] = byte
    return shared


def c_comment(byte):
    cp = CP866[byte]
    shown = INVISIBLE.get(byte, chr(cp))
    return f"0x{byte:02X} {shown} U+{cp:04X}"


def render(rows, notes, faults, symbol, height, font_name, package, command):
    out = []
    origin = f"{font_name} (8x{height})"
    if package:
        origin += f" of the Debian package {package}"
    out.append("// Generated by tools/psf2cpp.py; do not edit. Rebuild with:")
    out.append(f"//   {command}")
    out.append(f"// Font: {origin}.")
    out.append("// One glyph per code-page-866 byte, rows top to bottom, most significant bit")
    out.append("// = leftmost pixel.")
    out.append("//")
    out.append("// Licence: the package's copyright says all its console fonts are public")
    out.append("// domain by nature; the VGA source font u_vga16.bdf carries this notice:")
    out.append("//")
    for line in VGA_NOTICE.splitlines():
        out.append(f"//   {line}".rstrip())
    if faults:
        out.append("//")
        out.extend(textwrap.wrap("Box drawing does not join at the cell edges in: "
                                 + ", ".join(faults) + ".", 86,
                                 initial_indent="// ", subsequent_indent="//   "))
    out.append("")
    out.append('#include "screen/fonts.h"')
    out.append("")
    out.append("namespace edrive {")
    out.append("")
    out.append(f"const std::array<std::array<std::uint8_t, {height}>, 256> {symbol} = {{{{")
    for byte, glyph in enumerate(rows):
        hex_rows = ", ".join(f"0x{r:02X}" for r in glyph)
        note = f" ({notes[byte]})" if byte in notes else ""
        out.append(f"    {{{{{hex_rows}}}}},  // {c_comment(byte)}{note}")
    out.append("}};")
    out.append("")
    out.append("}  // namespace edrive")
    return "\n".join(out) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(
        description="Convert a PSF console font into a C++ code-page-866 glyph table.")
    parser.add_argument("font", help="PSF1 or PSF2 font with a Unicode table (plain or gzip)")
    parser.add_argument("output", help=".cpp file to write")
    parser.add_argument("symbol", help="C++ name of the table")
    parser.add_argument("height", type=int, choices=(8, 16), help="glyph height")
    parser.add_argument("--package", default="",
                        help='Debian package the font came from, e.g. "console-setup-linux 1.221"')
    parser.add_argument("--loose-box", action="store_true",
                        help="accept box drawing that does not join at the cell edges")
    args = parser.parse_args(argv[1:])

    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", args.symbol):
        parser.error("symbol must be a C++ identifier")
    if "\n" in args.package or "\r" in args.package:
        parser.error("package must be one line")
    try:
        width, height, glyphs, table = read_font(args.font)
    except OSError as e:
        sys.exit(f"psf2cpp: {args.font}: {e.strerror}")
    except FontError as e:
        sys.exit(f"psf2cpp: {args.font}: {e}")
    if width != 8:
        sys.exit(f"psf2cpp: {args.font}: glyphs are {width} pixels wide, need 8")
    if height != args.height:
        sys.exit(f"psf2cpp: {args.font}: glyphs are {height} pixels high, need {args.height}")

    rows, notes, missing = pick_glyphs(glyphs, table, height)
    faults = box_faults(rows)
    if faults:
        message = f"{args.font}: box drawing does not join at the cell edges: " + ", ".join(faults)
        if not args.loose_box:
            sys.exit(f"psf2cpp: {message}")
        print(f"psf2cpp: warning: {message}", file=sys.stderr)
    if missing:
        print("psf2cpp: warning: no glyph, left blank: "
              + ", ".join(f"0x{b:02X} U+{CP866[b]:04X}" for b in missing), file=sys.stderr)
    for first, again in shared_box_glyphs(rows, missing):
        print(f"psf2cpp: warning: 0x{again:02X} U+{CP866[again]:04X} looks the same as "
              f"0x{first:02X} U+{CP866[first]:04X}", file=sys.stderr)

    command = shlex.join(["python3", "tools/psf2cpp.py"] + argv[1:])
    text = render(rows, notes, faults, args.symbol, height, os.path.basename(args.font),
                  args.package, command)
    temporary = args.output + ".tmp"
    try:
        with open(temporary, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(temporary, args.output)
    except OSError as e:
        if os.path.exists(temporary):
            os.remove(temporary)
        sys.exit(f"psf2cpp: {args.output}: {e.strerror}")


if __name__ == "__main__":
    main(sys.argv)
