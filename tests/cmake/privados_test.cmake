# The configure step takes a library whose files include only their own
# folder's private headers (a "*Interno.h") and refuses one whose file
# includes another folder's: a tree of two small libraries made by
# zelvar_biblioteca, as src/CMakeLists.txt makes the module's, configured
# once keeping the rule and once more with one include that breaks it.
#
#   cmake -DRAIZ=<repository> -DPASTA=<scratch folder> -P privados_test.cmake
set(arvore ${PASTA}/arvore)
file(REMOVE_RECURSE ${PASTA})
file(WRITE ${arvore}/CMakeLists.txt "cmake_minimum_required(VERSION 3.24)
project(Privados LANGUAGES CXX)
# What every library links and precompiles, standing in for the module's.
add_library(quarvel_interface INTERFACE)
add_library(Qt6::Core INTERFACE IMPORTED)
add_library(Qt6::Gui INTERFACE IMPORTED)
function(zelvar_precompilar)
endfunction()
include(${RAIZ}/cmake/Bibliotecas.cmake)
zelvar_biblioteca(zelvar_a PASTA a)
zelvar_biblioteca(zelvar_b PASTA b LIGA zelvar_a)
")
file(WRITE ${arvore}/a/A.h "#pragma once\nint a();\n")
file(WRITE ${arvore}/a/AInterno.h "#pragma once\nint aPrivado();\n")
file(WRITE ${arvore}/a/A.cpp "#include \"a/A.h\"\n#include \"a/AInterno.h\"\nint aPrivado() { return 1; }\nint a() { return aPrivado(); }\n")
file(WRITE ${arvore}/b/B.cpp "#include \"a/A.h\"\nint b() { return a(); }\n")

# The configure's exit code and its messages, blanks and line breaks made
# one blank each (CMake wraps long messages).
function(configurar codigo saida)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${arvore} -B ${PASTA}/build
        RESULT_VARIABLE c OUTPUT_VARIABLE s ERROR_VARIABLE s)
    string(REGEX REPLACE "[ \t\r\n]+" " " s "${s}")
    set(${codigo} ${c} PARENT_SCOPE)
    set(${saida} "${s}" PARENT_SCOPE)
endfunction()

configurar(codigo saida)
if(NOT codigo EQUAL 0)
    message(FATAL_ERROR "A árvore que guarda a regra foi recusada: ${saida}")
endif()

file(WRITE ${arvore}/b/B.cpp "#include \"a/A.h\"\n#include \"a/AInterno.h\"\nint b() { return aPrivado(); }\n")
configurar(codigo saida)
string(FIND "${saida}" "${arvore}/b/B.cpp, da biblioteca zelvar_b, inclui a/AInterno.h, cabeçalho privado de outra pasta"
    recusa)
if(codigo EQUAL 0 OR recusa EQUAL -1)
    message(FATAL_ERROR "A árvore que inclui a/AInterno.h em b/ não foi recusada por isso: ${saida}")
endif()
