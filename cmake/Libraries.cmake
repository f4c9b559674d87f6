find_package(PkgConfig REQUIRED)
find_package(benchmark REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(Bullet MODULE REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(spdlog REQUIRED)

foreach(library cairo egl freetype2 glesv2 imgui libenet libsodium libutf8proc openal opus raqm sdl2 sqlite3 stb)
    pkg_check_modules(${library} REQUIRED IMPORTED_TARGET ${library})
endforeach()

pkg_check_modules(espeak REQUIRED IMPORTED_TARGET espeak-ng)

add_library(bullet INTERFACE)
target_include_directories(bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet INTERFACE ${BULLET_LIBRARIES})
