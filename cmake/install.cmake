# What `cmake --install` puts where. On Linux the program lives in a folder of
# its own, lib/jestomat, beside its collection (the data file), with a link to
# it in the binary folder; its manual page, desktop entry, software centres'
# metainfo, icon in the sizes icon themes look for, autostart entry and
# starter text go under the data folder. The program finds its data file
# beside the real file, not beside the link, since the module path is the
# link's target.
#
# The starter data file is copied only when no data file is there yet, so
# installing again never replaces a collection; and it is left out of the
# install manifest, so removing the listed files keeps the collection.
include(GNUInstallDirs)

if(WIN32)
    install(TARGETS jestomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
    set(JESTOMAT_PROGRAM_DIR lib/jestomat)
    # Packages put the autostart entry where the desktop starts it for every
    # user at login (/etc/xdg/autostart); an install of one's own leaves it
    # for the user to copy into ~/.config/autostart.
    set(JESTOMAT_AUTOSTART_DIR ${CMAKE_INSTALL_DATADIR}/jestomat/autostart CACHE STRING
        "Where the autostart entry is installed")

    install(TARGETS jestomat RUNTIME DESTINATION ${JESTOMAT_PROGRAM_DIR})
    install(CODE "
        set(program_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${JESTOMAT_PROGRAM_DIR}\")
        if(EXISTS \"\${program_dir}/TAGLINES.TAG\")
            message(STATUS \"Kept: \${program_dir}/TAGLINES.TAG\")
        else()
            message(STATUS \"Installing: \${program_dir}/TAGLINES.TAG\")
            file(COPY_FILE \"${JESTOMAT_STARTER_DATA_FILE}\" \"\${program_dir}/TAGLINES.TAG\")
        endif()

        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/jestomat\")
        message(STATUS \"Installing: \${link}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"../${JESTOMAT_PROGRAM_DIR}/jestomat\" \"\${link}\" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/jestomat\")
    ")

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
    install(FILES data/io.github.jestomat.jestomat.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES data/jestomat-autostart.desktop DESTINATION ${JESTOMAT_AUTOSTART_DIR}
            RENAME jestomat.desktop)
    install(FILES data/starter-taglines.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/jestomat)
endif()
