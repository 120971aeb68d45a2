"""Runs the benchmark programs of build/release/bench and prints the project's figures as one
table: figure, value, goal, met. bench/run builds first and calls this; see bench/run for the
options."""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = "build/release/bench"
LUMADEX = "build/release/src/app/lumadex"
HEADLESS_GL = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}
RESULTS = "bench/results"
# The start-up figures: the game's way to its first frame against the floor program's.
STARTUP_COMMANDS = {"lumadex": [LUMADEX, "--headless", "--gpu", "gl", "--frames", "1"],
                    "floor": [f"{BUILD}/bench_startup_floor"]}

# Warnings of the benchmark library and the programs, printed once above the table.
warnings = []


def warn(text):
    if text not in warnings:
        warnings.append(text)


# What the benchmark library writes about the machine before every run; it goes to the log.
CONTEXT = ("Running ", "Run on ", "CPU Caches:", "  L1 ", "  L2 ", "  L3 ", "Load Average:")


def is_context(line):
    return line.startswith(CONTEXT) or line[:4].isdigit() and line[4:5] == "-"


def run_benchmarks(program, arguments, repetitions, environment=None):
    """Runs one Google Benchmark program; returns its runs by name: the median aggregate when
    repeated, else the one run, with "allocs" and "iterations" summed over the repetitions."""
    name = os.path.basename(program)
    out = f"{RESULTS}/{name}.json"
    command = [program, f"--benchmark_out={out}", "--benchmark_out_format=json"]
    if repetitions > 1:
        command += [f"--benchmark_repetitions={repetitions}",
                    "--benchmark_enable_random_interleaving=true",
                    "--benchmark_display_aggregates_only=true"]
    command += [f"--benchmark_min_time={os.environ.get('BENCH_MIN_TIME', '0.1')}"] + arguments
    env = dict(os.environ, **(environment or {}))
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    with open(f"{RESULTS}/{name}.log", "w") as log:
        log.write(done.stderr)
    for line in done.stderr.splitlines():
        if line.strip() and not is_context(line) and "Library was built as DEBUG" not in line:
            warn(f"{name}: {line.strip()}")
    if done.returncode != 0:
        sys.exit(f"{name} failed (exit status {done.returncode})")
    report = json.load(open(out))
    if report["context"].get("library_build_type") == "debug":
        warn("Google Benchmark: \"Library was built as DEBUG. Timings may be affected.\" Debian ships the "
             "benchmark library built so; it only runs the loop around our code, which is built as Release")
    runs, totals = {}, {}
    for run in report["benchmarks"]:
        if run.get("error_occurred"):
            warn(f"{name}: {run['run_name']}: {run.get('error_message')}")
            continue
        if run.get("run_type") == "iteration":
            total = totals.setdefault(run["run_name"], {"allocs": 0, "iterations": 0})
            total["allocs"] += run.get("allocs", 0)
            total["iterations"] += run["iterations"]
        if repetitions > 1 and run.get("aggregate_name") != "median":
            continue
        runs[run["run_name"]] = dict(run)
    for run_name, total in totals.items():
        if run_name in runs:
            runs[run_name].update(total)
    return runs


def microseconds(run):
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["cpu_time"] * scale


class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append((title, None, None, None))

    def add(self, figure, value, goal="", met=None):
        self.rows.append((figure, value, goal, "" if met is None else ("yes" if met else "NO")))

    def print(self):
        rows = [row for row in self.rows if row[1] is not None]
        width = max(len(row[0]) for row in rows) + 2
        value_width = max(len(row[1]) for row in rows) + 2
        goal_width = max(len(row[2]) for row in rows) + 2
        print(f"{'figure':{width}}{'value':{value_width}}{'goal':{goal_width}}met")
        for figure, value, goal, met in self.rows:
            if value is None:
                print(f"-- {figure}")
            else:
                print(f"{figure:{width}}{value:{value_width}}{goal:{goal_width}}{met}")


def allocation_text(run):
    total = int(run["allocs"])
    frames = int(run["iterations"])
    return total, f"{total / frames:.3g} ({total} in {frames} frames)"


STATES = ["waiting", "running", "last_ten_seconds", "paused", "game_over", "rate_panel"]


