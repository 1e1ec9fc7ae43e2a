# Fails the build when a file of one layer includes a header of a layer above
# it, or a collaborator of the main window includes the window's header. Run by the `layers` target on every build:
#   cmake -DSOURCE_DIR=<project>/src -P CheckLayers.cmake
# Each layer may include its own headers and those it lists here; this is the
# picture drawn in the README, read downwards. A file in a sub-folder of a
# layer (src/app/help, src/dialogs/styles) belongs to that layer.
#
# Tests follow the layer they test (tests/core, tests/app, ...): a test may
# include what its layer may, plus the extras below; the fuzz targets link
# only the Qt-free formats. Headers named without a layer are the tests' own
# helpers, and must be found in tests/support or tests/reference (or beside
# the file).
cmake_minimum_required(VERSION 3.25)
set(allowed_core     core)
set(allowed_patterns patterns core)
set(allowed_storage  storage core)
set(allowed_images   images core)
set(allowed_cli      cli images storage patterns core)
set(allowed_view     view patterns core)
set(allowed_dialogs  dialogs core)
set(allowed_app      app dialogs view images storage patterns core)
set(layers core patterns storage images cli view dialogs app)

# What the test folders may include beyond their layer: the known patterns
# are read from their published files; the window's results are checked
# against the tool's; the shared fixtures and the style shots serve the
# window's tests, and the reference step is checked against the engine's.
set(tests_core       ${allowed_core})
set(tests_patterns   ${allowed_patterns} storage)
set(tests_storage    ${allowed_storage})
set(tests_images     ${allowed_images})
set(tests_cli        ${allowed_cli})
set(tests_view       ${allowed_view})
set(tests_dialogs    ${allowed_dialogs})
set(tests_app        ${allowed_app} cli)
set(tests_support    ${allowed_app})
set(tests_styleshots ${allowed_app})
set(tests_reference  core)
set(fuzz_fuzz        storage core)

get_filename_component(project_dir "${SOURCE_DIR}" DIRECTORY)
set(helper_dirs "${project_dir}/tests/support" "${project_dir}/tests/reference")

set(faults "")
# check(<folder> <allowed layers> <bare includes are test helpers>)
function(check folder allowed helpers)
  file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      if(header MATCHES "^([a-z]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          list(JOIN allowed ", " may)
          string(APPEND faults "\n  ${source}: must not include ${header} (it may include ${may})")
        endif()
      elseif(header STREQUAL "Version.h")
      elseif(helpers)
        get_filename_component(beside "${source}" DIRECTORY)
        set(found FALSE)
        foreach(dir IN LISTS helper_dirs beside)
          if(EXISTS "${dir}/${header}")
            set(found TRUE)
          endif()
        endforeach()
        if(NOT found)
          string(APPEND faults "\n  ${source}: include \"${header}\" is neither a test helper nor \"layer/${header}\"")
        endif()
      else()
        string(APPEND faults "\n  ${source}: include \"${header}\" without its layer (write \"layer/${header}\")")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  check("${SOURCE_DIR}/${layer}" "${allowed_${layer}}" FALSE)
endforeach()
foreach(folder core patterns storage images cli view dialogs app support styleshots reference)
  check("${project_dir}/tests/${folder}" "${tests_${folder}}" TRUE)
endforeach()
check("${project_dir}/fuzz" "${fuzz_fuzz}" TRUE)

# The main window's collaborators get references to what they use; only the
# window itself, the command table (whose rows name its handlers) and the
# program's entry (ApplicationWindows, main) know the window's class.
set(window_users TMainForm.cpp TMainForm.h CommandTable.cpp ApplicationWindows.h ApplicationWindows.cpp main.cpp)
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  if(NOT name IN_LIST window_users)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"app/TMainForm\\.h\"")
    if(includes)
      string(APPEND faults "\n  ${source}: must not include app/TMainForm.h (give it references to what it uses)")
    endif()
  endif()
endforeach()

# A folder of tests that no rule above covers would go unchecked.
file(GLOB test_folders LIST_DIRECTORIES TRUE RELATIVE "${project_dir}/tests" "${project_dir}/tests/*")
foreach(folder IN LISTS test_folders)
  if(IS_DIRECTORY "${project_dir}/tests/${folder}" AND NOT DEFINED tests_${folder})
    file(GLOB_RECURSE sources "${project_dir}/tests/${folder}/*.h" "${project_dir}/tests/${folder}/*.cpp")
    if(sources)
      string(APPEND faults "\n  tests/${folder}: no rule says which layers its tests may include")
    endif()
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that break the layering:${faults}")
endif()
