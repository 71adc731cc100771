#!/usr/bin/env python3
"""A figures-only sweep in shards on one machine against the same sweep in one process.

  bench/shard_sweep.py BUILD-DIR [RUNS [SHARDS [--no-results] [--pin]]]

The sweep is the example set of tulem-98 over staticTorque and startResistance1,
RUNS runs (default 100000, rounded to whole rows of 400 torques), --samples none.
It runs once as one process and once as SHARDS processes at the same time (default
15), each --shard K/SHARDS with a results directory of its own, which
drive-plot --merge then joins; the merge must equal the one-process directory
byte for byte, which proves every run there once. Printed: the wall times and their
ratio, the largest peak memory (maximum resident set) of a shard and of the one
process, and the disk the runs take. With --no-results nothing is written: the
shards' summary lines must then number the runs 1..RUNS once each. With --pin each
shard runs on one core of its own (taskset), as a Slurm array task of one CPU does
under task/affinity; without it every shard may use every core.
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def sweep(runs):
    torques = 400
    rows = max(1, runs // torques)
    return ["--batch", "--example", "--samples", "none", "--clock", "1999-03-07T12:00:00",
            "--set", f"staticTorque=100:{100 + (torques - 1) * 0.25:g}:0.25",
            "--set", f"startResistance1=0.5:{0.5 + (rows - 1) * 0.0001:.4f}:0.0001"], rows * torques


def run_all(commands, outputs):
    """Starts every command at once; returns the wall time and each one's peak memory in MB."""
    start = time.perf_counter()
    procs = {}
    for command, out in zip(commands, outputs):
        p = subprocess.Popen(command, stdout=out, stderr=subprocess.PIPE)
        procs[p.pid] = p
    peaks = {}
    while procs:
        pid, status, usage = os.wait4(-1, 0)
        p = procs.pop(pid)
        err = p.stderr.read().decode()
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(p.args)} failed: {err}")
        peaks[pid] = usage.ru_maxrss / 1024
    return time.perf_counter() - start, list(peaks.values())


def disk(path):
    return sum(os.path.getsize(os.path.join(path, f)) for f in os.listdir(path))


def main():
    build = sys.argv[1]
    args, total = sweep(int(sys.argv[2]) if len(sys.argv) > 2 else 100000)
    shards = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    results = "--no-results" not in sys.argv
    pin = "--pin" in sys.argv
    cores = sorted(os.sched_getaffinity(0))
    tulem = os.path.join(build, "tulem-98")
    plot = os.path.join(build, "drive-plot")
    count = subprocess.run([tulem] + args + ["--count"], check=True, capture_output=True, text=True).stdout
    assert int(count) == total, count
    work = tempfile.mkdtemp(prefix="edrive-shard-bench-")
    try:
        def outputs(n):
            return [open(os.path.join(work, f"out-{k}.txt"), "w") for k in range(1, n + 1)]

        one_cmd = [tulem] + args + (["--results", os.path.join(work, "one")] if results else [])
        one_wall, one_peak = run_all([one_cmd], outputs(1))
        shard_cmds = [(["taskset", "-c", str(cores[(k - 1) % len(cores)])] if pin else []) +
                      [tulem] + args + ["--shard", f"{k}/{shards}"] +
                      (["--results", os.path.join(work, f"s{k}")] if results else [])
                      for k in range(1, shards + 1)]
        shard_wall, shard_peaks = run_all(shard_cmds, outputs(shards))
        if results:
            merged = os.path.join(work, "merged")
            subprocess.run([plot, "--merge", merged] + [os.path.join(work, f"s{k}") for k in range(1, shards + 1)],
                           check=True, stdout=subprocess.DEVNULL)
            for name in sorted(os.listdir(os.path.join(work, "one"))):
                if not filecmp.cmp(os.path.join(work, "one", name), os.path.join(merged, name), shallow=False):
                    sys.exit(f"the merged {name} differs from the one-process sweep")
            every = f"merged directory equal to the one-process one ({disk(merged) / total:.0f} bytes a run)"
        else:
            numbers = []
            for k in range(1, shards + 1):
                with open(os.path.join(work, f"out-{k}.txt")) as f:
                    numbers += [int(m) for m in re.findall(r"^run (\d+):", f.read(), re.M)]
            if sorted(numbers) != list(range(1, total + 1)):
                sys.exit("the shards did not run every run once")
            every = "every run once (summary lines)"
        print(f"{total} runs, figures only{'' if results else ', no results written'}, {os.cpu_count()} cores")
        print(f"one process:      {one_wall:8.2f} s wall, peak memory {one_peak[0]:6.1f} MB")
        print(f"{shards} shards at once{' (one core each)' if pin else ''}: {shard_wall:8.2f} s wall, "
              f"peak memory of a shard at most "
              f"{max(shard_peaks):6.1f} MB")
        print(f"shards / one process: {shard_wall / one_wall:.2f}; {every}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
