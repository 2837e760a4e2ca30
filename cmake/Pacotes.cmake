# Where everything the build finds and the tests and scripts run comes from:
# each Debian package scripts/dependencias.sh installs, followed by what it
# gives. A CMake package is named as find_package names it, the packages
# Qt's own packages look for among them; a program by its command; a
# pkg-config module, a library or a Python module by its name.
#
# zelvar_conferir_pacotes() fails the configure step when a package the
# build found is named by no line here, when a line's package is missing
# from the list in scripts/dependencias.sh, or when the list holds a package
# no line names: a machine that has every package already would never show
# either; and when a test runs by its name (temPrograma, rodar) a program no
# line names, whether this machine has it or not.
set(ZELVAR_PACOTES
    # Building, the format check and the fuzzing.
    "cmake: cmake"
    "ninja-build: ninja"
    "g++: g++ Threads WrapAtomic"
    "pkg-config: pkg-config PkgConfig"
    "clang: clang++"
    "clang-format: clang-format"
    "libclang-rt-14-dev: libFuzzer"
    "lld: ld.lld"
    # Qt. Its base package brings libvulkan-dev, whose headers Qt6Gui finds.
    "qt6-base-dev: Qt6 Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6Test Qt6DBus"
    "qt6-base-dev: Qt6CoreTools Qt6GuiTools Qt6WidgetsTools Qt6DBusTools Vulkan WrapVulkanHeaders"
    "qt6-base-dev-tools: moc rcc uic"
    "qt6-pdf-dev: Qt6Pdf"
    "qt6-translations-l10n: qtbase_pt_BR"
    "qt6-image-formats-plugins: qwebp"
    # The judge's page-layout analysis of a picture.
    "libleptonica-dev: lept"
    "libgl-dev: OpenGL WrapOpenGL"
    # The anonymiser's dictionary and its reader.
    "libhunspell-dev: hunspell"
    "hunspell-pt-br: pt_BR.dic pt_BR.aff"
    # Tests, benchmarks and the readers they compare with; GTest's CMake
    # files name gmock's library, which must be there.
    "libgtest-dev: GTest"
    "libgmock-dev: gmock"
    "libbenchmark-dev: benchmark"
    "zlib1g-dev: ZLIB"
    "libdeflate-dev: deflate"
    "libssl-dev: OpenSSL"
    # The programs that judge what the module writes, and their fonts.
    "python3: python3 Python3"
    "python3-docx: docx"
    "python3-shapely: shapely"
    "python3-numpy: numpy"
    "proj-bin: cs2cs"
    "unzip: unzip"
    "zip: zip"
    "poppler-utils: pdfinfo pdftotext pdffonts pdfimages"
    "qpdf: qpdf"
    "openssl: openssl"
    "libxml2-utils: xmllint"
    "libreoffice-writer-nogui: soffice"
    "libreoffice-calc-nogui: scalc"
    "fonts-dejavu-core: DejaVuSans"
    "fonts-liberation2: LiberationSans"
    # The demo without a display.
    "xvfb: xvfb-run"
    "xauth: xauth"
)

# The packages of the list in scripts/dependencias.sh (its "pacotes=( … )").
function(zelvar_pacotes_da_lista saida)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/dependencias.sh)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    file(READ ${script} texto)
    if(NOT texto MATCHES "\npacotes=\\(([^)]*)\\)")
        message(FATAL_ERROR "scripts/dependencias.sh sem a lista pacotes=( ... )")
    endif()
    string(REGEX REPLACE "#[^\n]*" "" lista "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" lista "${lista}")
    list(REMOVE_ITEM lista "")
    set(${saida} ${lista} PARENT_SCOPE)
endfunction()

# The programs the tests run by their names (temPrograma, rodar), but the
# shells of every Debian machine.
function(zelvar_programas_dos_testes saida)
    set(testes ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests)
    file(GLOB_RECURSE fontes ${testes}/*.h ${testes}/*.cpp)
    set(chamada "(temPrograma|rodar)\\((QStringLiteral\\()?\"[^\"/]+\"")
    set(programas "")
    foreach(fonte IN LISTS fontes)
        file(STRINGS ${fonte} linhas REGEX "${chamada}")
        string(REGEX MATCHALL "${chamada}" chamadas "${linhas}")
        foreach(c IN LISTS chamadas)
            string(REGEX REPLACE ".*\"(.*)\"$" "\\1" programa "${c}")
            list(APPEND programas ${programa})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES programas)
    list(REMOVE_ITEM programas sh bash)
    set(${saida} ${programas} PARENT_SCOPE)
endfunction()

function(zelvar_conferir_pacotes)
    zelvar_pacotes_da_lista(lista)
    set(erros "")
    set(nomeados "")
    set(dados "")
    foreach(linha IN LISTS ZELVAR_PACOTES)
        if(NOT linha MATCHES "^([^:]+): (.*)$")
            message(FATAL_ERROR "cmake/Pacotes.cmake: linha sem \"pacote: nomes\": ${linha}")
        endif()
        set(pacote ${CMAKE_MATCH_1})
        set(texto "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "[ \t\r\n]+" ";" nomes "${texto}")
        list(APPEND nomeados ${pacote})
        list(APPEND dados ${nomes})
        if(NOT pacote IN_LIST lista)
            string(APPEND erros "\n  ${pacote} (${texto}) falta na lista de scripts/dependencias.sh")
        endif()
    endforeach()
    foreach(pacote IN LISTS lista)
        if(NOT pacote IN_LIST nomeados)
            string(APPEND erros "\n  ${pacote}, da lista de scripts/dependencias.sh, não está em cmake/Pacotes.cmake")
        endif()
    endforeach()
    zelvar_programas_dos_testes(programas)
    get_property(achados GLOBAL PROPERTY PACKAGES_FOUND)
    foreach(nome IN LISTS achados programas)
        if(NOT nome IN_LIST dados)
            string(APPEND erros "\n  ${nome}, que o build acha ou um teste roda, não está em cmake/Pacotes.cmake")
        endif()
    endforeach()
    if(erros)
        message(FATAL_ERROR "Pacotes do Debian:${erros}\nCada coisa que o build acha e cada programa que os testes "
            "rodam vem de um pacote da lista de scripts/dependencias.sh, nomeado com ela em cmake/Pacotes.cmake.")
    endif()
endfunction()
