# GenerateStyleSheet.cmake on a small template: the sheet it writes with an
# option on and off, and that each kind of mistake in a token file stops it
# with a message naming the token, writing no sheet.
#   cmake -DGENERATOR=.../GenerateStyleSheet.cmake -DWORK=FOLDER -P StyleSheetGeneratorTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

file(WRITE "${WORK}/style.qss.in" [[## A note for the template's readers.
/* @SUMMARY@ */
A {
    color: @TEXT@;
@IF_STRIP@    background-color: @STRIP_FILL@;
    border-radius: @RADIUS_SMALL@;
    image: url(:/styles/arrow-up-@ARROW@.xpm);
}
## A note between two rules.
B { background: @WINDOW_FILL@; color: @TEXT@; }
]])

set(good [[# The test style.
SUMMARY      = Test: one of everything
STRIP        = yes
TEXT         = #10a0Ef
STRIP_FILL   = #405060
RADIUS_SMALL = 3px
ARROW        = light
WINDOW_FILL  = qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #000000)
]])

set(failures 0)
function(fail message)
  message(SEND_ERROR "${case}: ${message}")
endfunction()

# Runs the generator on the tokens; sets status, errors and sheet.
function(generate case tokens)
  file(WRITE "${WORK}/${case}.tokens" "${tokens}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${WORK}/style.qss.in -DTOKENS=${WORK}/${case}.tokens
                          -DOUTPUT=${WORK}/${case}.qss -P ${GENERATOR}
                  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(sheet "")
  if(EXISTS "${WORK}/${case}.qss")
    file(READ "${WORK}/${case}.qss" sheet)
  endif()
  set(status "${status}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(sheet "${sheet}" PARENT_SCOPE)
endfunction()

function(expect_sheet case tokens expected)
  generate(${case} "${tokens}")
  if(NOT status EQUAL 0)
    fail("the generator failed: ${errors}")
  elseif(NOT sheet STREQUAL expected)
    fail("wrote\n${sheet}\ninstead of\n${expected}")
  endif()
endfunction()

expect_sheet(option-on "${good}" [[/* Test: one of everything */
A {
    color: #10a0Ef;
    background-color: #405060;
    border-radius: 3px;
    image: url(:/styles/arrow-up-light.xpm);
}
B { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #000000); color: #10a0Ef; }
]])
string(REPLACE "STRIP        = yes" "STRIP = no" off "${good}")
string(REPLACE "STRIP_FILL   = #405060\n" "" off "${off}")
expect_sheet(option-off "${off}" [[/* Test: one of everything */
A {
    color: #10a0Ef;
    border-radius: 3px;
    image: url(:/styles/arrow-up-light.xpm);
}
B { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #000000); color: #10a0Ef; }
]])

# expect_failure(CASE "FROM" "TO" "MESSAGE"): the good tokens with FROM
# replaced by TO must stop the generator with MESSAGE among its errors.
function(expect_failure case from to expected)
  string(FIND "${good}" "${from}" at)
  if(at EQUAL -1)
    fail("the good tokens hold no '${from}'")
    return()
  endif()
  string(REPLACE "${from}" "${to}" tokens "${good}")
  generate(${case} "${tokens}")
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  if(status EQUAL 0)
    fail("the generator accepted the tokens")
  elseif(NOT errors MATCHES "${expected}")
    fail("the errors do not say '${expected}': ${errors}")
  endif()
  if(EXISTS "${WORK}/${case}.qss")
    fail("a sheet was written")
  endif()
endfunction()

expect_failure(unset "TEXT         = #10a0Ef\n" "" "not set, but used by .*: TEXT")
expect_failure(unused "ARROW" "EXTRA = #000000\nARROW" "set, but not used by .*: EXTRA")
expect_failure(set-twice "ARROW" "TEXT = #10a0Ef\nARROW" "TEXT is set twice")
expect_failure(not-a-token-line "TEXT         =" "TEXT" "not a 'NAME = value' line: TEXT #10a0Ef")
expect_failure(empty-value "= #10a0Ef" "=" "not a 'NAME = value' line: TEXT")
expect_failure(option-unset "STRIP        = yes\n" "" "option STRIP is not set")
expect_failure(option-neither "STRIP        = yes" "STRIP = on" "STRIP is 'on', not yes or no")
expect_failure(option-off-colour-left "STRIP        = yes" "STRIP = no" "not used by .*: STRIP_FILL")
expect_failure(short-colour "#10a0Ef" "#10a0E" "TEXT is '#10a0E', not #rrggbb")
expect_failure(long-colour "#10a0Ef" "#10a0Ef0" "TEXT is '#10a0Ef0', not #rrggbb")
expect_failure(named-colour "#10a0Ef" "white" "TEXT is 'white', not #rrggbb")
expect_failure(bad-stop "stop:1 #000000" "stop:1 #00000" "WINDOW_FILL is 'qlineargradient")
expect_failure(radius-without-unit "3px" "3" "RADIUS_SMALL is '3', not a length")
expect_failure(arrow-colour "ARROW        = light" "ARROW = grey" "ARROW is 'grey', not dark or light")
expect_failure(at-in-value "#405060" "@TEXT@" "STRIP_FILL holds an @")
expect_failure(summary-closing-comment "one of everything" "one */ of everything" "SUMMARY would end its comment")
