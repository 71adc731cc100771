#!/usr/bin/env python3
"""Whole-process figures of the batch mode against their goals, the median of several runs each.

  bench/batch_ratios.py BUILD-DIR [REPEATS [CORES]]

1. tulem-98 --batch --example at h = 2e-5 (1.05 M steps) against bare_example_loop,
   the plain loop of the same drive model: CPU time (user + system) of each process,
   and each a step. The batch makes a single run in the one-lane loop
   (EDRIVE_SIMD=scalar: on the scalar model, also measured). Goal: at most 1.2 times
   the plain loop. Instructions a step are counted apart, by callgrind:
     valgrind --tool=callgrind BUILD-DIR/bench/bare_example_loop 2e-5
     valgrind --tool=callgrind BUILD-DIR/tulem-98 --batch --example --set integrationStep=2e-5
   (the I refs over 1 050 001 steps).
2. tulem-98 --batch --example at the example's own step, the whole process from its
   start to its end: CPU time. Goal: under 4 ms.
3. A sweep of 240 runs (the example set at h = 2e-5, 1.05 M steps each) on CORES
   cores (taskset -c 0-CORES-1; default: all this process may use) against the same
   sweep on one core (taskset -c 0): wall time of each process, and the speed-up as a
   share of CORES. Goal: at least 0.7 of CORES, the share a sweep writing results must
   reach; this one writes none, so it is the bound of what the writing can keep.

BUILD-DIR is a Release build with -DEDRIVE_BENCH=ON (bench/bare_example_loop).
On a machine shared with other work the times move with its load: give more REPEATS.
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


def verdict(met):
    return "met" if met else "NOT met"


def main():
    build = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    cores = int(sys.argv[3]) if len(sys.argv) > 3 else len(os.sched_getaffinity(0))
    tulem = os.path.join(build, "tulem-98")
    bare = os.path.join(build, "bench", "bare_example_loop")

    steps = 1_050_001
    single = [tulem, "--batch", "--example", "--set", "integrationStep=2e-5"]
    batch_cpu = median(single, repeats, 0)
    bare_cpu = median([bare, "2e-5"], repeats, 0)
    scalar_cpu = median(["env", "EDRIVE_SIMD=scalar"] + single, repeats, 0)
    ratio = batch_cpu / bare_cpu
    print(f"batch of the example set at h = 2e-5: {batch_cpu:.3f} s CPU ({batch_cpu / steps * 1e9:.1f} ns a step), "
          f"plain loop {bare_cpu:.3f} s ({bare_cpu / steps * 1e9:.1f} ns a step), "
          f"ratio {ratio:.2f} (goal at most 1.2: {verdict(ratio <= 1.2)}); "
          f"on the scalar model {scalar_cpu:.3f} s, ratio {scalar_cpu / bare_cpu:.2f}")

    # Short processes: more of them, as the clock's tick is a good part of one.
    whole_cpu = median([tulem, "--batch", "--example"], max(repeats, 21), 0)
    print(f"batch of the example set at its own step, start to end: {whole_cpu * 1e3:.1f} ms CPU "
          f"(goal under 4 ms: {verdict(whole_cpu < 0.004)})")

    sweep = [tulem, "--batch", "--example", "--set", "integrationStep=2e-5", "--set", "startResistance1=0.5:2.89:0.01"]
    parallel = median(["taskset", "-c", f"0-{cores - 1}"] + sweep, repeats, 1)
    sequential = median(["taskset", "-c", "0"] + sweep, repeats, 1)
    share = sequential / parallel / cores
    print(f"sweep of 240 runs: {parallel:.3f} s wall on {cores} cores, {sequential:.3f} s on one, "
          f"speed-up {sequential / parallel:.2f} = {share:.2f} x cores (goal at least 0.7 x cores: "
          f"{verdict(share >= 0.7)})")


if __name__ == "__main__":
    main()
