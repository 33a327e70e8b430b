#!/bin/sh
# Runs a Windows program under Wine. The program that starts Wine's session
# (its server and services) hands them its output streams, and a test waits
# until those close; so the session is started first, with none.
wine cmd /c exit </dev/null >/dev/null 2>&1
exec wine "$@"
