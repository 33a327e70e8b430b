"""KvPropSt for Python: the display texts of camera-picture records.

A pure-Python package over the library's C session interface (ctypes): no
compiled extension, one package for every CPython 3.9+ and every platform
the library runs on. docs/python.md describes it all.
"""

from ._batch import rows_many
from ._builder import BuilderInputs, make_image_prop, stream_bytes
from ._records import (
    NONE16,
    FieldError,
    ExposureRecord,
    ImageProp,
    ImageRecord,
    KvxCustomFuncEntry,
    KvxRow,
    KvxSessionOptions,
    MovieRecord,
    PropSource,
    ShootingPrm,
    ShotRecord,
)
from ._session import (
    END,
    ERROR_ARGUMENT,
    ERROR_CODESET,
    ERROR_LANGUAGE,
    ERROR_LOCALE,
    ERROR_MEMORY,
    OK,
    TABLE_IMAGE,
    TABLE_SHOOTING,
    Error,
    Row,
    Session,
    languages,
    result_text,
    version,
)

__all__ = [
    "END",
    "ERROR_ARGUMENT",
    "ERROR_CODESET",
    "ERROR_LANGUAGE",
    "ERROR_LOCALE",
    "ERROR_MEMORY",
    "NONE16",
    "OK",
    "TABLE_IMAGE",
    "TABLE_SHOOTING",
    "BuilderInputs",
    "Error",
    "FieldError",
    "ExposureRecord",
    "ImageProp",
    "ImageRecord",
    "KvxCustomFuncEntry",
    "KvxRow",
    "KvxSessionOptions",
    "MovieRecord",
    "PropSource",
    "Row",
    "Session",
    "ShootingPrm",
    "ShotRecord",
    "languages",
    "make_image_prop",
    "result_text",
    "rows_many",
    "stream_bytes",
    "version",
]
