# Runs CheckLayers.cmake on small source trees: a clean one, and the clean
# one with one forbidden include added. Run as:
#   cmake -DCHECK=<CheckLayers.cmake> -DQT_INCLUDE_DIR=<Qt's include dir>
#         -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

# Every include the check must let through, in every spelling in use.
set(clean_tree
  "data/Record.h" "#include <QString>\n#include <QtCore/QStringList>\n#include <vector>\n"
  "data/Record.cpp" "#include \"data/Record.h\"\n#include \"Record.h\"\n#include <qhash.h>\n#include <QtCore>\n#include <Qt>\n#include <QtDebug>\n#include <sys/stat.h>\n"
  "platform/Server.h" "#include \"data/Record.h\"\n#include <QLocalSocket>\n"
  "platform/Server.cpp" "#include \"platform/Server.h\"\n#include <QtNetwork/QLocalServer>\n#include <QCoreApplication>\n#include <sys/socket.h>\n#include <xcb/xcb.h>\n"
  "platform/gui/Printer.cpp" "#include \"platform/Server.h\"\n#include <platform/Server.h>\n#include <QPrinter>\n#include <QtWidgets>\n#include <qwidget.h>\n#include <QGuiApplication>\n"
  "setup/Setup.cpp" "#include \"data/Record.h\"\n#include <QString>\n#include <functional>\n"
  "reminder-app/main.cpp" "#include \"platform/Server.h\"\n#include <QCoreApplication>\n"
  "exchange/Rule.cpp" "#include \"data/Record.h\"\n#include \"platform/Server.h\"\n#include <QImage>\n#include <QString>\n"
  "exchange/gui/Form.cpp" "#include \"exchange/Rule.h\"\n#include \"platform/gui/Printer.h\"\n#include <QDialog>\n"
  "mainwin/Main.cpp" "#include \"platform/gui/Printer.h\"\n#include \"exchange/gui/Form.h\"\n#include <QMainWindow>\n#include <QPrintDialog>\n#include <gtest/gtest.h>\n")

set(failures "")

# Lays out the clean tree, adds <line> to src/<file> and runs the check on it.
# An empty <expected> means the check must pass; otherwise it must fail and
# say <expected>.
function(check_case name file line expected)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  set(tree ${clean_tree})
  while(tree)
    list(POP_FRONT tree path text)
    file(WRITE ${root}/src/${path} "${text}")
  endwhile()
  if(NOT file STREQUAL "")
    file(APPEND ${root}/src/${file} "${line}\n")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DQT_INCLUDE_DIR=${QT_INCLUDE_DIR} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REPLACE "\n" " " shown "${output}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: the check fails on a clean tree: ${shown}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: the check passes ${line} in src/${file}")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: expected \"${expected}\", the check says: ${shown}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

#          name               file                     line added                         what the check says
check_case(clean              ""                       ""                                 "")
check_case(higher_layer       data/Record.cpp          "#include \"platform/Server.h\""   "src/data/Record.cpp: data must not include platform/Server.h")
check_case(higher_layer_angle platform/Server.cpp      "#include <platform/gui/Printer.h>" "src/platform/Server.cpp: platform must not include platform/gui/Printer.h")
check_case(up_path            platform/gui/Printer.cpp "#include \"../Server.h\""         "src/platform/gui/Printer.cpp: includes ../Server.h past the include roots")
check_case(folder_unplaced    newfolder/New.cpp        "#include <QString>"               "src/newfolder/New.cpp: folder newfolder has no place in the layers")
check_case(widget_path        data/Record.h            "#include <QtWidgets/QWidget>"     "src/data/Record.h: data must not use Qt Widgets (QtWidgets/QWidget)")
check_case(widget_class       data/Record.cpp          "#include <QWidget>"               "src/data/Record.cpp: data must not use Qt Widgets (QWidget)")
check_case(widget_file        reminder-app/main.cpp    "#include <qwidget.h>"             "src/reminder-app/main.cpp: reminder-app must not use Qt Widgets (qwidget.h)")
check_case(widget_module      platform/Server.cpp      "#include <QtWidgets>"             "src/platform/Server.cpp: platform must not use Qt Widgets (QtWidgets)")
check_case(printer            platform/Server.h        "#include <QPrinter>"              "src/platform/Server.h: platform must not use Qt PrintSupport (QPrinter)")
check_case(gui_in_platform    platform/Server.cpp      "#include <QGuiApplication>"       "src/platform/Server.cpp: platform must not use Qt Gui (QGuiApplication)")
check_case(network_in_setup   setup/Setup.cpp          "#include <QLocalSocket>"          "src/setup/Setup.cpp: setup must not use Qt Network (QLocalSocket)")
# The rules of a subsystem: no widgets, no forms, no dialog seam, no shell.
check_case(rule_widget        exchange/Rule.cpp        "#include <QDialog>"               "src/exchange/Rule.cpp: exchange must not use Qt Widgets (QDialog)")
check_case(rule_form          exchange/Rule.cpp        "#include \"exchange/gui/Form.h\"" "src/exchange/Rule.cpp: exchange must not include exchange/gui/Form.h")
check_case(rule_dialog_seam   exchange/Rule.cpp        "#include \"platform/gui/Dialogs.h\"" "src/exchange/Rule.cpp: exchange must not include platform/gui/Dialogs.h")
check_case(rule_shell         exchange/Rule.cpp        "#include \"shell/Progress.h\""  "src/exchange/Rule.cpp: exchange must not include shell/Progress.h")
check_case(rule_printer       exchange/Rule.cpp        "#include <QPrinter>"              "src/exchange/Rule.cpp: exchange must not use Qt PrintSupport (QPrinter)")
check_case(two_modules        data/Record.cpp          "#include <qaction.h>"             "src/data/Record.cpp: data must not use Qt Gui or Widgets (qaction.h)")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "The layers check misjudges:\n${text}")
endif()
message(STATUS "The layers check judges every case right")
