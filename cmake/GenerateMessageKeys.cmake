# Writes the message key variables and the key table from the message catalogue file.
#   cmake -DCATALOGUE=messages.json -DOUT_HEADER=uMessageKeys.h -DOUT_SOURCE=uMessageKeys.cpp -P GenerateMessageKeys.cmake
# The catalogue is the only list of keys: every key becomes a global QString of the same name, so a misspelt key
# in code does not compile. Outputs are rewritten only when their content changes.
cmake_minimum_required(VERSION 3.25)

foreach(_var CATALOGUE OUT_HEADER OUT_SOURCE)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "GenerateMessageKeys: ${_var} is not set")
  endif()
endforeach()

file(READ "${CATALOGUE}" _json)
string(JSON _type ERROR_VARIABLE _err TYPE "${_json}")
if(_err OR NOT _type STREQUAL "OBJECT")
  message(FATAL_ERROR "GenerateMessageKeys: ${CATALOGUE} is not a JSON object: ${_err}")
endif()
string(JSON _count LENGTH "${_json}")
if(_count EQUAL 0)
  message(FATAL_ERROR "GenerateMessageKeys: ${CATALOGUE} holds no keys")
endif()

set(_decl "")
set(_def "")
set(_table "")
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
  string(JSON _key MEMBER "${_json}" ${_i})
  if(NOT _key MATCHES "^strtxt[A-Za-z0-9_]+$")
    message(FATAL_ERROR "GenerateMessageKeys: '${_key}' is not a valid message key")
  endif()
  string(APPEND _decl "extern QString ${_key};\n")
  string(APPEND _def "QString ${_key};\n")
  string(APPEND _table "    {\"${_key}\", &${_key}},\n")
endforeach()

set(_header "// Generated from resources/lang/messages.json by cmake/GenerateMessageKeys.cmake. Do not edit.
#pragma once

#include <QString>

// One entry per message key: its name in the catalogue file and the variable that holds its current text.
struct TMessageKeyEntry
{
    const char *Key;
    QString *Text;
};

inline constexpr int MessageKeyCount = ${_count};
extern const TMessageKeyEntry MessageKeyTable[MessageKeyCount];

${_decl}")

set(_source "// Generated from resources/lang/messages.json by cmake/GenerateMessageKeys.cmake. Do not edit.
#include \"uMessageKeys.h\"

${_def}
const TMessageKeyEntry MessageKeyTable[MessageKeyCount] = {
${_table}};
")

foreach(_pair "OUT_HEADER;_header" "OUT_SOURCE;_source")
  list(GET _pair 0 _out)
  list(GET _pair 1 _content)
  set(_old "")
  if(EXISTS "${${_out}}")
    file(READ "${${_out}}" _old)
  endif()
  if(NOT _old STREQUAL "${${_content}}")
    file(WRITE "${${_out}}" "${${_content}}")
  endif()
endforeach()