def game_figures(table, arguments, repetitions):
    timed = run_benchmarks(f"{BUILD}/bench_game", ["--benchmark_filter=BM_GameFrame/"] + arguments, repetitions)
    gl = run_benchmarks(f"{BUILD}/bench_game", ["--benchmark_filter=BM_GameFrameGl/"] + arguments, 1,
                        {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})
    states = [s for s in STATES if f"BM_GameFrame/{s}" in timed]
    missing = [s for s in STATES if s not in states]
    if missing:
        warn("game states not measured yet: " + ", ".join(missing))
    table.section("1. CPU time per application frame, recording GPU, its log off (median)")
    for state in states:
        us = microseconds(timed[f"BM_GameFrame/{state}"])
        table.add(f"frame time, {state}", f"{us:.2f} us", "<= 10 us", us <= 10)
    table.section("2. heap allocations per steady-state frame")
    for state in states:
        total, text = allocation_text(timed[f"BM_GameFrame/{state}"])
        table.add(f"allocations, {state}, recording", text, "0", total == 0)
        gl_run = gl.get(f"BM_GameFrameGl/{state}/iterations:300")
        if gl_run:
            total, text = allocation_text(gl_run)
            table.add(f"allocations, {state}, GL", text, "0", total == 0)
    return timed


# The running frame's GL calls by function, for --verbose.
gl_calls_by_function = []


def check_counted_functions():
    """Every GL function the game calls must pass the counting layer, or the counts miss it."""
    cmake = open("bench/CMakeLists.txt").read()
    listed = cmake.split("set(GL_COUNTED_FUNCTIONS", 1)[1].split(")", 1)[0].split()
    symbols = subprocess.run(["nm", "-u", LUMADEX], capture_output=True, text=True).stdout.split()
    called = {name for name in symbols if name.startswith("gl") and name[2:3].isupper()}
    missing = sorted(called - {"gl" + name for name in listed})
    if missing:
        warn("GL functions the counting layer does not see (add them to GL_COUNTED_FUNCTIONS): " + ", ".join(missing))


def gl_call_figures(table, arguments):
    check_counted_functions()
    runs = run_benchmarks(f"{BUILD}/bench_glcalls", arguments, 1, {"SDL_VIDEODRIVER": "offscreen"})
    table.section("3. GL calls per frame, running state, our counting layer")
    for run in runs.values():
        table.add("GL calls per frame", f"{run['calls/frame']:.1f}", "<= 80", run["calls/frame"] <= 80)
        table.add("draws per frame", f"{run['draws/frame']:.1f}", "<= 12", run["draws/frame"] <= 12)
        redundant = run["redundant/frame"]
        label = run.get("label", "")
        table.add("redundant state calls per frame", f"{redundant:.2f}" + (f" ({label})" if label else ""), "0",
                  redundant == 0)
        by_function = sorted(((value, key) for key, value in run.items() if key.startswith("gl")), reverse=True)
        gl_calls_by_function.extend(f"{key} {value:.1f}" for value, key in by_function)


