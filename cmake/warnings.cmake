# Our own code compiles without a single warning; third-party code is exempt.
# Warnings stop the build only where CMAKE_COMPILE_WARNING_AS_ERROR is set, as
# the project's scripts and CI do: a user's or a distribution's build with a
# newer compiler, which warns of new things, still builds.
function(jestomat_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
