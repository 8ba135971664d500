# One target carrying the build settings every library and program links.
add_library(pm_settings INTERFACE)
target_compile_options(pm_settings INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
target_include_directories(pm_settings INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(pm_settings INTERFACE QT_NO_CAST_FROM_ASCII)
if(PM_SANITIZE)
  target_compile_options(pm_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(pm_settings INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing: every library carries the coverage hooks and both sanitizers, and
# any undefined behaviour stops the run like a crash does.
if(PM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PM_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(pm_settings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pm_settings INTERFACE -fsanitize=address,undefined)
endif()

# pm_library(name SOURCES...) : a library of one folder with the shared settings.
function(pm_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC pm_settings)
endfunction()

# pm_folder_library(name [LIBS ...]) : the library of the current folder, made
# of every .cpp in it, so that adding a file needs no edit here.
function(pm_folder_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  pm_library(${name} ${sources})
  # A folder may name a library whose first code has not landed yet.
  foreach(lib ${L_LIBS})
    target_link_libraries(${name} PUBLIC $<TARGET_NAME_IF_EXISTS:${lib}>)
  endforeach()
endfunction()

# pm_hot_path(target) : the search and game reading, whose hot calls cross
# their files and libraries (make, probe, generate, read a move), optimised
# harder and across files when the toolchain links that way.
include(CheckIPOSupported)
check_ipo_supported(RESULT pm_ipo_supported LANGUAGES CXX)
function(pm_hot_path name)
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
  if(pm_ipo_supported AND NOT PM_SANITIZE AND NOT PM_FUZZ)
    set_property(TARGET ${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE TRUE)
    set_property(TARGET ${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO TRUE)
  endif()
endfunction()

# pm_profile_guided(target PROGRAM sources... [ARGS args...] [INPUTS files...] [UNPROFILED names...]) :
# the target's objects are compiled with the counts of a training run: the
# PROGRAM linked with an instrumented copy of the target, run with ARGS.
# GCC only, not in the sanitizer, fuzz or debug builds; a failed training
# leaves the target as it builds without a profile. The UNPROFILED sources
# (file names) are compiled as without one: code the training barely runs
# would be laid out as cold.
# The compiler names a file's counts, and its local functions in them, after
# the object's path: both copies of each source are given the same one, in
# the folder of the counts.
function(pm_profile_names counts)
  foreach(source ${ARGN})
    get_filename_component(base ${source} NAME)
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -dumpdir ${counts}/ -dumpbase ${base})
  endforeach()
endfunction()
option(PM_PGO "Build the engine with the profile of a training search (GCC)" ON)
function(pm_profile_guided name)
  cmake_parse_arguments(P "" "" "PROGRAM;ARGS;INPUTS;UNPROFILED" ${ARGN})
  if(NOT PM_PGO OR PM_SANITIZE OR PM_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 10 OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  get_target_property(pm_training_sources ${name} SOURCES)
  get_target_property(pm_training_options ${name} COMPILE_OPTIONS)
  if(NOT pm_training_options)
    set(pm_training_options)
  endif()
  set(pm_training_target ${name})
  set(pm_training_program ${P_PROGRAM})
  set(pm_training_args "${P_ARGS}")
  set(pm_training_inputs ${P_INPUTS})
  set(pm_training_counts ${CMAKE_CURRENT_BINARY_DIR}/${name}-counts)
  file(MAKE_DIRECTORY ${pm_training_counts})
  set(pm_training_flags ${CMAKE_CURRENT_BINARY_DIR}/${name}-profile.rsp)
  add_subdirectory(${CMAKE_SOURCE_DIR}/cmake/training ${CMAKE_CURRENT_BINARY_DIR}/training)
  pm_profile_names(${pm_training_counts} ${pm_training_sources})
  # The flags file is the training's output: every profiled object waits for it
  # and is compiled again when a new training writes it.
  set(profiled)
  foreach(source ${pm_training_sources})
    get_filename_component(base ${source} NAME)
    if(NOT base IN_LIST P_UNPROFILED)
      list(APPEND profiled ${source})
    endif()
  endforeach()
  set_property(SOURCE ${profiled} APPEND PROPERTY OBJECT_DEPENDS ${pm_training_flags})
  set_property(SOURCE ${profiled} APPEND PROPERTY COMPILE_OPTIONS @${pm_training_flags})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  add_dependencies(${name} ${name}_profile)
endfunction()
