#!/usr/bin/env python3
"""The Python package's cost beside the programs' own: measured, never failing a build.

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_bench.py BUILD

1. A sweep of 600 example runs (startResistance1 = 0.5, 0.501, … 1.099) from Python,
   timed inside the interpreter as a notebook user waits for it, against
   `tulem-98 --batch --example --set startResistance1=0.5:1.099:0.001` as a whole
   process, wall time, medians of five. Goal: at most 1.2 times the command line.
2. One example run from Python (`edrive.run("tulem-98")`) against the same calculation
   called from C++ inside the module with nothing of Python around it, medians of 200.
   Goal: the difference under 0.5 ms.
"""

import statistics
import subprocess
import sys
import time

import edrive
from edrive import _edrive

build = sys.argv[1] if len(sys.argv) > 1 else "build"
values = "0.5:1.099:0.001"
assert len(_edrive.set_values("startResistance1", values)) == 600


def wall(call, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times), min(times), max(times)


command = [f"{build}/tulem-98", "--batch", "--example", "--set", f"startResistance1={values}"]
cli = wall(lambda: subprocess.run(command, stdout=subprocess.DEVNULL, check=True), 5)
py = wall(lambda: edrive.sweep("tulem-98", startResistance1=values), 5)
print(f"600-run sweep on {_edrive.usable_cores()} cores, wall, median (min-max) of 5:")
print(f"  command line {cli[0] * 1e3:8.1f} ms ({cli[1] * 1e3:.1f}-{cli[2] * 1e3:.1f})")
print(f"  Python       {py[0] * 1e3:8.1f} ms ({py[1] * 1e3:.1f}-{py[2] * 1e3:.1f})")
print(f"  ratio        {py[0] / cli[0]:8.3f}   (goal: at most 1.2)")

edrive.run("tulem-98")  # the first call reads the tables
single = wall(lambda: edrive.run("tulem-98"), 200)[0]
core = _edrive.example_run_seconds("tulem-98", 200)
print("one example run, median of 200:")
print(f"  from Python  {single * 1e3:8.3f} ms")
print(f"  core alone   {core * 1e3:8.3f} ms")
print(f"  overhead     {(single - core) * 1e3:8.3f} ms   (goal: under 0.5 ms)")
