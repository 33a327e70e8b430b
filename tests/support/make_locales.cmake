# Makes, with localedef, the locales that tests need and a machine need not
# have, into OUTPUT, the folder such a test gives as LOCPATH:
#   test.<codeset>                        the C locale in each codeset below
#   test_long_dates.UTF-8                 from LONG_DATES
#   test_accents.UTF-8, .ISO-8859-1       from ACCENTS
#   test_latin9.ISO-8859-15               from LATIN9_LETTERS
#   test_latin1, test_euro ...            from date_formats.locale.in, whose
#                                         short dates and times of day hold
#                                         the characters of their codesets
#   noctype.ISO-8859-1                    test_latin1 without its LC_CTYPE,
#                                         under a name glibc finds no
#                                         other LC_CTYPE for
#   test_unknown.KVX-UNKNOWN              in a codeset iconv does not know
#   en_NZ.UTF-8, zh_CN.UTF-8, de~DE.UTF-8, the C locale under names that
#   "de DE.UTF-8"                         sessions take or refuse
#   LONGEST_NAME.UTF-8, .EUC-JP,          copies of test_accents.UTF-8 and
#   TOO_LONG_NAME.UTF-8, .EUC-JP          of test.EUC-JP
# The Cyrillic, Latin-2 and Japanese ones have no UTF-8 twin (the same name
# in UTF-8); test_twin's and the long names' are made from other formats.
# With BIG_ENDIAN on, all of them are made in big-endian byte order (for a
# big-endian program run on a little-endian machine), together with copies
# of the machine's locales that tests name: C.UTF-8, it_IT.UTF-8 and
# it_IT.ISO-8859-1.
# Usage: cmake -DOUTPUT=dir -DLONG_DATES=file -DACCENTS=file -DLATIN9_LETTERS=file
#        -DLONGEST_NAME=name -DTOO_LONG_NAME=name [-DBIG_ENDIAN=ON] -P make_locales.cmake
file(REMOVE_RECURSE "${OUTPUT}")
set(sources ${OUTPUT}/sources)
file(MAKE_DIRECTORY "${sources}")

# "source|charmap|name" for each locale.
set(made
  "${LONG_DATES}|UTF-8|test_long_dates.UTF-8"
  "${ACCENTS}|UTF-8|test_accents.UTF-8"
  "${ACCENTS}|ISO-8859-1|test_accents.ISO-8859-1"
  "${LATIN9_LETTERS}|ISO-8859-15|test_latin9.ISO-8859-15"
  "C|UTF-8|en_NZ.UTF-8")
foreach(codeset ISO-8859-1 ISO-8859-15 CP1252 ISO-8859-2 ISO-8859-5 KOI8-R EUC-JP SHIFT_JIS
                GB18030 BIG5 EUC-KR)
  list(APPEND made "C|${codeset}|test.${codeset}")
endforeach()

# "name|codesets|short date|time of day"; test_locales.h lists the texts
# they give for 31 December 2001, 23:59:59.
string(REPEAT "<U20AC>" 20 twenty_euros)
set(japanese_formats "%Y<U5E74>%m<U6708>%d<U65E5>|%H<U6642>%M<U5206>%S<U79D2>")
set(date_locales
  "test_latin1|ISO-8859-1 UTF-8|%d <U00A4> %m <U00BD> %Y|%Hh%M"
  "test_euro|ISO-8859-15 CP1252 UTF-8|%d <U20AC> %m <U0160> %Y|%H.%M.%S"
  "test_euro_long|ISO-8859-15|%d ${twenty_euros}|%H:%M:%S"
  "test_cyrillic|KOI8-R ISO-8859-5|%d <U0434><U0435><U043A>. %Y|%H:%M:%S"
  "test_latin2|ISO-8859-2|%d.%m.%Y <U0141><U00F3>d<U017A>|%H:%M"
  "test_japanese|EUC-JP SHIFT_JIS|${japanese_formats}"
  "test_twin|EUC-JP|${japanese_formats}"
  "test_twin|UTF-8|twin %d|twin %H"
  "test_unknown|${sources}/KVX-UNKNOWN|%d <U00E9> %m|%H")
