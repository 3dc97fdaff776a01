# vorax_warnings(target): the project's warning set, errors under CI.
function(vorax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  # GCC's local shadowing; clang (the fuzz build) names it differently.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  else()
    target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
  endif()
  if(VORAX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
