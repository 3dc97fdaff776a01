# vorax_warnings(target): the project's warning set, errors under CI.
function(vorax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(VORAX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
