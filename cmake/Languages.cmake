# The languages of the display texts, one resource script under res/ each
# with the ids of the Italian one. KVPROPST_LANGUAGE picks the language of
# the nine functions: KVPROPST_CATALOGUE, whose ids the library checks its
# maps against and which the one-catalogue test programs link on Windows
# (every build carries every catalogue: Catalogues.cmake).
set(KVPROPST_LANGUAGES)
# kvx_language(CODE SCRIPT NAME): NAME in English, as package descriptions
# name the language.
macro(kvx_language code script name)
  list(APPEND KVPROPST_LANGUAGES ${code})
  set(KVPROPST_CATALOGUE_${code} ${PROJECT_SOURCE_DIR}/${script})
  set(KVPROPST_LANGUAGE_NAME_${code} ${name})
endmacro()

kvx_language(it res/kvpropst.rc Italian) # Italy: the reference of every other
kvx_language(en res/kvpropst_en.rc English) # United Kingdom
kvx_language(de res/kvpropst_de.rc German) # Germany
kvx_language(fr res/kvpropst_fr.rc French) # France
kvx_language(es res/kvpropst_es.rc Spanish) # Spain
kvx_language(ja res/kvpropst_ja.rc Japanese) # Japan
kvx_language(ru res/kvpropst_ru.rc Russian) # Russia
kvx_language(pl res/kvpropst_pl.rc Polish) # Poland
kvx_language(nl res/kvpropst_nl.rc Dutch) # the Netherlands
kvx_language(pt_BR res/kvpropst_pt_BR.rc "Portuguese (Brazil)") # Brazil

set(KVPROPST_LANGUAGE it CACHE STRING "Language of the display texts")
set_property(CACHE KVPROPST_LANGUAGE PROPERTY STRINGS ${KVPROPST_LANGUAGES})
if(NOT KVPROPST_LANGUAGE IN_LIST KVPROPST_LANGUAGES)
  list(JOIN KVPROPST_LANGUAGES ", " choices)
  message(FATAL_ERROR
    "KVPROPST_LANGUAGE is \"${KVPROPST_LANGUAGE}\"; the languages are: ${choices}")
endif()
set(KVPROPST_CATALOGUE ${KVPROPST_CATALOGUE_${KVPROPST_LANGUAGE}})
message(STATUS "Display texts: ${KVPROPST_LANGUAGE} (${KVPROPST_CATALOGUE})")
