# Our own code compiles without a single warning; third-party code is exempt.
function(jestomat_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
