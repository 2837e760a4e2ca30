# zelvar_vocabulario(biblioteca municipios): what the anonymiser tells
# ordinary words from names and places by, built into the registry rules'
# library so that the plug-in needs nothing of it on the user's machine.
# Debian's hunspell-pt-br dictionary (pt_BR.aff and pt_BR.dic) goes in whole
# as a Qt resource, read by Hunspell itself, which knows every inflected
# form the dictionary's affixes make. Beside it, the country's municipalities
# by their whole names, written at build time (cmake/vocabulario.py) from the
# data file of IBGE's list (municipios, municipios.tsv), not from the
# dictionary's "Nome-UF" entries, which keep only each name's last word; the
# generated file is compiled alone: its strings would slow every rebuild of
# the library's unit.
set(ZELVAR_DICIONARIO "/usr/share/hunspell/pt_BR" CACHE FILEPATH
    "pt_BR.dic e pt_BR.aff do hunspell-pt-br, sem a extensão")
function(zelvar_vocabulario biblioteca municipios)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
    if(NOT EXISTS "${ZELVAR_DICIONARIO}.dic" OR NOT EXISTS "${ZELVAR_DICIONARIO}.aff")
        message(FATAL_ERROR "Dicionário ${ZELVAR_DICIONARIO}.dic/.aff não encontrado: instale o pacote "
            "hunspell-pt-br (bash scripts/dependencias.sh)")
    endif()
    target_link_libraries(${biblioteca} PUBLIC PkgConfig::HUNSPELL)
    # The same names in the resource whatever the dictionary's path.
    set_source_files_properties(${ZELVAR_DICIONARIO}.aff PROPERTIES QT_RESOURCE_ALIAS pt_BR.aff)
    set_source_files_properties(${ZELVAR_DICIONARIO}.dic PROPERTIES QT_RESOURCE_ALIAS pt_BR.dic)
    qt_add_resources(${biblioteca} ${biblioteca}_dicionario PREFIX "/registry_rules/dicionario"
        FILES ${ZELVAR_DICIONARIO}.aff ${ZELVAR_DICIONARIO}.dic)
    set(gerado ${CMAKE_CURRENT_BINARY_DIR}/VocabularioGerado.cpp)
    add_custom_command(OUTPUT ${gerado}
        COMMAND Python3::Interpreter ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vocabulario.py ${municipios} ${gerado}
        DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vocabulario.py ${municipios}
        COMMENT "Municípios do IBGE")
    target_sources(${biblioteca} PRIVATE ${gerado})
    set_source_files_properties(${gerado} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()
