#!/usr/bin/env python3
"""The example calculation of tulem-98 in headless Chromium against the native
headless run: the best of a few runs each, and their ratio. Not a test.

    bench/web_run_bench.py WEB_DIR NATIVE_BIN_DIR [KEYS]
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


def main():
    web_dir, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    keys = sys.argv[3] if len(sys.argv) > 3 else "Space F4 Esc x x"
    native = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([os.path.join(bin_dir, "tulem-98"), "--headless", "--keys", keys], cwd=work, check=True,
                           stdout=subprocess.DEVNULL)
            native.append((time.perf_counter() - start) * 1000)
    handler = functools.partial(check_pages.QuietHandler, directory=web_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = []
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
                page.append(float(browser.evaluate("document.body.dataset.runMilliseconds")))
            finally:
                browser.close()
    server.shutdown()
    print("native headless run: %.1f ms (best of %d, process start included)" % (min(native), RUNS))
    print("page run:            %.1f ms (best of %d, from main to the wait)" % (min(page), RUNS))
    print("ratio:               %.2f" % (min(page) / min(native)))


if __name__ == "__main__":
    main()
