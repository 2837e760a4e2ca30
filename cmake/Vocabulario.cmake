# zelvar_vocabulario(biblioteca palavras municipios): the Portuguese vocabulary
# the anonymiser tells ordinary words from names by, written at build time
# from Debian's hunspell-pt-br (cmake/vocabulario.py) into the registry rules'
# library, so the plug-in does not need the dictionary on the user's machine;
# the anonymiser's first names are taken out of its ordinary words (palavras,
# anonimizar-palavras.txt). Beside it, the country's municipalities by their
# whole names, from the data file of IBGE's list (municipios,
# municipios.tsv), not from the dictionary's "Nome-UF" entries, which keep
# only each name's last word. Compiled alone: its strings would slow every
# rebuild of the library's unit.
set(ZELVAR_DICIONARIO "/usr/share/hunspell/pt_BR" CACHE FILEPATH
    "pt_BR.dic e pt_BR.aff do hunspell-pt-br, sem a extensão")
function(zelvar_vocabulario biblioteca palavras municipios)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    if(NOT EXISTS "${ZELVAR_DICIONARIO}.dic" OR NOT EXISTS "${ZELVAR_DICIONARIO}.aff")
        message(FATAL_ERROR "Dicionário ${ZELVAR_DICIONARIO}.dic/.aff não encontrado: instale o pacote "
            "hunspell-pt-br (bash scripts/dependencias.sh)")
    endif()
    set(gerado ${CMAKE_CURRENT_BINARY_DIR}/VocabularioGerado.cpp)
    add_custom_command(OUTPUT ${gerado}
        COMMAND Python3::Interpreter ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vocabulario.py ${ZELVAR_DICIONARIO}.dic
            ${ZELVAR_DICIONARIO}.aff ${palavras} ${municipios} ${gerado}
        DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vocabulario.py ${ZELVAR_DICIONARIO}.dic ${ZELVAR_DICIONARIO}.aff
            ${palavras} ${municipios}
        COMMENT "Vocabulário português do hunspell-pt-br e municípios do IBGE")
    target_sources(${biblioteca} PRIVATE ${gerado})
    set_source_files_properties(${gerado} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()