set(number 0)
foreach(entry IN LISTS date_locales)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 codesets)
  list(GET entry 2 D_FMT)
  list(GET entry 3 T_FMT)
  set(source ${sources}/${name}.${number}.locale)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/date_formats.locale.in ${source} @ONLY)
  string(REPLACE " " ";" codesets "${codesets}")
  foreach(codeset IN LISTS codesets)
    get_filename_component(codeset_name "${codeset}" NAME)
    list(APPEND made "${source}|${codeset}|${name}.${codeset_name}")
  endforeach()
  math(EXPR number "${number} + 1")
endforeach()

# Copies of locales made below under other names, "made|name": a locale's
# files do not hold its name, and a copy saves a localedef run of half a
# second.
set(copies
  "en_NZ.UTF-8|zh_CN.UTF-8"
  "en_NZ.UTF-8|de~DE.UTF-8"
  "en_NZ.UTF-8|de DE.UTF-8"
  "test_accents.UTF-8|${LONGEST_NAME}.UTF-8"
  "test_accents.UTF-8|${TOO_LONG_NAME}.UTF-8"
  "test.EUC-JP|${LONGEST_NAME}.EUC-JP"
  "test.EUC-JP|${TOO_LONG_NAME}.EUC-JP"
  "test_latin1.ISO-8859-1|noctype.ISO-8859-1")

# ISO-8859-1 under a name no converter knows.
execute_process(COMMAND gzip -dc /usr/share/i18n/charmaps/ISO-8859-1.gz
                OUTPUT_VARIABLE charmap RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read /usr/share/i18n/charmaps/ISO-8859-1.gz (${rc})")
endif()
string(REGEX REPLACE "<code_set_name>[^\n]*" "<code_set_name> KVX-UNKNOWN" charmap "${charmap}")
string(REGEX REPLACE "\n% alias [^\n]*" "" charmap "${charmap}")
file(WRITE ${sources}/KVX-UNKNOWN "${charmap}")

# Shift_JIS and Big5, whose trail bytes include ASCII's, are not ISO C
# compliant.
set(options --no-warnings=ascii)
if(BIG_ENDIAN)
  list(APPEND made "C|UTF-8|C.UTF-8" "it_IT|UTF-8|it_IT.UTF-8" "it_IT|ISO-8859-1|it_IT.ISO-8859-1")
  list(APPEND options --big-endian)
endif()

# Eight at a time: execute_process runs its commands side by side.
set(batch)
set(names)
list(LENGTH made count)
set(index 0)
foreach(entry IN LISTS made)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 charmap)
  list(GET entry 2 name)
  list(APPEND batch COMMAND localedef ${options} -i "${source}" -f "${charmap}" "${OUTPUT}/${name}")
  list(APPEND names "${name}")
  math(EXPR index "${index} + 1")
  list(LENGTH names waiting)
  if(waiting EQUAL 8 OR index EQUAL count)
    execute_process(${batch} RESULTS_VARIABLE results OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # localedef exits 1 after a warning, such as SHIFT_JIS's "not ASCII
    # compatible" without the option above, and makes the locale all the
    # same: what counts is the folder.
    foreach(rc name IN ZIP_LISTS results names)
      if(NOT EXISTS ${OUTPUT}/${name}/LC_TIME)
        message(FATAL_ERROR "localedef ${options} made no ${name} (${rc}):\n${out}${err}")
      endif()
    endforeach()
    set(batch)
    set(names)
  endif()
endforeach()
foreach(entry IN LISTS copies)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 original)
  list(GET entry 1 name)
  file(COPY "${OUTPUT}/${original}/" DESTINATION "${OUTPUT}/${name}")
endforeach()
file(REMOVE ${OUTPUT}/noctype.ISO-8859-1/LC_CTYPE)