def preloaded_report(command, environment, library, fd_variable):
    """Runs the command with one of our libraries preloaded (LD_PRELOAD); returns the monotonic
    clock in ns just before the process starts and what the library wrote to the descriptor
    named by fd_variable. Exits when it wrote nothing."""
    read_end, write_end = os.pipe()
    env = dict(os.environ, **environment, LD_PRELOAD=os.path.abspath(f"{BUILD}/{library}"),
               **{fd_variable: str(write_end)})
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    process = subprocess.Popen(command, env=env, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        written = report.read().strip()
    process.wait()
    if not written:
        sys.exit(f"{command[0]} presented no frame")
    return start, written


def first_frame_ms(command, environment):
    """Milliseconds from just before the process starts to its first presented frame, as
    FirstFrameClock notes it."""
    start, presented = preloaded_report(command, environment, "libbench_first_frame_clock.so",
                                        "BENCH_FIRST_FRAME_FD")
    return (int(presented) - start) / 1e6


def interleaved_medians(commands, runs, measure):
    """Runs every command `runs` times, taking turns; the median of each one's measures."""
    measures = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            measures[name].append(measure(command))
    return {name: statistics.median(values) for name, values in measures.items()}


class Xvfb:
    """A virtual X server for the runs in a window, on a free display number."""

    def __enter__(self):
        self.display = None
        if not shutil.which("Xvfb"):
            warn("no Xvfb: the runs in a window are left out (scripts/install-deps installs it)")
            return self
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1200x2000x24",
                                        "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as fd:
            self.display = ":" + fd.readline().strip()
        return self

    def environment(self):
        return {"SDL_VIDEODRIVER": "x11", "DISPLAY": self.display, "SDL_AUDIODRIVER": "dummy"}

    def __exit__(self, *_):
        if self.display:
            self.server.terminate()
            self.server.wait()


def startup_figures(table, xvfb, runs):
    table.section("4. start-up to the first presented frame, llvmpipe, ours / the floor (median)")
    # bench/startup-phases splits both ways into their phases.
    places = [("headless", HEADLESS_GL, 1.3)] + ([("window under Xvfb", xvfb.environment(), 1.15)] if xvfb.display else [])
    for place, environment, goal in places:
        ms = interleaved_medians(STARTUP_COMMANDS, runs, lambda command: first_frame_ms(command, environment))
        ratio = ms["lumadex"] / ms["floor"]
        table.add(f"start-up, {place}", f"{ratio:.2f} x ({ms['lumadex']:.1f} ms / {ms['floor']:.1f} ms)",
                  f"<= {goal} x", ratio <= goal)


def json_line(command, environment):
    done = subprocess.run(command, env=dict(os.environ, **environment), capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed: {done.stderr.strip()}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def pinned(command):
    """The command on three fixed CPUs where there are more to spare: its main thread and two
    rasteriser threads. Left to the scheduler, the same program's frame rate swings by a third
    from one run to the next on a shared machine, with where its threads happen to land."""
    cpus = os.cpu_count() or 1
    return ["taskset", "-c", f"{cpus - 3}-{cpus - 1}"] + command if cpus >= 6 else command


def running_frame(table, size):
    """The game's running frame at this size described in a file for the reference, and whether the
    reference draws the same picture; returns the description's path."""
    done = subprocess.run(["bench/same-picture", BUILD, RESULTS] + size, capture_output=True, text=True,
                          env=dict(os.environ, **HEADLESS_GL))
    if done.returncode not in (0, 1):
        sys.exit(f"bench/same-picture failed: {done.stderr.strip()}")
    table.add(f"reference picture, {size[0]}x{size[1]}", done.stdout.strip(), "0 pixels over 3", done.returncode == 0)
    return f"{RESULTS}/running-frame-{size[0]}x{size[1]}.txt"


def fps_figures(table, xvfb, runs):
    table.section("5. frames per second on llvmpipe, 2 threads, uncapped, running state; ours / the reference")
    places = [("offscreen", HEADLESS_GL)] + ([("Xvfb", xvfb.environment())] if xvfb.display else [])
    sizes = [[str(width), str(height)] for width, height in [(720, 1280), (1080, 1920)]]
    frames = [running_frame(table, size) for size in sizes]
    for place, environment in places:
        environment = dict(environment, LP_NUM_THREADS="2")
        for size, frame in zip(sizes, frames):
            width, height = size
            commands = {"game": pinned([f"{BUILD}/bench_fps_game"] + size),
                        "reference": pinned([f"{BUILD}/bench_fps_reference"] + size + [frame])}
            results = {name: [] for name in commands}
            for _ in range(runs):
                for name, command in commands.items():
                    results[name].append(json_line(command, environment))
            median = {name: {key: statistics.median(r[key] for r in rs) for key in rs[0]} for name, rs in results.items()}
            game, reference = median["game"], median["reference"]
            fps = game["fps"] / reference["fps"]
            main = game["main_us_per_frame"] / reference["main_us_per_frame"]
            label = f"{width}x{height}, {place}"
            table.add(f"fps, {label}", f"{fps:.2f} x ({game['fps']:.1f} / {reference['fps']:.1f})", ">= 0.9 x", fps >= 0.9)
            table.add(f"main thread CPU per frame, {label}",
                      f"{main:.2f} x ({game['main_us_per_frame']:.0f} us / {reference['main_us_per_frame']:.0f} us)",
                      "<= 1.1 x", main <= 1.1)


def demo_script(folder):
    """Three fingers on the three live circles of a new game at 540 x 960 a little after the start:
    one point, then the countdown runs out and the game-over screen stays."""
    point_size = 0.2 * 540
    places = [(0, 1.7), (1.9, -0.6), (-1.9, -0.6)]
    lines = []
    for finger, (x, y) in enumerate(places, start=1):
        stage = (x * point_size + 270, 480 - y * point_size)
        lines.append(f"30 touch-begin {finger} {stage[0]:.0f} {stage[1]:.0f}")
        lines.append(f"40 touch-end {finger} {stage[0]:.0f} {stage[1]:.0f}")
    path = os.path.join(folder, "demo.script")
    with open(path, "w") as script:
        script.write("\n".join(lines) + "\n")
    return path


def peak_rss_mb(command, environment):
    process = subprocess.Popen(command, env=dict(os.environ, **environment), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command[0]} failed (status {status})")
    return usage.ru_maxrss / 1024


def memory_figures(table):
    table.section("6. peak memory (RSS)")
    with tempfile.TemporaryDirectory() as folder:
        demo = [LUMADEX, "--headless", "--gpu", "gl", "--frames", "1000", "--script", demo_script(folder)]
        table.add("peak RSS, headless demo on GL (1000 frames, a game played)", f"{peak_rss_mb(demo, HEADLESS_GL):.1f} MB")
    windowless = [LUMADEX, "--headless", "--frames", "1000"]
    table.add("peak RSS, 1000 frames windowless (recording GPU)", f"{peak_rss_mb(windowless, {}):.1f} MB")


def shader_figures(table, runs):
    table.section("8. shader path, the game's two programs (median)")
    for name in ["interface", "playfield"]:
        translate = runs.get(f"BM_TranslateToGlsl/{name}")
        upload = runs.get(f"BM_UploadProgramOnGl/{name}")
        if translate:
            table.add(f"bytecode to GLSL ES, {name} program", f"{microseconds(translate):.1f} us")
        if upload:
            table.add(f"upload on GL (translate, compile, link), {name}", f"{microseconds(upload) / 1e3:.2f} ms")
    vm = runs.get("BM_ShaderVMFragment")
    if vm:
        table.add("ShaderVM, basic shader fragment program", f"{vm['items_per_second'] / 1e6:.2f} Mpixels/s")


MATH_OPS = [("M44.mul", "M44Mul"), ("M44.inv", "M44Inv"), ("V3.nor", "V3Nor"), ("V3.mul", "V3Mul"),
            ("Ray.testTriangle", "RayTestTriangle"), ("AABox.intersects", "AABoxIntersects")]


def math_figures(table, runs):
    table.section("7. math against glm, double precision, ours / glm (median CPU time, same run)")
    for label, op in MATH_OPS:
        ours, glm = runs.get(f"BM_{op}_Orvik"), runs.get(f"BM_{op}_Glm")
        if ours and glm:
            ratio = ours["cpu_time"] / glm["cpu_time"]
            table.add(label, f"{ratio:.3f}", "<= 1.0", ratio <= 1.0)


def print_medians(program, runs):
    """The medians of every benchmark, and ours / other for every BM_<op>_Orvik beside
    BM_<op>_<Other>."""
    print(f"== {program}: median CPU times")
    ops = {}
    for name, run in runs.items():
        op, _, side = name.removeprefix("BM_").rpartition("_")
        if not op or "/" in name:
            op, side = name.removeprefix("BM_"), ""
        ops.setdefault(op, {})[side] = run
    for op, sides in ops.items():
        figures = "  ".join((f"{side}: " if side else "") + f"{run['cpu_time']:.4g} {run['time_unit']}"
                            for side, run in sides.items())
        extra = "".join(f"  {key}={run[key]:.3g}" for run in sides.values() for key in run
                        if key.startswith("allocs/"))
        line = f"{op:34} {figures}{extra}"
        ours = sides.get("Orvik")
        for side, run in sides.items():
            if ours and side != "Orvik" and run["time_unit"] == ours["time_unit"]:
                line += f"   ours/{side.lower()} {ours['cpu_time'] / run['cpu_time']:.3f}"
        print(line)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--verbose"]
    verbose = "--verbose" in sys.argv[1:] or os.environ.get("BENCH_VERBOSE")
    repetitions = int(os.environ.get("BENCH_REPETITIONS", "10"))
    os.makedirs(RESULTS, exist_ok=True)
    table = Table()
    medians = {}
    medians["bench_game"] = game_figures(table, arguments, repetitions)
    gl_call_figures(table, arguments)
    process_runs = int(os.environ.get("BENCH_PROCESS_RUNS", "7"))
    with Xvfb() as xvfb:
        startup_figures(table, xvfb, process_runs)
        fps_figures(table, xvfb, max(1, process_runs // 2))
    memory_figures(table)
    medians["bench_shader"] = run_benchmarks(f"{BUILD}/bench_shader", arguments, repetitions,
                                             dict(HEADLESS_GL, MESA_SHADER_CACHE_DISABLE="true"))
    medians["bench_math"] = run_benchmarks(f"{BUILD}/bench_math", arguments, repetitions)
    math_figures(table, medians["bench_math"])
    shader_figures(table, medians["bench_shader"])
    for program in ["bench_engine", "bench_gui"]:
        medians[program] = run_benchmarks(f"{BUILD}/{program}", arguments, repetitions)

    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"{os.cpu_count()} CPUs, load average {load}; medians of {repetitions} interleaved repetitions"
          f" (whole-program figures: {process_runs} runs)")
    for text in warnings:
        print(f"warning: {text}")
    print()
    table.print()
    if verbose:
        print()
        print("== GL calls per running frame by function: " + ", ".join(gl_calls_by_function))
        for program, runs in medians.items():
            print()
            print_medians(program, runs)


if __name__ == "__main__":
    main()
