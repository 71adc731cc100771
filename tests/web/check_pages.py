#!/usr/bin/env python3
"""The web build's pages against the native headless programs.

Each case runs a program's page in headless Chromium from a server on 127.0.0.1
with a key script and a fixed clock, waits until the script is used up and the
program waits, and compares the canvas on the screen (a screenshot of the page)
pixel for pixel with the native --screenshot, and the page's text dump byte for
byte with the native --text-dump. Every case runs in both builds of the page: the
one that suspends WebAssembly on promises (Chromium's choice) and, with
portable=1, the one for every browser.

    check_pages.py WEB_DIR NATIVE_BIN_DIR

Leaving the program with F10 must end the page's program in both builds, a key
script's key name in another case must be named in the page's messages; a page
whose faster build cannot be loaded must run the other. No page may ask the
server for a file it does not have (a favicon, say). Then an
F2 save into a Russian-named folder of E: must survive a reload of the
page, which names the folder in other letter cases, and load with F3 as the native
program loads it.

The index page must say what the programs calculate, that the screens are Russian,
the keys, and every URL parameter with an example; its "try the example" link must
reach tulem-98's result view. A run's results offered for download must be, byte for
byte, the native program's --results files, whole and run by run.

Exit 0 when every case matches, 1 otherwise, 77 when chromium is missing.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

CLOCK = "2024-03-05T10:20:30"

# program, key script, what the screen shows
CASES = [
    ("tulem-98", "", "title"),
    ("tulem-98", "Space", "title after a key: the menu"),
    ("tulem-98", "Space F4", "menu after F4: the example"),
    ("tulem-98", "Space F4 Esc", "run paused at a switch"),
    ("tulem-98", "Space F4 Esc x x", "result graph"),
    ("tulem-98", "Space F4 Esc x x F7", "black-and-white graph"),
    ("tulem-98", "Space F4 Esc x x F8 Enter 50 Enter", "listing"),
    ("tulem-98", "Space F1", "help"),
    ("kasin-98", "Space", "universal curve"),
    ("kasin-98", "Space Space F4 Esc x x x", "kasin result"),
]


def read_png(data):
    """RGB rows of an 8-bit, non-interlaced PNG (paletted, RGB or RGBA)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0, "unsupported PNG"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    channels = {2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if colour == 3:
            rows.append(b"".join(bytes(palette[v]) for v in line))
        else:
            rows.append(b"".join(bytes(line[i:i + 3]) for i in range(0, stride, channels)))
    return width, height, rows


class Browser:
    """Chromium driven over its DevTools pipe (file descriptors 3 and 4)."""

    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [chromium, "--headless=new", "--remote-debugging-pipe", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--force-color-profile=srgb", "--user-data-dir=" + profile,
                "--window-size=800,600", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def plumb():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, preexec_fn=plumb, close_fds=False, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("chromium went away")
                self.buffer += chunk
            text, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(text)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(method + ": " + reply["error"]["message"])
                return reply["result"]

    def open(self):
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)

    def evaluate(self, expression):
        # A promise is waited for: its value is the result.
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                         awaitPromise=True)["result"].get("value")

    def close(self):
        # The browser and all its helper processes.
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}
    # The paths asked for that the site does not have (a page must ask for none).
    missing = []

    def send_error(self, code, message=None, explain=None):
        if code == 404:
            QuietHandler.missing.append(self.path)
        super().send_error(code, message, explain)

    def log_message(self, *args):
        pass


