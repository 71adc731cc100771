"""What a notebook relies on while a sweep calculates: other threads run, Ctrl-C stops it."""

import os
import signal
import threading

import pytest

import edrive


def test_other_threads_run_while_a_run_calculates():
    done = threading.Event()
    result = []

    def calculate():
        # About 0.1 s of arithmetic: a million integration steps.
        result.append(edrive.run("tulem-98", integrationStep=2e-5))
        done.set()

    worker = threading.Thread(target=calculate)
    ticks = 0
    worker.start()
    while not done.wait(0.001):
        ticks += 1
    worker.join()
    assert result[0].outcome == "completed"
    # With the GIL held for the whole run this thread would not have come round once.
    assert ticks >= 5


def test_ctrl_c_stops_a_sweep_at_the_next_run(tmp_path):
    if threading.current_thread() is not threading.main_thread():
        pytest.skip("signals reach the main thread only")
    timer = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    timer.start()
    try:
        # Far longer than the timer: 20000 runs on two threads take some seconds.
        with pytest.raises(KeyboardInterrupt):
            edrive.sweep("tulem-98", threads=2, startResistance1="0.5:2.499:0.0001")
    finally:
        timer.cancel()
    # The module is still whole: the next sweep runs.
    assert len(edrive.sweep("tulem-98", startResistance1=[0.8, 0.9])) == 2


def test_runs_on_several_python_threads_at_once_equal_runs_one_after_the_other():
    from concurrent.futures import ThreadPoolExecutor

    changes = [{"startResistance1": r} for r in (0.7, 0.8, 0.9, 1.0)] + [{"switchingControl": 2}] * 2
    with ThreadPoolExecutor(max_workers=6) as pool:
        together = list(pool.map(lambda c: edrive.run("tulem-98", **c), changes))
    for c, run in zip(changes, together):
        alone = edrive.run("tulem-98", **c)
        assert run.samples.equals(alone.samples) and run.figures.equals(alone.figures)
