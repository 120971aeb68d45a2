"""Prints where the time to the first presented frame goes, phase by phase, for the game and for
the floor program: medians of interleaved runs, headless and in a window under Xvfb. The phases
are timed around SDL and GL calls by the StartupPhases library (LD_PRELOAD); "our own work" is
what none of them claims. bench/startup-phases builds first and calls this."""

import json
import os
import statistics

from figures import HEADLESS_GL, STARTUP_COMMANDS, Xvfb, preloaded_report

PHASES = ["window_and_context", "sound", "glsl_compile_link", "first_draws", "texture_uploads", "present"]


def phases_ms(command, environment):
    start, line = preloaded_report(command, environment, "libbench_startup_phases.so", "BENCH_PHASES_FD")
    raw = json.loads(line)
    ms = {"to_main": (raw["main_ns"] - start) / 1e6, "total": (raw["presented_ns"] - start) / 1e6}
    ms.update({phase: raw[phase] / 1e6 for phase in PHASES})
    ms["our_own_work"] = ms["total"] - ms["to_main"] - sum(ms[phase] for phase in PHASES)
    ms["shared_objects"] = raw["objects"]
    return ms


def main():
    runs = int(os.environ.get("BENCH_PROCESS_RUNS", "7"))
    commands = STARTUP_COMMANDS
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
