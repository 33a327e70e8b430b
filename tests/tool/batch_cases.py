"""kvpropst batch, one case a CTest test (tool_test.py registers them):
  every_kind  a request of each kind, from a file and from standard input,
              answered with the rows the single commands give for the
              same input;
  errors      faulty lines among good ones, each answered on its own line;
  long_lines  a line of 16 MiB is read, a longer one refused and passed;
  order       many lines on eight threads, answered in input order.
run(CASE, TOOL, WORK, SAMPLES, DATA) returns what went wrong, or None.
"""

import json
import os
import re
import shutil

from tool_run import run, shown


def request(kind, file):
    """A request of KIND whose input is the JSON of FILE, on one line."""
    with open(file, encoding="utf-8") as source:
        text = re.sub(r"[\r\n]+", " ", source.read())
    return f'{{"kind": "{kind}", "input": {text}}}'


def failed_lines(result, failed, lines):
    status, _, err = result
    expected = f"kvpropst: {failed} of {lines} lines failed; their output objects say why\n"
    if status != 1 or shown(err) != expected:
        return f"status {status}, expected 1 and '{expected}'; stderr:\n{shown(err)}"
    return None


def every_kind(tool, work, samples, data):
    kinds = ["shooting", "image", "build", "build"]
    files = [f"{samples}/shooting.json", f"{data}/still_image.json", f"{samples}/still.json",
             f"{samples}/movie.json"]
    with open(os.path.join(work, "requests.ndjson"), "w", encoding="utf-8") as file:
        file.writelines(request(kind, path) + "\n" for kind, path in zip(kinds, files))
    # Round one in the build's language with the rows that have text, from
    # a file on one thread and from standard input as '-' and as no FILE;
    # round two in German with every row.
    for options in ([], ["--language", "de", "--all"]):
        status, out, err = run(tool, work, ["batch", "--jobs", "1", *options, "requests.ndjson"],
                               "C.UTF-8")
        if status != 0 or err:
            return f"batch {options}: status {status}\n{shown(err)}"
        if not options:
            for form in (["batch", "-"], ["batch"]):
                again = run(tool, work, form, "C.UTF-8", os.path.join(work, "requests.ndjson"))
                if again != (0, out, b""):
                    return f"{' '.join(form)} from standard input differs:\n{shown(again[1])}"
        answers = out.decode("utf-8").split("\n")
        if answers[-1] != "" or len(answers) != 5:
            return f"batch {options}: not 4 answers to 4 lines:\n{shown(out)}"
        for number, (kind, path) in enumerate(zip(kinds, files), 1):
            if kind == "build":
                single = ["build", path, *options, "--format", "json"]
            else:
                single = [kind, "--json", path, *options, "--format", "json"]
            status, single_out, single_err = run(tool, work, single, "C.UTF-8")
            if status != 0 or single_err:
                return f"{kind} {path}: status {status}\n{shown(single_err)}"
            answer = json.loads(answers[number - 1])
            table = "image" if kind == "build" else kind
            if (answer.get("line") != number or answer.get("table") != table
                    or answer.get("rows") != json.loads(single_out)["rows"]):
                return (f"batch {options}, line {number} ({kind} {path}) answers\n"
                        f"{answers[number - 1]}\nnot line {number}, {table}:\n{shown(single_out)}")
    return None


