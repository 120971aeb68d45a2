# Embeds files of assets/ into the binary, found at run time through util/Assets.h.
#
# lumadex_embed_assets(<target> FILES <paths under assets/>...)
# Makes the static library <target> that defines Assets; link it wherever an asset is needed.
# Each file becomes a generated source with its bytes, remade when the file changes.

set(LUMADEX_EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)
set(LUMADEX_ASSETS_INDEX_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/AssetsIndex.cpp.in)

function(lumadex_embed_assets target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources "")
  set(ASSET_DECLARATIONS "")
  set(ASSET_ENTRIES "")
  list(LENGTH ARG_FILES ASSET_COUNT)
  foreach(path IN LISTS ARG_FILES)
    string(MAKE_C_IDENTIFIER "asset_${path}" symbol)
    set(input ${PROJECT_SOURCE_DIR}/assets/${path})
    set(output ${out_dir}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${LUMADEX_EMBED_FILE_SCRIPT}
      DEPENDS ${input} ${LUMADEX_EMBED_FILE_SCRIPT}
      COMMENT "Embedding assets/${path}"
      VERBATIM)
    list(APPEND sources ${output})
    string(APPEND ASSET_DECLARATIONS
      "extern const std::uint8_t ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
    string(APPEND ASSET_ENTRIES "    Entry{\"${path}\", ${symbol}, ${symbol}_size},\n")
  endforeach()
  configure_file(${LUMADEX_ASSETS_INDEX_TEMPLATE} ${out_dir}/AssetsIndex.cpp @ONLY)
  add_library(${target} STATIC ${sources} ${out_dir}/AssetsIndex.cpp)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
