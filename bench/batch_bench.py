"""kvpropst batch: records per second against a floor that reads and
writes the same JSON without the library, scaling with --jobs, and a
stream of 1 GiB through it with its peak memory (tools/bench-batch.sh
builds the programs and runs this).

    batch_bench.py TOOL FLOOR SOURCE WORK [--lines N] [--runs R] [--stream-bytes B]

The requests are the samples' (shooting.json, still.json) and the still
picture's record (tests/tool/data/still_image.json), one of each kind in
turn. Each figure is the median of R runs; runs of what is compared
alternate, so that drift on a shared machine hits both alike.
"""

import argparse
import filecmp
import os
import pathlib
import statistics
import subprocess
import sys
import time

KINDS = (
    ("shooting", "tools/kvpropst/samples/shooting.json"),
    ("image", "tests/tool/data/still_image.json"),
    ("build", "tools/kvpropst/samples/still.json"),
)


def requests(source):
    """One request of each kind, as lines."""
    lines = []
    for kind, path in KINDS:
        text = " ".join((source / path).read_text(encoding="utf-8").split("\n"))
        lines.append('{"kind": "%s", "input": %s}\n' % (kind, text))
    return "".join(lines).encode("utf-8")


def timed(command, stdin=None, stdout=subprocess.DEVNULL):
    """Wall seconds, CPU seconds and peak resident kilobytes of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=stdin, stdout=stdout)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("%s failed with status %d" % (command, process.returncode))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def medians(commands, runs):
    """The median wall and CPU seconds of each command, run in turn."""
    walls = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            wall, cpu, _ = timed(command)
            walls[name].append(wall)
            cpus[name].append(cpu)
    return {name: (statistics.median(walls[name]), statistics.median(cpus[name]))
            for name in commands}


def parallel(command, copies, runs):
    """The median wall seconds of `copies` processes of `command` at once."""
    walls = []
    for _ in range(runs):
        start = time.perf_counter()
        processes = [subprocess.Popen(command, stdout=subprocess.DEVNULL) for _ in range(copies)]
        for process in processes:
            if process.wait() != 0:
                sys.exit("%s failed" % command)
        walls.append(time.perf_counter() - start)
    return statistics.median(walls)


# GNU time starts the batch from a process of its own, whose peak memory is
# the batch's alone; a child of this one counts what this one held at its
# start.
GNU_TIME = "/usr/bin/time"


def stream(tool, block, total, jobs, work):
    """Writes `total` bytes of requests into the batch's standard input as
    they are taken; the answers go to /dev/null. Gives the bytes, the wall
    seconds and the peak resident kilobytes."""
    command = [tool, "batch", "--jobs", str(jobs), "-"]
    peak_file = work / "peak.txt"
    if os.access(GNU_TIME, os.X_OK):
        command = [GNU_TIME, "-f", "%M", "-o", str(peak_file)] + command
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    written = 0
    while written < total:
        process.stdin.write(block)
        written += len(block)
    process.stdin.close()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("the batch of the stream failed")
    if command[0] == GNU_TIME:
        return written, wall, int(peak_file.read_text().split()[-1])
    return written, wall, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("floor")
    parser.add_argument("source", type=pathlib.Path)
    parser.add_argument("work", type=pathlib.Path)
    parser.add_argument("--lines", type=int, default=90000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--stream-bytes", type=int, default=1 << 30)
    args = parser.parse_args()

    args.work.mkdir(parents=True, exist_ok=True)
    # Nothing large is held here: a child's peak memory counts what this
    # process holds when it starts the child.
    three = requests(args.source)
    input_file = args.work / "requests.ndjson"
    with input_file.open("wb") as file:
        for _ in range(args.lines // 3):
            file.write(three)
    lines = args.lines // 3 * 3
    answers = args.work / "answers.ndjson"
    with (args.work / "three.ndjson").open("wb") as file:
        file.write(three)
    with answers.open("wb") as out:
        subprocess.run([args.tool, "batch", "--jobs", "1", str(args.work / "three.ndjson")],
                       stdout=out, check=True)

    # The floor writes what the batch writes, byte for byte.
    floor_out = args.work / "floor.ndjson"
    batch_out = args.work / "batch.ndjson"
    with floor_out.open("wb") as out:
        subprocess.run([args.floor, str(answers), str(input_file)], stdout=out, check=True)
    with batch_out.open("wb") as out:
        subprocess.run([args.tool, "batch", "--jobs", "1", str(input_file)], stdout=out,
                       check=True)
    if not filecmp.cmp(floor_out, batch_out, shallow=False):
        sys.exit("the floor's output differs from the batch's")
    floor_out.unlink()
    batch_out.unlink()

    cores = os.cpu_count()
    print("%d lines (%d bytes), %d runs each, medians; %d cores" %
          (lines, input_file.stat().st_size, args.runs, cores))
    floor_cmd = [args.floor, str(answers), str(input_file)]
    batch_cmd = lambda jobs: [args.tool, "batch", "--jobs", str(jobs), str(input_file)]
    figures = medians({"floor": floor_cmd, "batch": batch_cmd(1)}, args.runs)
    (floor_wall, floor_cpu), (batch_wall, batch_cpu) = figures["floor"], figures["batch"]
    print("%-28s %10s %10s %12s" % ("", "wall s", "CPU s", "records/s"))
    print("%-28s %10.3f %10.3f %12.0f" % ("floor (one thread)", floor_wall, floor_cpu,
                                           lines / floor_wall))
    print("%-28s %10.3f %10.3f %12.0f" % ("batch --jobs 1", batch_wall, batch_cpu,
                                           lines / batch_wall))
    print("batch / floor: %.2f of the wall time, %.2f of the CPU time (goal: at most 2)" %
          (batch_wall / floor_wall, batch_cpu / floor_cpu))

    jobs = (1, 2, 4, 8)
    scaling = medians({j: batch_cmd(j) for j in jobs}, args.runs)
    print("%-8s %10s %12s %10s %18s" % ("--jobs", "wall s", "records/s", "speed-up",
                                        "of linear (0.8)"))
    one = scaling[1][0]
    for j in jobs:
        wall = scaling[j][0]
        print("%-8d %10.3f %12.0f %10.2f %18.2f" % (j, wall, lines / wall, one / wall,
                                                     one / wall / j))
    # What the machine gives eight independent processes, against which the
    # threads' figure reads.
    alone = parallel(floor_cmd, 1, args.runs)
    eight = parallel(floor_cmd, 8, args.runs)
    print("the machine: 8 floors at once take %.2f times one floor's wall time (1.00 would be "
          "linear)" % (eight / alone))

    # The same stream, an eighth and whole: the peak must not grow with it.
    block = three * max(1, (1 << 20) // len(three))
    if os.access(GNU_TIME, os.X_OK):
        print("streams through batch --jobs 8 from a pipe (peak memory by GNU time):")
    else:
        _, _, baseline = timed(["true"])
        print("streams through batch --jobs 8 from a pipe (no GNU time: a peak counts this "
              "script's memory too, as a child that runs true shows: %d KiB):" % baseline)
    for total in (args.stream_bytes // 8, args.stream_bytes):
        written, wall, peak = stream(args.tool, block, total, 8, args.work)
        records = written // len(three) * 3
        print("  %11d bytes (%.3f GiB, %d lines) in %.1f s (%.0f records/s); peak resident "
              "memory %d KiB" % (written, written / (1 << 30), records, wall, records / wall,
                                 peak))


if __name__ == "__main__":
    main()
