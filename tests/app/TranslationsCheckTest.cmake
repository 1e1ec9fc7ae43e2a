# CheckTranslations.cmake on a small source folder and translation file: it
# passes while every text has its translation, and fails naming the text
# when one is new, unfinished or gone from the sources.
#   cmake -DCHECK=.../CheckTranslations.cmake -DLUPDATE=<lupdate> -DWORK=FOLDER -P TranslationsCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src")

# Runs the check on the sources and file given; sets status and output.
function(check case source ts)
  file(WRITE "${WORK}/src/Texts.cpp" "${source}")
  file(WRITE "${WORK}/${case}.ts" "${ts}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLUPDATE=${LUPDATE} "-DOPTIONS=-locations;none" -DSOURCES=${WORK}/src
                          -DTS=${WORK}/${case}.ts -DWORK=${WORK}/${case} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_failure case source ts named)
  check(${case} "${source}" "${ts}")
  if(status EQUAL 0)
    message(SEND_ERROR "${case}: the check passed:\n${output}")
  elseif(NOT output MATCHES "${named}")
    message(SEND_ERROR "${case}: the check failed without naming '${named}':\n${output}")
  endif()
endfunction()

set(two_texts [[#include <QCoreApplication>
QString a() { return QCoreApplication::translate("Próba", "alma"); }
QString b() { return QCoreApplication::translate("Próba", "körte"); }
]])
set(one_text [[#include <QCoreApplication>
QString a() { return QCoreApplication::translate("Próba", "alma"); }
]])
set(head [[<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="hu">
<context>
    <name>Próba</name>
    <message>
        <source>alma</source>
        <translation>apple</translation>
    </message>
]])
set(tail [[</context>
</TS>
]])
set(complete "${head}    <message>
        <source>körte</source>
        <translation>pear</translation>
    </message>
${tail}")
set(unfinished "${head}    <message>
        <source>körte</source>
        <translation type=\"unfinished\"></translation>
    </message>
${tail}")

check(complete "${two_texts}" "${complete}")
if(NOT status EQUAL 0)
  message(SEND_ERROR "complete: the check failed:\n${output}")
endif()
expect_failure(new "${two_texts}" "${head}${tail}" "unfinished: körte")
expect_failure(unfinished "${two_texts}" "${unfinished}" "unfinished: körte")
expect_failure(vanished "${one_text}" "${complete}" "vanished: körte")
