# cmake -DROOT=<repo> -P portability_lint.cmake
# The browser build's C++ library (libc++ of the emscripten toolchain) lacks some C++20 library parts that
# the desktop's has: ranges and views, <format>, jthread and source_location, the floating-point forms of
# std::to_chars/from_chars (engine/core/number_text.h stands in), and the GNU extensions. This scan names
# any source file of the game that uses one, so the desktop build catches it before the web build does.
cmake_minimum_required(VERSION 3.25)
set(patterns
  "std::views" "std::ranges" "#include <ranges>" "#include <format>" "std::format"
  "std::jthread" "std::stop_token" "<source_location>" "#include <ext/" "__gnu_cxx" "chars_format")
set(allowed "engine/core/number_text.cpp")
set(found "")
foreach(dir engine game services content app)
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    if(rel IN_LIST allowed)
      continue()
    endif()
    file(READ "${f}" text)
    foreach(p IN LISTS patterns)
      string(FIND "${text}" "${p}" at)
      if(NOT at EQUAL -1)
        string(APPEND found "${rel}: ${p}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "library parts the browser build lacks:\n${found}")
endif()
message(STATUS "portability lint: clean")
