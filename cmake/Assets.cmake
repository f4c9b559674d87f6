# The programs find their data and fonts beside the binary.
set(assets ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(MAKE_DIRECTORY ${assets}/fonts)

file(RELATIVE_PATH data ${assets} ${CMAKE_SOURCE_DIR}/data)
file(CREATE_LINK ${data} ${assets}/data SYMBOLIC)
