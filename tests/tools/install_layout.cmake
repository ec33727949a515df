# Installs the build into a scratch prefix and checks what a desktop needs:
#   cmake -DBUILD_DIR=dir -DPREFIX=dir -P install_layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

foreach(path
    bin/orvanta
    "share/orvanta/Orvanta Data/OVData.qtr"
    share/applications/orvanta.desktop
    share/mime/packages/orvanta.xml)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Each icon is a PNG of its folder's size (the width and height of its
# header chunk).
foreach(size 16 48 256)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/orvanta.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "icon not installed: ${icon}")
  endif()
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${width} x ${height})")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/orvanta.desktop"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate failed (${status}):\n${out}\n${err}")
endif()

file(READ "${PREFIX}/share/applications/orvanta.desktop" entry)
file(READ "${PREFIX}/share/mime/packages/orvanta.xml" mime)
foreach(line "Exec=orvanta %f" "Icon=orvanta" "MimeType=application/x-orvanta-document;")
  string(FIND "${entry}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
if(NOT mime MATCHES "<mime-type type=\"application/x-orvanta-document\">" OR NOT mime MATCHES "<glob pattern=\"\\*\\.ovf\"/>")
  message(FATAL_ERROR "the MIME description lacks the document type or its glob:\n${mime}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
