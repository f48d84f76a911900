# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the code holds a text that a catalogue lacks or leaves unfinished: lupdate runs over
# copies of the .ts files, and every message it adds comes out unfinished.
# cmake -DLUPDATE=... -DSOURCES=list-file -DWORK=dir "-DTS_FILES=a.ts;b.ts" "-DOPTIONS=..." -P this file
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  configure_file(${ts} ${WORK}/${name} COPYONLY)
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} -silent @${SOURCES} -ts ${WORK}/${name}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "lupdate failed on ${name}: ${out}${err}")
    set(failed TRUE)
    continue()
  endif()
  file(READ ${WORK}/${name} text)
  # One message per match, so that the report names each text.
  string(REGEX MATCHALL "<source>[^<]*</source>(<comment>[^<]*</comment>)?[ \n]*(<extracomment>[^<]*</extracomment>[ \n]*)?(<translatorcomment>[^<]*</translatorcomment>[ \n]*)?<translation type=\"unfinished\"" open "${text}")
  list(LENGTH open count)
  if(count GREATER 0)
    set(failed TRUE)
    message("${name}: ${count} text(s) without a finished translation:")
    foreach(m IN LISTS open)
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${m}")
      message("  ${source}")
    endforeach()
  endif()
  # A plural text has one form per number; one left empty is as unfinished as a missing one.
  string(REGEX MATCHALL "<numerusform></numerusform>" empty "${text}")
  list(LENGTH empty emptyForms)
  if(emptyForms GREATER 0)
    set(failed TRUE)
    message("${name}: ${emptyForms} empty plural form(s)")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Update the catalogues: cmake --build BUILD --target update_translations, then "
                      "translate every unfinished text (see CONTRIBUTING.md).")
endif()
message("Every text of the code is translated in: ${TS_FILES}")
