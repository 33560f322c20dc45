# What `cmake --install` puts where: the program in the binary folder, and on
# Linux its manual page, its desktop entry, its icon in the sizes icon themes
# look for, the autostart entry and the starter collection under the data
# folder. The data file is not installed: it belongs to the user and lies
# beside the program, so installing again never replaces a collection.
include(GNUInstallDirs)

install(TARGETS jestomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
    # The icon images are drawn at build time from the program's own icon
    # resource, so the PNGs always show the icon the program carries.
    set(jestomat_icon_sizes 16 32 48 64 128 256)
    set(jestomat_icon_files)
    foreach(size IN LISTS jestomat_icon_sizes)
        set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/jestomat.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
            COMMAND export-icon ${png} ${size}
            DEPENDS export-icon
            COMMENT "Drawing the ${size}x${size} icon"
            VERBATIM)
        list(APPEND jestomat_icon_files ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(jestomat_icons ALL DEPENDS ${jestomat_icon_files})

    install(FILES docs/jestomat.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES data/jestomat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES data/jestomat-autostart.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/jestomat/autostart
            RENAME jestomat.desktop)
    install(FILES data/starter-taglines.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/jestomat)
endif()
