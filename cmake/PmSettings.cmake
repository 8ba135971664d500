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

# pm_library(name SOURCES...) : a library of one folder with the shared settings.
function(pm_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC pm_settings)
endfunction()
