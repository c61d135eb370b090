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

# The floor of the desktop figures, and the driver that measures the real app beside it
# (`make measure`). Both need a display: run them under Xvfb.
if(TARGET plectaro_desktop)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PLECTARO_FLOOR_SDL REQUIRED IMPORTED_TARGET sdl2)
  add_executable(sdl_floor ${CMAKE_CURRENT_SOURCE_DIR}/sdl_floor.cpp)
  target_link_libraries(sdl_floor PRIVATE PkgConfig::PLECTARO_FLOOR_SDL)
  add_executable(app_measure ${CMAKE_CURRENT_SOURCE_DIR}/app_measure.cpp
                             ${PROJECT_SOURCE_DIR}/tests/support/touch.cpp)
  target_include_directories(app_measure PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(app_measure PRIVATE plectaro_desktop plectaro_app)
  add_dependencies(app_measure plectaro sdl_floor)
  plectaro_probe_helper_beside(app_measure)
  # The frames right after a window resize, beside a trivial program's (`make resize-frames`).
  add_executable(resize_frames ${CMAKE_CURRENT_SOURCE_DIR}/resize_frames.cpp
                               ${PROJECT_SOURCE_DIR}/tests/support/touch.cpp)
  target_include_directories(resize_frames PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(resize_frames PRIVATE plectaro_desktop plectaro_app PkgConfig::PLECTARO_FLOOR_SDL)
  plectaro_probe_helper_beside(resize_frames)
endif()

# Screenshots before and after a change, compared pixel by pixel.
if(TARGET plectaro_desktop)
  pkg_check_modules(PLECTARO_DIFF_CAIRO REQUIRED IMPORTED_TARGET cairo)
  add_executable(png_diff ${CMAKE_CURRENT_SOURCE_DIR}/png_diff.cpp)
  target_link_libraries(png_diff PRIVATE PkgConfig::PLECTARO_DIFF_CAIRO)
endif()
