# The browser build compiles against Emscripten's own C and C++ headers; the header-only
# libraries come from Debian's /usr/include through a folder of links, so that nothing else
# of the system's headers is seen.
set(LUMADEX_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${LUMADEX_WEB_HEADERS})
foreach(library nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${library} ${LUMADEX_WEB_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(lumadex_web_system_headers INTERFACE)
target_include_directories(lumadex_web_system_headers SYSTEM INTERFACE ${LUMADEX_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS lumadex_web_system_headers)
