#!/usr/bin/env python3
"""Each ABI check finds a fault put into a copy of what it reads: the
baseline check (abi_baseline.py) a record field of another type and a
function no longer exported, both built as libraries of their own, and a
function added without the baseline; the constants check (constants.py)
each kind of change of a value; the exports check (exports.py) the
function no longer exported.

    faults_test.py --list
    faults_test.py copy NAME SOURCE COPY     (a build step: COPY is SOURCE
                                              with the fault, or unchanged
                                              when the fault cannot be made)
    faults_test.py NAME WORK KEY=VALUE...    (the test)

The test's KEY=VALUE name the checks' inputs: python, abidw, abidiff, cc,
nm, readelf, header, baseline, constants, table, version_script, and the
fault libraries as changed_field_library and removed_export_library.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# name: the file the fault is put into, what is found (a regular
# expression) and what replaces it, and what the check must report.
FAULTS = {
    # A record field of another type, of the same size, which the header's
    # layout assertions let through.
    "finds_changed_record_field": (
        "header", "\n    int32_t Contrast;", "\n    uint32_t Contrast;",
        r"differs from the ABI.*struct ShootingPrm.*type of 'int32_t Contrast' changed"),
    # A function left out of the version script, and so no longer exported:
    # the ABI check and the exports test both find it.
    "finds_removed_export": (
        "version_script", r"\n *KvxGetLanguages;", "",
        r"an incompatible change.*1 Removed function.*KvxGetLanguages"),
    "exports_test_finds_removed_export": (
        "version_script", r"\n *KvxGetLanguages;", "",
        r"Not exported, or not at that version:\n  KvxGetLanguages@@KVPROPST_1[.]1\n"),
    # A function added without the baseline: the baseline's copy lacks one.
    "finds_function_added_without_baseline": (
        "baseline", r"    <elf-symbol name='KvxGetLanguages'[^\n]*\n|    <function-decl "
        r"name='KvxGetLanguages'[^\n]*\n      <return [^\n]*\n    </function-decl>\n", "",
        r"adds a function.*tools/update-abi.sh.*1 Added function.*KvxGetLanguages"),
    # The values no function's type carries.
    "finds_changed_row_value": (
        "header", "KVX_IMAGE_ROW_MACRO = 48", "KVX_IMAGE_ROW_MACRO = 47",
        r"KVX_IMAGE_ROW_MACRO is 47 in [^\n]*, 48 in "),
    "finds_changed_result": (
        "header", "define KVX_ERROR_MEMORY -5", "define KVX_ERROR_MEMORY -6",
        r"KVX_ERROR_MEMORY is -6 in [^\n]*, -5 in "),
    "finds_changed_none_value": (
        "header", "KVX_NONE16 0xFFFFu", "KVX_NONE16 0xFFFEu",
        r"KVX_NONE16 is 65534 in [^\n]*, 65535 in "),
    "finds_removed_constant": (
        "header", "#define KVX_SEEK_END 3", "/* gone */",
        r"KVX_SEEK_END 3 is in [^\n]*constants.txt, not in "),
    "finds_added_constant": (
        "header", "#define KVX_TABLE_IMAGE 1", "#define KVX_TABLE_IMAGE 1\n#define KVX_TABLE_MOVIE 2",
        r"KVX_TABLE_MOVIE 2 is in [^\n]*, not in .*the list updated in the same commit"),
    "finds_added_enumerator": (
        "header", "KVX_IMAGE_ROW_END = 52", "KVX_IMAGE_ROW_RATING = 52, KVX_IMAGE_ROW_END = 53",
        r"KVX_IMAGE_ROW_END is 53 in .*KVX_IMAGE_ROW_RATING 52 is in "),
}
# The faults whose copy a library is built from, by CMake.
LIBRARIES = {"finds_changed_record_field": "changed_field_library",
             "finds_removed_export": "removed_export_library",
             "exports_test_finds_removed_export": "removed_export_library"}


def faulty(text, name):
    _, find, replace, _ = FAULTS[name]
    return re.sub(find, lambda _: replace, text)


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def command(name, copy, work, inputs):
    """The check that must find the fault in COPY."""
    python = inputs["python"]
    baseline = [python, os.path.join(HERE, "abi_baseline.py"), "check"]
    if name == "finds_changed_record_field":
        return baseline + [inputs["changed_field_library"], os.path.dirname(copy),
                           inputs["baseline"], inputs["abidw"], inputs["abidiff"], work]
    if name == "finds_removed_export":
        return baseline + [inputs["removed_export_library"], os.path.dirname(inputs["header"]),
                           inputs["baseline"], inputs["abidw"], inputs["abidiff"], work]
    if name == "exports_test_finds_removed_export":
        return [python, os.path.join(HERE, "exports.py"), "elf", inputs["table"],
                inputs["removed_export_library"], inputs["nm"], inputs["readelf"]]
    if name == "finds_function_added_without_baseline":
        return baseline + [inputs["library"], os.path.dirname(inputs["header"]), copy,
                           inputs["abidw"], inputs["abidiff"], work]
    return [python, os.path.join(HERE, "constants.py"), "check", copy, inputs["constants"],
            inputs["cc"], work]


def main(arguments):
    if arguments == ["--list"]:
        print("\n".join(FAULTS))
        return 0
    if arguments[0] == "copy":
        name, source, copy = arguments[1:4]
        write(copy, faulty(read(source), name))
        return 0
    name, work = arguments[:2]
    inputs = dict(argument.split("=", 1) for argument in arguments[2:])
    what, _, _, expected = FAULTS[name]
    source = inputs[what]
    if name in LIBRARIES:
        # Made when the library was built.
        copy = os.path.join(os.path.dirname(inputs[LIBRARIES[name]]), os.path.basename(source))
    else:
        copy = os.path.join(work, os.path.basename(source))
        write(copy, faulty(read(source), name))
    if read(copy) == read(source):
        sys.exit(f"{FAULTS[name][1]!r} is not in {source}: the fault was not made")
    done = subprocess.run(command(name, copy, work, inputs), capture_output=True, text=True)
    output = done.stdout + done.stderr
    if done.returncode == 0 or not re.search(expected, output, re.DOTALL):
        sys.exit(f"the check did not report '{expected}' (exit status {done.returncode}):\n"
                 f"{output}")
    print(f"the check found the fault ({name})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
