#!/usr/bin/env python3
"""Whole-process figures of batches that write results, the median of several runs each.

  bench/results_at_scale.py BUILD-DIR [REPEATS [CORES]]
  bench/results_at_scale.py BUILD-DIR --signals      (section 3 alone)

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
3. SIGTERM 2 s into a 100 000-run sweep with --results (ten times the sweep above,
   so that it is still running at 2 s on a quiet machine too), and SIGINT 2 s into one
   long run (a step of 10 ns): the time from the signal to the exit, the exit code,
   and whether the directory holds whole runs only (every samples.csv row belongs to
   a runs.csv row, which the last stderr line counts). A process that ended before
   its signal measured nothing and is reported so; an exit that took more than a
   second is reported as too slow, and one that has not come after EXIT_WAIT seconds
   is killed and reported.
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
LONG_SWEEP = ["--set", "ratedVoltage=200:209.9999:0.0001"]  # 100 000 runs
EXIT_DUE = 1.0    # seconds from the signal by which the process should have ended
EXIT_WAIT = 30.0  # seconds after which a process that has not ended is killed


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
    """What a signal `after` seconds into `command` did: a dict with the exit code,
    the seconds from the signal to the exit (None when the process ended before the
    signal, or did not end within EXIT_WAIT and was killed), the runs on disk,
    whether they are whole, and the last stderr line."""
    scratch = tempfile.mkdtemp(dir="/dev/shm")
    try:
        directory = os.path.join(scratch, "r")
        proc = subprocess.Popen(command + ["--results", directory], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        started = time.perf_counter()
        try:
            proc.wait(timeout=after)
        except subprocess.TimeoutExpired:
            pass
        result = {"ended_first": proc.returncode is not None, "killed": False, "took": None}
        if result["ended_first"]:
            result["ran"] = time.perf_counter() - started
            err = proc.communicate()[1]
        else:
            sent = time.perf_counter()
            proc.send_signal(signo)
            try:
                err = proc.communicate(timeout=EXIT_WAIT)[1]
                result["took"] = time.perf_counter() - sent
            except subprocess.TimeoutExpired:
                proc.kill()
                err = proc.communicate()[1]
                result["killed"] = True
        result["code"] = proc.returncode
        result["runs"], result["whole"] = whole_runs(directory) if os.path.isdir(directory) else (0, True)
        result["last"] = err.strip().splitlines()[-1] if err.strip() else ""
        return result
    finally:
        shutil.rmtree(scratch)


def tell_signalled(what, r):
    if r["ended_first"]:
        head = f"ended by itself after {r['ran']:5.3f} s, before the signal: measures nothing (exit {r['code']})"
    elif r["killed"]:
        head = f"no exit within {EXIT_WAIT:.0f} s of the signal: killed (exit {r['code']})"
    else:
        late = "" if r["took"] <= EXIT_DUE else f", NOT within {EXIT_DUE:.0f} s"
        head = f"exit {r['code']} {r['took']:5.3f} s after the signal{late}"
    print(f"   {what}: {head}, {r['runs']} runs on disk, whole: {r['whole']}\n     last stderr line: {r['last']}")


def main():
    build = sys.argv[1]
    tulem = os.path.join(build, "tulem-98")
    example = [tulem, "--batch", "--example"]
    if sys.argv[2:] == ["--signals"]:
        signals(example)
        return
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    cores = int(sys.argv[3]) if len(sys.argv) > 3 else len(os.sched_getaffinity(0))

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

    signals(example)


def signals(example):
    print(f"3. signals (load {load()})")
    tell_signalled("SIGTERM 2 s into the 100 000-run sweep", signalled(example + LONG_SWEEP, signal.SIGTERM, 2.0))
    tell_signalled("SIGINT 2 s into one long run",
                   signalled(example + ["--set", "integrationStep=0.00000001"], signal.SIGINT, 2.0))


if __name__ == "__main__":
    main()
