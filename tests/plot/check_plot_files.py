#!/usr/bin/env python3
"""drive-plot on two result directories: the SVG parses as XML with one curve path per
run and panel and its texts as text elements, the PDF's text carries the legend, its
metadata the title and author, the report its pages with no two words over each
other, the PNG its size from --size and --dpi; measured records made from a run give
their known differences; bad command lines are refused with exit 2, directories
without runs with 1.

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
            # A marker's outline may start a little outside its panel.
            near = 3 if style["stroke-width"] == "0.6" else 0
            if (x0 - near <= xs[0] <= x1 + near and y0 - near <= ys[0] <= y1 + near
                    and style["stroke-width"] not in ("0.35", "0.8")):
                if style["stroke-width"] == "0.6":
                    panel["markers"] += 1
                else:
                    panel["curves"].append((style.get("stroke-dasharray", ""), style["stroke-width"]))
    return result


def svg_texts(svg_path):
    """The text elements of an SVG: (x, y, text) in document order."""
    root = ET.parse(svg_path).getroot()
    return [(float(t.get("x")), float(t.get("y")), t.text or "") for t in root.iter(SVG + "text")]


def pdf_info(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in out.splitlines() if ":" in line)


def overlapping_words(path):
    """Pairs of words of one page of a PDF whose boxes overlap (pdftotext -bbox)."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, check=True).stdout
    root = ET.fromstring(out.replace("<!DOCTYPE", "<!--").replace('.dtd">', '.dtd-->', 1)
                         if "<!DOCTYPE" in out else out)
    found = []
    for page_number, page in enumerate(root.iter("{http://www.w3.org/1999/xhtml}page"), 1):
        words = [(float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")), float(w.get("yMax")), w.text)
                 for w in page.iter("{http://www.w3.org/1999/xhtml}word")]
        for i, a in enumerate(words):
            for b in words[:i]:
                # A tenth of a point of touching is no overlap.
                if min(a[2], b[2]) - max(a[0], b[0]) > 0.1 and min(a[3], b[3]) - max(a[1], b[1]) > 0.1:
                    found.append((page_number, a[4], b[4]))
    return found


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

    # Texts are text elements, no glyph outlines; the mixed-program legend has a
    # heading a program and one line a run, named by what differs within its program.
    texts = svg_texts(svg)
    words = [t for _, _, t in texts]
    with open(svg, encoding="utf-8") as f:
        check("glyph" not in f.read(), "svg: glyph outlines")
    for wanted in ["W2, rad/s", "M, N·m", "I, A", "t, s", "tulem-98, kasin-98: 5 runs"]:
        check(wanted in words, "svg: no text %r" % wanted)
    legend = [t for x, _, t in texts if x > 600]
    check(legend == ["tulem-98", "1: Iн = 125 A, R1 = 0.92 Ω", "2: Iн = 125 A, R1 = 0.5 Ω",
                     "3: Iн = 0 A, R1 = 0 Ω, refused", "kasin-98", "4: R1 = 10.6 Ω", "5: R1 = 5.3 Ω"],
          "svg: mixed legend %r" % legend)
    # The time axis ends at the tick past the data (0.2 s here).
    ticks = [t for x, y, t in texts if 562 > y > 550 and x < 640]
    check(ticks[-1:] == ["0.20"], "svg: time ticks %r" % ticks)

    # Any samples column, a panel each in the order given; limits kept exactly.
    r = run("--vars", "W1,M12_Nm,L", "--xlim", "0:0.1", "--ylim", "M12=-5:5", "-o", svg, series)
    check(r.returncode == 0, "vars: exit %d %s" % (r.returncode, r.stderr))
    check(len(panels(svg)) == 3, "vars: %d panels" % len(panels(svg)))
    words = [t for _, _, t in svg_texts(svg)]
    for wanted in ["W1, rad/s", "M12, N·m", "L", "-5", "5", "0.10"]:
        check(wanted in words, "vars: no text %r in %r" % (wanted, words))
    check("0.20" not in words and "W2, rad/s" not in words, "vars: %r" % words)

    # A measured record made from run 1 itself differs by nothing; shifted by 1.5 rad/s
    # in W2 and -2 A in I, by exactly that. Each record has its own legend entry.
    with open(os.path.join(series, "samples.csv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split(",") for line in f]
    head = rows[0]
    own = [r_ for r_ in rows[1:] if r_[0] == "1"]
    itself, shifted = os.path.join(out, "itself.csv"), os.path.join(out, "shifted.csv")
    with open(itself, "w") as f, open(shifted, "w") as g:
        f.write("t_s,W2_rad_s,I_A\n")
        g.write("t_s,W2_rad_s,I_A\n")
        for r_ in own:
            t, w2, i = (r_[head.index(c)] for c in ("t_s", "W2_rad_s", "I_A"))
            f.write("%s,%s,%s\n" % (t, w2, i))
            g.write("%s,%r,%r\n" % (t, float(w2) + 1.5, float(i) - 2))
    r = run("--measured", itself, "--measured", shifted, "-o", svg, series)
    check(r.returncode == 0, "differences: exit %d %s" % (r.returncode, r.stderr))
    legend = [t for x, _, t in svg_texts(svg) if x > 600]
    for wanted in ["measured: itself.csv", "measured: shifted.csv", "1: W2 0 / 0 rad/s, I 0 / 0 A",
                   "1: W2 1.5 / 1.5 rad/s, I 2 / 2 A"]:
        check(wanted in legend, "differences: no %r in %r" % (wanted, legend))
    check(len([t for t in legend if t.startswith("RMS / largest")]) == 2, "differences: %r" % legend)
    check([g["markers"] for g in panels(svg)] == [2, 0, 2], "differences: markers %s" % panels(svg))
    os.remove(itself)
    os.remove(shifted)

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

    info = pdf_info(pdf)
    check(info.get("Title", "").strip() == "tulem-98, kasin-98: 5 runs", "pdf: title %r" % info.get("Title"))

    report = os.path.join(out, "report.pdf")
    r = subprocess.run([drive_plot, "--report", "--title", "Пуск в три ступени", "--author", "A. Engineer",
                        "-o", report, series, separate], capture_output=True, text=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH="1709634030"))
    check(r.returncode == 0, "report: exit %d %s" % (r.returncode, r.stderr))
    info = pdf_info(report)
    check(info.get("Title", "").strip() == "Пуск в три ступени" and info.get("Author", "").strip() == "A. Engineer",
          "report: metadata %r" % info)
    text = pdf_text(report)
    for wanted in ["--report --title 'Пуск в три ступени' --author 'A. Engineer'", "drive-plot 0.", "2024-03-05T10:20:30Z",
                   "Runs of tulem-98", "Runs of kasin-98", "startResistance1"]:
        check(wanted in text, "report: no %r in the text" % wanted)
    check(overlapping_words(report) == [], "report: words over each other %r" % overlapping_words(report)[:5])

    r = run("--report", "-o", report, series, separate)
    check(r.returncode == 0, "report: exit %d %s" % (r.returncode, r.stderr))
    text = pdf_text(report)
    check(text.count("\f") >= 2, "report: fewer than two pages")
    for wanted in ["R1 = 0.5 Ω", "Parameter set of run 1", "Сопротивление якорной цепи при пуске R1",
                   "Runs", "Iквt, A²·s", "refused 11: Не все параметры заданы"]:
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
    # A value of sixteen digits, and one far beyond any field, stay clear of their texts.
    with open(os.path.join(wide, "runs.csv"), encoding="utf-8") as f:
        runs_csv = f.read()
    with open(os.path.join(wide, "runs.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(runs_csv.replace(",0.92,", ",0.47370625433242446,", 1).replace(",64.4,", ",1.2345678901234567e+300,", 1))
    r = run("--report", "-o", report, wide)
    check(r.returncode == 0, "long values: exit %d %s" % (r.returncode, r.stderr))
    text = pdf_text(report)
    check("0.47371" in text and "1.23457e+300" in text, "long values: not to the field's digits")
    check(overlapping_words(report) == [], "long values: words over each other %r" % overlapping_words(report)[:5])
    shutil.rmtree(wide)

    # The runs table of nine runs from three directories of long names, four entries
    # differing, on an A5 page: narrower than its columns, it goes on in blocks, every
    # word on the page and clear of the others, the run's number leading each block.
    sweep_dirs = []
    for k in range(3):
        d = os.path.join(out, "drive-study", "results-of-the-start-resistance-sweep-part-%d" % k)
        shutil.copytree(series, d)
        rows = ["run,program,stamp,ratedSpeed,ratedCurrent,startResistance1,integrationStep,outcome,error,message,"
                "end_s,switch_s,peak_I_A,A_J,P_J,efficiency,Ikvt_A2s,IkvR_A2s"]
        for i in range(1, 4):
            values = "%s,%s,%s,%s" % (64 + k + i / 8, 120 + 3 * k + i, 0.5 + k / 10 + i / 100, 0.002 / (k + i))
            if k == 2 and i == 3:
                rows.append('%d,tulem-98,05-03-2024 10:15:00,%s,refused,11,"Не все параметры заданы: ""Iн"", 2"'
                            ',,,,,,,,' % (i, values))
            else:
                rows.append("%d,tulem-98,05-03-2024 10:15:00,%s,completed,0,,21.000000000000604,0.52 2.02,"
                            "245.09803921568627,150000.25,225000.5,0.6666666666666666,74735.74,1e-07" % (i, values))
        with open(os.path.join(d, "runs.csv"), "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(rows) + "\n")
        sweep_dirs.append(d)
    r = run("--report", "--size", "A5", "-o", report, *sweep_dirs)
    check(r.returncode == 0, "wide runs table: exit %d %s" % (r.returncode, r.stderr))
    out_bbox = subprocess.run(["pdftotext", "-bbox", report, "-"], capture_output=True, text=True, check=True).stdout
    pages = out_bbox.split("<page ")[1:]
    first = [n for n, p_ in enumerate(pages) if ">Runs</word>" in p_]
    check(len(first) == 1, "wide runs table: %d pages with its heading" % len(first))
    table = "".join(pages[first[0]:] if first else [])  # the table to the report's end
    words = re.findall(r'xMin="([0-9.]+)"[^>]*xMax="([0-9.]+)"[^>]*>([^<]*)<', table)
    page_width = float(re.search(r'width="([0-9.]+)"', pages[0]).group(1))
    beyond = [w for x0, x1, w in words if float(x1) > page_width - 40 + 0.5]
    check(beyond == [], "wide runs table: past the margin %r" % beyond[:5])
    texts = [w for _, _, w in words]
    for wanted in ["from", "Wн,", "h,", "outcome", "IквR,", "refused", "9"]:
        check(wanted in texts, "wide runs table: no %r in %r" % (wanted, texts[:40]))
    check(texts.count("run") >= 2, "wide runs table: no block led by the run")
    check(overlapping_words(report) == [], "wide runs table: words over each other %r" % overlapping_words(report)[:5])
    shutil.rmtree(os.path.join(out, "drive-study"))

    png = os.path.join(out, "both.png")
    r = run("-o", png, series, separate)
    check(r.returncode == 0, "png: exit %d %s" % (r.returncode, r.stderr))
    with open(png, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "png: not a PNG")
    check(int.from_bytes(head[16:20], "big") == 1754 and int.from_bytes(head[20:24], "big") == 1240,
          "png: not A4 at 150 dots an inch")
    for size, dpi, pixels in [("A5", "100", (827, 583)), ("160x100", "300", (1890, 1181))]:
        r = run("--size", size, "--dpi", dpi, "--colour", "-o", png, series)
        with open(png, "rb") as f:
            head = f.read(24)
        check(r.returncode == 0 and (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")) == pixels,
              "png %s at %s: %r %s" % (size, dpi, head[16:24], r.stderr))
    r = run("--size", "160x100", "-o", pdf, series)
    check(r.returncode == 0 and "453.543 x 283.465 pts" in pdf_info(pdf).get("Page size", ""),
          "pdf 160x100: %r" % pdf_info(pdf).get("Page size"))

    for args, message in [((), "no output file"),
                          (("-o", svg), "no result directory"),
                          (("-o", os.path.join(out, "x.txt"), series), "must end in"),
                          (("--report", "-o", svg, series), "PDF only"),
                          (("-o", svg, out), "no runs.csv"),
                          (("--bogus",), "unknown option"),
                          (("--measured", series, "-o", svg, series), "not a file"),
                          (("--vars", "W2,U", "-o", svg, series), "no column U"),
                          (("--vars", "W2,,I", "-o", svg, series), "an empty name"),
                          (("--ylim", "I=0:10", "--vars", "W2", "-o", svg, series), "not a plotted column"),
                          (("--xlim", "3:1", "-o", svg, series), "below"),
                          (("--size", "A3", "-o", svg, series), "A4, A5"),
                          (("--dpi", "5", "-o", png, series), "30 to 1200"),
                          (("--size", "2000x2000", "--dpi", "1200", "-o", png, series), "too large")]:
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
