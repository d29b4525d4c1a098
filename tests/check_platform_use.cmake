# Fails when code outside the platform layer shows a message box, a file
# dialog or a modal window by itself instead of going through the layer.
file(GLOB_RECURSE sources ${SOURCE_DIR}/capture/*.cpp ${SOURCE_DIR}/capture/*.h)
# The program's own event loop in main.cpp is no modal window.
list(FILTER sources EXCLUDE REGEX "/capture/main\\.cpp$")
set(found "")
foreach(f ${sources})
  file(READ ${f} text)
  foreach(pattern "QMessageBox" "QFileDialog" "QInputDialog" "[.>]exec[(][)]" "[.>]open[(][)]" "setModal[(]" "setWindowModality")
    if(text MATCHES "${pattern}")
      list(APPEND found "${f}: ${pattern}")
    endif()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "Direct use outside the platform layer:\n${found}")
endif()
message(STATUS "Only the platform layer shows message boxes, file dialogs and modal windows.")