def native(bin_dir, program, keys, work, data_dir=None):
    shot, dump = os.path.join(work, "native.png"), os.path.join(work, "native.txt")
    subprocess.run([os.path.join(bin_dir, program), "--headless", "--keys", keys, "--clock", CLOCK,
                    "--screenshot", shot, "--text-dump", dump] + ([data_dir] if data_dir else []),
                   cwd=work, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(shot, "rb") as f, open(dump, "rb") as g:
        return f.read(), g.read().decode("utf-8")


def open_page(browser, base, program, params, stored=False):
    """Loads a program's page and waits until its key script is used up (and, with
    `stored`, until E: is kept in IndexedDB)."""
    # A mark on the old document, so that its state is not taken for the new one's.
    browser.evaluate("document.body && (document.body.dataset.state = 'leaving')")
    query = urllib.parse.urlencode(dict(params, clock=CLOCK, scale=1))
    browser.call("Page.navigate", url="%s/%s.html?%s" % (base, program, query))
    wanted = "waiting stored" if stored else "waiting"
    probe = ("document.body ? (document.body.dataset.state || '') + (%s ? ' ' + (document.body.dataset.stored"
             " ? 'stored' : '') : '') : ''" % ("true" if stored else "false"))
    deadline = time.time() + 60
    while browser.evaluate(probe) != wanted:
        if time.time() > deadline:
            raise RuntimeError("the page never waited for a key: " +
                               str(browser.evaluate("document.getElementById('messages').textContent")))
        time.sleep(0.1)
    return browser.evaluate("document.getElementById('text-dump').textContent")


# The page's builds: what the page says it runs, and the URL parameters for it.
BUILDS = [("jspi", {}), ("portable", {"portable": "1"})]


def in_browser(chromium, base, program, keys, work, build):
    """The screenshot and text dump of the page, and the build it ran."""
    browser = Browser(chromium, os.path.join(work, "profile"))
    try:
        browser.open()
        dump = open_page(browser, base, program, dict(build, keys=keys))
        ran = browser.evaluate("document.body.dataset.build")
        width = browser.evaluate("document.getElementById('screen').width")
        height = browser.evaluate("document.getElementById('screen').height")
        shot = browser.call("Page.captureScreenshot", format="png",
                            clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})
        return base64.b64decode(shot["data"]), dump, ran
    finally:
        browser.close()


def ended_by_f10(chromium, base, build):
    """The problems of leaving tulem-98 with F10 and "Да" in a page."""
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            query = urllib.parse.urlencode(dict(build, keys="Space F10 Enter"))
            browser.call("Page.navigate", url="%s/tulem-98.html?%s" % (base, query))
            deadline = time.time() + 60
            while browser.evaluate("document.body && document.body.dataset.state") != "ended":
                if time.time() > deadline:
                    return ["the program did not end"]
                time.sleep(0.1)
            messages = browser.evaluate("document.getElementById('messages').textContent")
        finally:
            browser.close()
        return [] if messages == "The program has ended. Reload the page to start it again.\n" else [
            "the page says: " + messages]


def warns_of_key_names(chromium, base, build):
    """The problems of a key script with a key name in another case: the page types it
    as text, as the native program does, and says so once in its messages."""
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            open_page(browser, base, "tulem-98", dict(build, keys="Space esc esc"))
            messages = browser.evaluate("document.getElementById('messages').textContent")
        finally:
            browser.close()
        warning = "tulem-98: key script: 'esc' is typed as text; the key is Esc\n"
        return [] if messages.count(warning) == 1 else ["the page says: %r" % messages]


def falls_back_when_broken(chromium, web_dir):
    """The problems of a page whose suspending build is broken (its WebAssembly
    file is not WebAssembly): it must run the build for every browser."""
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        site = os.path.join(work, "site")
        shutil.copytree(web_dir, site, ignore=shutil.ignore_patterns("node", ".build-wasm*"))
        with open(os.path.join(site, "jspi", "tulem-98.wasm"), "wb") as f:
            f.write(b"not WebAssembly")
        handler = functools.partial(QuietHandler, directory=site)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            dump = open_page(browser, "http://127.0.0.1:%d" % server.server_address[1], "tulem-98", {"keys": "Space"})
            ran = browser.evaluate("document.body.dataset.build")
        finally:
            browser.close()
            server.shutdown()
        problems = [] if ran == "portable" else ["the page ran the %s build" % ran]
        if "ОШИБКА" in dump or not dump.strip():
            problems.append("the menu is not on the screen")
        return problems


