# The kinds of target in this project, and the rule that a folder sees only the folders it uses.

# One precompiled header for the folders without a display and one for those with windows.
function(kavnor_precompiled_header name)
    cmake_parse_arguments(ARG "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "// Carries a precompiled header.\n")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} PRIVATE <algorithm> <functional> <memory> <optional> <vector> ${ARG_HEADERS})
endfunction()
kavnor_precompiled_header(core_headers USES Qt6::Core HEADERS <QtCore>)
kavnor_precompiled_header(widget_headers USES Qt6::Widgets HEADERS <QtWidgets>)

# kavnor_layer(<name> [CORE] USES <targets> [EXCEPT <files>])
#
# Makes the current folder a static library. The source root is on no include path: each layer publishes a link to
# its own folder alone, so "bank/Bank.h" resolves only in a target that uses bank. CORE layers link no GUI.
function(kavnor_layer name)
    cmake_parse_arguments(ARG "CORE" "" "USES;EXCEPT" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.qrc)
    list(REMOVE_ITEM sources ${ARG_EXCEPT})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES})

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})

    if(ARG_CORE)
        target_precompile_headers(${name} REUSE_FROM core_headers)
    else()
        target_precompile_headers(${name} REUSE_FROM widget_headers)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        # The moc step depends only on the files of its last run, so by itself it would miss a header that is new.
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
endfunction()

# A library that callers load at run time. It exports its entry points and nothing else, and stays mapped after
# dlclose because Qt keeps pointers to the types that it has registered.
function(kavnor_library name layer)
    set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    add_library(${name} SHARED ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${layer})
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports} LINKER:-z,nodelete LINKER:-Bsymbolic)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
    install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

function(kavnor_program name layer)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${layer})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()
