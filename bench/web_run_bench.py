#!/usr/bin/env python3
"""The example calculation of tulem-98 in headless Chromium against the native
headless run. Not a test.

    bench/web_run_bench.py WEB_DIR NATIVE_BIN_DIR [FRESH_PAGES]

The native figures are the best of thirty processes each, the scripts run in
turn; the calculation alone is the difference between a script that runs it and
one that stops in the menu before it.

The page's figures, each the best of FRESH_PAGES (default 7) freshly opened pages,
every one in a browser with an empty profile (nothing compiled or cached before):
- the first calculation as a user makes it: the title waits a second, Space F4
  is typed, then Esc x x, each key once the program waits again (keys typed
  ahead are dropped at a switch pause); the three keys' times to the next wait
  count, also less three rounds of a key the result view ignores;
- the first calculation typed by a key script at once from the page's start (the
  program never waited before it, so nothing was prepared while idle);
- a continued run (F5 in the result view): a tenth of what ten more of them add.

Each in both builds of the page: the one Chromium runs (it suspends WebAssembly
on promises) and, with portable=1, the one for every browser.

The machine's load (1-minute average against its cores) is printed before and
after, as the browser's figures depend on it.
"""

import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import check_pages  # noqa: E402

NATIVE_RUNS = 30
TITLE_SECONDS = 1.0  # a user reading the title before the first key

MENU = "Space F4"
EXAMPLE = "Space F4 Esc x x"
CONTINUED = EXAMPLE + " F5" * 10

# The keydowns a script's key names stand for, as the page gets them from the keyboard.
KEYDOWN = {"Space": ("Space", " "), "F4": ("F4", "F4"), "Esc": ("Escape", "Escape"), "x": ("KeyX", "x")}


def native_ms(bin_dir, scripts):
    """The best time of each script's process, the scripts run in turn so that
    they meet the same state of the machine."""
    times = {keys: [] for keys in scripts}
    with tempfile.TemporaryDirectory() as work:
        for _ in range(NATIVE_RUNS):
            for keys in scripts:
                start = time.perf_counter()
                subprocess.run([os.path.join(bin_dir, "tulem-98"), "--headless", "--keys", keys], cwd=work,
                               check=True, stdout=subprocess.DEVNULL)
                times[keys].append((time.perf_counter() - start) * 1000)
    return {keys: min(t) for keys, t in times.items()}


class Server:
    def __init__(self, web_dir):
        handler = functools.partial(check_pages.QuietHandler, directory=web_dir)
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def url(self, keys, build=None):
        return "http://127.0.0.1:%d/tulem-98.html?%s" % (self.http.server_address[1],
                                                         urllib.parse.urlencode(dict(build or {}, keys=keys)))

    def close(self):
        self.http.shutdown()


def in_fresh_page(server, keys, measure, build=None):
    """measure(browser) in a fresh browser on a page of the build started with the key script."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        browser = check_pages.Browser("chromium", os.path.join(work, "profile"))
        try:
            browser.open()
            browser.call("Page.navigate", url=server.url(keys, build))
            wait_for(browser, "document.body && document.body.dataset.state === 'waiting'")
            return measure(browser)
        finally:
            browser.close()


def wait_for(browser, condition):
    deadline = time.time() + 60
    while not browser.evaluate(condition):
        if time.time() > deadline:
            raise RuntimeError("the page never waited for a key")
        time.sleep(0.01)


def type_keys(browser, names):
    """Types the keys at once through the page's keydown handler; the page's clock
    at that moment. Returns once the program waits again."""
    before = browser.evaluate("document.body.dataset.waitedAt")
    events = json.dumps([KEYDOWN[name] for name in names.split()])
    start = browser.evaluate(
        "(function () { var t = performance.now(); %s.forEach(function (k) {"
        " window.dispatchEvent(new KeyboardEvent('keydown', {code: k[0], key: k[1]})); }); return t; })()" % events)
    wait_for(browser, "document.body.dataset.waitedAt !== %s" % json.dumps(before))
    return float(browser.evaluate("document.body.dataset.waitedAt")) - start


def type_each(browser, names):
    """Types the keys one at a time, each once the program waits again, as a user
    does (keys typed ahead are dropped at a switch pause): the summed times."""
    return sum(type_keys(browser, name) for name in names.split())


def run_ms(browser):
    return float(browser.evaluate("document.body.dataset.runMilliseconds"))


def user_first_run_ms(browser):
    """The first calculation typed key by key, and the same less what a key costs
    that the result view ignores (the page's round of a key: the wake, the picture,
    the text dump), once for each of the three keys."""
    time.sleep(TITLE_SECONDS)
    type_each(browser, MENU)
    time.sleep(0.2)
    typed = type_each(browser, "Esc x x")
    time.sleep(0.2)
    round_trip = min(type_keys(browser, "x") for _ in range(3))
    return typed, typed - 3 * round_trip


def load():
    return "load %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count())


def main():
    web_dir, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    fresh = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    print("before:", load())
    native = native_ms(bin_dir, (MENU, EXAMPLE, CONTINUED))
    alone = native[EXAMPLE] - native[MENU]

    def row(what, n, p):
        print("%-48s native %6.1f ms   page %6.1f ms   %.2fx" % (what, n, p, p / n))

    server = Server(web_dir)
    try:
        for name, build in (("jspi", {}), ("portable", {"portable": "1"})):
            user_first = [in_fresh_page(server, "", user_first_run_ms, build) for _ in range(fresh)]
            scripted = {k: [in_fresh_page(server, k, run_ms, build) for _ in range(fresh)]
                        for k in (MENU, EXAMPLE, CONTINUED)}
            page = {k: min(v) for k, v in scripted.items()}
            print("%s build:" % name)
            row("to the menu (%s)" % MENU, native[MENU], page[MENU])
            row("whole script (%s)" % EXAMPLE, native[EXAMPLE], page[EXAMPLE])
            row("first calculation, typed after the title waited", alone, min(t for t, _ in user_first))
            row("  the same less 3 rounds of an ignored key", alone, min(n for _, n in user_first))
            row("first calculation, script from the start", alone, page[EXAMPLE] - page[MENU])
            row("a continued run (F5)", (native[CONTINUED] - native[EXAMPLE]) / 10,
                (page[CONTINUED] - page[EXAMPLE]) / 10)
            print("first calculations typed, each page: " + " ".join("%.1f" % t for t, _ in user_first) + " ms")
    finally:
        server.close()
    print("after:", load())


if __name__ == "__main__":
    main()
