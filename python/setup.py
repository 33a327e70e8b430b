"""The wheel's tag follows the library it carries.

Without a library beside the package the wheel is pure (py3-none-any) and
finds the system's library. With one (tools/package.sh copies it in), the
wheel is a platform wheel, py3-none-PLATFORM: no Python ABI, since the
package is Python alone, and the platform that --plat-name names, which
must be given then.
"""

import re
from pathlib import Path

from setuptools import Distribution, setup
from wheel.bdist_wheel import bdist_wheel

LIBRARIES = ("libKvPropSt.so.1", "KvPropSt.dll")
PACKAGE = Path(__file__).resolve().parent / "kvpropst"
CARRIED = [name for name in LIBRARIES if (PACKAGE / name).exists()]


class CarryingDistribution(Distribution):
    """Not pure when it carries a library: installers put it with the platform's libraries."""

    def has_ext_modules(self) -> bool:
        return bool(CARRIED)


class PlatformWheel(bdist_wheel):
    def finalize_options(self) -> None:
        super().finalize_options()
        if len(CARRIED) > 1:
            raise SystemExit(f"kvpropst/ holds {' and '.join(CARRIED)}: one library a wheel")
        if CARRIED and not self.plat_name_supplied:
            raise SystemExit(f"kvpropst/{CARRIED[0]} is there: name its platform (--plat-name)")

    def get_tag(self):
        if CARRIED:
            return "py3", "none", self.plat_name.replace("-", "_").replace(".", "_")
        return super().get_tag()


def header_version() -> str:
    """KVPROPST_VERSION of the C header, which python/ sits beside."""
    header = Path(__file__).resolve().parent.parent / "include" / "kvpropst.h"
    found = re.search(r'^#define KVPROPST_VERSION "([^"]+)"$', header.read_text(), re.M)
    if not found:
        raise SystemExit(f"no KVPROPST_VERSION in {header}")
    return found.group(1)


setup(
    version=header_version(),
    distclass=CarryingDistribution,
    cmdclass={"bdist_wheel": PlatformWheel},
)
