# Checks that every text marked for translation in the sources has a translation in each .ts
# file: lupdate reads the sources into a copy of the file (the file itself stays as it is), and
# any message it leaves unfinished is a text the user would see in English.
# Variables: LUPDATE (the program), TS_FILES and FOLDERS ('|'-separated), INCLUDE_DIR (where the
# sources' includes start), WORK_DIR.
string(REPLACE "|" ";" ts_files "${TS_FILES}")
string(REPLACE "|" ";" folders "${FOLDERS}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed FALSE)
foreach(ts ${ts_files})
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -I "${INCLUDE_DIR}" ${folders} -ts "${copy}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "lupdate failed on ${name}:\n${output}")
    set(failed TRUE)
    continue()
  endif()
  file(READ "${copy}" content)
  # One message per match: its source text and its translation element.
  string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
         unfinished "${content}")
  list(LENGTH unfinished count)
  if(count GREATER 0)
    set(texts "")
    foreach(entry ${unfinished})
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${entry}")
      string(APPEND texts "  ${text}\n")
    endforeach()
    message(SEND_ERROR "${name}: ${count} texts have no translation:\n${texts}"
                       "Run the build target update_translations and translate them.")
    set(failed TRUE)
  else()
    message(STATUS "${name}: every marked text is translated")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "translations are incomplete")
endif()