def errors(tool, work, samples, data):
    # Each case: the line, what its answer must match after its number.
    cases = [
        ('{"kind": "shooting", "input": {"Beep": 1}}',
         r'"table":"shooting",.*"name_id":1020,"value_id":3701,"unit_id":-1}.}$'),
        ('{"kind": "shooting", "input": {"Beep": 256}}',
         r'"error":"input\.Beep: value 256 is out of range \(0 to 255\)"'),
        ("", r'"error":"empty line"'),
        ("  \t", r'"error":"empty line"'),
        ('{"kind": "shooting", "input": {',
         r'"error":"column 32: malformed JSON: syntax error while parsing object key - '
         r"unexpected end of input"),
        ('{"kind": "video", "input": {}}',
         r'"error":"kind: unknown kind \\"video\\" \(shooting, image or build\)"'),
        ('{"kind": "image"}', r'"error":"missing field \\"input\\""'),
        ('{"input": {}}', r'"error":"missing field \\"kind\\""'),
        ('{"kind": 1, "input": {}}', r'"error":"kind: expected a text"'),
        ("[]", r'"error":"expected an object"'),
        ('{"kind": "build", "input": []}', r'"error":"input: expected an object"'),
        ('{"kind": "build", "input": {"shotRecord": {}}}',
         r'"error":"input: missing field \\"modelName\\""'),
        ('{"kind": "image", "input": {}, "colour": 1}', r'"error":"unknown field \\"colour\\""'),
        ('{"kind": "image", "input": {}, "kind": "x"}', r'"error":"duplicate key \\"kind\\""'),
        ('{"kind": "build", "input": {"modelName": "M", "shotRecord": {}, '
         '"source1": [{"Tag": 20, "U16": [70000]}]}}',
         r'"error":"input\.source1\[0\]\.U16\[0\]: value 70000 is out of range \(0 to 65535\)"'),
        ('{"kind": "image", "input": {"FileSize": 1e400}}',
         r'"error":"input\.FileSize: value 1e400 is out of range of every number"'),
        # A Windows line end is a line end.
        (request("build", f"{samples}/still.json") + "\r", r'"table":"image","rows":.\{"index":0,'),
    ]
    requests = "".join(line + "\n" for line, _ in cases)
    # The last line, without a line end, is a line too.
    requests += '{"kind": "image", "input": {}}'
    patterns = [pattern for _, pattern in cases] + [r'"table":"image","rows":.\{"index":31,']
    with open(os.path.join(work, "requests.ndjson"), "w", encoding="utf-8", newline="") as file:
        file.write(requests)
    result = run(tool, work, ["batch", "--jobs", "3", "requests.ndjson"], "C.UTF-8")
    problem = failed_lines(result, 15, len(patterns))
    if problem:
        return problem
    answers = shown(result[1]).split("\n")
    if answers[-1] != "" or len(answers) - 1 != len(patterns):
        return f"{len(answers) - 1} answers to {len(patterns)} lines:\n{shown(result[1])}"
    for number, (answer, pattern) in enumerate(zip(answers, patterns), 1):
        if not re.match(rf'\{{"line":{number},{pattern}', answer):
            return f"line {number} answers\n{answer}\nnot '{pattern}'"
    return None


def long_lines(tool, work, samples, data):
    # The limit, 16 MiB without the line end, and one byte more, in blanks
    # inside a good request.
    good = '{"kind": "image", "input": {}}'
    longest = good[:-1] + " " * (16 * 1024 * 1024 - len(good)) + "}"
    with open(os.path.join(work, "requests.ndjson"), "w", encoding="utf-8") as file:
        file.write(f"{good}\n{longest}\n{longest} \n{good}\n")
    result = run(tool, work, ["batch", "requests.ndjson"], "C.UTF-8")
    problem = failed_lines(result, 1, 4)
    if problem:
        return problem
    expected = (r'\{"line":1,"table":"image",[^\n]*\n'
                r'\{"line":2,"table":"image",[^\n]*\n'
                r'\{"line":3,"error":"line of more than 16 MiB, the most a batch line may hold"\}\n'
                r'\{"line":4,"table":"image",[^\n]*\n')
    if not re.fullmatch(expected, shown(result[1])):
        return f"the answers do not match '{expected}':\n{shown(result[1])[:2000]}"
    return None


def order(tool, work, samples, data):
    # Owner names number the lines; shooting and build requests alternate,
    # which take different times.
    shooting = request("shooting", f"{samples}/shooting.json")
    build = request("build", f"{samples}/still.json")
    count = 400
    with open(os.path.join(work, "requests.ndjson"), "w", encoding="utf-8") as file:
        for number in range(1, count + 1):
            line = shooting if number % 2 else build
            file.write(line.replace("Giulia Bianchi", f"owner {number}") + "\n")
    status, out, err = run(tool, work, ["batch", "--jobs", "8", "requests.ndjson"], "C.UTF-8")
    if status != 0 or err:
        return f"batch --jobs 8: status {status}\n{shown(err)}"
    numbers = [int(number) for number in re.findall(r'(?:^|\n)\{"line":([0-9]+),', shown(out))]
    owners = [int(number) for number in re.findall(r'"value":"owner ([0-9]+)"', shown(out))]
    expected = list(range(1, count + 1))
    if numbers != expected or owners != expected:
        return (f"the answers are not in input order, one for each line:\n"
                f"lines {numbers}\nowners {owners}")
    return None


CASES = {"every_kind": every_kind, "errors": errors, "long_lines": long_lines, "order": order}


def run_case(name, tool, work, samples, data):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return CASES[name](tool, work, samples, data)
