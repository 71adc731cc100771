#!/usr/bin/env python3
"""The example calculation of tulem-98 in headless Chromium against the native
headless run. Not a test.

    bench/web_run_bench.py WEB_DIR NATIVE_BIN_DIR

Each key script runs a few times on either side (the native process from its
start, the page from main to the wait after the script), the best time counts.
The calculation alone is the difference between a script that runs it and one
that stops in the menu before it; a continued run (F5 in the result view) is a
tenth of what ten more of them add. The first run in a fresh page also pays for
the browser's compiling of the code it meets first.
"""

import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import check_pages  # noqa: E402

RUNS = 5


MENU = "Space F4"
EXAMPLE = "Space F4 Esc x x"
CONTINUED = EXAMPLE + " F5" * 10


def native_ms(bin_dir, keys):
    times = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([os.path.join(bin_dir, "tulem-98"), "--headless", "--keys", keys], cwd=work, check=True,
                           stdout=subprocess.DEVNULL)
            times.append((time.perf_counter() - start) * 1000)
    return min(times)


def page_ms(web_dir, keys):
    handler = functools.partial(check_pages.QuietHandler, directory=web_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    times = []
    try:
        for _ in range(RUNS):
            with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
                browser = check_pages.Browser("chromium", os.path.join(work, "profile"))
                try:
                    browser.open()
                    url = "http://127.0.0.1:%d/tulem-98.html?%s" % (server.server_address[1],
                                                                    urllib.parse.urlencode({"keys": keys}))
                    browser.call("Page.navigate", url=url)
                    while browser.evaluate("document.body ? document.body.dataset.state || '' : ''") != "waiting":
                        time.sleep(0.02)
                    times.append(float(browser.evaluate("document.body.dataset.runMilliseconds")))
                finally:
                    browser.close()
    finally:
        server.shutdown()
    return min(times)


def main():
    web_dir, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    native = {k: native_ms(bin_dir, k) for k in (MENU, EXAMPLE, CONTINUED)}
    page = {k: page_ms(web_dir, k) for k in (MENU, EXAMPLE, CONTINUED)}

    def row(what, n, p):
        print("%-34s native %7.1f ms   page %7.1f ms   %.2fx" % (what, n, p, p / n))

    row("to the menu (%s)" % MENU, native[MENU], page[MENU])
    row("whole script (%s)" % EXAMPLE, native[EXAMPLE], page[EXAMPLE])
    row("the example calculation alone", native[EXAMPLE] - native[MENU], page[EXAMPLE] - page[MENU])
    row("a continued run (F5)", (native[CONTINUED] - native[EXAMPLE]) / 10, (page[CONTINUED] - page[EXAMPLE]) / 10)


if __name__ == "__main__":
    main()
