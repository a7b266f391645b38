# Run by the install step: writes the desktop entry from its template with the program's full path
# under the prefix being installed to, and installs it (file(INSTALL) adds DESTDIR and records the
# file in the install manifest). Set before including:
#   TESK_ENTRY_TEMPLATE     the template, "@PROGRAM@" standing for the program
#   TESK_ENTRY_FILE         where the written entry goes in the build folder
#   TESK_ENTRY_PROGRAM      the program, relative to the prefix (or absolute)
#   TESK_ENTRY_DESTINATION  the entry's folder, relative to the prefix
if(IS_ABSOLUTE "${TESK_ENTRY_PROGRAM}")
  set(program "${TESK_ENTRY_PROGRAM}")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${TESK_ENTRY_PROGRAM}")
endif()
foreach(code RANGE 1 32)
  if(code EQUAL 32)
    set(code 127)
  endif()
  string(ASCII ${code} control)
  string(FIND "${program}" "${control}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The install prefix holds a control character: ${program}")
  endif()
endforeach()
# A path of plain characters stands as it is; any other is quoted, the characters the quoting
# reserves escaped, and then every backslash doubled for the entry's string escaping.
if(program MATCHES "^[-A-Za-z0-9/._+,@]+$")
  set(exec "${program}")
else()
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${program}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")
file(READ "${TESK_ENTRY_TEMPLATE}" entry)
string(REPLACE "@PROGRAM@" "${exec}" entry "${entry}")
file(WRITE "${TESK_ENTRY_FILE}" "${entry}")
if(IS_ABSOLUTE "${TESK_ENTRY_DESTINATION}")
  set(destination "${TESK_ENTRY_DESTINATION}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${TESK_ENTRY_DESTINATION}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${TESK_ENTRY_FILE}")
