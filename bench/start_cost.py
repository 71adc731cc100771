#!/usr/bin/env python3
"""What a short batch process costs from start to end, and what it loads.

  bench/start_cost.py BUILD-DIR [RUNS]

Runs `tulem-98 --batch --example` (the default step: 10 501 passes) RUNS times
(default 200) one after another and reports the CPU time (user + system) a process,
from the children's resource usage, and the shared objects the dynamic loader
started in one such process (LD_DEBUG=libs); the same with `--results` (the plots
drawn at the end) and for a headless start to the title and out.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile


def cpu_per_run(command, runs, cwd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    for _ in range(runs):
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, cwd=cwd)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) / runs


def loaded(command, cwd):
    env = dict(os.environ, LD_DEBUG="libs")
    r = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, cwd=cwd, text=True)
    return [line.split("calling init: ")[1] for line in r.stderr.splitlines() if "calling init: " in line]


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    tulem = os.path.abspath(os.path.join(build, "tulem-98"))
    work = tempfile.mkdtemp()
    try:
        cases = [
            ("--batch --example", [tulem, "--batch", "--example"], runs),
            ("--headless, title and out", [tulem, "--headless", "--keys", "Space F10 Enter"], runs),
            ("--batch --example --results (plots)", None, max(1, runs // 10)),
        ]
        for name, command, count in cases:
            if command is None:
                results = os.path.join(work, "res")
                command = [tulem, "--batch", "--example", "--results", results]

                def fresh():
                    shutil.rmtree(results, ignore_errors=True)

            cpu = 0.0
            if name.endswith("(plots)"):
                for _ in range(count):
                    fresh()
                    cpu += cpu_per_run(command, 1, work)
                cpu /= count
                fresh()
            else:
                cpu = cpu_per_run(command, count, work)
            objects = loaded(command, work)
            print(f"{name}: {cpu * 1000:.2f} ms CPU a process over {count} runs; "
                  f"{len(objects)} shared objects: {' '.join(os.path.basename(o) for o in objects)}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
