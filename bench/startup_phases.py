"""Prints where the time to the first presented frame goes, phase by phase, for the game and for
the floor program: medians of interleaved runs, headless and in a window under Xvfb. The phases
are timed around SDL and GL calls by the StartupPhases library (LD_PRELOAD); "our own work" is
what none of them claims. bench/startup-phases builds first and calls this."""

import json
import os
import statistics
import subprocess
import sys
import time

from figures import BUILD, HEADLESS_GL, LUMADEX, Xvfb

PHASES = ["window_and_context", "sound", "glsl_compile_link", "first_draws", "texture_uploads", "present"]


def phases_ms(command, environment):
    read_end, write_end = os.pipe()
    env = dict(os.environ, **environment, LD_PRELOAD=os.path.abspath(f"{BUILD}/libbench_startup_phases.so"),
               BENCH_PHASES_FD=str(write_end))
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    process = subprocess.Popen(command, env=env, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        line = report.read().strip()
    process.wait()
    if not line:
        sys.exit(f"{command[0]} presented no frame")
    raw = json.loads(line)
    ms = {"to_main": (raw["main_ns"] - start) / 1e6, "total": (raw["presented_ns"] - start) / 1e6}
    ms.update({phase: raw[phase] / 1e6 for phase in PHASES})
    ms["our_own_work"] = ms["total"] - ms["to_main"] - sum(ms[phase] for phase in PHASES)
    ms["shared_objects"] = raw["objects"]
    return ms


def main():
    runs = int(os.environ.get("BENCH_PROCESS_RUNS", "7"))
    commands = {"lumadex": [LUMADEX, "--headless", "--gpu", "gl", "--frames", "1"],
                "floor": [f"{BUILD}/bench_startup_floor"]}
    rows = ["to_main"] + PHASES + ["our_own_work", "total", "shared_objects"]
    with Xvfb() as xvfb:
        places = [("headless", HEADLESS_GL)] + ([("Xvfb", xvfb.environment())] if xvfb.display else [])
        for place, environment in places:
            measures = {name: [] for name in commands}
            for _ in range(runs):
                for name, command in commands.items():
                    measures[name].append(phases_ms(command, environment))
            print(f"== start-up phases, {place}, median of {runs} runs (ms)")
            print(f"{'phase':22}{'lumadex':>10}{'floor':>10}")
            for row in rows:
                values = [statistics.median(m[row] for m in measures[name]) for name in commands]
                print(f"{row:22}" + "".join(f"{value:10.1f}" for value in values))


if __name__ == "__main__":
    main()
