# The audio benchmark measures pitch with the audio library's meter, and compares its cost and
# tuning with STK's plucked string when that library is installed. STK is linked here only.
if(TARGET audio_bench)
  find_library(PLECTARO_STK_LIBRARY NAMES stk)
  find_path(PLECTARO_STK_INCLUDE_DIR Plucked.h PATHS /usr/include/stk PATH_SUFFIXES stk)
  if(PLECTARO_STK_LIBRARY AND PLECTARO_STK_INCLUDE_DIR)
    target_include_directories(audio_bench SYSTEM PRIVATE ${PLECTARO_STK_INCLUDE_DIR})
    target_link_libraries(audio_bench PRIVATE ${PLECTARO_STK_LIBRARY})
    target_compile_definitions(audio_bench PRIVATE PLECTARO_BENCH_WITH_STK=1)
  else()
    message(STATUS "STK not found: audio_bench runs without its comparison")
  endif()
endif()
