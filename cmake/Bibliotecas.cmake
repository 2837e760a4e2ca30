# How the module's libraries are made (src/CMakeLists.txt lists them) and
# the rule their files keep. zelvar_precompilar is in
# cmake/Precompilados.cmake.

# Fails the configure step when a file of the library at src/<pasta> includes
# another folder's private header (a "*Interno.h"): what a library lends to
# the others is in its public headers, so its private ones may change freely.
function(zelvar_conferir_privados nome pasta)
    foreach(fonte ${ARGN})
        file(STRINGS ${fonte} inclusoes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*Interno\\.h\"")
        foreach(linha ${inclusoes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" incluido "${linha}")
            get_filename_component(dono "${incluido}" DIRECTORY)
            if(NOT dono STREQUAL pasta)
                message(FATAL_ERROR "${fonte}, da biblioteca ${nome}, inclui ${incluido}, cabeçalho privado de outra pasta")
            endif()
        endforeach()
    endforeach()
endfunction()

# zelvar_biblioteca(nome
#     PASTA the folder under src/ whose files, and only those (not its
#           sub-folders), make the library
#     LIGA libraries listed before this one
#     QT Qt modules beyond Core and Gui
#     FORA_DO_PLUGIN a library only a program of its own links (the judge's
#           reading): the plug-in, which takes every other, never takes it)
function(zelvar_biblioteca nome)
    cmake_parse_arguments(Z "FORA_DO_PLUGIN" "PASTA" "LIGA;QT" ${ARGN})
    file(GLOB fontes CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${Z_PASTA}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${Z_PASTA}/*.h)
    if(NOT fontes)
        message(FATAL_ERROR "Biblioteca ${nome}: nenhum arquivo em src/${Z_PASTA}")
    endif()
    zelvar_conferir_privados(${nome} ${Z_PASTA} ${fontes})
    add_library(${nome} STATIC ${fontes})
    # The whole library is one unit: a private name (in an unnamed namespace or
    # static) defined in two of its files, or a second function of a name that
    # the call may bind to, shows in the change that adds it, not later in
    # files it never touched when the units' boundaries move.
    set_target_properties(${nome} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    target_include_directories(${nome} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${nome} PUBLIC quarvel_interface Qt6::Core Qt6::Gui)
    foreach(modulo ${Z_QT})
        target_link_libraries(${nome} PUBLIC Qt6::${modulo})
    endforeach()
    foreach(dep ${Z_LIGA})
        # Only libraries already defined: a later one (a cycle) or a misspelt
        # name stops the configure step.
        if(NOT TARGET ${dep})
            message(FATAL_ERROR "Biblioteca ${nome}: ${dep} não existe antes dela")
        endif()
        target_link_libraries(${nome} PUBLIC ${dep})
    endforeach()
    zelvar_precompilar(${nome} bibliotecas)
    if(NOT Z_FORA_DO_PLUGIN)
        set_property(GLOBAL APPEND PROPERTY ZELVAR_BIBLIOTECAS ${nome})
    endif()
endfunction()
