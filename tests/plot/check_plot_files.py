#!/usr/bin/env python3
"""drive-plot on two result directories: the SVG parses as XML with one curve path per
run and panel, the PDF's text carries the legend, the report its pages, the PNG its
size; bad command lines are refused with exit 2, directories without runs with 1.

Usage: check_plot_files.py DRIVE_PLOT FIXTURES_DIR"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(*args):
    return subprocess.run([drive_plot, *args], capture_output=True, text=True)


def panels(svg_path):
    """The stroked paths of each panel, top to bottom: the styles of its curves and the
    number of its marker paths (arcs). A panel is a closed frame of width 0.8; a path
    belongs to the panel its first point lies in; the legend's sample lines lie right of
    every panel."""
    root = ET.parse(svg_path).getroot()
    paths = []

    def walk(element):
        for child in element:
            tag = child.tag.replace(SVG, "")
            if tag == "defs":
                continue
            if tag == "path":
                paths.append(child)
            walk(child)

    walk(root)
    frames, strokes = [], []
    for path in paths:
        style = dict(item.split(":", 1) for item in path.get("style", "").split(";") if ":" in item)
        if style.get("fill") != "none":
            continue
        check(path.get("transform") is None, "svg: a stroked path with a transform")
        d = path.get("d", "")
        numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", d)]
        xs, ys = numbers[0::2], numbers[1::2]
        if "Z" in d and style.get("stroke-width") == "0.8":
            frames.append((min(xs), min(ys), max(xs), max(ys)))
        else:
            strokes.append((style, d, xs, ys))
    frames.sort(key=lambda f: f[1])
    result = [{"curves": [], "markers": 0} for _ in frames]
    for style, d, xs, ys in strokes:
        for frame, panel in zip(frames, result):
            x0, y0, x1, y1 = frame
            if x0 <= xs[0] <= x1 and y0 <= ys[0] <= y1 and style["stroke-width"] not in ("0.35", "0.8"):
                if "C" in d:
                    panel["markers"] += 1
                else:
                    panel["curves"].append((style.get("stroke-dasharray", ""), style["stroke-width"]))
    return result


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                          check=True).stdout


drive_plot, fixtures = sys.argv[1], sys.argv[2]
series = os.path.join(fixtures, "three-runs")
separate = os.path.join(fixtures, "separate-runs")
measured = os.path.join(fixtures, "measured-semicolons.csv")

with tempfile.TemporaryDirectory() as out:
    # Five runs: three series runs (one refused, without samples) and two separate ones.
    svg = os.path.join(out, "both.svg")
    r = run("-o", svg, series, separate)
    check(r.returncode == 0, "svg: exit %d %s" % (r.returncode, r.stderr))
    groups = panels(svg)
    check(len(groups) == 3, "svg: %d panels, not 3" % len(groups))
    for i, g in enumerate(groups):
        check(len(g["curves"]) == 4, "svg panel %d: %d curves, not 4" % (i, len(g["curves"])))
        check(len(set(g["curves"])) == len(g["curves"]), "svg panel %d: two runs alike" % i)
        check(g["curves"] == groups[0]["curves"], "svg panel %d: a run changes its style" % i)
        check(g["markers"] == 0, "svg panel %d: markers without a measured record" % i)

    # The measured record has W2 and I, not M: markers in the first and last panel.
    r = run("--measured", measured, "-o", svg, series, separate)
    check(r.returncode == 0, "measured: exit %d %s" % (r.returncode, r.stderr))
    groups = panels(svg)
    check([g["markers"] for g in groups] == [1, 0, 1], "measured: markers %s" % groups)

    pdf = os.path.join(out, "both.pdf")
    r = run("--measured", measured, "-o", pdf, series, separate)
    check(r.returncode == 0, "pdf: exit %d %s" % (r.returncode, r.stderr))
    text = pdf_text(pdf)
    for wanted in ["R1 = 0.92 Ω", "R1 = 0.5 Ω", "R1 = 10.6 Ω", "R1 = 5.3 Ω", "tulem-98", "kasin-98",
                   "5:", "refused", "W2, rad/s", "M, N·m", "I, A", "t, s",
                   "measured: measured-semicolons.csv"]:
        check(wanted in text, "pdf: no %r in the text" % wanted)

    report = os.path.join(out, "report.pdf")
    r = run("--report", "-o", report, series, separate)
    check(r.returncode == 0, "report: exit %d %s" % (r.returncode, r.stderr))
    text = pdf_text(report)
    check(text.count("\f") >= 2, "report: fewer than two pages")
    for wanted in ["R1 = 0.5 Ω", "Parameter set of run 1", "Сопротивление якорной цепи при пуске R1",
                   "Runs", "Iквt, A²·s", "refused 11: Не все параметры заданы", "separate-runs/2"]:
        check(wanted in text, "report: no %r in the text" % wanted)

    # A text too wide for its column is cut after a whole character, with "…".
    wide = os.path.join(out, "wide")
    shutil.copytree(series, wide)
    long_text = "Сопротивление якорной цепи при пуске " * 5 + "конец"
    with open(os.path.join(wide, "entries.csv"), encoding="utf-8") as f:
        entries = f.read()
    with open(os.path.join(wide, "entries.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(entries.replace("Сопротивление якорной цепи при пуске R1", long_text))
    r = run("--report", "-o", report, wide)
    check(r.returncode == 0, "wide report: exit %d %s" % (r.returncode, r.stderr))
    lines = [line.strip() for line in pdf_text(report).splitlines() if "Сопротивление" in line]
    check(len(lines) == 1 and re.fullmatch(r"6 +startResistance1 +Сопротивление якорной[^…]*… +0\.92 +Ω", lines[0]) is not None,
          "wide report: %r" % lines)
    shutil.rmtree(wide)

    png = os.path.join(out, "both.png")
    r = run("-o", png, series, separate)
    check(r.returncode == 0, "png: exit %d %s" % (r.returncode, r.stderr))
    with open(png, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "png: not a PNG")
    check(int.from_bytes(head[16:20], "big") == 1754 and int.from_bytes(head[20:24], "big") == 1240,
          "png: not A4 at 150 dots an inch")

    for args, message in [((), "no output file"),
                          (("-o", svg), "no result directory"),
                          (("-o", os.path.join(out, "x.txt"), series), "must end in"),
                          (("--report", "-o", svg, series), "PDF only"),
                          (("-o", svg, out), "no runs.csv"),
                          (("--bogus",), "unknown option"),
                          (("--measured", series, "-o", svg, series), "not a file")]:
        r = run(*args)
        check(r.returncode == 2 and message in r.stderr and r.stderr.count("\n") == 1,
              "%s: exit %d, %r" % (args, r.returncode, r.stderr))
    # Directories without a run leave nothing to plot: exit 1 and no file, unless a
    # measured record is there to be drawn.
    empty = os.path.join(out, "empty")
    os.mkdir(empty)
    with open(os.path.join(series, "runs.csv"), "rb") as f, open(os.path.join(empty, "runs.csv"), "wb") as g:
        g.write(f.readline())
    nothing = os.path.join(out, "nothing.svg")
    r = run("-o", nothing, empty, empty)
    check(r.returncode == 1 and "no runs to plot" in r.stderr and r.stderr.count("\n") == 1
          and not os.path.exists(nothing), "no runs: exit %d, %r" % (r.returncode, r.stderr))
    r = run("--measured", measured, "-o", nothing, empty)
    check(r.returncode == 0 and os.path.exists(nothing), "measured only: exit %d, %r" % (r.returncode, r.stderr))
    os.remove(nothing)

    # Values at the ends of the double range: every panel has its markers and its
    # tick labels, in scientific notation.
    extremes = os.path.join(out, "extremes.csv")
    with open(extremes, "w") as f:
        f.write("t_s,W2_rad_s,M_Nm,I_A\n0,1e-64,0,0\n0.1,2e-64,1e308,1.7976931348623157e308\n"
                "0.2,3e-64,-1e308,-1e308\n")
    for name in ["extremes.svg", "extremes.pdf"]:
        path = os.path.join(out, name)
        r = run("--measured", extremes, "-o", path, empty)
        check(r.returncode == 0, "extremes %s: exit %d %s" % (name, r.returncode, r.stderr))
    groups = panels(os.path.join(out, "extremes.svg"))
    check([g["markers"] for g in groups] == [1, 1, 1], "extremes: markers %s" % groups)
    text = pdf_text(os.path.join(out, "extremes.pdf"))
    labels = text.split()
    check("-1.0e+307" in labels and "1.0e+307" in labels, "extremes: no ±1e307 ticks in %r" % text)
    check(len([w for w in labels if re.fullmatch(r"[0-9.]+e-64", w)]) >= 3, "extremes: no e-64 ticks in %r" % text)
    for name in ["extremes.csv", "extremes.svg", "extremes.pdf"]:
        os.remove(os.path.join(out, name))
    shutil.rmtree(empty)

    check(sorted(os.listdir(out)) == ["both.pdf", "both.png", "both.svg", "report.pdf"],
          "left behind: %s" % os.listdir(out))

print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
sys.exit(1 if failures else 0)
