#!/usr/bin/env python3
"""The export checks (exports.py) find each fault put into a copy of the
table, the header or a module-definition file, and pass the real ones.

  exports_test.py TABLE HEADER
"""

import sys
import tempfile
import unittest
from pathlib import Path

import exports

TABLE = Path(sys.argv.pop(1)) if __name__ == "__main__" else None
HEADER = Path(sys.argv.pop(1)) if __name__ == "__main__" else None


def replaced(text, find, replace):
    changed = text.replace(find, replace, 1)
    assert changed != text, f"{find!r} is not there: the fault was not made"
    return changed


class TableRules(unittest.TestCase):
    def setUp(self):
        self.table = TABLE.read_text(encoding="utf-8")
        self.header = HEADER.read_text(encoding="utf-8")
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def faults(self, table=None, header=None):
        path = Path(self.folder.name) / "export_table.txt"
        path.write_text(table if table is not None else self.table, encoding="utf-8")
        faults = exports.table_faults(exports.read_table(path), header if header is not None else self.header)
        return "\n".join(faults)

    def test_the_real_table_keeps_the_rules(self):
        self.assertEqual(self.faults(), "")

    def test_each_fault_is_named(self):
        last = exports.read_table(TABLE)[-1]
        minor = exports.header_version(self.header)[1]
        cases = [
            ("an ordinal given twice", replaced(self.table, "KVPROPST_1.1   11", "KVPROPST_1.1   10"),
             None, "KvxCloseSession: ordinal 10 is given twice"),
            ("ordinals out of order", replaced(self.table, "KVPROPST_1.1   11", "KVPROPST_1.1   99"),
             None, "KvxSessionSetShootingPrm: ordinal 12 is not above the one before, 99"),
            ("a function twice", self.table + "KvxGetVersion  KVPROPST_1.1  99\n", None,
             "KvxGetVersion is in the table twice"),
            ("a node before an earlier one", replaced(self.table, "KvxGetLanguages             KVPROPST_1.1",
                                                      "KvxGetLanguages             KVPROPST_1.0"),
             None, "KvxGetLanguages: node KVPROPST_1.0 again after KVPROPST_1.1"),
            ("a node past the header's version", self.table,
             replaced(self.header, f"#define KVPROPST_VERSION_MINOR {minor}",
                      f"#define KVPROPST_VERSION_MINOR {minor - 1}"),
             f"{last.name}: node {last.node} is later than the header's version 1.{minor - 1}"),
            ("a node of another major version", replaced(self.table, "KVPROPST_1.0   1\n", "KVPROPST_2.0   1\n"),
             None, "KvxGetStrImageProp: node KVPROPST_2.0 is not of the header's major version 1"),
            ("a function the header exports and the table lacks", replaced(self.table, "KvxGetLanguages ", "# KvxGetLanguages "),
             None, "KvxGetLanguages: the header exports it and the table lacks it"),
            ("a function the header does not export", self.table + f"KvxGone  {last.node}  99\n", None,
             "KvxGone: in the table, not exported by the header"),
        ]
        for what, table, header, message in cases:
            with self.subTest(what):
                self.assertIn(message, self.faults(table, header))

    def test_a_line_that_is_no_row(self):
        with self.assertRaisesRegex(ValueError, r"export_table.txt:[0-9]+: not 'function node ordinal': KvxX 12"):
            self.faults(self.table + "KvxX 12\n")


class HeaderPrototypes(unittest.TestCase):
    def test_prototypes_are_read_whole(self):
        functions = exports.header_functions(HEADER.read_text(encoding="utf-8"))
        self.assertEqual(functions["KvxGetVersion"], exports.Prototype("const char *", []))
        self.assertEqual(len(functions["KvxMakeImageProp"].parameters), 19)
        self.assertEqual(functions["KvxSetShootingPrm"], exports.Prototype("int32_t", ["const ShootingPrm *record"]))


class DefinitionFiles(unittest.TestCase):
    def setUp(self):
        self.rows = exports.read_table(TABLE)
        lines = "".join(f"    {row.name} @{row.ordinal}\n" for row in self.rows)
        self.good = f"; a comment\nLIBRARY KvPropSt\nEXPORTS\n{lines}"
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def faults(self, text):
        path = Path(self.folder.name) / "KvPropSt.def"
        path.write_text(text, encoding="utf-8")
        return "\n".join(exports.def_faults(self.rows, str(path)))

    def test_the_tables_own_file_passes(self):
        self.assertEqual(self.faults(self.good), "")

    def test_each_fault_is_found(self):
        cases = [
            ("a function left out", replaced(self.good, "    KvxGetLanguages @17\n", ""), "exports:"),
            ("a function at another ordinal", replaced(self.good, "KvxGetLanguages @17", "KvxGetLanguages @30"),
             "30:KvxGetLanguages"),
            ("an export by ordinal alone", replaced(self.good, "KvxGetLanguages @17", "KvxGetLanguages @17 NONAME"),
             "no export by name and ordinal: KvxGetLanguages @17 NONAME"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                self.assertIn(message, self.faults(text))


if __name__ == "__main__":
    unittest.main()
