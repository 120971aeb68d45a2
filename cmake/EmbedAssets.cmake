# Embeds files of assets/ into the binary, found at run time through util/Assets.h.
#
# lumadex_embed_assets(<target> FILES <paths under assets/>... [TEXTURES <PNG paths under assets/>...])
# Makes the static library <target> that defines Assets; link it wherever an asset is needed.
# Each file becomes a generated source with its bytes, remade when the file changes. Each of the
# TEXTURES is baked by lxtwriter into a texture container with its full mip chain (uncompressed
# BGRA) and embedded in its stead, under the same path ending in .lxt instead of .png, so that the
# game neither decodes images nor makes mip levels at start.

set(LUMADEX_EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)
set(LUMADEX_ASSETS_INDEX_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/AssetsIndex.cpp.in)

function(lumadex_embed_assets target)
  cmake_parse_arguments(ARG "" "" "FILES;TEXTURES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources "")
  set(ASSET_DECLARATIONS "")
  set(ASSET_ENTRIES "")
  set(embedded "")
  foreach(path IN LISTS ARG_FILES)
    list(APPEND embedded "${path}=${PROJECT_SOURCE_DIR}/assets/${path}")
  endforeach()
  foreach(path IN LISTS ARG_TEXTURES)
    string(REGEX REPLACE "\\.png$" ".lxt" baked_path ${path})
    set(baked ${out_dir}/baked/${baked_path})
    get_filename_component(baked_dir ${baked} DIRECTORY)
    add_custom_command(OUTPUT ${baked}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${baked_dir}
      COMMAND lxtwriter ${PROJECT_SOURCE_DIR}/assets/${path} ${baked} bgra
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/${path} lxtwriter
      COMMENT "Baking assets/${path} with its mip levels"
      VERBATIM)
    list(APPEND embedded "${baked_path}=${baked}")
  endforeach()
  list(LENGTH embedded ASSET_COUNT)
  foreach(entry IN LISTS embedded)
    string(REGEX REPLACE "=.*" "" path ${entry})
    string(REGEX REPLACE "^[^=]*=" "" input ${entry})
    string(MAKE_C_IDENTIFIER "asset_${path}" symbol)
    set(output ${out_dir}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${LUMADEX_EMBED_FILE_SCRIPT}
      DEPENDS ${input} ${LUMADEX_EMBED_FILE_SCRIPT}
      COMMENT "Embedding ${path}"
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
