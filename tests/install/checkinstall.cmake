# Installs the build into PREFIX and checks what a desktop and the programs expect to find there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(expected
  bin/game bin/tutorial
  share/pellomar2/texts.tsv share/pellomar2/menus.tsv share/pellomar2/book.ope share/pellomar2/ECOKOD
  share/pellomar2/VARI_WIN.ECO share/pellomar2/splash.png share/pellomar2/pl/comment
  share/pellomar2/lecons/lec1a.lec share/pellomar2/wav share/pellomar2/3d share/pellomar2/2D
  share/applications/com.corvane.pellomar2.desktop share/applications/com.corvane.pellomar2.tutorial.desktop
  share/metainfo/com.corvane.pellomar2.metainfo.xml share/metainfo/com.corvane.pellomar2.tutorial.metainfo.xml)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/com.corvane.pellomar2.png
    share/icons/hicolor/${size}x${size}/apps/com.corvane.pellomar2.tutorial.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
# The icons are the sizes their folders name.
file(READ ${PREFIX}/share/icons/hicolor/48x48/apps/com.corvane.pellomar2.png head LIMIT 24 HEX)
string(SUBSTRING ${head} 32 16 ihdr_size)
if(NOT ihdr_size STREQUAL "0000003000000030")
  message(FATAL_ERROR "48x48 icon has size bytes ${ihdr_size}")
endif()
file(GLOB_RECURSE stamps ${PREFIX}/share/pellomar2/*.stamp ${PREFIX}/share/pellomar2/.made ${PREFIX}/share/pellomar2/*/.made
  ${PREFIX}/share/pellomar2/*/.drawn)
if(stamps)
  message(FATAL_ERROR "build stamps installed: ${stamps}")
endif()
