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
