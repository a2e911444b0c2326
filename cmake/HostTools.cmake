# host_tool(VAR NAME): sets VAR to the path of the native build-time tool NAME and VAR_DEPENDS to
# what a custom command that runs it must depend on.
if(CMAKE_CROSSCOMPILING AND NOT VOSTREL_HOST_TOOLS_ONLY)
  include(ExternalProject)
  set(VOSTREL_HOST_BIN ${CMAKE_BINARY_DIR}/host/bin)
  set(VOSTREL_HOST_TOOLS glyphpack skinpack)
  list(TRANSFORM VOSTREL_HOST_TOOLS PREPEND ${VOSTREL_HOST_BIN}/ OUTPUT_VARIABLE _host_tool_paths)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/host
    CMAKE_ARGS -DVOSTREL_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${VOSTREL_HOST_BIN}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${_host_tool_paths})
endif()

function(host_tool var name)
  if(CMAKE_CROSSCOMPILING)
    set(${var} ${VOSTREL_HOST_BIN}/${name} PARENT_SCOPE)
    set(${var}_DEPENDS host_tools ${VOSTREL_HOST_BIN}/${name} PARENT_SCOPE)
  else()
    set(${var} $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(${var}_DEPENDS ${name} PARENT_SCOPE)
  endif()
endfunction()
