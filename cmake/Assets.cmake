# The programs find their data and fonts beside the binary.
set(assets ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(MAKE_DIRECTORY ${assets}/fonts)

file(RELATIVE_PATH data ${assets} ${CMAKE_SOURCE_DIR}/data)
file(CREATE_LINK ${data} ${assets}/data SYMBOLIC)

set(fonts
    opentype/bebas-neue/BebasNeue-Bold.otf
    truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
    truetype/noto/NotoKufiArabic-Bold.ttf
    truetype/noto/NotoSans-Regular.ttf
    truetype/noto/NotoSansArabicUI-Bold.ttf
    truetype/noto/NotoSansArabicUI-Regular.ttf
    truetype/noto/NotoSansMath-Regular.ttf
    truetype/noto/NotoSansSymbols2-Regular.ttf
    truetype/roboto/unhinted/RobotoCondensed-Bold.ttf
    truetype/roboto/unhinted/RobotoCondensed-Regular.ttf)
list(TRANSFORM fonts PREPEND /usr/share/fonts/)
file(COPY ${fonts} DESTINATION ${assets}/fonts FOLLOW_SYMLINK_CHAIN)

file(GLOB flags /usr/share/iso-flags-png-320x240/??.png)
file(COPY ${flags} DESTINATION ${assets}/flags FOLLOW_SYMLINK_CHAIN)
