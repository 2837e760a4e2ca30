# The configure step takes a library whose files include only their own
# folder's private headers (a "*Interno.h") and refuses one whose file
# includes another folder's: a tree of small libraries made by
# zelvar_biblioteca, as src/CMakeLists.txt makes the module's, one of them
# in a folder inside another's (as records/assistente/ in records/),
# configured once keeping the rule and once more for each include that
# breaks it: across folders, from the inner folder into the outer one's, and
# from the outer folder into the inner one's.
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
zelvar_biblioteca(zelvar_a_sub PASTA a/sub LIGA zelvar_a)
zelvar_biblioteca(zelvar_b PASTA b LIGA zelvar_a)
")
set(a_cpp "#include \"a/A.h\"\n#include \"a/AInterno.h\"\nint aPrivado() { return 1; }\nint a() { return aPrivado(); }\n")
set(sub_cpp "#include \"a/A.h\"\n#include \"a/sub/SubInterno.h\"\nint subPrivado() { return a(); }\n")
set(b_cpp "#include \"a/A.h\"\nint b() { return a(); }\n")
file(WRITE ${arvore}/a/A.h "#pragma once\nint a();\n")
file(WRITE ${arvore}/a/AInterno.h "#pragma once\nint aPrivado();\n")
file(WRITE ${arvore}/a/A.cpp "${a_cpp}")
file(WRITE ${arvore}/a/sub/SubInterno.h "#pragma once\nint subPrivado();\n")
file(WRITE ${arvore}/a/sub/Sub.cpp "${sub_cpp}")
file(WRITE ${arvore}/b/B.cpp "${b_cpp}")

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

# The file of the library written with one more include of that private
# header: the configure must fail naming the file, its library and the
# header; then the file is put back as it was.
function(recusar arquivo biblioteca incluido original)
    file(WRITE ${arvore}/${arquivo} "#include \"${incluido}\"\n${original}")
    configurar(codigo saida)
    file(WRITE ${arvore}/${arquivo} "${original}")
    string(FIND "${saida}"
        "${arvore}/${arquivo}, da biblioteca ${biblioteca}, inclui ${incluido}, cabeçalho privado de outra pasta"
        recusa)
    if(codigo EQUAL 0 OR recusa EQUAL -1)
        message(FATAL_ERROR "A árvore que inclui ${incluido} em ${arquivo} não foi recusada por isso: ${saida}")
    endif()
endfunction()

recusar(b/B.cpp zelvar_b a/AInterno.h "${b_cpp}")
recusar(a/sub/Sub.cpp zelvar_a_sub a/AInterno.h "${sub_cpp}")
recusar(a/A.cpp zelvar_a a/sub/SubInterno.h "${a_cpp}")
