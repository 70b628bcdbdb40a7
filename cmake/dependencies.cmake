find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

find_library(HPDF_LIBRARY hpdf REQUIRED)

# KZRNFE_SYSTEM is the folder of src/platform/ that speaks to the operating system.
if(WIN32)
    set(KZRNFE_SYSTEM windows)
    include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
else()
    set(KZRNFE_SYSTEM posix)
endif()
