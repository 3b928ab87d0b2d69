# Libraries of the browser build, from the folder scripts/web-setup.sh fills
# (OSTREVANT_WEB_DEPS): Bullet compiled to WebAssembly, and the header-only nlohmann-json and
# stb through a folder that holds only them.
set(OSTREVANT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build-web/deps" CACHE PATH
    "Folder of the browser build's libraries (scripts/web-setup.sh)")
if(NOT EXISTS "${OSTREVANT_WEB_DEPS}/bullet/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No Bullet for the browser in ${OSTREVANT_WEB_DEPS}: run scripts/web-setup.sh")
endif()

# <coroutine> is missing from Emscripten's libc++; web/compat supplies it.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${OSTREVANT_WEB_DEPS}/include")

set(BULLET_INCLUDE_DIRS "${OSTREVANT_WEB_DEPS}/bullet/include")
# Dependants first: dynamics uses collision, both use the math library.
set(BULLET_LIBRARIES
    "${OSTREVANT_WEB_DEPS}/bullet/lib/libBulletDynamics.a"
    "${OSTREVANT_WEB_DEPS}/bullet/lib/libBulletCollision.a"
    "${OSTREVANT_WEB_DEPS}/bullet/lib/libLinearMath.a")

# The engine throws and catches C++ exceptions (bad scene files, bad input scripts): Emscripten
# only catches them when every object and the link are built with -fexceptions.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
