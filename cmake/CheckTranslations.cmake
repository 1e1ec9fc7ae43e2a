# Fails when the sources' translatable texts and a translation file part:
#   cmake -DLUPDATE=<lupdate> -DOPTIONS=<lupdate options> -DSOURCES=<folders>
#         -DTS=<file.ts> -DWORK=<scratch folder> -P CheckTranslations.cmake
# lupdate runs on the sources into a copy of the file, as the
# update_translations target runs it on the file itself. A text new in the
# sources comes in unfinished, one gone from them is marked vanished, and an
# entry nobody translated stays unfinished: each is named, and the check fails.
cmake_minimum_required(VERSION 3.25)
foreach(required LUPDATE SOURCES TS WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckTranslations.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
set(copy "${WORK}/${name}")
file(COPY_FILE "${TS}" "${copy}")
execute_process(COMMAND "${LUPDATE}" ${OPTIONS} ${SOURCES} -ts "${copy}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()

file(READ "${copy}" text)
set(problems "")
set(rest "${text}")
while(TRUE)
  string(FIND "${rest}" "</message>" end)
  if(end EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${end} message)
  math(EXPR next "${end} + 10")
  string(SUBSTRING "${rest}" ${next} -1 rest)
  set(kind "")
  if(message MATCHES "type=\"(unfinished|vanished|obsolete)\"")
    set(kind "${CMAKE_MATCH_1}")
  endif()
  if(kind)
    string(REGEX MATCH "<source>([^<]*)</source>" source "${message}")
    string(APPEND problems "  ${kind}: ${CMAKE_MATCH_1}\n")
  endif()
endwhile()

if(problems)
  message(FATAL_ERROR "${TS} does not match the sources' texts. Run `cmake --build <build> --target "
                      "update_translations`, then give every unfinished text its translation in Qt Linguist:\n"
                      "${problems}")
endif()
message(STATUS "Every text of the sources has its translation in ${name}")
