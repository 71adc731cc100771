#!/usr/bin/env python3
"""Whole-process figures of the batch mode, the median of several runs each.

  bench/batch_ratios.py BUILD-DIR [REPEATS [CORES]]

1. tulem-98 --batch --example at h = 2e-5 (1.05 M steps) against bare_example_loop,
   the bare loop of the same drive model: CPU time (user + system) of each process.
2. A sweep of 64 runs (the example set at h = 2e-4, 105 000 steps each) on CORES
   cores (taskset -c 0-CORES-1; default 2) against the same 64 runs on one core
   (taskset -c 0): wall time of each process, and the ratio against 1/N.
"""
import os
import resource
import statistics
import subprocess
import sys
import time


def measure(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def median(command, repeats, which):
    return statistics.median(measure(command)[which] for _ in range(repeats))


def main():
    build = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    tulem = os.path.join(build, "tulem-98")
    bare = os.path.join(build, "bench", "bare_example_loop")

    batch_cpu = median([tulem, "--batch", "--example", "--set", "integrationStep=2e-5"], repeats, 0)
    bare_cpu = median([bare, "2e-5"], repeats, 0)
    print(f"batch of the example set at h = 2e-5: {batch_cpu:.3f} s CPU, bare loop {bare_cpu:.3f} s, "
          f"ratio {batch_cpu / bare_cpu:.3f} (goal at most 1.3)")

    cores = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    sweep = [tulem, "--batch", "--example", "--set", "integrationStep=2e-4", "--set", "startResistance1=0.5:1.13:0.01"]
    parallel = median(["taskset", "-c", f"0-{cores - 1}"] + sweep, repeats, 1)
    sequential = median(["taskset", "-c", "0"] + sweep, repeats, 1)
    print(f"sweep of 64 runs: {parallel:.3f} s wall on {cores} cores, {sequential:.3f} s on one, "
          f"ratio {parallel / sequential:.3f} = {parallel / sequential * cores:.3f}/N (goal at most 1.25/N)")


if __name__ == "__main__":
    main()
