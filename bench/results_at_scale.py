#!/usr/bin/env python3
"""Whole-process figures of batches that write results, the median of several runs each.

  bench/results_at_scale.py BUILD-DIR [REPEATS [CORES]]

1. A 10 000-run sweep of the example (default step) with --results in a tmpfs
   (/dev/shm) against the same sweep without: wall time on every core, the ratio, and
   the peak resident memory of each process; with the end-of-batch plots and with
   --no-plots.
2. A 240-run sweep with --results (--no-plots, and with its plots) on CORES cores
   (taskset -c 0-CORES-1; default: all this process may use) against one core
   (taskset -c 0): the speed-up and its ratio to CORES; the same on the scalar path
   (EDRIVE_SIMD=scalar, a run at a time, as heavy as sweeps were before the lanes);
   and the parts that do not shrink with more cores: a batch of one run with
   --results, with and without its plots.
3. SIGTERM 2 s into the 10 000-run sweep with --results, and SIGINT 2 s into one long
   run (a step of 10 ns): the time from the signal to the exit, the exit code, and
   whether the directory holds whole runs only (every samples.csv row belongs to a
   runs.csv row, which the last stderr line counts).
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SWEEP = ["--set", "ratedVoltage=200:209.999:0.001"]  # 10 000 runs


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def measure(command, env=None):
    """Wall seconds and peak resident memory (MB) of one process."""
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command} failed with {status}")
    return wall, usage.ru_maxrss / 1024


def median_of(repeats, make_command, env=None):
    walls, peaks = [], []
    for _ in range(repeats):
        scratch = tempfile.mkdtemp(dir="/dev/shm")
        try:
            wall, peak = measure(make_command(scratch), env)
        finally:
            shutil.rmtree(scratch)
        walls.append(wall)
        peaks.append(peak)
    return statistics.median(walls), max(peaks)


def whole_runs(directory):
    """Runs in runs.csv, and whether samples.csv holds rows of those runs only."""
    with open(os.path.join(directory, "runs.csv"), "rb") as f:
        runs = f.read()
    if b"\0" in runs:
        return None, False
    numbers = [int(line.split(b",", 1)[0]) for line in runs.split(b"\r\n")[1:] if line]
    last = numbers[-1] if numbers else 0
    ok = numbers == list(range(1, last + 1))
    path = os.path.join(directory, "samples.csv")
    if os.path.exists(path):
        with open(path, "rb") as f:
            f.readline()
            for line in f:
                ok &= line.endswith(b"\r\n") and 1 <= int(line.split(b",", 1)[0]) <= last
    return last, ok


def signalled(command, signo, after):
    scratch = tempfile.mkdtemp(dir="/dev/shm")
    try:
        directory = os.path.join(scratch, "r")
        proc = subprocess.Popen(command + ["--results", directory], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        time.sleep(after)
        sent = time.perf_counter()
        proc.send_signal(signo)
        err = proc.communicate()[1]
        took = time.perf_counter() - sent
        runs, ok = whole_runs(directory)
        last = err.strip().splitlines()[-1] if err.strip() else ""
        return proc.returncode, took, runs, ok, last
    finally:
        shutil.rmtree(scratch)


def main():
    build = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    cores = int(sys.argv[3]) if len(sys.argv) > 3 else len(os.sched_getaffinity(0))
    tulem = os.path.join(build, "tulem-98")
    example = [tulem, "--batch", "--example"]

    print(f"1. 10 000-run sweep, all cores ({len(os.sched_getaffinity(0))}), median of {repeats} (load {load()})")
    bare, bare_peak = median_of(repeats, lambda d: example + SWEEP)
    print(f"   without --results          {bare:7.2f} s  {bare_peak:6.1f} MB")
    for label, extra in (("--results, --no-plots", ["--no-plots"]), ("--results with plots", [])):
        wall, peak = median_of(repeats, lambda d: example + SWEEP + ["--results", os.path.join(d, "r")] + extra)
        print(f"   {label:26} {wall:7.2f} s  {peak:6.1f} MB  {wall / bare:4.2f}x the sweep without")

    print(f"2. 240-run sweep with --results, {cores} cores against 1, median of {repeats} (load {load()})")
    sweep = ["--set", "ratedVoltage=200:223.9:0.1"]
    scalar = dict(os.environ, EDRIVE_SIMD="scalar")
    for label, extra, env in (("--no-plots", ["--no-plots"], None), ("with plots", [], None),
                              ("scalar, --no-plots", ["--no-plots"], scalar), ("scalar, plots", [], scalar)):
        def on(cpus):
            return median_of(repeats, lambda d: ["taskset", "-c", cpus] + example + sweep +
                             ["--results", os.path.join(d, "r")] + extra, env)[0]
        one = on("0")
        many = on(f"0-{cores - 1}")
        print(f"   {label:18} 1 core {one:6.3f} s, {cores} cores {many:6.3f} s: {one / many:5.2f}x faster, "
              f"{one / many / cores:4.2f} x cores")
    for label, extra in (("--no-plots", ["--no-plots"]), ("with plots", [])):
        wall = median_of(repeats, lambda d: example + ["--results", os.path.join(d, "r")] + extra)[0]
        print(f"   one run, {label:10} {wall:6.3f} s (process, directory{', plots' if not extra else ''})")

    print("3. signals")
    code, took, runs, ok, last = signalled(example + SWEEP, signal.SIGTERM, 2.0)
    print(f"   SIGTERM 2 s into the 10 000-run sweep: exit {code} {took:5.3f} s after the signal, "
          f"{runs} runs on disk, whole: {ok}\n     last stderr line: {last}")
    code, took, runs, ok, last = signalled(example + ["--set", "integrationStep=0.00000001"], signal.SIGINT, 2.0)
    print(f"   SIGINT 2 s into one long run: exit {code} {took:5.3f} s after the signal, "
          f"{runs} runs on disk, whole: {ok}\n     last stderr line: {last}")


if __name__ == "__main__":
    main()