def saved_across_reload(chromium, base, bin_dir):
    """The problems of an F2 save into E:\\Дан\\ loaded after a reload as E:\\ДАН\\."""
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        os.mkdir(os.path.join(work, "Дан"))
        _, native_before = native(bin_dir, "tulem-98", "Space F3", work, "e:\\Дан\\")
        native(bin_dir, "tulem-98", "Space F4 F2", work, "e:\\Дан\\")
        _, native_dump = native(bin_dir, "tulem-98", "Space F3", work, "e:\\ДАН\\")
        problems = []
        if "ОШИБКА" in native_dump or not os.path.isfile(os.path.join(work, "Дан", "TULEM.DAT")):
            problems.append("the native program did not save and load")
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            before = open_page(browser, base, "tulem-98", {"keys": "Space F3", "dir": "Дан"})
            if before != native_before:
                problems.append("the text dumps of F3 before any save differ")
            open_page(browser, base, "tulem-98", {"keys": "Space F4 F2", "dir": "Дан"}, stored=True)
            dump = open_page(browser, base, "tulem-98", {"keys": "Space F3", "dir": "ДАН"})
            files = browser.evaluate("document.getElementById('files').textContent")
        finally:
            browser.close()
        if dump != native_dump:
            problems.append("the text dump after the reload differs")
        if "E:\\Дан\\TULEM.DAT" not in files or "ДАН\\" in files:
            problems.append("E: holds other files than one E:\\Дан\\TULEM.DAT: " + files)
        return problems


def index_page(chromium, base):
    """The problems of the index page and of its "try the example" link."""
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            browser.call("Page.navigate", url=base + "/index.html")
            deadline = time.time() + 30
            while browser.evaluate("document.readyState") != "complete":
                if time.time() > deadline:
                    return ["the index page did not load"]
                time.sleep(0.1)
            text = browser.evaluate("document.body.innerText")
            examples = browser.evaluate(
                "Array.from(document.querySelectorAll('table tr')).filter(r => r.querySelector('code'))"
                ".map(r => [r.querySelector('code').textContent, (r.querySelector('a') || {}).href || ''])")
            icon = browser.evaluate("document.querySelector('link[rel=icon]').href")
            icon_ok = browser.evaluate("fetch(%s).then(r => r.ok && r.headers.get('content-type'))" % json.dumps(icon))
            problems = []
            for wanted in ["series-excitation", "separately excited", "transient", "Russian", "F1", "F4",
                           "Esc", "F10", "Key scripts"]:
                if wanted not in text:
                    problems.append("the index page does not say %r" % wanted)
            params = {name: href for name, href in examples}
            for name in ["keys", "clock", "scale", "dir", "portable"]:
                if name + "=" not in urllib.parse.unquote(params.get(name, "")):
                    problems.append("no example of the URL parameter %s" % name)
            if icon_ok != "image/png":
                problems.append("the page's icon is not served: %r" % icon_ok)
            browser.evaluate("document.getElementById('try-tulem').click()")
            deadline = time.time() + 60
            while browser.evaluate("location.pathname.endsWith('tulem-98.html') && document.body &&"
                                   " document.body.dataset.state") != "waiting":
                if time.time() > deadline:
                    return problems + ["the example link never reached a waiting program"]
                time.sleep(0.1)
            dump = browser.evaluate("document.getElementById('text-dump').textContent")
        finally:
            browser.close()
        if "F1-помощь, F5-продолжить расчет" not in dump:
            problems.append("the example link did not reach the result view: %r" % dump[-300:])
        return problems


