# Precompiled headers. With the sanitizers on, a file spends a large part of
# its compile time reading the same Qt and GoogleTest headers; they are
# compiled once per kind of target instead.
#
# GCC takes a precompiled header only in a file compiled with the macros it was
# made with (QT_WIDGETS_LIB, QT_NETWORK_LIB, ...: QtTest's headers read them),
# so the kind of a target is its family (library or test) and the Qt modules it
# reaches; the targets of a kind share one compilation of the headers. A file
# the header does not fit is still compiled right, only slower, and GCC says
# so (-Winvalid-pch).

# What the rule libraries read: Qt Core and Gui, never Widgets.
set(ZELVAR_PCH_REGRAS
    <QByteArray> <QColor> <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QJsonValue> <QList> <QMap> <QPointF> <QRegularExpression> <QSet> <QString>
    <QStringList> <algorithm> <cmath> <functional> <utility> <vector>)

# What the window libraries and the shell read besides.
set(ZELVAR_PCH_JANELAS ${ZELVAR_PCH_REGRAS}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDoubleSpinBox> <QFormLayout> <QGridLayout>
    <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QPlainTextEdit>
    <QPointer> <QPushButton> <QSpinBox> <QTabWidget> <QTableWidget> <QVBoxLayout>)

# What the tests read besides: the printers of Qt values that every test file
# sees first, GoogleTest and QtTest.
set(ZELVAR_PCH_TESTES ${PROJECT_SOURCE_DIR}/tests/apoio/ApoioImprimirQt.h ${ZELVAR_PCH_JANELAS}
    <QTemporaryDir> <QTest> <gtest/gtest.h>)

# zelvar_alcancados(alvo saida): every library and Qt module a target
# reaches through any of its links. A library's private link is followed too.
function(zelvar_alcancados alvo saida)
    get_target_property(pendentes ${alvo} LINK_LIBRARIES)
    if(NOT pendentes)
        set(pendentes "")
    endif()
    set(vistos "")
    while(pendentes)
        list(POP_FRONT pendentes atual)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" atual "${atual}")
        if(atual IN_LIST vistos)
            continue()
        endif()
        list(APPEND vistos ${atual})
        if(TARGET ${atual})
            get_target_property(ligadas ${atual} INTERFACE_LINK_LIBRARIES)
            if(ligadas)
                list(APPEND pendentes ${ligadas})
            endif()
        endif()
    endwhile()
    set(${saida} ${vistos} PARENT_SCOPE)
endfunction()

# zelvar_modulos_qt(alvo saida): the Qt modules (Qt6::Core, Qt6::Widgets, ...)
# that a target reaches through any of its links, sorted.
function(zelvar_modulos_qt alvo saida)
    zelvar_alcancados(${alvo} alcancados)
    set(modulos "")
    foreach(atual ${alcancados})
        if(atual MATCHES "^Qt6::[A-Za-z]+$")
            list(APPEND modulos ${atual})
        endif()
    endforeach()
    list(SORT modulos)
    set(${saida} ${modulos} PARENT_SCOPE)
endfunction()

# The headers of each kind are compiled in a target of their own, with the
# links of the kind's first target: a target that reused another's would wait
# until that one is linked.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompilados/vazio.cpp CONTENT "")

# zelvar_precompilar(alvo familia): familia is "testes" or "bibliotecas"; call
# it once the target's links are all given. A library that reaches Widgets
# takes the windows' headers, any other the rules'.
function(zelvar_precompilar alvo familia)
    zelvar_modulos_qt(${alvo} modulos)
    if(familia STREQUAL "testes")
        set(cabecalhos ${ZELVAR_PCH_TESTES})
    elseif("Qt6::Widgets" IN_LIST modulos)
        set(cabecalhos ${ZELVAR_PCH_JANELAS})
    else()
        set(cabecalhos ${ZELVAR_PCH_REGRAS})
    endif()
    string(REPLACE "Qt6::" "" tipo "${familia};${modulos}")
    string(REPLACE ";" "_" tipo "${tipo}")
    set(doador zelvar_pch_${tipo})
    if(NOT TARGET ${doador})
        get_target_property(ligadas ${alvo} LINK_LIBRARIES)
        add_library(${doador} OBJECT ${PROJECT_BINARY_DIR}/precompilados/vazio.cpp)
        set_target_properties(${doador} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${doador} PRIVATE ${ligadas})
        target_precompile_headers(${doador} PRIVATE ${cabecalhos})
    endif()
    target_precompile_headers(${alvo} REUSE_FROM ${doador})
endfunction()

# ccache keeps the files compiled with a precompiled header only when it may
# ignore the header's macros and its timestamps.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
