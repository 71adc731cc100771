#!/usr/bin/env python3
"""What the window costs on a private X server (Xvfb), the program and the server apart.

  bench/window_cost.py BUILD-DIR [REPEATS [SCREEN]]

1. Screens that wait: tulem-98's title with its star border, intro's fire, the
   parameter menu waiting for a key. CPU time of the program and of Xvfb over 5 s
   (after 2 s to settle), as a share of one core.
2. Whole sessions of each program on the example set made to take 1.05 M passes
   (tulem-98 at h = 0.00002 s, kasin-98 at 0.00001 s), graph and numeric view, in the
   window and headless, each ended by the exit question: CPU time of the process
   (medians of REPEATS, default 5), and the same without the run (start, title,
   menu, exit), so that the run's own share is seen beside the window's start.

SCREEN is Xvfb's screen, 1280x1024x24 by default (the window at scale 2).
"""
import os
import statistics
import subprocess
import sys
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_of(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_server(screen):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["DISPLAY"] = ":" + number.decode().strip()
    return server, env


def waiting_screen(server, env, command, settle=2.0, seconds=5.0):
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    p0, x0, t0 = cpu_of(program.pid), cpu_of(server.pid), time.monotonic()
    time.sleep(seconds)
    p1, x1, t1 = cpu_of(program.pid), cpu_of(server.pid), time.monotonic()
    program.kill()
    program.wait()
    return 100 * (p1 - p0) / (t1 - t0), 100 * (x1 - x0) / (t1 - t0)


def session_cpu(server, env, command):
    """CPU time of the program's whole process, and Xvfb's meanwhile (in clock ticks)."""
    x0 = cpu_of(server.pid)
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(program.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} ended with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, cpu_of(server.pid) - x0


def main():
    build = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    screen = sys.argv[3] if len(sys.argv) > 3 else "1280x1024x24"
    tulem = os.path.join(build, "tulem-98")
    kasin = os.path.join(build, "kasin-98")
    intro = os.path.join(build, "intro")
    server, env = start_server(screen)
    try:
        print(f"Xvfb {screen}; share of one core over 5 s: program, Xvfb")
        for name, command in [("tulem-98 title, star border", [tulem]), ("intro fire", [intro]),
                              ("menu waiting for a key", [tulem, "--keys", "Space"])]:
            program, xvfb = waiting_screen(server, env, command)
            print(f"  {name:30s} {program:5.1f} %   {xvfb:5.1f} %")

        downs = lambda n: "Down " * n
        sessions = [
            ("tulem-98", tulem, "Space F4 " + downs(17) + "Enter 0.00002 Enter Esc ", "Space Space F10 Enter",
             "Space F10 Enter"),
            ("kasin-98", kasin, "Space Space F4 " + downs(14) + "Enter 0.00001 Enter Esc ", "Space Space Space F10 Enter",
             "Space Space F10 Enter"),
        ]
        print(f"Whole sessions, CPU time of the process, median of {repeats}")
        for name, exe, to_run, after, without_run in sessions:
            def median(keys, headless):
                command = [exe] + (["--headless"] if headless else []) + ["--keys", keys]
                runs = [session_cpu(server, env, command) for _ in range(repeats)]
                return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)
            (base_window, _), (base_headless, _) = median(without_run, False), median(without_run, True)
            for view, keys in [("graph", to_run + after), ("numeric", to_run + "~50 F8 " + after)]:
                (window, xvfb), (headless, _) = median(keys, False), median(keys, True)
                print(f"  {name} {view:7s}  window {window:.3f} s (Xvfb {xvfb:.2f} s), headless {headless:.3f} s:"
                      f" {window / headless:.2f} x;  the run alone {window - base_window:.3f} s /"
                      f" {headless - base_headless:.3f} s = {(window - base_window) / (headless - base_headless):.2f} x")
            print(f"  {name} start, menu and exit: window {base_window:.3f} s, headless {base_headless:.3f} s")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