def downloads_equal_native(chromium, base, bin_dir):
    """The problems of the results a page offers after the example run."""
    keys = "Space F4 Esc x x"
    with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
        results = os.path.join(work, "results")
        subprocess.run([os.path.join(bin_dir, "tulem-98"), "--headless", "--keys", keys, "--clock", CLOCK,
                        "--results", results], cwd=work, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        native_files = {}
        for name in ["samples.csv", "runs.csv", "entries.csv"]:
            with open(os.path.join(results, name), "rb") as f:
                native_files[name] = f.read()
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.open()
            open_page(browser, base, "tulem-98", {"keys": keys})
            deadline = time.time() + 30
            while browser.evaluate("document.body.dataset.results") != "1":
                if time.time() > deadline:
                    return ["the page offers no results: %r" % browser.evaluate("document.body.dataset.results")]
                time.sleep(0.1)
            offered = browser.evaluate("""Promise.all(Array.from(document.querySelectorAll('#results a')).map(
                a => fetch(a.href).then(r => r.arrayBuffer()).then(b => {
                  let s = ''; new Uint8Array(b).forEach(c => s += String.fromCharCode(c));
                  return [a.download, btoa(s)];
                })))""")
        finally:
            browser.close()
        if not isinstance(offered, list):
            return ["the downloads could not be read: %r" % offered]
        got = {name: base64.b64decode(data) for name, data in offered}
        problems = []
        for name, data in native_files.items():
            if got.get(name) != data:
                problems.append("%s differs from the native one" % name)
        # One run: its rows are the whole file.
        if got.get("samples-1.csv") != native_files["samples.csv"] or got.get("runs-1.csv") != native_files["runs.csv"]:
            problems.append("run 1's rows differ from the native files: %s" % sorted(got))
        return problems


def main():
    web_dir, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("chromium is not installed (tools/setup-debian --test)")
        return 77
    handler = functools.partial(QuietHandler, directory=web_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_address[1]
    failures = 0
    try:
        for program, keys, what in CASES:
            with tempfile.TemporaryDirectory(prefix="edrive-web-", ignore_cleanup_errors=True) as work:
                native_png, native_dump = native(bin_dir, program, keys, work)
                for build, build_params in BUILDS:
                    web_png, web_dump, ran = in_browser(chromium, base, program, keys, work, build_params)
                    problems = []
                    if ran != build:
                        problems.append("the page ran the %s build" % ran)
                    if web_dump != native_dump:
                        problems.append("text dumps differ")
                    n, w = read_png(native_png), read_png(web_png)
                    if n[:2] != w[:2]:
                        problems.append("sizes differ: native %dx%d, page %dx%d" % (n[0], n[1], w[0], w[1]))
                    else:
                        bad = [y for y in range(n[1]) if n[2][y] != w[2][y]]
                        if bad:
                            problems.append("%d pixel rows differ, the first %d" % (len(bad), bad[0]))
                    status = "ok" if not problems else "FAIL: " + "; ".join(problems)
                    print("%-9s %-8s %-36s %-28s %s" % (program, build, keys, what, status))
                    if problems:
                        failures += 1
                        keep = os.environ.get("EDRIVE_WEB_KEEP")
                        if keep:
                            stem = os.path.join(keep, "%s-%s-%s" % (program, build, keys.replace(" ", "_")))
                            for suffix, data in ((".native.png", native_png), (".page.png", web_png),
                                                 (".native.txt", native_dump.encode()),
                                                 (".page.txt", web_dump.encode())):
                                with open(stem + suffix, "wb") as f:
                                    f.write(data)
        for build, build_params in BUILDS:
            problems = ended_by_f10(chromium, base, build_params)
            print("%-9s %-8s %-36s %-28s %s" % ("tulem-98", build, "Space F10 Enter", "the program ended",
                                               "ok" if not problems else "FAIL: " + "; ".join(problems)))
            failures += 1 if problems else 0
        for build, build_params in BUILDS:
            problems = warns_of_key_names(chromium, base, build_params)
            print("%-9s %-8s %-36s %-28s %s" % ("tulem-98", build, "Space esc esc", "a warning in the messages",
                                               "ok" if not problems else "FAIL: " + "; ".join(problems)))
            failures += 1 if problems else 0
        problems = falls_back_when_broken(chromium, web_dir)
        print("%-9s %-8s %-36s %-28s %s" % ("tulem-98", "broken", "Space", "the other build runs",
                                           "ok" if not problems else "FAIL: " + "; ".join(problems)))
        failures += 1 if problems else 0
        problems = index_page(chromium, base)
        print("%-9s %-8s %-36s %-28s %s" % ("index", "jspi", "try the example", "the result view",
                                           "ok" if not problems else "FAIL: " + "; ".join(problems)))
        failures += 1 if problems else 0
        problems = downloads_equal_native(chromium, base, bin_dir)
        print("%-9s %-8s %-36s %-28s %s" % ("tulem-98", "jspi", "Space F4 Esc x x", "results as the native ones",
                                           "ok" if not problems else "FAIL: " + "; ".join(problems)))
        failures += 1 if problems else 0
        problems = saved_across_reload(chromium, base, bin_dir)
        print("%-9s %-8s %-36s %-28s %s" % ("tulem-98", "jspi", "Space F4 F2, reload, Space F3", "F2 save kept in E:\\Дан",
                                       "ok" if not problems else "FAIL: " + "; ".join(problems)))
        if problems:
            failures += 1
        missing = sorted(set(QuietHandler.missing))
        print("%-9s %-8s %-36s %-28s %s" % ("all", "both", "every case above", "no missing file asked for",
                                           "ok" if not missing else "FAIL: " + ", ".join(missing)))
        failures += 1 if missing else 0
    finally:
        server.shutdown()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
