# The languages of the display texts, one resource script under res/ each
# with the ids of the Italian one, and what the build and its tests need
# to know of each. KVPROPST_LANGUAGE picks the language of the nine
# functions: KVPROPST_CATALOGUE, whose ids the library checks its maps
# against and which the one-catalogue test programs link on Windows
# (every build carries every catalogue: Catalogues.cmake).
set(KVPROPST_LANGUAGES)
# kvx_language(TAG SCRIPT NAME CODE_PAGE page LOCALE locale CODESETS codeset...
#              [ALIASES name...]):
#   TAG       its BCP 47 tag, the name sessions, the tool and this build take
#   NAME      in English, as package descriptions name it
#   CODE_PAGE the Windows ANSI code page of its users, which every text fits
#   LOCALE    the glibc locale of its users, and CODESETS the codesets
#             glibc's SUPPORTED list gives it, which every text fits too
#   ALIASES   other names that stand for it (docs/languages.md)
macro(kvx_language tag script name)
  cmake_parse_arguments(kvx "" "CODE_PAGE;LOCALE" "CODESETS;ALIASES" ${ARGN})
  list(APPEND KVPROPST_LANGUAGES ${tag})
  set(KVPROPST_CATALOGUE_${tag} ${PROJECT_SOURCE_DIR}/${script})
  set(KVPROPST_LANGUAGE_NAME_${tag} ${name})
  set(KVPROPST_CODE_PAGE_${tag} ${kvx_CODE_PAGE})
  set(KVPROPST_LOCALE_${tag} ${kvx_LOCALE})
  set(KVPROPST_CODESETS_${tag} ${kvx_CODESETS})
  set(KVPROPST_ALIASES_${tag} ${kvx_ALIASES})
endmacro()

kvx_language(it res/kvpropst.rc Italian # the reference of every other
  CODE_PAGE 1252 LOCALE it_IT CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(en res/kvpropst_en.rc English # British
  CODE_PAGE 1252 LOCALE en_GB CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(de res/kvpropst_de.rc German
  CODE_PAGE 1252 LOCALE de_DE CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(fr res/kvpropst_fr.rc French
  CODE_PAGE 1252 LOCALE fr_FR CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(es res/kvpropst_es.rc Spanish # of Spain
  CODE_PAGE 1252 LOCALE es_ES CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(ja res/kvpropst_ja.rc Japanese
  CODE_PAGE 932 LOCALE ja_JP CODESETS EUC-JP SHIFT_JIS)
kvx_language(zh-Hans res/kvpropst_zh_CN.rc "Chinese (Simplified)" # of mainland China
  CODE_PAGE 936 LOCALE zh_CN CODESETS GB2312 GBK GB18030 ALIASES zh zh-CN zh-SG)
kvx_language(zh-Hant res/kvpropst_zh_TW.rc "Chinese (Traditional)" # of Taiwan
  CODE_PAGE 950 LOCALE zh_TW CODESETS BIG5 EUC-TW ALIASES zh-TW zh-HK zh-MO)
kvx_language(ko res/kvpropst_ko.rc Korean # of South Korea
  CODE_PAGE 949 LOCALE ko_KR CODESETS EUC-KR)
kvx_language(ru res/kvpropst_ru.rc Russian
  CODE_PAGE 1251 LOCALE ru_RU CODESETS ISO-8859-5 KOI8-R CP1251)
kvx_language(pl res/kvpropst_pl.rc Polish
  CODE_PAGE 1250 LOCALE pl_PL CODESETS ISO-8859-2)
kvx_language(nl res/kvpropst_nl.rc Dutch # of the Netherlands
  CODE_PAGE 1252 LOCALE nl_NL CODESETS ISO-8859-1 ISO-8859-15)
kvx_language(pt-BR res/kvpropst_pt_BR.rc "Portuguese (Brazil)"
  CODE_PAGE 1252 LOCALE pt_BR CODESETS ISO-8859-1 ALIASES pt)

# kvx_language_tag(NAME OUT): the tag of the language NAME stands for, or ""
# where none does, by the rule of kvpropst.h (KvxSessionOptions::Language),
# which the library follows too: a tag or an alias, the case of its letters
# and '_' for '-' aside; else the name without its last subtag, and so on.
function(kvx_language_tag name out)
  set(${out} "" PARENT_SCOPE)
  string(LENGTH "${name}" length)
  if(length GREATER 63 OR NOT name MATCHES "^[A-Za-z0-9]+([-_][A-Za-z0-9]+)*$")
    return()
  endif()
  string(TOLOWER "${name}" wanted)
  string(REPLACE "_" "-" wanted "${wanted}")
  while(TRUE)
    foreach(tag IN LISTS KVPROPST_LANGUAGES)
      foreach(known IN ITEMS ${tag} ${KVPROPST_ALIASES_${tag}})
        string(TOLOWER "${known}" known)
        if(known STREQUAL wanted)
          set(${out} ${tag} PARENT_SCOPE)
          return()
        endif()
      endforeach()
    endforeach()
    if(NOT wanted MATCHES "^(.+)-[^-]+$")
      return()
    endif()
    set(wanted "${CMAKE_MATCH_1}")
    # A subtag of one letter is the key of an extension or a private use,
    # and goes with what it began.
    if(wanted MATCHES "^(.+)-[^-]$")
      set(wanted "${CMAKE_MATCH_1}")
    endif()
  endwhile()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
set(KVPROPST_LANGUAGE it CACHE STRING "Language of the display texts: a tag or an alias")
set_property(CACHE KVPROPST_LANGUAGE PROPERTY STRINGS ${KVPROPST_LANGUAGES})
kvx_language_tag("${KVPROPST_LANGUAGE}" kvx_tag)
if(kvx_tag STREQUAL "")
  list(JOIN KVPROPST_LANGUAGES ", " choices)
  message(FATAL_ERROR
    "KVPROPST_LANGUAGE is \"${KVPROPST_LANGUAGE}\"; the languages are: ${choices}"
    " (docs/languages.md lists other names for some)")
endif()
# The rest of the build knows the language by its tag alone.
set(KVPROPST_LANGUAGE ${kvx_tag})
set(KVPROPST_CATALOGUE ${KVPROPST_CATALOGUE_${KVPROPST_LANGUAGE}})
message(STATUS "Display texts: ${KVPROPST_LANGUAGE} (${KVPROPST_CATALOGUE})")
