# Message catalogue and window translations of quarvel_core.
# - resources/lang/messages.json: the message texts in Polish, English and German, embedded as :/lang/messages.json;
#   the key variables and the key table are generated from it, so the file is the only list of keys.
# - resources/translations/quarvel_{pl,en,de}.ts: the window texts of the whole program (tr() over src/), compiled by
#   lrelease and embedded as :/i18n/quarvel_<lang>.qm. Target update_translations runs lupdate over src/.

set(QUARVEL_MESSAGE_CATALOGUE "${CMAKE_SOURCE_DIR}/resources/lang/messages.json")
set(QUARVEL_TS_FILES
  "${CMAKE_SOURCE_DIR}/resources/translations/quarvel_pl.ts"
  "${CMAKE_SOURCE_DIR}/resources/translations/quarvel_en.ts"
  "${CMAKE_SOURCE_DIR}/resources/translations/quarvel_de.ts")

set(_keys_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
add_custom_command(
  OUTPUT "${_keys_dir}/uMessageKeys.h" "${_keys_dir}/uMessageKeys.cpp"
  COMMAND "${CMAKE_COMMAND}" -DCATALOGUE=${QUARVEL_MESSAGE_CATALOGUE}
          -DOUT_HEADER=${_keys_dir}/uMessageKeys.h -DOUT_SOURCE=${_keys_dir}/uMessageKeys.cpp
          -P "${CMAKE_SOURCE_DIR}/cmake/GenerateMessageKeys.cmake"
  DEPENDS "${QUARVEL_MESSAGE_CATALOGUE}" "${CMAKE_SOURCE_DIR}/cmake/GenerateMessageKeys.cmake"
  COMMENT "Generating the message key variables"
  VERBATIM)
set_source_files_properties("${_keys_dir}/uMessageKeys.h" "${_keys_dir}/uMessageKeys.cpp"
  PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)
target_sources(quarvel_core PRIVATE "${_keys_dir}/uMessageKeys.h" "${_keys_dir}/uMessageKeys.cpp")
target_include_directories(quarvel_core PUBLIC "${_keys_dir}")

set_source_files_properties("${QUARVEL_MESSAGE_CATALOGUE}" PROPERTIES QT_RESOURCE_ALIAS "messages.json")
qt_add_resources(quarvel_core "quarvel_catalogue" PREFIX "/lang" FILES "${QUARVEL_MESSAGE_CATALOGUE}")

file(GLOB_RECURSE _tr_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/src/*.ui")
# The console library has translation files of its own.
list(FILTER _tr_sources EXCLUDE REGEX "/src/pelkconsole/")
qt_add_translations(quarvel_core
  TS_FILES ${QUARVEL_TS_FILES}
  RESOURCE_PREFIX "/i18n"
  SOURCES ${_tr_sources}
  LUPDATE_OPTIONS -no-obsolete -locations none)
