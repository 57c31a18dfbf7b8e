# The browser build (emscripten). Its sysroot has none of Debian's libraries, and the host's
# /usr/include cannot go on its include path (the host C library's headers would shadow the
# sysroot's), so the header-only libraries the project uses are linked one by one into a folder
# of the build tree and that folder is searched instead.
set(TESS_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TESS_WEB_HOST_HEADERS})
foreach(entry nlohmann fmt tweeny)
  if(NOT EXISTS ${TESS_WEB_HOST_HEADERS}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${TESS_WEB_HOST_HEADERS}/${entry} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TESS_WEB_HOST_HEADERS})
# fmt's compiled library is the host's: the web build uses it header-only.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${TESS_WEB_HOST_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# Exceptions the browser way (smaller than the JS ones), and the tail calls clang 14 makes of a
# routine's symmetric transfer.
add_compile_options(-fwasm-exceptions -mtail-call -mbulk-memory -mnontrapping-fptoint -msign-ext)
add_link_options(-fwasm-exceptions -mtail-call -mbulk-memory -mnontrapping-fptoint -msign-ext)
# The smallest download: -Oz, and link-time optimisation, which drops what no caller reaches
# across files and inlines the rest where that is smaller.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
# The routines run on <experimental/coroutine> here (libc++ 13 has no <coroutine>), which clang 14
# calls deprecated at every routine; the shim that maps it is the known answer on this toolchain.
add_compile_options(-Wno-deprecated-experimental-coroutine)
