# Installs the app as a desktop program (GNUInstallDirs): the binary, the built course and the UI
# art below share/tobalo, a menu entry with its icons, AppStream metainfo and a man page; and
# packs it all as a Debian package (cpack -G DEB, scripts/build-deb.sh).
include(GNUInstallDirs)

set(TOBALO_APP_ID org.tobalo.Tobalo)
set(TOBALO_COURSE_DIR ${CMAKE_BINARY_DIR}/shipped-course CACHE PATH
    "The built course (course/build.sh OUT) that install copies; TOBALO_COURSE_DIR in the
environment of cmake --install wins")
set(TOBALO_SCREENSHOT_URL "https://tobalo.example.org/screenshots/book-list.png" CACHE STRING
    "Where the published screenshot of the metainfo lives (assets/desktop/book-list.png)")
set(TOBALO_MAINTAINER "tobalo developers <tobalo@example.org>" CACHE STRING "The Debian package's maintainer")
set(TOBALO_RELEASE_DATE 2026-12-23)

# The program finds its course from its own folder, wherever the prefix is.
file(RELATIVE_PATH resources_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tobalo)
target_compile_definitions(engine_storage PRIVATE TOBALO_INSTALLED_RESOURCES="${resources_from_bin}")
target_compile_definitions(tobalo PRIVATE TOBALO_VERSION="${PROJECT_VERSION}")

set(desktop_src ${PROJECT_SOURCE_DIR}/assets/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${desktop_out})

# Icons: the SVG, and PNGs rasterised from it for the sizes menus ask for.
set(icon_svg ${desktop_src}/${TOBALO_APP_ID}.svg)
set(icon_pngs)
foreach(size 32 48 64 128 256)
  set(png ${desktop_out}/icons/${size}x${size}/${TOBALO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
                     COMMAND rsvg-convert --width ${size} --height ${size} --output ${png} ${icon_svg}
                     DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man page is the --help and --version text with the files and environment added.
set(man_page ${desktop_out}/tobalo.1)
add_custom_command(OUTPUT ${man_page}.gz
                   COMMAND help2man --no-info --section 1 --name "English course for young children"
                           --include ${desktop_src}/tobalo.h2m --output ${man_page} $<TARGET_FILE:tobalo>
                   COMMAND gzip -9nf ${man_page}
                   DEPENDS tobalo ${desktop_src}/tobalo.h2m VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${icon_pngs} ${man_page}.gz)

configure_file(${desktop_src}/${TOBALO_APP_ID}.metainfo.xml.in ${desktop_out}/${TOBALO_APP_ID}.metainfo.xml
               @ONLY)

install(TARGETS tobalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ui DESTINATION ${CMAKE_INSTALL_DATADIR}/tobalo)
install(FILES ${desktop_src}/${TOBALO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${TOBALO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The course is built outside CMake (course/build.sh, slow for the whole course), so it is copied
# from wherever it was built at install time; an install without one stops and says how to build it.
set(course_install_code [[
  set(course "$ENV{TOBALO_COURSE_DIR}")
  if(course STREQUAL "")
    set(course "@TOBALO_COURSE_DIR@")
  endif()
  if(NOT EXISTS "${course}/resources/data")
    message(FATAL_ERROR "No built course in ${course}: build it with course/build.sh ${course} "
                        "(or name a built one in the environment variable TOBALO_COURSE_DIR)")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/tobalo" TYPE DIRECTORY
       FILES "${course}/resources/")
]])
string(CONFIGURE "${course_install_code}" course_install_code @ONLY)
install(CODE "${course_install_code}")

set(CPACK_PACKAGE_NAME tobalo)
set(CPACK_PACKAGE_VENDOR tobalo)
set(CPACK_PACKAGE_CONTACT "${TOBALO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English course for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Four level books with flash cards, song, chant and story videos from a content server, audio\n tracks and seven word games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps reads the shared libraries the binary loads (SDL2, FFmpeg, libcurl, libzip,
# SQLite, sndfile, Box2D, ...) with their versions; the fonts are opened by path, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The video libraries are opened when the first video plays, so dpkg-shlibdeps does not see
# them: named here, in the major versions built against (Debian names them after it).
set(video_packages "")
foreach(library libavformat libavcodec libswscale)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_VIDEO_${library}_VERSION}")
  list(APPEND video_packages "${library}${major}")
endforeach()
list(JOIN video_packages ", " video_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-noto-color-emoji, ${video_depends}")
set(CPACK_GENERATOR DEB)
include(CPack)
