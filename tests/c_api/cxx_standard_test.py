#!/usr/bin/env python3
"""kvpropst.hpp compiles as C++20 and stops C++17 with an error naming C++20.

    cxx_standard_test.py COMPILER INCLUDE_DIR SOURCE
"""

import subprocess
import sys

compiler, include, source = sys.argv[1:4]


def compile_as(standard):
    done = subprocess.run([compiler, f"-std={standard}", f"-I{include}", "-fsyntax-only", source],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


status, output = compile_as("c++20")
if status != 0:
    sys.exit(f"kvpropst.hpp does not compile as C++20:\n{output}")
status, output = compile_as("c++17")
if status == 0:
    sys.exit("kvpropst.hpp compiled as C++17")
if '#error "kvpropst.hpp needs C++20' not in output:
    sys.exit(f"C++17 failed without the header's message:\n{output}")
print("kvpropst.hpp needs C++20 and says so")
